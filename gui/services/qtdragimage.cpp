/*
 * Drives a single overlay widget from the notifications of a drag. Entering, moving, showing and a
 * new cursor part lead to Show, which makes the overlay when needed, composes its picture if that
 * is stale, and moves it. Leaving only hides the overlay, while ending the drag deletes it.
 */
#include "gui/services/qtdragimage.h"

#include "gui/services/qtconvert.h"
#include "gui/services/qtwindowhost.h"
#include "gui/widgets/dragimageoverlay.h"

#include <QPainter>

namespace {

struct Picture {
    QImage image;
    QPoint ptHotSpot;
};

// The drag image and its cursor part in one picture, each placed by its own hot spot.
Picture ComposePicture(const DragImageState& state) {
    const QImage image = ToQImage(state.image);
    // Both rectangles have the hot spot at their origin. A 32x32 image with hot spot (10, 10)
    // starts at (-10, -10); a 32x32 cursor with hot spot (0, 0) starts at (0, 0). Together they
    // cover 42x42, with the common hot spot at (10, 10), where the cursor is drawn.
    const QRect rcImage(-ToQPoint(state.ptHotSpot), image.size());
    QImage cursor;
    QRect rcCursor;
    if (state.bHasCursorImage) {
        cursor = ToQImage(state.cursorImage);
        rcCursor = QRect(-ToQPoint(state.ptCursorHotSpot), cursor.size());
    }
    const QRect rcAll = rcImage.united(rcCursor);
    Picture picture{QImage(rcAll.size(), QImage::Format_ARGB32_Premultiplied), -rcAll.topLeft()};
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.drawImage(rcImage.topLeft() - rcAll.topLeft(), image);
    // Drawn second, so that the cursor lies on top of the image.
    if (!cursor.isNull()) painter.drawImage(rcCursor.topLeft() - rcAll.topLeft(), cursor);
    return picture;
}

}  // namespace

CQtDragImageService::~CQtDragImageService() { RemoveOverlay(); }

// Nothing is shown yet; the mark makes the next Show compose the new drag's picture.
void CQtDragImageService::OnBeginDrag(const DragImageState& /*state*/) { m_bPictureStale = true; }

void CQtDragImageService::OnDragEnter(const DragImageState& state) { Show(state); }

void CQtDragImageService::OnDragMove(const DragImageState& state) { Show(state); }

void CQtDragImageService::OnDragLeave(const DragImageState& /*state*/) { Hide(); }

void CQtDragImageService::OnEndDrag(const DragImageState& /*state*/) { RemoveOverlay(); }

void CQtDragImageService::OnDragShow(const DragImageState& state) { Show(state); }

void CQtDragImageService::OnDragCursorImage(const DragImageState& state) {
    m_bPictureStale = true;
    Show(state);
}

void CQtDragImageService::Show(const DragImageState& state) {
    QWidget* pClient = state.bVisible ? ClientWidgetOf(state.pWndLock) : nullptr;
    if (!pClient || state.image.IsEmpty()) {
        Hide();
        return;
    }
    // The overlay is a child of the widget it covers, so a drag into another window needs a new
    // one.
    if (m_pOverlay && m_pOverlay->parentWidget() != pClient) RemoveOverlay();
    if (!m_pOverlay) {
        m_pOverlay = new CDragImageOverlay(pClient);
        m_bPictureStale = true;
    }
    // Composing only when stale keeps a plain move down to repositioning the overlay.
    if (m_bPictureStale) {
        const Picture picture = ComposePicture(state);
        m_pOverlay->SetPicture(picture.image, picture.ptHotSpot);
        m_bPictureStale = false;
    }
    m_pOverlay->MoveHotSpotTo(ClientPointToWidget(state.pWndLock, state.ptPosition, pClient));
    m_pOverlay->show();
    m_pOverlay->raise();
}

void CQtDragImageService::Hide() {
    if (m_pOverlay) m_pOverlay->hide();
}

void CQtDragImageService::RemoveOverlay() {
    // The overlay may have gone with its parent widget; the pointer is null then and the delete
    // does nothing.
    delete m_pOverlay.data();
    m_pOverlay = nullptr;
}
