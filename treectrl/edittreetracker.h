// CEditTreeTracker: the rubber band of a multi-selection tree. A run pulls a rectangle out from a
// press point; while it is pulled, every item in view whose label rectangle has a corner inside the
// band is selected and every other item in view is not, and the caret follows the first item taken.
// A cancelled run, or one released without the band ever changing, brings back the selection from
// before the press.
#pragma once

#include "platform/core/recttracker.h"

class CEditTreeCtrlEx;

class CEditTreeTracker : public CRectTracker {
public:
    CEditTreeTracker() = default;
    ~CEditTreeTracker() override = default;
    CEditTreeTracker(const CEditTreeTracker&) = delete;
    CEditTreeTracker& operator=(const CEditTreeTracker&) = delete;

    // One complete run over pTree from point (client coordinates); returns when the button is
    // released or the run is cancelled. A second run while one is going does nothing.
    void TrackSelection(CEditTreeCtrlEx* pTree, CPoint point);
    // Recomputes the selection from the band's current rectangle (m_rect); rectOld is not used.
    void OnChangedRect(const CRect& rectOld) override;

    // Whether a run is going on.
    bool IsTracking() const { return m_pTree != nullptr; }

protected:
    // The tree of the run in progress; null between runs.
    CEditTreeCtrlEx* m_pTree = nullptr;
};
