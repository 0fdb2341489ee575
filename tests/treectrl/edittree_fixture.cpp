#include "tests/treectrl/edittree_fixture.h"

#include <sstream>

void EditTreeFixture::Build(const std::string& text) {
    std::vector<HTREEITEM> vecParents;  // the last item made at each depth
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t nFirst = line.find_first_not_of(' ');
        if (nFirst == std::string::npos) continue;
        const std::size_t nDepth = nFirst / 2;
        ASSERT_LE(nDepth, vecParents.size()) << line;
        vecParents.resize(nDepth);
        const std::u16string label(line.begin() + static_cast<std::ptrdiff_t>(nFirst), line.end());
        const HTREEITEM hParent = nDepth == 0 ? TVI_ROOT : vecParents.back();
        const HTREEITEM h = tree.InsertItem(label, hParent);
        ASSERT_NE(h, nullptr);
        vecParents.push_back(h);
    }
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextItem(h, TVGN_NEXTVISIBLE)) tree.Expand(h, TVE_EXPAND);
    tree.log.clear();
}

HTREEITEM EditTreeFixture::Item(const std::string& label) const { return FindItem(tree.GetRootItem(), label); }

HTREEITEM EditTreeFixture::FindItem(HTREEITEM hFirst, const std::string& label) const {
    for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
        if (ToUtf8(tree.GetItemText(h)) == label) return h;
        if (const HTREEITEM hFound = FindItem(tree.GetChildItem(h), label)) return hFound;
    }
    return nullptr;
}

std::vector<std::string> EditTreeFixture::TakeLog() {
    std::vector<std::string> log;
    log.swap(tree.log);
    return log;
}

bool EditTreeFixture::Key(UINT nVirtKey, bool bCtrl, bool bShift) {
    if (bCtrl) platform.keys.Hold(VK_CONTROL);
    if (bShift) platform.keys.Hold(VK_SHIFT);
    MSG msg;
    msg.hwnd = CWnd::GetFocus() ? CWnd::GetFocus() : &tree;
    msg.message = WM_KEYDOWN;
    msg.wParam = nVirtKey;
    msg.lParam = 1;
    const bool bConsumed = DispatchInputMessage(msg);
    platform.keys.Release(VK_CONTROL);
    platform.keys.Release(VK_SHIFT);
    Pump();
    return bConsumed;
}

void EditTreeFixture::Type(const std::u16string& text) {
    CEdit* pEdit = tree.GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    for (char16_t ch : text) pEdit->SendMessage(WM_CHAR, ch, 1);
}

void EditTreeFixture::Mouse(UINT message, CPoint pt, UINT nFlags) {
    NoteCursorPos(ToScreen(pt));
    MSG msg;
    msg.hwnd = &tree;
    msg.message = message;
    msg.wParam = nFlags;
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    msg.pt = ToScreen(pt);
    DispatchInputMessage(msg);
}

void EditTreeFixture::RightClick(CPoint pt) {
    Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, pt);
    Pump();
}

void EditTreeFixture::StartDrag(HTREEITEM hFrom, bool bRight) {
    const CPoint pt = LabelCentre(hFrom);
    Mouse(bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, pt, bRight ? MK_RBUTTON : MK_LBUTTON);
    MoveTo({pt.x + 6, pt.y}, bRight);
    ASSERT_NE(tree.GetDragData(), nullptr) << "no drag started";
}

void EditTreeFixture::Drag(HTREEITEM hFrom, CPoint pt) {
    StartDrag(hFrom);
    MoveTo(pt);
    Release(pt);
    Pump();
}

CRect EditTreeFixture::Row(HTREEITEM h) const {
    CRect rc;
    EXPECT_TRUE(tree.GetItemRect(h, &rc, FALSE));
    return rc;
}

CRect EditTreeFixture::Label(HTREEITEM h) const {
    CRect rc;
    EXPECT_TRUE(tree.GetItemRect(h, &rc, TRUE));
    return rc;
}

CPoint EditTreeFixture::LabelCentre(HTREEITEM h) const {
    const CRect rc = Label(h);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
