/*
 * Builds a find and replace bar and passes what the person asks for to an IFindBarClient; it does
 * no searching itself. Open attaches a client and loads the fields from a request, and Request
 * reads them back when a search or replace starts. The client and the busy flag are the shared
 * state: Search and Replace do nothing without a client or while busy. Close detaches the client,
 * after which the bar is silent until the next Open.
 */
#include "gui/widgets/findbarwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(const QString& text, QWidget* pParent) {
    auto* pButton = new QPushButton(text, pParent);
    // An auto-default button in a dialog would take Enter for itself, while here Enter has to
    // reach keyPressEvent.
    pButton->setAutoDefault(false);
    return pButton;
}

}  // namespace

// Members are initialised in the order the class declares them, so m_pReplaceRow must be declared
// ahead of the four controls that take it as their parent.
CFindBarWidget::CFindBarWidget(QWidget* pParent)
    : QWidget(pParent),
      m_pText(new QLineEdit(this)),
      m_pMode(new QComboBox(this)),
      m_pMatchCase(new QCheckBox(tr("Match case"), this)),
      m_pWholeLabel(new QCheckBox(tr("Whole label"), this)),
      m_pPrefixLabel(new QLabel(tr("Default prefix:"), this)),
      m_pPrefix(new QLineEdit(this)),
      m_pNext(MakeButton(tr("Next"), this)),
      m_pPrevious(MakeButton(tr("Previous"), this)),
      m_pBusyLabel(new QLabel(tr("Searching ..."), this)),
      m_pCancel(MakeButton(tr("Cancel"), this)),
      m_pClose(new QToolButton(this)),
      m_pReplaceRow(new QWidget(this)),
      m_pReplacement(new QLineEdit(m_pReplaceRow)),
      m_pScope(new QComboBox(m_pReplaceRow)),
      m_pReplace(MakeButton(tr("Replace"), m_pReplaceRow)),
      m_pReplaceAll(MakeButton(tr("Replace All"), m_pReplaceRow)) {
    setAutoFillBackground(true);
    m_pClose->setText(QStringLiteral("\u00D7"));
    m_pClose->setToolTip(tr("Close"));
    // The order of the entries is the order of EFindMode and EReplaceScope.
    m_pMode->addItems({tr("Text"), tr("Regular expression"), tr("XPath")});
    m_pScope->addItems({tr("Names and values"), tr("Names"), tr("Values")});
    m_pPrefix->setPlaceholderText(tr("none"));
    m_pPrefix->setMaximumWidth(80);
    m_pPrefix->setToolTip(tr("The prefix that names the document element's default namespace in expressions"));

    // The text and its buttons on one row, the options on the next: the text field keeps its room
    // in a narrow window.
    auto* pFindRow = new QHBoxLayout;
    pFindRow->addWidget(m_pClose);
    pFindRow->addWidget(new QLabel(tr("Find:"), this));
    pFindRow->addWidget(m_pText, 1);
    pFindRow->addWidget(m_pNext);
    pFindRow->addWidget(m_pPrevious);
    pFindRow->addWidget(m_pBusyLabel);
    pFindRow->addWidget(m_pCancel);
    auto* pOptionRow = new QHBoxLayout;
    pOptionRow->addWidget(m_pMode);
    pOptionRow->addWidget(m_pMatchCase);
    pOptionRow->addWidget(m_pWholeLabel);
    pOptionRow->addWidget(m_pPrefixLabel);
    pOptionRow->addWidget(m_pPrefix);
    pOptionRow->addStretch(1);

    // The replace controls live in a widget of their own, so that Open can show or hide both of
    // their rows with one call. Its margins are zero to line up with the rows above.
    auto* pReplaceLayout = new QVBoxLayout(m_pReplaceRow);
    pReplaceLayout->setContentsMargins(0, 0, 0, 0);
    pReplaceLayout->setSpacing(2);
    auto* pReplaceRow = new QHBoxLayout;
    pReplaceRow->addWidget(new QLabel(tr("Replace with:"), m_pReplaceRow));
    pReplaceRow->addWidget(m_pReplacement, 1);
    pReplaceRow->addWidget(m_pReplace);
    pReplaceRow->addWidget(m_pReplaceAll);
    auto* pScopeRow = new QHBoxLayout;
    pScopeRow->addWidget(new QLabel(tr("Replace in"), m_pReplaceRow));
    pScopeRow->addWidget(m_pScope);
    pScopeRow->addStretch(1);
    pReplaceLayout->addLayout(pReplaceRow);
    pReplaceLayout->addLayout(pScopeRow);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 2, 4, 2);
    pLayout->setSpacing(2);
    pLayout->addLayout(pFindRow);
    pLayout->addLayout(pOptionRow);
    pLayout->addWidget(m_pReplaceRow);

    connect(m_pNext, &QPushButton::clicked, this, [this] { Search(true); });
    connect(m_pPrevious, &QPushButton::clicked, this, [this] { Search(false); });
    connect(m_pReplace, &QPushButton::clicked, this, [this] { Replace(false); });
    connect(m_pReplaceAll, &QPushButton::clicked, this, [this] { Replace(true); });
    // Cancel only passes the wish on; the bar stays busy until SetBusy(false) is called.
    connect(m_pCancel, &QPushButton::clicked, this, [this] {
        if (m_pClient) m_pClient->OnFindBarCancel();
    });
    connect(m_pClose, &QToolButton::clicked, this, [this] { Close(true); });
    // This signal comes for changes by code as well as by the person, so the fields follow the
    // mode in both cases.
    connect(m_pMode, &QComboBox::currentIndexChanged, this, [this] { ShowModeFields(); });
    // Only the person's choice, not the mode an opening request sets.
    connect(m_pMode, &QComboBox::activated, this, [this](int index) {
        if (m_pClient) m_pClient->OnFindBarModeChosen(static_cast<EFindMode>(index));
    });
    SetBusy(false);
    hide();
}

void CFindBarWidget::Open(IFindBarClient* pClient, const TFindRequest& request, bool bReplace) {
    m_pClient = pClient;
    m_pText->setText(QString::fromStdU16String(request.text));
    m_pMatchCase->setChecked(request.bMatchCase);
    m_pWholeLabel->setChecked(request.bWholeLabel);
    m_pMode->setCurrentIndex(static_cast<int>(request.mode));
    m_pPrefix->setText(QString::fromStdU16String(request.defaultPrefix));
    m_pReplacement->setText(QString::fromStdU16String(request.replacement));
    m_pScope->setCurrentIndex(static_cast<int>(request.scope));
    m_pReplaceRow->setVisible(bReplace);
    // Called directly because the combo box sends no change signal when the requested mode is
    // already the current one.
    ShowModeFields();
    show();
    m_pText->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it at once.
    m_pText->selectAll();
}

// Closing twice is harmless to the client: the second call finds no client and tells nobody. With
// bTellClient false the client is dropped without a call.
void CFindBarWidget::Close(bool bTellClient) {
    IFindBarClient* pClient = m_pClient;
    // Detached before anything else, so that a handler of Closed() which triggers a search or
    // cancel no longer reaches the old client.
    m_pClient = nullptr;
    // Must be read before hide(), which would make it false every time.
    const bool bWasOpen = isVisible();
    SetBusy(false);
    hide();
    if (bWasOpen) emit Closed();
    // The client is told last, so it may call Open again from here without the rest of Close
    // undoing that.
    if (bTellClient && pClient) pClient->OnFindBarClosed();
}

TFindRequest CFindBarWidget::Request() const {
    TFindRequest request;
    request.text = m_pText->text().toStdU16String();
    request.bMatchCase = m_pMatchCase->isChecked();
    request.bWholeLabel = m_pWholeLabel->isChecked();
    request.mode = static_cast<EFindMode>(m_pMode->currentIndex());
    // Only the prefix is trimmed, so " x " becomes "x"; spaces in the search text and the
    // replacement are kept because they can be meant.
    request.defaultPrefix = m_pPrefix->text().trimmed().toStdU16String();
    request.replacement = m_pReplacement->text().toStdU16String();
    request.scope = static_cast<EReplaceScope>(m_pScope->currentIndex());
    return request;
}

// Switches the searching label and Cancel on and the two search buttons off, or back. The replace
// buttons are left to ShowModeFields, which sets them by mode.
void CFindBarWidget::SetBusy(bool bBusy) {
    m_bBusy = bBusy;
    m_pBusyLabel->setVisible(bBusy);
    m_pCancel->setVisible(bBusy);
    m_pNext->setEnabled(!bBusy);
    m_pPrevious->setEnabled(!bBusy);
}

// XPath mode swaps the options: case and whole label are greyed out and the prefix field appears.
// Replacing is disabled too, though its row stays visible if it was opened.
void CFindBarWidget::ShowModeFields() {
    const bool bXPath = m_pMode->currentIndex() == static_cast<int>(EFindMode::XPath);
    m_pMatchCase->setEnabled(!bXPath);
    m_pWholeLabel->setEnabled(!bXPath);
    m_pPrefixLabel->setVisible(bXPath);
    m_pPrefix->setVisible(bXPath);
    m_pReplace->setEnabled(!bXPath);
    m_pReplaceAll->setEnabled(!bXPath);
}

void CFindBarWidget::Search(bool bForward) {
    // The busy test is needed besides the disabled buttons, because Enter comes here straight from
    // keyPressEvent.
    if (m_pClient && !m_bBusy) m_pClient->OnFindBarSearch(Request(), bForward);
}

void CFindBarWidget::Replace(bool bAll) {
    // SetBusy does not disable the replace buttons, so this test is what holds back a replace
    // during a search.
    if (m_pClient && !m_bBusy) m_pClient->OnFindBarReplace(Request(), bAll);
}

// Receives the keys that the focused child leaves unhandled, as Qt passes those on to the parent.
void CFindBarWidget::keyPressEvent(QKeyEvent* pEvent) {
    switch (pEvent->key()) {
        case Qt::Key_Escape:
            // The first Escape during a search cancels it and keeps the bar open; once the bar is
            // no longer busy, Escape closes it.
            if (m_bBusy && m_pClient) {
                m_pClient->OnFindBarCancel();
            } else {
                Close(true);
            }
            pEvent->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter searches forward and Shift+Enter backward. This also holds in the replacement
            // field, where Enter does not replace.
            Search(!(pEvent->modifiers() & Qt::ShiftModifier));
            pEvent->accept();
            return;
        default:
            QWidget::keyPressEvent(pEvent);
    }
}
