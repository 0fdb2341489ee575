// The Qt side of keeping the keyboard focus across a modal box: the widget that has Qt's focus when
// the box opens gets it back when the box closes (if it still exists and something else has the
// focus then), instead of whatever widget the window system activates afterwards. The platform's
// own focus is given back by the platform (platform/core/modalfocus.h).
#pragma once

#include <QPointer>
#include <QWidget>

class CQtFocusKeeper {
public:
    CQtFocusKeeper();
    ~CQtFocusKeeper();
    CQtFocusKeeper(const CQtFocusKeeper&) = delete;
    CQtFocusKeeper& operator=(const CQtFocusKeeper&) = delete;

private:
    QPointer<QWidget> m_pFocus;
};
