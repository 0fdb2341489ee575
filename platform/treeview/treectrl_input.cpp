// CTreeCtrl: message dispatch to the handlers, and the control's own handling of mouse, keyboard,
// focus and wheel input (what Default() reaches).
#include "platform/treeview/treectrl.h"

#include "platform/core/keystate.h"
#include "platform/core/longwork.h"
#include "platform/treeview/labelcompare.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

constexpr int kDragThreshold = 4;                   // pixels the mouse may move before a press becomes a drag
constexpr int kWheelRows = 3;                       // rows scrolled per wheel notch
constexpr UINT kMsgPendingEdit = WM_USER + 0x0B01;  // starts the label edit of a second click

bool IsContextMenuKey(UINT nVirtKey) {
    return nVirtKey == VK_APPS || (nVirtKey == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0);
}

}  // namespace

// Splits a message into the typed arguments of its handler. The handlers below just call
// Default(), so the control's own behaviour sits in DefWindowProc, and a handler that skips
// Default() suppresses it for that message.
LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto nFlags = static_cast<UINT>(wParam);
    const auto nKeyData = static_cast<std::uintptr_t>(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            OnLButtonDown(nFlags, CPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(nFlags, CPoint(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(nFlags, CPoint(lParam));
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(nFlags, CPoint(lParam));
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(nFlags, CPoint(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(nFlags, CPoint(lParam));
            return 0;
        case WM_MOUSEWHEEL:
            // The cast to short restores the sign: a notch towards the user arrives as 0xFF88,
            // which is 65416 unsigned but -120 as a short.
            return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CPoint(lParam));
        case WM_KEYDOWN:
            OnKeyDown(nFlags, LOWORD(nKeyData), HIWORD(nKeyData));
            return 0;
        case WM_CHAR:
            OnChar(nFlags, LOWORD(nKeyData), HIWORD(nKeyData));
            return 0;
        case WM_CONTEXTMENU:
            OnContextMenu(reinterpret_cast<CWnd*>(wParam), CPoint(lParam));
            return 0;
        case WM_SETFOCUS:
            OnSetFocus(reinterpret_cast<CWnd*>(wParam));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(reinterpret_cast<CWnd*>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CTreeCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
void CTreeCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
void CTreeCtrl::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
void CTreeCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
void CTreeCtrl::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
void CTreeCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) { Default(); }
// DefWindowProc answers 1 for wheel and erase messages, so an unchanged handler returns TRUE for
// both.
BOOL CTreeCtrl::OnMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/) { return Default() != 0; }
void CTreeCtrl::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
void CTreeCtrl::OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
void CTreeCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint /*pos*/) { Default(); }
void CTreeCtrl::OnSetFocus(CWnd* /*pOldWnd*/) { Default(); }
void CTreeCtrl::OnKillFocus(CWnd* /*pNewWnd*/) { Default(); }
BOOL CTreeCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return Default() != 0; }

// A resize alters FullRowsInView() and with it MaxTopRow(), so it takes the same path as attaching
// or detaching items.
void CTreeCtrl::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { StructureChanged(); }  // the last page changed

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetFocus();  // also ends a label edit in progress, confirming it
            BeginPress(point, message == WM_RBUTTONDOWN);
            return 0;
        case WM_MOUSEMOVE:
            HandleMouseMove(static_cast<UINT>(wParam), point);
            return 0;
        case WM_LBUTTONUP:
            if (m_press.bActive && !m_press.bRight) HandleLeftRelease();
            return 0;
        case WM_RBUTTONUP:
            if (m_press.bActive && m_press.bRight) HandleRightRelease(point);
            return 0;
        case WM_LBUTTONDBLCLK:
            HandleDoubleClick(point);
            return 0;
        case WM_MOUSEWHEEL:
            HandleWheel(static_cast<short>(HIWORD(wParam)));
            return 1;
        case WM_KEYDOWN:
            if (IsContextMenuKey(static_cast<UINT>(wParam))) {
                // The menu key and Shift+F10 ask for the context menu from the keyboard: the
                // request carries no place, (-1, -1).
                SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), MAKELPARAM(-1, -1));
                return 0;
            }
            HandleKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            if (wParam >= 0x20 && wParam <= 0xFFFF) HandleChar(static_cast<char16_t>(wParam));
            return 0;
        case WM_CONTEXTMENU:
            return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            // A second click's edit waits for the double-click time; losing the focus meanwhile (to a
            // message box a key opened, say) drops it.
            if (message == WM_KILLFOCUS) m_nPendingEdit = kNil;
            NMHDR hdr;
            Notify(hdr, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
            Invalidate(FALSE);  // the selection is drawn differently with and without the focus
            return 0;
        }
        case WM_ERASEBKGND:
            m_bEraseRequested = true;
            return 1;
        case kMsgPendingEdit:
            StartPendingEdit();
            return 0;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Only records the press; the caret moves on release, once it is clear that no drag began. A new
// press also drops an edit still waiting from an earlier click.
void CTreeCtrl::BeginPress(CPoint point, bool bRight) {
    UINT nFlags = 0;
    const HTREEITEM hItem = HitTest(point, &nFlags);
    m_press.bActive = true;
    m_press.bRight = bRight;
    m_press.hItem = hItem;
    // Remembered now because the release needs to know whether the item was the caret before this
    // click, and a handler may move the caret in between.
    m_press.bItemWasCaret = hItem && ItemSlot(hItem) == m_nCaret;
    m_press.nHitFlags = nFlags;
    m_press.pt = point;
    m_nPendingEdit = kNil;
}

// Clicks beside the label count only with TVS_FULLROWSELECT and without TVS_HASLINES. The expand
// button is not covered here, so the callers treat it separately.
bool CTreeCtrl::SelectsOnClick(UINT nHitFlags) const {
    if (nHitFlags & TVHT_ONITEM) return true;
    const bool bFullRow = (GetStyle() & TVS_FULLROWSELECT) && !(GetStyle() & TVS_HASLINES);
    return bFullRow && (nHitFlags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT));
}

void CTreeCtrl::HandleMouseMove(UINT nFlags, CPoint point) {
    if (!m_press.bActive) return;
    if (!(nFlags & (m_press.bRight ? MK_RBUTTON : MK_LBUTTON))) {
        m_press = Press{};  // the button went up where this control did not see it
        return;
    }
    // Each axis is compared on its own. From (10, 10) a move to (14, 14) is still a click, while
    // (15, 10) starts a drag.
    if (std::abs(point.x - m_press.pt.x) <= kDragThreshold && std::abs(point.y - m_press.pt.y) <= kDragThreshold)
        return;
    const Slot s = ItemSlot(m_press.hItem);
    if (s == kNil || !SelectsOnClick(m_press.nHitFlags)) return;
    if (!m_press.bRight && (GetStyle() & TVS_DISABLEDRAGDROP)) return;
    // The press is copied and cleared before the notification. A handler that runs its own drag
    // loop would otherwise meet the same press again on the next mouse move, or have the release
    // taken as a click.
    const Press press = m_press;
    m_press = Press{};
    NMTREEVIEW nm;
    FillItem(nm.itemNew, s);
    // The drag is reported from where the button went down, not from where the threshold was
    // crossed.
    nm.ptDrag = press.pt;
    Notify(nm.hdr, press.bRight ? TVN_BEGINRDRAG : TVN_BEGINDRAG);
}

// Completes a left click. A nonzero answer to NM_CLICK cancels the control's own reaction: no
// toggle, no caret change, no edit.
void CTreeCtrl::HandleLeftRelease() {
    const Press press = m_press;
    m_press = Press{};
    NMHDR hdr;
    if (Notify(hdr, NM_CLICK) != 0) return;
    // The handle is resolved after NM_CLICK because the handler may have deleted the item, and a
    // slot taken earlier could then be out of date.
    const Slot s = ItemSlot(press.hItem);
    if (s == kNil) return;
    if (press.nHitFlags & TVHT_ONITEMBUTTON) {
        ExpandSlot(s, TVE_TOGGLE);
    } else if (SelectsOnClick(press.nHitFlags)) {
        if (s != m_nCaret) {
            if (ChangeCaret(s, TVC_BYMOUSE)) ScrollIntoView(s);
        } else if (press.bItemWasCaret && (press.nHitFlags & TVHT_ONITEMLABEL) && (GetStyle() & TVS_EDITLABELS)) {
            // Reached only if the item was the caret before the press, so the click that selects
            // an item does not also edit it. The edit runs from a posted message, and clearing
            // m_nPendingEdit before that message arrives cancels it, as a new press, a double
            // click or loss of focus does.
            m_nPendingEdit = s;
            PostMessage(kMsgPendingEdit);
        }
    }
}

void CTreeCtrl::HandleRightRelease(CPoint point) {
    m_press = Press{};
    NMHDR hdr;
    if (Notify(hdr, NM_RCLICK) != 0) return;
    CPoint screen = point;
    // WM_CONTEXTMENU carries screen coordinates, while the mouse messages carry client ones.
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), MAKELPARAM(screen.x, screen.y));
}

// Clearing m_press makes the button release that ends the double click harmless, so it brings no
// second NM_CLICK and no further toggle.
void CTreeCtrl::HandleDoubleClick(CPoint point) {
    m_nPendingEdit = kNil;
    m_press = Press{};
    UINT nFlags = 0;
    const HTREEITEM hItem = HitTest(point, &nFlags);
    NMHDR hdr;
    if (Notify(hdr, NM_DBLCLK) != 0) return;
    const Slot s = ItemSlot(hItem);
    if (s != kNil && (SelectsOnClick(nFlags) || (nFlags & TVHT_ONITEMBUTTON))) ExpandSlot(s, TVE_TOGGLE);
}

// Collects partial notches from fine-grained wheels. With WHEEL_DELTA at 120, three moves of 50
// sum to 150, giving one notch and a remainder of 30. Division truncates towards zero, so both
// directions behave alike, and a positive notch scrolls three rows up.
void CTreeCtrl::HandleWheel(short zDelta) {
    m_nWheelRemainder += zDelta;
    const int nNotches = m_nWheelRemainder / WHEEL_DELTA;
    m_nWheelRemainder -= nNotches * WHEEL_DELTA;
    if (nNotches != 0) ScrollRows(-static_cast<std::int64_t>(nNotches) * kWheelRows);
}

// Stops at the first or last shown item instead of answering kNil, so a page key near an end lands
// on that end.
CTreeCtrl::Slot CTreeCtrl::StepVisible(Slot s, int nRows) const {
    for (; nRows > 0; --nRows) {
        const Slot next = m_store.NextVisible(s);
        if (next == kNil) break;
        s = next;
    }
    for (; nRows < 0; ++nRows) {
        const Slot prev = m_store.PrevVisible(s);
        if (prev == kNil) break;
        s = prev;
    }
    return s;
}

// Accepts kNil and ignores it, so the key handler can pass a missing neighbour or parent without
// checking. The view scrolls only when ChangeCaret reports success.
void CTreeCtrl::MoveCaretByKeyboard(Slot s) {
    if (s == kNil) return;
    if (ChangeCaret(s, TVC_BYKEYBOARD)) ScrollIntoView(s);
}

void CTreeCtrl::HandleKeyDown(UINT nChar) {
    // The keypad's +, - and * expand and collapse; the character each then types finds nothing.
    m_bKeypadCommandChar = nChar == VK_ADD || nChar == VK_SUBTRACT || nChar == VK_MULTIPLY;
    const Slot caret = m_nCaret != kNil && m_store.IsVisible(m_nCaret) ? m_nCaret : kNil;
    const int nPage = std::max(1, FullRowsInView() - 1);
    if (nChar == VK_RETURN) {
        NMHDR hdr;
        Notify(hdr, NM_RETURN);
        return;
    }
    if (caret == kNil) {
        // Without a (shown) caret every navigation key lands on the first item.
        if (nChar == VK_UP || nChar == VK_DOWN || nChar == VK_HOME || nChar == VK_END || nChar == VK_PRIOR ||
            nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_RIGHT)
            MoveCaretByKeyboard(m_store.AtRow(0));
        return;
    }
    const bool bHasChildren = m_store.FirstChild(caret) != kNil;
    const bool bExpanded = bHasChildren && m_store.IsExpanded(caret);
    const Slot parent = m_store.Parent(caret) == kRoot ? kNil : m_store.Parent(caret);
    switch (nChar) {
        case VK_UP:
            MoveCaretByKeyboard(m_store.PrevVisible(caret));
            break;
        case VK_DOWN:
            MoveCaretByKeyboard(m_store.NextVisible(caret));
            break;
        case VK_HOME:
            MoveCaretByKeyboard(m_store.AtRow(0));
            break;
        case VK_END:
            MoveCaretByKeyboard(m_store.LastVisible());
            break;
        case VK_PRIOR:
            MoveCaretByKeyboard(StepVisible(caret, -nPage));
            break;
        case VK_NEXT:
            MoveCaretByKeyboard(StepVisible(caret, nPage));
            break;
        case VK_LEFT:
            if (bExpanded)
                ExpandSlot(caret, TVE_COLLAPSE);
            else
                MoveCaretByKeyboard(parent);
            break;
        case VK_RIGHT:
            if (bHasChildren && !bExpanded)
                ExpandSlot(caret, TVE_EXPAND);
            else if (bExpanded)
                MoveCaretByKeyboard(m_store.FirstChild(caret));
            break;
        case VK_BACK:
            MoveCaretByKeyboard(parent);
            break;
        case VK_ADD:
            ExpandSlot(caret, TVE_EXPAND);
            break;
        case VK_SUBTRACT:
            ExpandSlot(caret, TVE_COLLAPSE);
            break;
        case VK_MULTIPLY:
            if (m_store.FirstChild(caret) != kNil) ChangeExpansion(caret, true, true);
            break;
        default:
            break;
    }
}

// Typing a character moves the caret to the next shown item whose label begins with it. On a tree
// of millions of rows a character that no label begins with passes them all, so the search looks at
// a slice of rows at once and goes on between events; it ends unheard when another character comes
// or the caret or the rows change meanwhile.
void CTreeCtrl::HandleChar(char16_t ch) {
    if (std::exchange(m_bKeypadCommandChar, false) && (ch == u'+' || ch == u'-' || ch == u'*')) return;
    const Slot first = m_store.AtRow(0);
    m_pTypeSearch.reset();
    if (first == kNil) return;
    auto pSearch = std::make_shared<TypeSearch>();
    pSearch->chFolded = FoldLabelCase(ch);
    pSearch->first = first;
    pSearch->start = m_nCaret != kNil && m_store.IsVisible(m_nCaret) ? m_nCaret : m_store.LastVisible();
    pSearch->at = pSearch->start;
    pSearch->caret = m_nCaret;
    pSearch->nVersion = m_nStructureVersion;
    m_pTypeSearch = pSearch;
    if (!StepTypeSearch(*pSearch)) return;
    // The control owns the search: a slice that finds it gone (or replaced) touches nothing.
    const std::weak_ptr<TypeSearch> pWeak = pSearch;
    GetLongWorkService().RunInSlices([this, pWeak] {
        const std::shared_ptr<TypeSearch> pAlive = pWeak.lock();
        return pAlive && pAlive == m_pTypeSearch && StepTypeSearch(*pAlive);
    });
}

bool CTreeCtrl::StepTypeSearch(TypeSearch& search) {
    if (search.nVersion != m_nStructureVersion || search.caret != m_nCaret) {
        m_pTypeSearch.reset();
        return false;
    }
    for (std::size_t n = 0; n < kTypeSearchSlice; ++n) {
        Slot s = m_store.NextVisible(search.at);
        if (s == kNil) s = search.first;
        search.at = s;
        const std::u16string_view text = m_store.Text(s);
        if (!text.empty() && FoldLabelCase(text.front()) == search.chFolded) {
            m_pTypeSearch.reset();
            MoveCaretByKeyboard(s);
            return false;
        }
        if (s == search.start) {
            m_pTypeSearch.reset();
            return false;
        }
    }
    return true;
}
