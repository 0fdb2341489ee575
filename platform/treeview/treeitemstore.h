// The items of one tree control: compact 24-byte records in pages, linked as parent, first child and
// both siblings (the first child's link back names the last child, so a list's both ends are O(1)),
// with labels in a CTreeLabelArena. Each item also counts the rows its subtree takes when the item
// is shown (the item's own rows, plus its children's when it is expanded), so that the row of an
// item and the item at a row are found by walking up or down the tree. Long sibling lists get a
// prefix-sum index, built on demand, so that the walk is never linear in the number of siblings.
// Each item counts the selected items (TVIS_SELECTED) of its subtree twice: those shown while the
// item is shown, as the rows are counted, and all of them, expanded or not; so the selection in
// display order is counted in O(1), and walks over the selection pass every subtree without a
// selected item in one step. These counts stand in pages of their own beside the records, and a
// page is made only once one of its items counts other than one row and no selected item (an
// expanded item, a row height, a selection): a filled tree that is not expanded keeps none of them.
// Data values and images, which most trees leave at zero, and row heights other than one row, are
// kept beside the records for the items that have them.
#pragma once

#include "platform/treeview/treefenwick.h"
#include "platform/treeview/treelabelarena.h"
#include "platform/treeview/treetypes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class CTreeItemStore {
public:
    using Slot = std::uint32_t;
    static constexpr Slot kNil = 0xFFFFFFFFu;
    static constexpr Slot kRoot = 0;  // the invisible parent of the top-level items
    static constexpr UINT kUserStateMask = 0x0000FFFFu;

    CTreeItemStore();
    CTreeItemStore(const CTreeItemStore&) = delete;
    CTreeItemStore& operator=(const CTreeItemStore&) = delete;

    // Handles. FromHandle answers kNil for null, pseudo-handles and handles of deleted items.
    HTREEITEM ToHandle(Slot s) const;
    Slot FromHandle(HTREEITEM h) const;
    bool IsItem(Slot s) const { return s != kNil && s != kRoot; }

    // Creates an unlinked item with the given label; answers kNil when the store is full.
    Slot Allocate(std::u16string_view text);
    // Links s under parent right after prev (kNil: as the first child).
    void Link(Slot s, Slot parent, Slot prev);
    // Takes s (with its subtree) out of its sibling list.
    void Unlink(Slot s);
    // Frees one unlinked item; its handle becomes stale.
    void Free(Slot s);
    // Frees every item at once, without visiting them one by one.
    void Clear();
    std::size_t GetCount() const { return m_nLive; }
    // Changes whenever a label or the tree's shape changes (an item linked, unlinked or moved among
    // its siblings, a label set); states, images and expansion leave it as it is.
    std::uint64_t GetContentVersion() const { return m_nContentVersion; }
    // Items that carry TVIS_SELECTED, in the tree or detached from it. O(1).
    std::size_t GetSelectedStateCount() const { return m_nSelected; }
    // Items of the tree in display order that carry TVIS_SELECTED. O(1).
    std::size_t GetShownSelectedCount() const { return CountsOf(kRoot).nSelectedShown; }
    // Whether s or an item below it, shown or not, carries TVIS_SELECTED. O(1).
    bool HasSelectedInSubtree(Slot s) const { return CountsOf(s).nSelectedBelow != 0; }
    // The first selected item in display order, and the next or previous one from s (a shown
    // item); kNil when there is none. O(depth) steps, each passing over the siblings whose shown
    // subtrees hold no selected item.
    Slot FirstShownSelected() const { return FirstShownSelectedIn(kRoot); }
    Slot NextShownSelected(Slot s) const;
    Slot PrevShownSelected(Slot s) const;

    Slot Parent(Slot s) const { return Rec(s).nParent; }
    Slot FirstChild(Slot s) const { return Rec(s).nFirstChild; }
    Slot LastChild(Slot s) const {
        const Slot first = Rec(s).nFirstChild;
        return first == kNil ? kNil : Rec(first).nPrev;
    }
    Slot Next(Slot s) const { return Rec(s).nNext; }
    Slot Prev(Slot s) const {
        const Record& rec = Rec(s);
        return rec.nParent == kNil || Rec(rec.nParent).nFirstChild == s ? kNil : rec.nPrev;
    }
    // Pre-order successor of s within the subtree of top (kNil after the last one).
    Slot NextInSubtree(Slot s, Slot top) const;
    bool IsInSubtree(Slot top, Slot s) const;
    int Depth(Slot s) const;  // 0 for a top-level item

    std::u16string_view Text(Slot s) const { return m_labels.View(Rec(s).nText); }
    void SetText(Slot s, std::u16string_view text);
    // Every item labelled text shares one copy of it (see CTreeLabelArena::Pin).
    void PinLabel(std::u16string_view text) { m_labels.Pin(text); }
    UINT State(Slot s) const { return Rec(s).nState & kUserStateMask; }
    // Sets the bits of mask to state; the expanded bit goes through SetExpanded.
    void SetState(Slot s, UINT state, UINT mask);
    bool IsExpanded(Slot s) const { return s == kRoot || (Rec(s).nState & TVIS_EXPANDED) != 0; }
    // Changes the expansion of s alone, its counts and those above it: O(depth), and an expansion
    // O(children of s) more.
    void SetExpanded(Slot s, bool bExpanded);
    int Image(Slot s) const { return Extra(s).nImage; }
    int SelectedImage(Slot s) const { return Extra(s).nSelectedImage; }
    void SetImages(Slot s, int nImage, int nSelectedImage);
    LPARAM Param(Slot s) const { return Extra(s).lParam; }
    void SetParam(Slot s, LPARAM lParam);
    int Integral(Slot s) const { return Extra(s).nIntegral; }
    void SetIntegral(Slot s, int nIntegral);
    // Orders the children of parent by a strict weak order of slots; stable.
    template <class Less>
    void SortChildren(Slot parent, Less less);
    // Links the children of parent in the order given, which must hold each child exactly once.
    // O(number of children).
    void RelinkChildren(Slot parent, const std::vector<Slot>& order);

    // Rows: the display order is a pre-order walk over items whose ancestors are all expanded.
    std::int64_t TotalRows() const { return CountsOf(kRoot).nRows; }
    bool IsVisible(Slot s) const;        // every ancestor expanded
    std::int64_t RowOf(Slot s) const;    // s must be visible
    Slot AtRow(std::int64_t row) const;  // the item covering that row, or kNil
    Slot NextVisible(Slot s) const;
    Slot PrevVisible(Slot s) const;
    Slot LastVisible() const;

    std::size_t GetAllocatedBytes() const;

private:
    static constexpr UINT kLive = 0x80000000u;
    static constexpr UINT kIndexed = 0x40000000u;   // its children have a sibling index
    static constexpr UINT kHasExtra = 0x20000000u;  // it has a data value, images or a row height
    // The generation of the slot, which a handle carries so that a stale one is known: 13 bits of
    // the state, above the bits the control's users see, counting from 1 and wrapping past 0.
    static constexpr unsigned kGenerationShift = 16;
    static constexpr UINT kGenerationMask = 0x1FFFu << kGenerationShift;
    static constexpr std::size_t kPageShift = 12;
    static constexpr std::size_t kPageSize = std::size_t{1} << kPageShift;
    static constexpr std::size_t kWideList = 48;  // sibling lists longer than this get an index

    struct Record {
        CTreeLabelArena::LabelRef nText = CTreeLabelArena::kEmptyLabel;
        Slot nParent = kNil;
        Slot nFirstChild = kNil;
        Slot nNext = kNil;
        Slot nPrev = kNil;  // the previous sibling; for the first child, the last one
        UINT nState = 0;
    };

    static_assert(sizeof(Record) == 24, "an item record stays small: millions of them fill a tree");

    // What an item counts of its subtree. A missing page stands for items that all count the
    // defaults.
    struct Counts {
        std::uint32_t nRows = 1;           // rows of the subtree while the item itself is shown
        std::uint32_t nSelectedShown = 0;  // selected items among those rows
        std::uint32_t nSelectedBelow = 0;  // selected items of the subtree, the item included
    };
    static const Counts s_defaultCounts;

    // What an item keeps beside its record, when it has any of it.
    struct ExtraData {
        LPARAM lParam = 0;
        int nImage = 0;
        int nSelectedImage = 0;
        int nIntegral = 1;
    };

    struct SiblingIndex {
        std::vector<Slot> vecOrder;
        std::unordered_map<Slot, std::uint32_t> mapPositions;  // position of each child in vecOrder
        CFenwickTree sums;
        bool bDirty = true;
    };

    Record& Rec(Slot s) { return m_vecPages[s >> kPageShift][s & (kPageSize - 1)]; }
    const Record& Rec(Slot s) const { return m_vecPages[s >> kPageShift][s & (kPageSize - 1)]; }
    const Counts& CountsOf(Slot s) const {
        const std::size_t page = s >> kPageShift;
        return page < m_vecCountPages.size() && m_vecCountPages[page] ? m_vecCountPages[page][s & (kPageSize - 1)]
                                                                      : s_defaultCounts;
    }
    std::uint32_t Rows(Slot s) const { return CountsOf(s).nRows; }
    std::uint32_t SelectedShown(Slot s) const { return CountsOf(s).nSelectedShown; }
    // Set one count; a page is made only for a count other than the default.
    void SetRows(Slot s, std::int64_t nRows);
    void SetSelectedShown(Slot s, std::int64_t nSelected);
    void SetSelectedBelow(Slot s, std::int64_t nSelected);
    Counts* CountsPage(Slot s) const;
    Counts& EditCounts(Slot s);
    const ExtraData& Extra(Slot s) const;
    ExtraData& EditExtra(Slot s);
    void DropExtraIfDefault(Slot s);
    Slot NewSlot();
    void FreeRecord(Slot s);
    void ChangeOwnRows(Slot s, std::int64_t delta);
    void PropagateChildSum(Slot parent, std::int64_t delta);
    void ChangeOwnSelected(Slot s, std::int64_t delta);
    void PropagateSelectedShown(Slot parent, std::int64_t delta);
    void PropagateSelectedBelow(Slot parent, std::int64_t delta);
    std::int64_t ChildSelectedSum(Slot parent) const;
    static UINT Generation(UINT nState) { return (nState & kGenerationMask) >> kGenerationShift; }
    bool IsSelectedItem(Slot s) const { return s != kRoot && (Rec(s).nState & TVIS_SELECTED) != 0; }
    Slot FirstShownSelectedIn(Slot s) const;
    Slot LastShownSelectedIn(Slot s) const;
    std::uint32_t PositionOf(const SiblingIndex& index, Slot child) const { return index.mapPositions.at(child); }
    void UpdateIndex(Slot parent, Slot child, std::int64_t delta);
    void MarkIndexDirty(Slot parent);
    SiblingIndex& CleanIndex(Slot parent) const;
    std::int64_t RowsBefore(Slot s) const;
    Slot ChildAtRow(Slot parent, std::int64_t row, std::int64_t* pBefore) const;
    std::int64_t ChildRowSum(Slot parent) const;
    void CompactLabels();

    std::vector<std::unique_ptr<Record[]>> m_vecPages;
    // The counts of the records of the same index, or null where every item counts the defaults.
    std::vector<std::unique_ptr<Counts[]>> m_vecCountPages;
    Slot m_nSlots = 0;  // slots handed out so far, the root included
    // Freed slots, reused oldest first, so that a slot comes back as late as it can and a stale
    // handle meets its slot's generation again only after very many reuses.
    Slot m_nFreeList = kNil;
    Slot m_nFreeTail = kNil;
    std::size_t m_nLive = 0;
    std::size_t m_nSelected = 0;
    CTreeLabelArena m_labels;
    std::unordered_map<Slot, ExtraData> m_mapExtras;
    std::uint64_t m_nContentVersion = 0;
    // Built lazily on a const query, hence mutable; records carry kIndexed to skip the look-up.
    mutable std::unordered_map<Slot, SiblingIndex> m_mapIndexes;
};

template <class Less>
void CTreeItemStore::SortChildren(Slot parent, Less less) {
    std::vector<Slot> children;
    for (Slot c = FirstChild(parent); c != kNil; c = Next(c)) children.push_back(c);
    if (children.size() < 2) return;
    std::stable_sort(children.begin(), children.end(), less);
    RelinkChildren(parent, children);
}
