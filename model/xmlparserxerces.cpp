// TXMLParserXerces: lifetime, making, loading, saving and closing documents, the handles it owns.
#include "model/xmlparserxerces.h"

#include <xercesc/util/PlatformUtils.hpp>

#include "model/guardeddomparser.h"
#include "model/loadrefusal.h"
#include "model/localfileinputsource.h"
#include "model/xercesguard.h"

XERCES_CPP_NAMESPACE_USE

int TXMLParserXerces::s_nXercesRefCount = 0;

TXMLParserXerces::TXMLParserXerces(bool elementsOnly) : m_bElementsOnly(elementsOnly) {
    m_bXercesReady = CallGuarded(false, [] {
        if (s_nXercesRefCount == 0) {
            XMLPlatformUtils::Initialize();
        }
        return true;
    });
    if (m_bXercesReady) {
        ++s_nXercesRefCount;
    }
}

TXMLParserXerces::~TXMLParserXerces() {
    Close();
    // Every Xerces object of this parser is gone now; the library may be terminated.
    if (m_bXercesReady && --s_nXercesRefCount == 0) {
        XMLPlatformUtils::Terminate();
    }
}

void TXMLParserXerces::Release() { delete this; }

int TXMLParserXerces::NewDocument() {
    if (!m_bXercesReady) {
        return XML_NO_IMPLEMENTATION;
    }
    return CallGuarded(XML_NO_NEW_DOCUMENT, [&] {
        DOMImplementation* implementation = GetLSImplementation();
        if (!implementation) {
            return XML_NO_IMPLEMENTATION;
        }
        DOMDocument* document = implementation->createDocument(XMLPlatformUtils::fgMemoryManager);
        if (!document) {
            return XML_NO_NEW_DOCUMENT;
        }
        TakeDocument(document, true);
        return XML_OK;
    });
}

int TXMLParserXerces::LoadFile(const XMLCh* path) { return LoadFile(path, nullptr); }

int TXMLParserXerces::LoadFile(const XMLCh* path, TLoadProgress* pProgress) {
    if (!m_bXercesReady) {
        return XML_NO_DOCUMENT;
    }
    try {
        return ParseIntoDocument(path, pProgress);
    } catch (const TLoadRefusal& refusal) {
        return refusal.m_nCode;
    } catch (...) {
        return XML_NOT_WELL_FORMED;
    }
}

int TXMLParserXerces::ParseIntoDocument(const XMLCh* path, TLoadProgress* pProgress) {
    const TLocalFileInputSource source(path, pProgress);
    if (!source.IsOpen()) {
        return XML_CANNOT_READ_INPUT;
    }
    TGuardedDOMParser* parser = GetDOMParser();
    parser->SetInputSize(source.Size());
    if (pProgress) {
        pProgress->SetTotalBytes(source.Size());
    }
    parser->parse(source);
    if (pProgress) {
        pProgress->SetElements(parser->ElementCount());
    }
    if (const int refusal = parser->Refusal(); refusal != XML_OK) {
        return refusal;
    }
    DOMDocument* document = parser->getDocument();
    if (!document) {
        return XML_NO_DOCUMENT;
    }
    if (!document->getDocumentElement()) {
        return XML_NO_ROOT;
    }
    TakeDocument(document, false);
    return XML_OK;
}

void TXMLParserXerces::TakeDocument(DOMDocument* document, bool madeByImplementation) {
    m_depthPath.Forget();
    m_pNewDocument.reset(madeByImplementation ? document : nullptr);
    m_pDocument = document;
    m_bLoaded = true;
}

int TXMLParserXerces::SaveFile(const XMLCh* path) { return SaveFile(path, nullptr); }

int TXMLParserXerces::SaveFile(const XMLCh* path, TSaveProgress* pProgress) {
    return TXMLWriter().WriteFile(path, m_pDocument, pProgress);
}

int TXMLParserXerces::SaveToBuffer(XMLCh** ppBuffer, unsigned* pLength) {
    return TXMLWriter().WriteBuffer(ppBuffer, pLength, m_pDocument);
}

int TXMLParserXerces::Close() {
    m_bLoaded = false;
    for (std::unique_ptr<TXMLNode>& node : m_vecNodes) {
        node.reset();
    }
    m_vecNodes.clear();
    // Deleting the DOM parser discards every document it parsed.
    m_pDOMParser.reset();
    m_pNewDocument.reset();
    m_pDocument = nullptr;
    m_depthPath.Forget();
    return XML_OK;
}

bool TXMLParserXerces::IsLoaded() { return m_bLoaded; }

TXMLNode* TXMLParserXerces::NewNode() { return AddOwnedNode(DOMNode::ELEMENT_NODE); }

TXMLNode* TXMLParserXerces::NewRootNode() { return AddOwnedNode(DOMNode::ELEMENT_NODE); }

TXMLNode* TXMLParserXerces::NewAttributeNode() { return AddOwnedNode(DOMNode::ATTRIBUTE_NODE); }

TXMLNode* TXMLParserXerces::AddOwnedNode(short type) {
    return CallGuarded<TXMLNode*>(nullptr, [&] {
        auto node = std::make_unique<TXMLNode>();
        node->SetType(type);
        m_vecNodes.push_back(std::move(node));
        return m_vecNodes.back().get();
    });
}

TGuardedDOMParser* TXMLParserXerces::GetDOMParser() {
    if (!m_pDOMParser) {
        m_pDOMParser = std::make_unique<TGuardedDOMParser>();
    }
    return m_pDOMParser.get();
}
