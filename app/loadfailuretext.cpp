/*
 * Builds failure text from the parser's last error, so ask before the parser is used again.
 */
#include "app/loadfailuretext.h"

#include "model/xmlparser.h"

std::u16string ModelFailureReason(TXMLParser& parser) { return parser.GetLastError().Message(); }

std::u16string FailureDetail(TXMLParser& parser, std::u16string_view shownFile) {
    return u"\n\n" + std::u16string(shownFile) + u"\n" + ModelFailureReason(parser);
}
