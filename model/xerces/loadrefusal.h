#pragma once

#include <string>

// Thrown from inside a parse to stop it when the document breaks one of the model's limits or
// cannot be read on; LoadFile catches it and answers its code (model/xmlresult.h), and the reason
// becomes the load's error text ("nesting deeper than 4,096 levels").
struct TLoadRefusal {
    int m_nCode;
    std::u16string m_strReason;
};

// The reason given when entity expansions would add more text than the model allows.
inline constexpr const char16_t* kTooMuchExpandedText = u"entities expand to more than 67,108,864 characters";
