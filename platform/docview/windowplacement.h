// The main window's place between runs: its normal rectangle (in screen coordinates) and whether
// it was maximised, kept in the application's settings beside the recent-file list.
#pragma once

#include "platform/core/wintypes.h"

#include <optional>

struct WindowPlacement {
    CRect rcNormal;
    bool bMaximized = false;
};

// The placement written last, or nothing when none was written or what is there cannot be a
// window (a size below 100 by 100 or above 100000 pixels, a place farther than that from the
// origin).
std::optional<WindowPlacement> LoadWindowPlacement();
// Writes the placement to the settings; one that cannot be a window is not written.
void SaveWindowPlacement(const WindowPlacement& placement);
