/*
 * Collects a search request and passes it to the client given to Open, which does the searching.
 * Buttons and keys both end in Search or Close, and the client pointer is held, not owned, from
 * Open until Close, so the client must live that long. Without a client, Search does nothing.
 */
#include "gui/findbarwidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

CFindBarWidget::CFindBarWidget(QWidget* pParent)
    : QWidget(pParent),
      m_pText(new QLineEdit(this)),
      m_pMatchCase(new QCheckBox(tr("Match case"), this)),
      m_pWholeLabel(new QCheckBox(tr("Whole label"), this)),
      m_pNext(new QPushButton(tr("Next"), this)),
      m_pPrevious(new QPushButton(tr("Previous"), this)),
      m_pClose(new QToolButton(this)) {
    setAutoFillBackground(true);
    m_pClose->setText(QStringLiteral("\u00D7"));
    m_pClose->setToolTip(tr("Close"));
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(4, 2, 4, 2);
    pLayout->addWidget(m_pClose);
    pLayout->addWidget(new QLabel(tr("Find:"), this));
    pLayout->addWidget(m_pText, 1);
    pLayout->addWidget(m_pMatchCase);
    pLayout->addWidget(m_pWholeLabel);
    pLayout->addWidget(m_pNext);
    pLayout->addWidget(m_pPrevious);
    // In a dialog, auto-default buttons would take Enter as a click; with this off, Enter on a
    // focused button can reach keyPressEvent.
    m_pNext->setAutoDefault(false);
    m_pPrevious->setAutoDefault(false);
    connect(m_pNext, &QPushButton::clicked, this, [this] { Search(true); });
    connect(m_pPrevious, &QPushButton::clicked, this, [this] { Search(false); });
    connect(m_pClose, &QToolButton::clicked, this, [this] { Close(true); });
    hide();
}

void CFindBarWidget::Open(IFindBarClient* pClient, const TFindRequest& request) {
    m_pClient = pClient;
    m_pText->setText(QString::fromStdU16String(request.text));
    m_pMatchCase->setChecked(request.bMatchCase);
    m_pWholeLabel->setChecked(request.bWholeLabel);
    show();
    m_pText->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it at once.
    m_pText->selectAll();
}

void CFindBarWidget::Close(bool bTellClient) {
    // The client is copied and cleared before anything is signalled, so a nested Close cannot
    // notify it twice. Its callback comes last, after which no member is touched, so the client
    // may open the bar again from there.
    IFindBarClient* pClient = m_pClient;
    m_pClient = nullptr;
    const bool bWasOpen = isVisible();
    hide();
    // Closed() is emitted only if the bar was visible, whereas the client is told whenever one was
    // set and bTellClient is true.
    if (bWasOpen) emit Closed();
    if (bTellClient && pClient) pClient->OnFindBarClosed();
}

TFindRequest CFindBarWidget::Request() const {
    // The values are matched to the fields by position, so their order must follow TFindRequest.
    return {m_pText->text().toStdU16String(), m_pMatchCase->isChecked(), m_pWholeLabel->isChecked()};
}

void CFindBarWidget::Search(bool bForward) {
    if (m_pClient) m_pClient->OnFindBarSearch(Request(), bForward);
}

void CFindBarWidget::keyPressEvent(QKeyEvent* pEvent) {
    switch (pEvent->key()) {
        case Qt::Key_Escape:
            Close(true);
            pEvent->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter searches forward and Shift+Enter backward; Key_Enter is the one on the keypad.
            Search(!(pEvent->modifiers() & Qt::ShiftModifier));
            pEvent->accept();
            return;
        default:
            QWidget::keyPressEvent(pEvent);
    }
}
