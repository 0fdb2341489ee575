// Types and constants of the tree-view control: item handles, item records, insert records,
// notification records, hit-test records and the style, state, mask and code constants. Numeric
// values follow the long-established desktop conventions. Labels are UTF-16 (char16_t).
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>

class CDC;

// Opaque handle of one tree item; null means no item. A handle stays valid until its item is
// deleted; the control recognises handles of deleted items and refuses them.
struct TreeItemOpaque;
using HTREEITEM = TreeItemOpaque*;

namespace treetypes_detail {
inline HTREEITEM SpecialHandle(std::intptr_t value) {
    return reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(value));
}
}  // namespace treetypes_detail

// Pseudo-handles for the parent and insert-after fields of an insert record.
inline const HTREEITEM TVI_ROOT = treetypes_detail::SpecialHandle(-0x10000);
inline const HTREEITEM TVI_FIRST = treetypes_detail::SpecialHandle(-0x0FFFF);
inline const HTREEITEM TVI_LAST = treetypes_detail::SpecialHandle(-0x0FFFE);
inline const HTREEITEM TVI_SORT = treetypes_detail::SpecialHandle(-0x0FFFD);

// Control styles (combined with the window style word).
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;  // ignored together with TVS_HASLINES

// Item attributes named by TVITEM::mask.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIF_INTEGRAL = 0x0080;

// Item state bits.
constexpr UINT TVIS_FOCUSED = 0x0001;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
constexpr UINT TVIS_OVERLAYMASK = 0x0F00;     // overlay image index << 8
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;  // state image index << 12
constexpr UINT TVIS_USERMASK = 0xF000;
constexpr UINT INDEXTOOVERLAYMASK(UINT i) { return i << 8; }
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

// Hit-test flags.
constexpr UINT TVHT_NOWHERE = 0x0001;  // client area below the last item
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

// Expand actions.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// Causes of a caret change.
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// GetNextItem / Select codes.
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_DROPHILITE = 0x0008;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// Image list kinds.
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;

// Tree notifications (UTF-16 variants).
constexpr int TVN_FIRST = -400;
constexpr int TVN_SELCHANGING = TVN_FIRST - 50;
constexpr int TVN_SELCHANGED = TVN_FIRST - 51;
constexpr int TVN_ITEMEXPANDING = TVN_FIRST - 54;
constexpr int TVN_ITEMEXPANDED = TVN_FIRST - 55;
constexpr int TVN_BEGINDRAG = TVN_FIRST - 56;
constexpr int TVN_BEGINRDRAG = TVN_FIRST - 57;
constexpr int TVN_DELETEITEM = TVN_FIRST - 58;
constexpr int TVN_BEGINLABELEDIT = TVN_FIRST - 59;
constexpr int TVN_ENDLABELEDIT = TVN_FIRST - 60;

// Custom draw stages, answers and item states.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_FOCUS = 0x0010;

// Colour argument that restores the system default.
constexpr COLORREF CLR_DEFAULT = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// One item's attributes; mask names the fields that are read or written.
struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char16_t* pszText = nullptr;  // null-terminated; GetItem copies into a buffer of cchTextMax
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;  // read only: 1 when the item has children
    LPARAM lParam = 0;
    int iIntegral = 0;  // row height in rows, at least 1
};

struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;       // null or TVI_ROOT: the top level
    HTREEITEM hInsertAfter = nullptr;  // TVI_FIRST, TVI_LAST (also for null) or a sibling
    TVITEM item;
};

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;  // TVC_* for caret changes, TVE_* for expansions
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{};  // client point where a drag began
};

struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};

struct TVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    CDC* hdc = nullptr;  // the engine paints nothing itself: always null
    RECT rc{};
    std::uintptr_t dwItemSpec = 0;  // the item's HTREEITEM at item stages
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iLevel = 0;
};

// Converts between the handle carried in NMCUSTOMDRAW::dwItemSpec and HTREEITEM.
inline HTREEITEM ItemFromSpec(std::uintptr_t spec) { return reinterpret_cast<HTREEITEM>(spec); }
inline std::uintptr_t SpecFromItem(HTREEITEM h) { return reinterpret_cast<std::uintptr_t>(h); }
