/*
 * Shows an image in a child widget sized to fit it and positioned by its hot spot.
 */
#include "gui/widgets/dragimageoverlay.h"

#include <QPainter>

CDragImageOverlay::CDragImageOverlay(QWidget* pParent) : QWidget(pParent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CDragImageOverlay::SetPicture(const QImage& picture, QPoint ptHotSpot) {
    m_picture = picture;
    m_ptHotSpot = ptHotSpot;
    resize(picture.size());
    update();
}

// With the hot spot at (8, 8), a target of (100, 80) puts the top left corner at (92, 72).
void CDragImageOverlay::MoveHotSpotTo(QPoint pt) { move(pt - m_ptHotSpot); }

void CDragImageOverlay::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}
