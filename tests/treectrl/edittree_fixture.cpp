/*
 * Drives the tree under test as a user would, turning keys, typed characters and mouse moves into
 * messages, and hands over what its hooks logged. Building a tree expands it and then empties the
 * log, so a test reads only the calls it caused itself. A whole drag goes in order: press and
 * first move, move to the target, release, then the posted messages.
 */
#include "tests/treectrl/edittree_fixture.h"

void EditTreeFixture::Build(const std::string& text) {
    BuildTree(tree, text);
    ExpandAll(tree);
    tree.log.clear();
}

HTREEITEM EditTreeFixture::Item(const std::string& label) const { return FindItem(tree, label); }

std::vector<std::string> EditTreeFixture::TakeLog() {
    std::vector<std::string> log;
    log.swap(tree.log);
    return log;
}

bool EditTreeFixture::Key(UINT nVirtKey, bool bCtrl, bool bShift) {
    // The focus is read at each press, so a label edit that holds it gets the key; with no focus
    // window the tree does.
    return SendKey(platform.keys, CWnd::GetFocus() ? CWnd::GetFocus() : &tree, nVirtKey, bCtrl, bShift);
}

void EditTreeFixture::Type(const std::u16string& text) {
    CEdit* pEdit = tree.GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    for (char16_t ch : text) pEdit->SendMessage(WM_CHAR, ch, 1);
}

void EditTreeFixture::Mouse(UINT message, CPoint pt, UINT nFlags) { SendMouse(tree, message, pt, nFlags); }

void EditTreeFixture::RightClick(CPoint pt) { SendRightClick(tree, pt); }

void EditTreeFixture::StartDrag(HTREEITEM hFrom, bool bRight) {
    SendDragStart(tree, LabelCentre(hFrom), bRight);
    ASSERT_NE(tree.GetDragData(), nullptr) << "no drag started";
}

void EditTreeFixture::Drag(HTREEITEM hFrom, CPoint pt) {
    StartDrag(hFrom);
    MoveTo(pt);
    Release(pt);
    Pump();
}

CRect EditTreeFixture::Row(HTREEITEM h) const { return ItemRect(tree, h, false); }

CRect EditTreeFixture::Label(HTREEITEM h) const { return ItemRect(tree, h); }

CPoint EditTreeFixture::LabelCentre(HTREEITEM h) const { return ::LabelCentre(tree, h); }
