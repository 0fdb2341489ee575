#include "model/xmlnames.h"

#include <string_view>

bool IsValidName(const XMLCh* name) {
    if (!name || !*name) {
        return false;
    }
    constexpr std::u16string_view kRefused = u"\b\t\n\r #,";
    return std::u16string_view(name).find_first_of(kRefused) == std::u16string_view::npos;
}
