#include "model/xmlparserfactory.h"

#include <new>

#include "model/xmlparserxerces.h"

TXMLParser* CreateXMLParser(bool elementsOnly) { return new (std::nothrow) TXMLParserXerces(elementsOnly); }

int LoadFileWithProgress(TXMLParser& parser, const XMLCh* path, TLoadProgress& progress) {
    if (auto* pXerces = dynamic_cast<TXMLParserXerces*>(&parser)) {
        return pXerces->LoadFile(path, &progress);
    }
    return parser.LoadFile(path);
}

int SaveFileWithProgress(TXMLParser& parser, const XMLCh* path, TSaveProgress& progress) {
    if (auto* pXerces = dynamic_cast<TXMLParserXerces*>(&parser)) {
        return pXerces->SaveFile(path, &progress);
    }
    return parser.SaveFile(path);
}

int SaveToBytes(TXMLParser& parser, std::string& bytes) {
    auto* pXerces = dynamic_cast<TXMLParserXerces*>(&parser);
    return pXerces ? pXerces->SaveToBytes(bytes) : XML_NO_SERIALIZER;
}
