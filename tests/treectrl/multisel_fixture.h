// Shared by the multi-selection tests: a CEditTreeCtrlEx whose deletion hook records its calls and
// can refuse or meddle on request, and a fixture that builds a tree from an indented text, arranges
// the caret and selection from a tree dump, and drives the control as a user does, through keyboard
// and mouse messages with the scripted key state, cursor, menus and rubber band.
// Client area 200 x 180, 16 x 16 icons (image 0 red, image 1 blue), labels 8 pixels per character
// and 16 high.
#pragma once

#include "platform/draw/bitmap.h"
#include "platform/draw/imagelist.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/treebuild.h"
#include "tests/support/treedump.h"
#include "tests/support/treeinput.h"
#include "tests/support/utf8.h"
#include "treectrl/edittreectrlex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CMultiSelTree : public CEditTreeCtrlEx {
public:
    std::vector<std::string> log;  // "CanDeleteItem X", "delete X"
    std::string strRefuseDelete;   // CanDeleteItem refuses the item with this label
    // When CanDeleteItem is first asked, this item is deleted first (a hook with side effects).
    HTREEITEM hDeleteOnFirstAsk = nullptr;

    std::string Name(HTREEITEM h) const { return h ? Utf8ReplacingInvalid(GetItemText(h)) : "null"; }
    static HCURSOR DropCursor(EDropHint hint) { return s_mapDropCursors.at(hint).at(false); }

    bool CanDeleteItem(HTREEITEM h) override {
        log.push_back("CanDeleteItem " + Name(h));
        if (const HTREEITEM hDoomed = hDeleteOnFirstAsk) {
            hDeleteOnFirstAsk = nullptr;
            DeleteItem(hDoomed);
        }
        return Name(h) != strRefuseDelete;
    }

protected:
    void OnDeleteItem(NMHDR* p, LRESULT*) override {
        log.push_back("delete " + Name(reinterpret_cast<NMTREEVIEW*>(p)->itemOld.hItem));
    }
};

struct MultiSelFixture : ::testing::Test {
    static constexpr DWORD kStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kBlue = RGB(0, 0, 255);

    CFakePlatform platform;
    CWnd parent;
    CImageList icons;  // outlives the tree that shows it
    CMultiSelTree tree;

    void SetUp() override;
    void TearDown() override {
        tree.DestroyWindow();
        parent.DestroyWindow();
    }

    // Builds items from lines of labels, two spaces of indent per level; every parent is expanded.
    void Build(const std::string& text);
    // Sets expansion, caret and selected bits as a dump of the built tree shows them (labels are
    // unique), then checks that the tree dumps exactly so.
    void Arrange(const std::string& dump);
    // The first item in tree order with this label; fails the test when there is none.
    HTREEITEM Item(const std::string& label) const;
    std::string Dump() const { return DumpTree(tree); }
    std::vector<std::string> TakeLog();

    // A key pressed with the given modifiers, as the message loop delivers it; answers whether a
    // PreTranslateMessage consumed it. Posted messages are delivered afterwards.
    bool Key(UINT nVirtKey, bool bCtrl = false, bool bShift = false);
    // A mouse message at a client point of the tree; the cursor is there first.
    void Mouse(UINT message, CPoint pt, UINT nFlags = 0);
    // A left click (press and release) at pt with the modifiers held.
    void Click(CPoint pt, bool bCtrl = false, bool bShift = false);
    void RightClick(CPoint pt);
    // Presses on hFrom's label and moves far enough for the control to start a drag.
    void StartDrag(HTREEITEM hFrom, bool bRight = false);
    void MoveTo(CPoint pt, bool bRight = false) { Mouse(WM_MOUSEMOVE, pt, bRight ? MK_RBUTTON : MK_LBUTTON); }
    void Release(CPoint pt, bool bRight = false) { Mouse(bRight ? WM_RBUTTONUP : WM_LBUTTONUP, pt); }
    void Pump() { PumpPostedMessages(); }

    // Points in a row.
    CRect Label(HTREEITEM h) const;
    CPoint LabelCentre(HTREEITEM h) const;
    CPoint IconCentre(HTREEITEM h) const;
    CPoint UpperHalf(HTREEITEM h) const { return {LabelCentre(h).x, Label(h).top + 2}; }
    CPoint LowerHalf(HTREEITEM h) const { return {LabelCentre(h).x, Label(h).bottom - 2}; }
    CPoint RightOfLabel(HTREEITEM h, int nGap = 10) const { return {Label(h).right + nGap, LabelCentre(h).y}; }
    CPoint BlankBelow() const { return {60, 175}; }
    CPoint ToScreen(CPoint pt) const { return ClientToScreenPoint(tree, pt); }

private:
    void MakeIcons();
};
