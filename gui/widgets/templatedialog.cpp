/*
 * Builds a fixed-size Qt dialog from a resource template. The constructor measures the dialog font
 * first, because ToPixels reads the two unit fields for each control and for the dialog's own
 * size. AddControl then creates the child widgets, and a clicked button ends the dialog through
 * done with an id that RunModal passes on to its caller.
 */
#include "gui/widgets/templatedialog.h"

#include "gui/services/qtconvert.h"
#include "gui/widgets/appicons.h"
#include "platform/core/messagebox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The characters whose mean width is the dialog font's average character width.
const QString kAverageSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

}  // namespace

CTemplateDialog::CTemplateDialog(const DialogTemplate& dialogTemplate, QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("templatedialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(ToQString(dialogTemplate.caption));
    const QFontMetrics metrics(font());
    const int nSample = static_cast<int>(kAverageSample.size());
    // Adding half the sample length rounds the mean to the nearest pixel: 52 characters over 340
    // pixels give (340 + 26) / 52 = 7, where plain division gives 6. The minimum of 1 keeps the
    // layout from collapsing to zero.
    m_nUnitWidth4 = std::max(1, (metrics.horizontalAdvance(kAverageSample) + nSample / 2) / nSample);
    m_nUnitHeight8 = std::max(1, metrics.height());
    // Template order becomes creation order, which is also Qt's default tab order.
    for (const DialogControl& control : dialogTemplate.vecControls) AddControl(control);
    const QRect rcDialog = ToPixels(CRect(0, 0, dialogTemplate.cx, dialogTemplate.cy));
    setFixedSize(rcDialog.size());
}

// Multiplies before dividing to keep precision: 10 units at a character width of 7 give 70 / 4 =
// 17 pixels. Size is converted on its own and not from the far edge, so equal unit widths give
// equal pixel widths wherever the control stands.
QRect CTemplateDialog::ToPixels(const CRect& rcUnits) const {
    const int x = rcUnits.left * m_nUnitWidth4 / 4;
    const int y = rcUnits.top * m_nUnitHeight8 / 8;
    const int cx = static_cast<int>(rcUnits.Width()) * m_nUnitWidth4 / 4;
    const int cy = static_cast<int>(rcUnits.Height()) * m_nUnitHeight8 / 8;
    return QRect(x, y, cx, cy);
}

void CTemplateDialog::AddControl(const DialogControl& control) {
    const QRect rc = ToPixels(control.rect);
    switch (control.kind) {
        case DialogControlKind::Icon: {
            auto* pIcon = new QLabel(this);
            // The icon is kept square by the shorter side of its rectangle.
            const int nSide = std::min(rc.width(), rc.height());
            pIcon->setPixmap(ResourceIcon(control.nImageID).pixmap(nSide, nSide));
            pIcon->setGeometry(QRect(rc.topLeft(), QSize(nSide, nSide)));
            break;
        }
        case DialogControlKind::StaticText: {
            auto* pText = new QLabel(ToQString(control.text), this);
            // Otherwise QLabel would guess the format and could interpret markup in the text.
            pText->setTextFormat(Qt::PlainText);
            // The template's height is one line of its font; the label may need the line's full height.
            pText->setGeometry(rc.x(), rc.y(), rc.width(), std::max(rc.height(), pText->sizeHint().height()));
            break;
        }
        case DialogControlKind::PushButton:
        case DialogControlKind::DefPushButton: {
            auto* pButton = new QPushButton(ToQString(control.text), this);
            pButton->setGeometry(rc);
            const bool bDefault = control.kind == DialogControlKind::DefPushButton;
            pButton->setDefault(bDefault);
            // Push buttons in a QDialog are auto-default unless told otherwise, and would take
            // over the Enter key when focused.
            pButton->setAutoDefault(bDefault);
            // Only a negative id is replaced. An id of 0 equals QDialog::Rejected, so RunModal
            // answers IDCANCEL for it.
            const int nID = control.nID >= 0 ? control.nID : (bDefault ? IDOK : IDCANCEL);
            connect(pButton, &QPushButton::clicked, this, [this, nID] { done(nID); });
            break;
        }
        case DialogControlKind::Edit: {
            auto* pEdit = new QLineEdit(ToQString(control.text), this);
            pEdit->setGeometry(rc);
            break;
        }
    }
}

int CTemplateDialog::RunModal() {
    const int nResult = exec();
    // QDialog's own Rejected (Escape, the close box) is 0.
    return nResult == QDialog::Rejected ? IDCANCEL : nResult;
}
