/*
 * Stores the main window's normal rectangle and maximised flag as integers in the settings and
 * reads them back. Both directions put the rectangle through the same plausibility test, so what
 * saving refuses, loading would not accept either. The rectangle is kept as position and size, and
 * loading rebuilds the right and bottom edges from them: left 50 and width 800 give right 850.
 */
#include "platform/docview/windowplacement.h"

#include "platform/core/settings.h"

namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr char16_t kLeft[] = u"WindowLeft";
constexpr char16_t kTop[] = u"WindowTop";
constexpr char16_t kWidth[] = u"WindowWidth";
constexpr char16_t kHeight[] = u"WindowHeight";
constexpr char16_t kMaximized[] = u"WindowMaximized";

constexpr int kMinSize = 100;
constexpr int kMaxCoordinate = 100000;
// Read for an entry that was never written: outside every plausible value.
constexpr int kMissing = -kMaxCoordinate - 1;

// Both ends of a range pass: a width of 100 or 100000 is accepted, 99 is not. Left and top may be
// negative, down to -100000.
bool IsPlausible(const CRect& rc) {
    const auto inRange = [](int n, int nMin) { return n >= nMin && n <= kMaxCoordinate; };
    return inRange(rc.Width(), kMinSize) && inRange(rc.Height(), kMinSize) && inRange(rc.left, -kMaxCoordinate) &&
           inRange(rc.top, -kMaxCoordinate);
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
    const ISettingsStore& store = GetSettingsStore();
    const int nLeft = store.GetProfileInt(kSection, kLeft, kMissing);
    const int nTop = store.GetProfileInt(kSection, kTop, kMissing);
    const int nWidth = store.GetProfileInt(kSection, kWidth, kMissing);
    const int nHeight = store.GetProfileInt(kSection, kHeight, kMissing);
    // kMissing is -100001, so the minimum size test also catches a width or height never written.
    // Left and top may rightly be negative and need their own comparison.
    if (nWidth < kMinSize || nHeight < kMinSize || nLeft == kMissing || nTop == kMissing) return std::nullopt;
    WindowPlacement placement;
    placement.rcNormal = CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    placement.bMaximized = store.GetProfileInt(kSection, kMaximized, 0) != 0;
    if (!IsPlausible(placement.rcNormal)) return std::nullopt;
    return placement;
}

void SaveWindowPlacement(const WindowPlacement& placement) {
    // Returning before the first write leaves the placement stored earlier whole.
    if (!IsPlausible(placement.rcNormal)) return;
    ISettingsStore& store = GetSettingsStore();
    store.WriteProfileInt(kSection, kLeft, placement.rcNormal.left);
    store.WriteProfileInt(kSection, kTop, placement.rcNormal.top);
    store.WriteProfileInt(kSection, kWidth, placement.rcNormal.Width());
    store.WriteProfileInt(kSection, kHeight, placement.rcNormal.Height());
    store.WriteProfileInt(kSection, kMaximized, placement.bMaximized ? 1 : 0);
}
