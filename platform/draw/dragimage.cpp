/*
 * Holds the process's one drag-image state and tells the installed service of each change after
 * making it, so the service sees the new values. DragImageBegin opens a drag and DragImageEnd
 * closes it; in between, the picture may enter, move, hide and leave repeatedly. Outside a drag
 * the other operations return without notifying.
 */
#include "platform/draw/dragimage.h"

#include "platform/core/services.h"

namespace {

DragImageState s_state;

IDragImageService& Service() {
    return ServiceOrHeadless<IDragImageService, IDragImageService>(GetPlatformServices().pDragImage);
}

}  // namespace

const DragImageState& GetDragImageState() { return s_state; }

BOOL DragImageBegin(const MaskedImage& image, POINT ptHotSpot) {
    if (s_state.bDragging || image.IsEmpty()) return FALSE;
    // Starting from a fresh state leaves the picture hidden and without a window or cursor image.
    s_state = DragImageState{};
    s_state.bDragging = true;
    s_state.image = image;
    s_state.ptHotSpot = ptHotSpot;
    Service().OnBeginDrag(s_state);
    return TRUE;
}

BOOL DragImageEnter(CWnd* pWndLock, POINT point) {
    if (!s_state.bDragging) return FALSE;
    s_state.pWndLock = pWndLock;
    s_state.ptPosition = point;
    s_state.bVisible = true;
    Service().OnDragEnter(s_state);
    return TRUE;
}

BOOL DragImageMove(POINT point) {
    if (!s_state.bDragging) return FALSE;
    s_state.ptPosition = point;
    Service().OnDragMove(s_state);
    return TRUE;
}

BOOL DragImageLeave(CWnd* pWndLock) {
    // The window must be the one given to DragImageEnter; another window's leave changes nothing.
    if (!s_state.bDragging || pWndLock != s_state.pWndLock) return FALSE;
    s_state.bVisible = false;
    s_state.pWndLock = nullptr;
    Service().OnDragLeave(s_state);
    return TRUE;
}

void DragImageEnd() {
    if (!s_state.bDragging) return;
    s_state = DragImageState{};
    Service().OnEndDrag(s_state);
}

BOOL DragImageShow(bool bShow) {
    if (!s_state.bDragging) return FALSE;
    // The window and position are kept, and DragImageMove updates the position even while hidden,
    // so showing again uses the latest point.
    s_state.bVisible = bShow;
    Service().OnDragShow(s_state);
    return TRUE;
}

BOOL DragImageSetCursor(const MaskedImage& image, POINT ptHotSpot) {
    if (!s_state.bDragging || image.IsEmpty()) return FALSE;
    s_state.bHasCursorImage = true;
    s_state.cursorImage = image;
    s_state.ptCursorHotSpot = ptHotSpot;
    Service().OnDragCursorImage(s_state);
    return TRUE;
}
