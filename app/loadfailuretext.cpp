#include "app/loadfailuretext.h"

#include "base/textplace.h"

#include "model/xmlparser.h"

std::u16string ModelFailureReason(TXMLParser& parser) {
    std::u16string reason;
    if (parser.GetLastErrorLine() != 0) {
        reason = LineColumnText(parser.GetLastErrorLine(), parser.GetLastErrorColumn()) + u": ";
    }
    return reason + parser.GetLastErrorText();
}

std::u16string FailureDetail(TXMLParser& parser, std::u16string_view shownFile) {
    return u"\n\n" + std::u16string(shownFile) + u"\n" + ModelFailureReason(parser);
}
