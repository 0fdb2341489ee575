// CQtSysColors: the desktop's colours for parts of windows from the application's palette, for
// the colours that have a palette role; others answer 0 (black).
#pragma once

#include "platform/draw/syscolors.h"

class CQtSysColors : public ISysColors {
public:
    COLORREF GetSysColor(int nIndex) const override;
};
