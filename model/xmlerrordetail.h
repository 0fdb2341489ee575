#pragma once

#include "base/textplace.h"

#include <string>

// What went wrong in the last load or save, or why a text was refused, in words for a message:
// the reason ("expected end of tag 'book'", "permission denied") and, for a parse error, the line
// and column where the parser found it (both 0 when there is no position).
struct TXMLErrorDetail {
    std::u16string m_strText;
    unsigned m_nLine = 0;
    unsigned m_nColumn = 0;

    // The text every message shows: "line 3, column 7: expected end of tag 'a'", or the reason
    // alone when it has no position.
    std::u16string Message() const {
        return m_nLine == 0 ? m_strText : LineColumnText(m_nLine, m_nColumn) + u": " + m_strText;
    }
};
