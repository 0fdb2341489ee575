// CQtDragImageService: shows the platform's drag image (with its cursor part, when one was set)
// over the window it is locked to, at the drag position, following every move; hidden when the
// drag leaves the window, removed when the drag ends.
#pragma once

#include "platform/draw/dragimage.h"

#include <QPointer>

#include "gui/widgets/dragimageoverlay.h"

class CQtDragImageService : public IDragImageService {
public:
    CQtDragImageService() = default;
    ~CQtDragImageService() override;
    CQtDragImageService(const CQtDragImageService&) = delete;
    CQtDragImageService& operator=(const CQtDragImageService&) = delete;

    void OnBeginDrag(const DragImageState& state) override;
    void OnDragEnter(const DragImageState& state) override;
    void OnDragMove(const DragImageState& state) override;
    void OnDragLeave(const DragImageState& state) override;
    void OnEndDrag(const DragImageState& state) override;
    void OnDragShow(const DragImageState& state) override;
    void OnDragCursorImage(const DragImageState& state) override;

    // The overlay while the drag image is over a window, else null (for tests).
    CDragImageOverlay* GetOverlay() const { return m_pOverlay; }

private:
    void Show(const DragImageState& state);
    void Hide();
    void RemoveOverlay();

    QPointer<CDragImageOverlay> m_pOverlay;
    bool m_bPictureStale = true;
};
