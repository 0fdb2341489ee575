// The desktop's colours for parts of windows (GetSysColor). Fixed defaults unless a host installs
// its own ISysColors (the Qt binding answers from its palette).
#pragma once

#include "platform/core/wintypes.h"

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;

class ISysColors {
public:
    virtual ~ISysColors() = default;
    // The colour for nIndex, or 0 (black) for an index it does not know.
    virtual COLORREF GetSysColor(int nIndex) const = 0;
};

// The classic light desktop colours.
class CDefaultSysColors : public ISysColors {
public:
    COLORREF GetSysColor(int nIndex) const override;
};

COLORREF GetSysColor(int nIndex);
