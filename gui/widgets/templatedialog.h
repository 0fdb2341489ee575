// CTemplateDialog: a QDialog laid out from a dialog template of the resources. Positions and sizes
// in dialog units become pixels through the dialog font's average character width (a quarter of it
// per horizontal unit) and height (an eighth per vertical unit). Icons come from the resources;
// a push button ends the dialog with its control id (IDOK for the default button without one),
// Escape and the close box with IDCANCEL.
#pragma once

#include "platform/docview/resources.h"

#include <QDialog>

class CTemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CTemplateDialog(const DialogTemplate& dialogTemplate, QWidget* pParent = nullptr);

    // Runs the dialog modally and answers the id that ended it.
    int RunModal();

    // A rectangle in dialog units as pixels for this dialog's font.
    QRect ToPixels(const CRect& rcUnits) const;

private:
    void AddControl(const DialogControl& control);

    int m_nUnitWidth4;   // average character width: four horizontal dialog units
    int m_nUnitHeight8;  // character height: eight vertical dialog units
};
