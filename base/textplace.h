// Where in a text something was found, as messages name it: "line 3, column 7".
#pragma once

#include "base/numbertext.h"

#include <string>

inline std::u16string LineColumnText(unsigned line, unsigned column) {
    return u"line " + DecimalText(line) + u", column " + DecimalText(column);
}
