/*
 * Shows a small, fixed tree in a widget and gives tests its geometry, its pixels and a log of what
 * the control was told. SetUp installs the services, fills the tree and then attaches it to the
 * widget, and TearDown detaches it before the services go. Positions come from the control's own
 * rectangles, so clicks follow the layout.
 */
#include "tests/gui/guitestsupport.h"

#include "gui/services/qtconvert.h"

#include <QTest>

BOOL EditRecordingTree::PreTranslateMessage(MSG* pMsg) {
    // Logged before the base class runs, so keys that it handles itself are recorded too.
    if (pMsg->message == WM_KEYDOWN) log.push_back("pretranslate " + std::to_string(pMsg->wParam));
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

// A result of zero lets the edit begin.
void EditRecordingTree::OnBeginLabelEdit(NMHDR* /*pNMHDR*/, LRESULT* pResult) { *pResult = 0; }

void EditRecordingTree::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    // A null text means that the edit was cancelled; the result of 1 accepts the new label
    // otherwise.
    log.push_back("endedit " + (pInfo->item.pszText ? ToQString(pInfo->item.pszText).toStdString() : "(null)"));
    *pResult = 1;
}

void TreeWidgetFixture::SetUp() {
    services = InstallQtPlatformServices(&window, idle);
    const DWORD dwStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS;
    ASSERT_TRUE(tree.Create(dwStyle, CRect(0, 0, 0, 0), nullptr, 1234));
    tree.SetBkColor(kBackground);
    tree.SetTextColor(kText);
    tree.SetLineColor(kLines);
    tree.SetItemHeight(16);
    hRoot = tree.InsertItem(u"catalog");
    hAttributes = tree.InsertItem(u"Attributes", hRoot);
    hAttribute = tree.InsertItem(u"version=1.0", hAttributes);
    hChildNodes = tree.InsertItem(u"Child Nodes ...", hRoot);
    window.resize(320, 240);
    pWidget = new CTreeWidget(idle, &window);
    pWidget->setGeometry(0, 0, 320, 200);
    pOutside = new QLineEdit(&window);
    pOutside->setGeometry(0, 210, 320, 24);
    pWidget->SetTree(&tree);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pWidget->setFocus();
    QCoreApplication::processEvents();
}

void TreeWidgetFixture::TearDown() {
    pWidget->SetTree(nullptr);
    services.reset();
}

CRect TreeWidgetFixture::LabelRect(HTREEITEM hItem) const {
    CRect rc;
    EXPECT_TRUE(tree.GetItemRect(hItem, &rc, TRUE));
    return rc;
}

QPoint TreeWidgetFixture::LabelPoint(HTREEITEM hItem) const { return ToQRect(LabelRect(hItem)).center(); }

TreePaintRow TreeWidgetFixture::PaintRowOf(HTREEITEM hItem) {
    for (const TreePaintRow& row : tree.BuildPaintData().vecRows) {
        if (row.hItem == hItem) return row;
    }
    ADD_FAILURE() << "the item is not in view";
    // The failure is recorded without stopping, so the caller gets an empty row and goes on.
    return TreePaintRow{};
}

QImage TreeWidgetFixture::Grab() const {
    // One fixed pixel format lets tests compare colours whatever format the grab has.
    return pWidget->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TreeWidgetFixture::Click(QPoint pt, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(pWidget->viewport(), Qt::LeftButton, modifiers, pt);
}

QPoint TreeWidgetFixture::ToScreen(QPoint ptClient) const { return pWidget->viewport()->mapToGlobal(ptClient); }
