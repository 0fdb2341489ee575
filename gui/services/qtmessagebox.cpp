/*
 * Translates the platform's message box flags into Qt's buttons and icon, runs the box modally and
 * translates the clicked button back into an ID code. For example, MB_YESNOCANCEL with
 * MB_ICONQUESTION gives three buttons, the question icon and Yes as the default, and a click on No
 * answers IDNO.
 */
#include "gui/services/qtmessagebox.h"

#include "gui/services/qtconvert.h"
#include "gui/services/qtfocuskeeper.h"

#include <QMessageBox>

namespace {

QMessageBox::StandardButtons ButtonsOf(UINT nType) {
    // The button set is one value within the mask, not a set of separate bits, so it is compared
    // as a whole; the icon is treated likewise.
    switch (nType & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        // Covers MB_OK and any button set not listed above.
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int AnswerOf(QMessageBox::StandardButton button, UINT nType) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return CautiousAnswer(nType);  // closed without a button
    }
}

}  // namespace

int CQtMessageBox::ShowMessageBox(std::u16string_view text, std::u16string_view caption, UINT nType) {
    // Outlives the box, which is destroyed first, so the focus is given back after the box has
    // gone.
    const CQtFocusKeeper keepFocus;
    const QMessageBox::StandardButtons buttons = ButtonsOf(nType);
    QMessageBox box(IconOf(nType), ToQString(caption), ToQString(text), buttons, m_pParent);
    // The first button is the default, as in the button set's order.
    box.setDefaultButton((nType & MB_TYPEMASK) == MB_OK || (nType & MB_TYPEMASK) == MB_OKCANCEL ? QMessageBox::Ok
                                                                                                : QMessageBox::Yes);
    box.exec();
    // For a null button standardButton answers NoButton, which takes the default branch of
    // AnswerOf.
    return AnswerOf(box.standardButton(box.clickedButton()), nType);
}
