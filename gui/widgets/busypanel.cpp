/*
 * Lays out a text, a progress bar and a Cancel button in one row, and joins the button and the
 * Escape shortcut in a single signal. The panel stops no work itself.
 */
#include "gui/widgets/busypanel.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

CBusyPanel::CBusyPanel(QWidget* pParent)
    : QWidget(pParent),
      m_pText(new QLabel(this)),
      m_pBar(new QProgressBar(this)),
      m_pCancel(new QPushButton(this)),
      m_pEscape(new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut)) {
    setObjectName(QStringLiteral("busypanel"));
    setAutoFillBackground(true);
    m_pCancel->setText(QStringLiteral("Cancel"));
    m_pBar->setRange(0, 100);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(6, 4, 6, 4);
    pLayout->addWidget(m_pText, 1);
    pLayout->addWidget(m_pBar, 1);
    pLayout->addWidget(m_pCancel);
    connect(m_pCancel, &QPushButton::clicked, this, &CBusyPanel::cancelRequested);
    // The shortcut covers the whole window, so it stays off until asked for; two enabled ones in
    // the same window would be ambiguous and neither would emit activated().
    m_pEscape->setEnabled(false);
    connect(m_pEscape, &QShortcut::activated, this, &CBusyPanel::cancelRequested);
}

void CBusyPanel::SetEscapeEnabled(bool bEnabled) { m_pEscape->setEnabled(bEnabled); }

void CBusyPanel::ShowProgress(const QString& text, int nPercent) {
    m_pText->setText(text);
    m_pBar->setValue(nPercent);
}
