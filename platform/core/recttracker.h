// CRectTracker: the rubber band. TrackRubberBand lets the person pull a rectangle out from a point
// with the left button; the installed IRubberBandService supplies the input of the run (the Qt host
// runs a nested event loop, a test plays a script) and draws the band.
#pragma once

#include "platform/core/wintypes.h"

class CWnd;

// One input of a band's run.
struct RubberBandEvent {
    enum class Kind {
        MouseMove,    // the mouse moved to pt (client coordinates of the tracked window)
        LButtonUp,    // the left button was released at pt: the band is accepted
        Escape,       // Escape was pressed: the band is cancelled
        RButtonDown,  // the right button went down: the band is cancelled
        Cancel,       // the run cannot go on (capture lost, window closing): cancelled
    };
    Kind kind = Kind::Cancel;
    POINT pt{};
};

class IRubberBandService {
public:
    virtual ~IRubberBandService() = default;
    // Waits for the next input of the run over pWnd, dispatching everything else meanwhile.
    virtual RubberBandEvent NextRubberBandEvent(CWnd* pWnd) = 0;
    // The band is shown at rc (client coordinates, normalised) / taken away again from rc.
    virtual void DrawBand(CWnd* pWnd, const CRect& rc) = 0;
    virtual void EraseBand(CWnd* pWnd, const CRect& rc) = 0;
};

// Without input to follow, every run is cancelled at once.
class CHeadlessRubberBand : public IRubberBandService {
public:
    RubberBandEvent NextRubberBandEvent(CWnd* /*pWnd*/) override { return {}; }
    void DrawBand(CWnd* /*pWnd*/, const CRect& /*rc*/) override {}
    void EraseBand(CWnd* /*pWnd*/, const CRect& /*rc*/) override {}
};

class CRectTracker {
public:
    CRectTracker() = default;
    virtual ~CRectTracker() = default;

    // Shows the band at rect over pWnd, or takes it away (bErase). Overridable to draw differently.
    virtual void DrawTrackerRect(const RECT* lpRect, CWnd* pWnd, bool bErase);
    // Lets a subclass adjust the rectangle while it is being pulled; does nothing here.
    virtual void AdjustRect(RECT* lpRect);
    // Called after m_rect has changed during a run, and once more at the release.
    virtual void OnChangedRect(const CRect& rectOld);

    // Runs the band from point (client coordinates of pWnd): m_rect starts as the empty rectangle
    // at the point and follows the mouse until the left button is released (accept) or Escape, a
    // right-button press or a cancel ends the run. The mouse is captured for the run. Answers TRUE
    // when the final rectangle differs from the starting one; a cancelled run puts the starting
    // rectangle back and answers FALSE. With bAllowInvert the band may be pulled left of or above
    // the point (m_rect is then inverted: normalise it before use); without it the far corner stops
    // at the point. FALSE at once, with m_rect untouched, for a null window or when some window holds
    // the mouse capture already.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);

    CRect m_rect;
    UINT m_nStyle = 0;  // drawing style flags; the band is drawn the same whatever they are

private:
    // Moves the band's far corner to pt; answers whether m_rect changed.
    bool MoveFarCorner(POINT pt, bool bAllowInvert);
    void ShowBand(CWnd* pWnd);
    void HideBand(CWnd* pWnd);

    bool m_bBandShown = false;
    CRect m_rcShown;
};
