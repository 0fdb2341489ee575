// Records the sequence of drag-image changes as short texts:
//   "begin 20x16 hot (0,0)", "enter (5,6)", "move (7,8)", "leave", "end", "show on", "show off",
//   "cursor image 16x16 hot (1,2)"
// and the window of each enter and leave.
#pragma once

#include "platform/draw/dragimage.h"

#include <string>
#include <vector>

class CFakeDragImageService : public IDragImageService {
public:
    const std::vector<std::string>& Calls() const { return m_vecCalls; }
    // The window named by each enter and leave, in order.
    const std::vector<CWnd*>& Windows() const { return m_vecWindows; }
    void Clear();

    void OnBeginDrag(const DragImageState& state) override;
    void OnDragEnter(const DragImageState& state) override;
    void OnDragMove(const DragImageState& state) override;
    void OnDragLeave(const DragImageState& state) override;
    void OnEndDrag(const DragImageState& state) override;
    void OnDragShow(const DragImageState& state) override;
    void OnDragCursorImage(const DragImageState& state) override;

private:
    std::vector<std::string> m_vecCalls;
    std::vector<CWnd*> m_vecWindows;
    CWnd* m_pEntered = nullptr;
};
