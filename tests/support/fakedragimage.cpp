/*
 * Turns each drag-image callback into one line of text, so that a test can compare a whole drag as
 * a list of strings. Enter and leave also add to a second list, of windows, which therefore does
 * not run parallel to the calls.
 */
#include "tests/support/fakedragimage.h"

namespace {

std::string Point(POINT pt) { return "(" + std::to_string(pt.x) + "," + std::to_string(pt.y) + ")"; }

std::string Size(const MaskedImage& image) {
    return std::to_string(image.nWidth) + "x" + std::to_string(image.nHeight);
}

}  // namespace

// The entered window is kept, so a leave that follows a Clear in mid-drag still names the right
// one.
void CFakeDragImageService::Clear() {
    m_vecCalls.clear();
    m_vecWindows.clear();
}

void CFakeDragImageService::OnBeginDrag(const DragImageState& state) {
    m_vecCalls.push_back("begin " + Size(state.image) + " hot " + Point(state.ptHotSpot));
}

void CFakeDragImageService::OnDragEnter(const DragImageState& state) {
    m_vecCalls.push_back("enter " + Point(state.ptPosition));
    m_vecWindows.push_back(state.pWndLock);
    m_pEntered = state.pWndLock;
}

void CFakeDragImageService::OnDragMove(const DragImageState& state) {
    m_vecCalls.push_back("move " + Point(state.ptPosition));
}

void CFakeDragImageService::OnDragLeave(const DragImageState& /*state*/) {
    // The state no longer names the window once it is left; the fake remembers it from the enter.
    m_vecCalls.push_back("leave");
    m_vecWindows.push_back(m_pEntered);
    // Once forgotten, a further leave without an enter records a null window.
    m_pEntered = nullptr;
}

void CFakeDragImageService::OnEndDrag(const DragImageState& /*state*/) { m_vecCalls.push_back("end"); }

void CFakeDragImageService::OnDragShow(const DragImageState& state) {
    m_vecCalls.push_back(state.bVisible ? "show on" : "show off");
}

void CFakeDragImageService::OnDragCursorImage(const DragImageState& state) {
    m_vecCalls.push_back("cursor image " + Size(state.cursorImage) + " hot " + Point(state.ptCursorHotSpot));
}
