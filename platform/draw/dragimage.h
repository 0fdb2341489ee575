// The drag-image layer: the one picture that follows the mouse during a drag, shown over a window.
// CImageList's drag operations change this state; the installed IDragImageService hears of every
// change (the Qt host draws the picture over the window, a test records the sequence).
#pragma once

#include "platform/core/wintypes.h"
#include "platform/draw/maskedimage.h"

class CWnd;

struct DragImageState {
    bool bDragging = false;  // between BeginDrag and EndDrag
    bool bVisible = false;
    MaskedImage image;         // the dragged picture
    POINT ptHotSpot{};         // the point of the picture that sits at ptPosition
    CWnd* pWndLock = nullptr;  // the window the picture is drawn over, or null
    POINT ptPosition{};        // in pWndLock's client coordinates
    bool bHasCursorImage = false;
    MaskedImage cursorImage;  // set by SetDragCursorImage
    POINT ptCursorHotSpot{};
};

// Hears of every change of the drag image. Each notification does nothing unless overridden; the
// headless default is this class itself.
class IDragImageService {
public:
    virtual ~IDragImageService() = default;
    virtual void OnBeginDrag(const DragImageState& /*state*/) {}
    virtual void OnDragEnter(const DragImageState& /*state*/) {}
    virtual void OnDragMove(const DragImageState& /*state*/) {}
    virtual void OnDragLeave(const DragImageState& /*state*/) {}
    virtual void OnEndDrag(const DragImageState& /*state*/) {}  // the state is already cleared
    virtual void OnDragShow(const DragImageState& /*state*/) {}
    virtual void OnDragCursorImage(const DragImageState& /*state*/) {}
};

// The drag-image state in force, for hosts that paint it.
const DragImageState& GetDragImageState();

// The operations behind CImageList's drag members; each answers FALSE and changes nothing when no
// drag is in progress (BeginDrag: when one is).
BOOL DragImageBegin(const MaskedImage& image, POINT ptHotSpot);
BOOL DragImageEnter(CWnd* pWndLock, POINT point);
BOOL DragImageMove(POINT point);
BOOL DragImageLeave(CWnd* pWndLock);
void DragImageEnd();
BOOL DragImageShow(bool bShow);
BOOL DragImageSetCursor(const MaskedImage& image, POINT ptHotSpot);
