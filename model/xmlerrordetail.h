#pragma once

#include <string>

// What went wrong in the last load or save, in words for a message: the reason ("expected end
// of tag 'book'", "permission denied") and, for a parse error, the line and column where the
// parser found it (both 0 when there is no position).
struct TXMLErrorDetail {
    std::u16string m_strText;
    unsigned m_nLine = 0;
    unsigned m_nColumn = 0;
};
