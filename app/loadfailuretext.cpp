#include "app/loadfailuretext.h"

#include "model/xmlparser.h"

namespace {

std::u16string Decimal(unsigned number) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

}  // namespace

std::u16string ModelFailureReason(TXMLParser& parser) {
    std::u16string reason;
    if (parser.GetLastErrorLine() != 0) {
        reason =
            u"line " + Decimal(parser.GetLastErrorLine()) + u", column " + Decimal(parser.GetLastErrorColumn()) + u": ";
    }
    return reason + parser.GetLastErrorText();
}

std::u16string FailureDetail(TXMLParser& parser, std::u16string_view shownFile) {
    return u"\n\n" + std::u16string(shownFile) + u"\n" + ModelFailureReason(parser);
}
