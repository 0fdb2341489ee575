// CQtMessageBox: message boxes as QMessageBox: the buttons of the button set, the icon of the
// icon flags, the caption given, modal over the main window.
#pragma once

#include "platform/core/messagebox.h"

#include <QPointer>
#include <QWidget>

class CQtMessageBox : public IMessageBoxService {
public:
    explicit CQtMessageBox(QWidget* pParent) : m_pParent(pParent) {}
    int ShowMessageBox(std::u16string_view text, std::u16string_view caption, UINT nType) override;

private:
    QPointer<QWidget> m_pParent;
};
