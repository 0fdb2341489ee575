/*
 * Mirrors a platform status bar in Qt labels. Build creates one label for each pane during
 * construction, and each Refresh copies visibility and texts across, pairing label and pane by
 * index. After Detach the platform pointer is null, so Refresh does nothing and the labels keep
 * their last text.
 */
#include "gui/widgets/statusbarbinding.h"

#include "gui/services/qtconvert.h"
#include "platform/docview/resources.h"
#include "platform/docview/statusbar.h"

#include <QLabel>

CStatusBarBinding::CStatusBarBinding(CStatusBar* pStatusBar, QWidget* pParent)
    : QStatusBar(pParent), m_pStatusBar(pStatusBar) {
    setObjectName(QStringLiteral("statusbar"));
    setSizeGripEnabled(true);
    Build();
    Refresh();
}

void CStatusBarBinding::Build() {
    if (!m_pStatusBar) return;
    for (int i = 0; i < m_pStatusBar->GetCount(); ++i) {
        auto* pLabel = new QLabel(this);
        const UINT nID = m_pStatusBar->GetItemID(i);
        if (nID == ID_SEPARATOR) {
            pLabel->setMinimumWidth(1);
            // Stretch factor 1 gives this pane the spare width; the permanent widgets have none.
            addWidget(pLabel, 1);
        } else {
            // An indicator keeps the width of its text, whether it shows it or not.
            const QString text = ToQString(AfxGetResources().LoadString(nID));
            pLabel->setAlignment(Qt::AlignCenter);
            pLabel->setFrameShape(QFrame::StyledPanel);
            pLabel->setFrameShadow(QFrame::Sunken);
            // A text 20 pixels wide gives a minimum width of 32.
            pLabel->setMinimumWidth(pLabel->fontMetrics().horizontalAdvance(text) + 12);
            addPermanentWidget(pLabel);
        }
        // Pushed for both kinds of pane, so that the vector index stays the pane index Refresh and
        // PaneText rely on.
        m_vecPanes.push_back(pLabel);
    }
}

void CStatusBarBinding::Refresh() {
    if (!m_pStatusBar) return;
    setVisible(m_pStatusBar->IsWindowVisible());
    for (std::size_t i = 0; i < m_vecPanes.size(); ++i) {
        const QString text = ToQString(m_pStatusBar->GetPaneText(static_cast<int>(i)));
        if (m_vecPanes[i]->text() != text) m_vecPanes[i]->setText(text);
    }
}

QString CStatusBarBinding::PaneText(int nIndex) const {
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecPanes.size()
               ? m_vecPanes[static_cast<std::size_t>(nIndex)]->text()
               : QString();
}
