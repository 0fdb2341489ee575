// CDragImageOverlay: the picture that follows the mouse during a drag, shown as a transparent child
// widget over the client area of the window the drag image is locked to. It lets the mouse through.
#pragma once

#include <QImage>
#include <QWidget>

class CDragImageOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CDragImageOverlay(QWidget* pParent);

    // The picture, and the point of it that sits at the position given to MoveHotSpotTo.
    void SetPicture(const QImage& picture, QPoint ptHotSpot);
    // Places the picture's hot spot at pt (parent coordinates).
    void MoveHotSpotTo(QPoint pt);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QImage m_picture;
    QPoint m_ptHotSpot;
};
