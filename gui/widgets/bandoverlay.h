// CBandOverlay: the rubber band shown over a window's client area: a one-pixel dotted frame in a
// transparent child widget that lets the mouse through.
#pragma once

#include <QWidget>

class CBandOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CBandOverlay(QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
