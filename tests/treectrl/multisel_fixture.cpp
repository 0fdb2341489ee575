/*
 * Puts the tree control into a known state written as text, then drives it with simulated keys and
 * mouse. SetUp creates the windows and icons, Build makes the items, and Arrange finds them by
 * label to set caret, selection and expansion, so it must come after Build. Both clear the tree's
 * log, so TakeLog returns only what the test itself caused.
 */
#include "tests/treectrl/multisel_fixture.h"

#include "platform/core/cursors.h"

#include <set>
#include <sstream>

namespace {

constexpr int kIconSide = 16;

struct DumpLine {
    std::size_t nDepth = 0;
    std::string label;
    std::set<std::string> marks;
};

// "  A1 [caret selected]" -> depth 1, "A1", {caret, selected}.
DumpLine ParseDumpLine(const std::string& line) {
    DumpLine parsed;
    const std::size_t nFirst = line.find_first_not_of(' ');
    parsed.nDepth = nFirst / 2;
    const std::size_t nMarks = line.find(" [", nFirst);
    parsed.label = line.substr(nFirst, nMarks == std::string::npos ? std::string::npos : nMarks - nFirst);
    if (nMarks != std::string::npos) {
        // For "  A1 [caret selected]" nMarks is 4 and the length 21, so 14 characters are read
        // from position 6. The 3 stands for the space and both brackets, so the closing bracket
        // must end the line.
        std::istringstream words(line.substr(nMarks + 2, line.size() - nMarks - 3));
        for (std::string word; words >> word;) parsed.marks.insert(word);
    }
    return parsed;
}

}  // namespace

void MultiSelFixture::SetUp() {
    parent.SetScreenOrigin({1000, 500});
    ASSERT_TRUE(parent.CreateEx(0, CRect(0, 0, 400, 400), nullptr, 1));
    ASSERT_TRUE(tree.Create(kStyle, CRect(0, 0, 200, 180), &parent, 100));
    MakeIcons();
    tree.SetImageList(&icons, TVSIL_NORMAL);
    tree.SetFocus();
}

// Two 16 x 16 images: red, then blue.
void MultiSelFixture::MakeIcons() {
    CBitmap strip;
    ASSERT_TRUE(strip.CreateCompatibleBitmap(nullptr, 2 * kIconSide, kIconSide));
    strip.FillSolidRect(CRect(0, 0, kIconSide, kIconSide), kRed);
    strip.FillSolidRect(CRect(kIconSide, 0, 2 * kIconSide, kIconSide), kBlue);
    ASSERT_TRUE(icons.Create(kIconSide, kIconSide, ILC_MASK, 2, 1));
    ASSERT_EQ(icons.Add(&strip, RGB(255, 255, 255)), 0);
}

void MultiSelFixture::Build(const std::string& text) {
    BuildTree(tree, text);
    ExpandAll(tree);
    tree.log.clear();
}

void MultiSelFixture::Arrange(const std::string& dump) {
    const bool bMultiSelect = tree.IsMultiSelect();
    // The switch is off meanwhile so that multi-selection does not react to the expanding and the
    // caret change below.
    tree.EnableMultiSelect(false);
    HTREEITEM hCaret = nullptr;
    std::vector<HTREEITEM> vecSelected;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const DumpLine parsed = ParseDumpLine(line);
        const HTREEITEM h = Item(parsed.label);
        if (!h) return;
        if (tree.ItemHasChildren(h)) tree.Expand(h, parsed.marks.count("expanded") ? TVE_EXPAND : TVE_COLLAPSE);
        if (parsed.marks.count("caret")) hCaret = h;
        if (parsed.marks.count("selected")) vecSelected.push_back(h);
    }
    tree.SelectItem(hCaret);
    // SelectItem also selects the caret, so this clears it again for a caret without "selected".
    // The marked items are selected last, or this call would wipe them out.
    tree.DeselectAll(nullptr);
    for (HTREEITEM h : vecSelected) tree.SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
    tree.EnableMultiSelect(bMultiSelect);
    tree.log.clear();
    // The text must match Dump exactly, including the order of the marks.
    ASSERT_EQ(Dump(), dump) << "the arrangement did not take";
}

HTREEITEM MultiSelFixture::Item(const std::string& label) const {
    const HTREEITEM h = FindItem(tree, label);
    if (!h) ADD_FAILURE() << "no item " << label;
    return h;
}

std::vector<std::string> MultiSelFixture::TakeLog() {
    std::vector<std::string> log;
    log.swap(tree.log);
    return log;
}

bool MultiSelFixture::Key(UINT nVirtKey, bool bCtrl, bool bShift) {
    // Keys follow the focus, so they reach the label editor while it has it.
    return SendKey(platform.keys, CWnd::GetFocus() ? CWnd::GetFocus() : &tree, nVirtKey, bCtrl, bShift);
}

void MultiSelFixture::Mouse(UINT message, CPoint pt, UINT nFlags) { SendMouse(tree, message, pt, nFlags); }

void MultiSelFixture::Click(CPoint pt, bool bCtrl, bool bShift) {
    const CHeldModifiers held(platform.keys, bCtrl, bShift);
    SendClick(tree, pt);
}

void MultiSelFixture::RightClick(CPoint pt) { SendRightClick(tree, pt); }

void MultiSelFixture::StartDrag(HTREEITEM hFrom, bool bRight) {
    SendDragStart(tree, LabelCentre(hFrom), bRight);
    ASSERT_NE(tree.GetDragData(), nullptr) << "no drag started";
}

CRect MultiSelFixture::Label(HTREEITEM h) const { return ItemRect(tree, h); }

// The member hides the free function of the same name, hence the leading colons.
CPoint MultiSelFixture::LabelCentre(HTREEITEM h) const { return ::LabelCentre(tree, h); }

CPoint MultiSelFixture::IconCentre(HTREEITEM h) const {
    // The icon ends where the label begins, so its centre lies 8 pixels left of the label; the hit
    // test below confirms it.
    const CPoint pt{Label(h).left - kIconSide / 2, LabelCentre(h).y};
    UINT nFlags = 0;
    EXPECT_EQ(tree.HitTest(pt, &nFlags), h);
    EXPECT_TRUE(nFlags & TVHT_ONITEMICON) << "not on the icon";
    return pt;
}
