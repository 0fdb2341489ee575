/*
 * Keeps tree items in numbered slots and converts between items and display rows by adding up
 * per-subtree counts instead of walking the rows. An item comes in through Allocate and then Link,
 * and leaves through Unlink and then Free; Link and Unlink add or subtract the counts of the whole
 * moved subtree. Later changes send only their difference up through the Propagate methods, where
 * rows and shown selections stop at a collapsed ancestor while nSelectedBelow runs on to the root.
 * Sibling indexes are a cache over the same row counts: changes of shape mark them dirty, changes
 * of rows patch them, and CleanIndex rebuilds them at the next query.
 */
#include "platform/treeview/treeitemstore.h"

// The generation sits in the upper 32 bits of the handle and the slot in the lower 32, which a
// narrower pointer could not hold.
static_assert(sizeof(void*) == 8, "item handles pack a slot and a generation into a pointer");

// CountsOf hands out a reference to this one object for items whose count page is missing, so it
// has to stay at the defaults.
const CTreeItemStore::Counts CTreeItemStore::s_defaultCounts{};

CTreeItemStore::CTreeItemStore() {
    // The first slot handed out is 0, which is what makes it equal to kRoot; nothing may be
    // allocated before it. The root bypasses Allocate, so it is not part of m_nLive and carries no
    // generation.
    const Slot root = NewSlot();
    Record& rec = Rec(root);
    rec.nState = kLive | TVIS_EXPANDED;
    // Zero differs from the default of one row, so this also creates count page 0, which Clear
    // relies on keeping.
    SetRows(root, 0);  // the root shows no row of its own
}

HTREEITEM CTreeItemStore::ToHandle(Slot s) const {
    if (!IsItem(s)) return nullptr;
    // Slot 5 in generation 1 gives 0x100000005. Generations of allocated items start at 1, so an
    // item's handle cannot be null.
    const std::uintptr_t value = (static_cast<std::uintptr_t>(Generation(Rec(s).nState)) << 32) | s;
    return reinterpret_cast<HTREEITEM>(value);
}

CTreeItemStore::Slot CTreeItemStore::FromHandle(HTREEITEM h) const {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(h);
    const std::uintptr_t slot = value & 0xFFFFFFFFu;
    const std::uintptr_t generation = value >> 32;
    // Each test guards the next step: the slot must exist before Rec may index a page with it.
    // Null fails on slot 0, and pseudo-handles such as TVI_ROOT, being small negative numbers,
    // fail because their upper half exceeds the largest generation, 8191.
    if (slot == kRoot || slot >= m_nSlots || generation == 0 || generation > (kGenerationMask >> kGenerationShift))
        return kNil;
    const Record& rec = Rec(static_cast<Slot>(slot));
    // A freed slot has lost kLive and moved on by one generation, so an old handle fails here even
    // after the slot has been given to another item.
    if (!(rec.nState & kLive) || Generation(rec.nState) != generation) return kNil;
    return static_cast<Slot>(slot);
}

// Takes the oldest freed slot, or else the next unused number. The record comes back as it was
// left, with the free-list link still in nNext; Allocate resets it.
CTreeItemStore::Slot CTreeItemStore::NewSlot() {
    if (m_nFreeList != kNil) {
        const Slot s = m_nFreeList;
        m_nFreeList = Rec(s).nNext;
        if (m_nFreeList == kNil) m_nFreeTail = kNil;
        return s;
    }
    // Stops short of kNil, so that no real slot can be mistaken for the "none" value.
    if (m_nSlots == kNil - 1) return kNil;
    // A page is added just when the next slot would fall outside the existing ones: with one page
    // of 4096 records, slot 4096 gives 4096 >> 12 = 1, the number of pages. Growing the vector
    // moves only the page pointers, so Record references held elsewhere stay valid.
    if ((m_nSlots >> kPageShift) == m_vecPages.size()) m_vecPages.push_back(std::make_unique<Record[]>(kPageSize));
    return m_nSlots++;
}

CTreeItemStore::Slot CTreeItemStore::Allocate(std::u16string_view text) {
    if (text.size() > 0xFFFFFFF0u) return kNil;
    const Slot s = NewSlot();
    if (s == kNil) return kNil;
    Record& rec = Rec(s);
    // A fresh slot starts at generation 1; a freed one has counted on already.
    const UINT generation = Generation(rec.nState) == 0 ? UINT{1} << kGenerationShift : rec.nState & kGenerationMask;
    // Resetting the record also wipes its generation, which is why that was read out first.
    rec = Record{};
    rec.nState = kLive | generation;
    rec.nText = m_labels.Store(text);
    ++m_nLive;
    return s;
}

// Expects s to be unlinked. It may bring a subtree along, whose counts are already right for the
// case that s is shown, so only the ancestors need updating.
void CTreeItemStore::Link(Slot s, Slot parent, Slot prev) {
    ++m_nContentVersion;
    Record& rec = Rec(s);
    Record& par = Rec(parent);
    const Slot first = par.nFirstChild;
    // Read before any link changes, as the branches below overwrite both places it comes from.
    const Slot next = prev == kNil ? first : Rec(prev).nNext;
    rec.nParent = parent;
    rec.nNext = next;
    if (prev == kNil) {
        // The new first child takes over the link to the last one (itself when alone).
        rec.nPrev = next == kNil ? s : Rec(first).nPrev;
        par.nFirstChild = s;
    } else {
        rec.nPrev = prev;
        Rec(prev).nNext = s;
    }
    // Appending C to the list A, B shows the last case: B.nNext becomes C, C.nPrev becomes B, and
    // A.nPrev moves from B to C, so LastChild finds C.
    if (next != kNil)
        Rec(next).nPrev = s;
    else if (prev != kNil)
        Rec(first).nPrev = s;  // the new last child
    MarkIndexDirty(parent);
    const Counts counts = CountsOf(s);
    PropagateChildSum(parent, counts.nRows);
    PropagateSelectedShown(parent, counts.nSelectedShown);
    PropagateSelectedBelow(parent, counts.nSelectedBelow);
}

// The children of s stay attached to it and its own counts stay as they are, so that Link can put
// the subtree back elsewhere. An item without a parent is left alone.
void CTreeItemStore::Unlink(Slot s) {
    ++m_nContentVersion;
    Record& rec = Rec(s);
    const Slot parent = rec.nParent;
    if (parent == kNil) return;
    Record& par = Rec(parent);
    const Slot first = par.nFirstChild;
    const Slot next = rec.nNext;
    if (s == first) {
        par.nFirstChild = next;
        if (next != kNil) Rec(next).nPrev = rec.nPrev;  // the link to the last child moves on
    } else {
        Rec(rec.nPrev).nNext = next;
        // When s was the last child, the first child's link has to name the new last one. Taking B
        // from A, B sets A.nPrev to A itself.
        Rec(next != kNil ? next : first).nPrev = rec.nPrev;
    }
    MarkIndexDirty(parent);
    const Counts counts = CountsOf(s);
    PropagateChildSum(parent, -static_cast<std::int64_t>(counts.nRows));
    PropagateSelectedShown(parent, -static_cast<std::int64_t>(counts.nSelectedShown));
    PropagateSelectedBelow(parent, -static_cast<std::int64_t>(counts.nSelectedBelow));
    // Cleared last, because the lines above still need the old links. A parent of kNil is how
    // other methods recognize a detached item.
    rec.nParent = rec.nPrev = rec.nNext = kNil;
}

// Children are not followed, so the caller has to free or move them itself. Compaction is kept out
// of FreeRecord because Clear calls that for each live item and replaces the whole arena
// afterwards.
void CTreeItemStore::Free(Slot s) {
    FreeRecord(s);
    if (m_labels.NeedsCompaction()) CompactLabels();
}

void CTreeItemStore::FreeRecord(Slot s) {
    Record& rec = Rec(s);
    if (rec.nState & kIndexed) m_mapIndexes.erase(s);
    if (rec.nState & kHasExtra) m_mapExtras.erase(s);
    if (rec.nState & TVIS_SELECTED) --m_nSelected;
    // Allocate resets the record but not the counts, so without this the next item in the slot
    // would start with the rows and selection of this one.
    if (Counts* pPage = CountsPage(s)) pPage[s & (kPageSize - 1)] = Counts{};
    m_labels.Release(rec.nText);
    UINT generation = Generation(rec.nState) + 1;
    // Generation 8191 is followed by 1; 0 is reserved for slots that have not yet been used and is
    // refused by FromHandle.
    if (generation > (kGenerationMask >> kGenerationShift)) generation = 1;
    // Only the generation survives: kLive, kIndexed and kHasExtra go together with the map entries
    // erased above.
    rec.nState = generation << kGenerationShift;
    rec.nText = CTreeLabelArena::kEmptyLabel;
    rec.nNext = kNil;
    if (m_nFreeTail == kNil)
        m_nFreeList = s;
    else
        Rec(m_nFreeTail).nNext = s;
    m_nFreeTail = s;
    --m_nLive;
}

void CTreeItemStore::Clear() {
    ++m_nContentVersion;
    // Records are kept, with their generations, so that handles of the cleared items stay stale.
    for (Slot s = 1; s < m_nSlots; ++s) {
        if (Rec(s).nState & kLive) FreeRecord(s);
    }
    Record& root = Rec(kRoot);
    root.nFirstChild = kNil;
    // The flag has to go along with the index map emptied below; the other items lost theirs in
    // FreeRecord.
    root.nState &= ~kIndexed;
    // Every other count is back to its default: only the root's page stays.
    m_vecCountPages.resize(1);
    EditCounts(kRoot) = Counts{0, 0, 0};
    m_nSelected = 0;
    m_mapIndexes.clear();
    m_mapExtras.clear();
    CTreeLabelArena fresh;
    // Pinned labels outlive the items, so they are carried into the new arena before the old one
    // is dropped.
    fresh.TakePinnedFrom(m_labels);
    m_labels = std::move(fresh);
}

// Row and selection sums do not depend on the order of the children, so nothing is propagated;
// only the positions in the index become wrong.
void CTreeItemStore::RelinkChildren(Slot parent, const std::vector<Slot>& order) {
    ++m_nContentVersion;
    if (order.empty()) return;
    Slot prev = order.back();  // the first child's link names the last one
    for (Slot c : order) {
        Rec(c).nPrev = prev;
        Rec(c).nNext = kNil;
        // The first child is skipped because prev is then the last one, and linking it onward
        // would close the list into a ring. For the order B, C, A this leaves B.nPrev = A, B.nNext
        // = C, C.nNext = A and A.nNext = kNil.
        if (c != order.front()) Rec(prev).nNext = c;
        prev = c;
    }
    Rec(parent).nFirstChild = order.front();
    MarkIndexDirty(parent);
}

CTreeItemStore::Slot CTreeItemStore::NextInSubtree(Slot s, Slot top) const {
    if (FirstChild(s) != kNil) return FirstChild(s);
    // Climbs until an ancestor has a next sibling, but stops at top before looking at its
    // siblings, which lie outside the subtree.
    for (Slot x = s; x != top && x != kNil; x = Parent(x)) {
        if (Next(x) != kNil) return Next(x);
    }
    return kNil;
}

bool CTreeItemStore::IsInSubtree(Slot top, Slot s) const {
    for (Slot x = s; x != kNil; x = Parent(x)) {
        if (x == top) return true;
    }
    return false;
}

int CTreeItemStore::Depth(Slot s) const {
    int depth = 0;
    for (Slot x = Parent(s); x != kRoot && x != kNil; x = Parent(x)) ++depth;
    return depth;
}

void CTreeItemStore::SetText(Slot s, std::u16string_view text) {
    ++m_nContentVersion;
    // Overlong text is cut here, whereas Allocate refuses it.
    if (text.size() > 0xFFFFFFF0u) text = text.substr(0, 0xFFFFFFF0u);
    Record& rec = Rec(s);
    const CTreeLabelArena::LabelRef nOld = rec.nText;
    // Stored before the old text is released, as text may point into it.
    rec.nText = m_labels.Store(text);
    m_labels.Release(nOld);
    if (m_labels.NeedsCompaction()) CompactLabels();
}

void CTreeItemStore::SetState(Slot s, UINT state, UINT mask) {
    // Keeps callers away from the generation and the internal flags in the upper half of nState.
    mask &= kUserStateMask;
    // Expansion alters the row counts, so it takes its own path and then leaves the mask.
    if (mask & TVIS_EXPANDED) SetExpanded(s, (state & TVIS_EXPANDED) != 0);
    mask &= ~TVIS_EXPANDED;
    Record& rec = Rec(s);
    const UINT newState = (rec.nState & ~mask) | (state & mask);
    const bool bSelectionChanges = ((newState ^ rec.nState) & TVIS_SELECTED) != 0;
    rec.nState = newState;
    // Selecting an item that is already selected must not count it twice, so only a real flip of
    // the bit goes on to the counters.
    if (!bSelectionChanges) return;
    const int delta = (newState & TVIS_SELECTED) ? 1 : -1;
    m_nSelected += delta;
    ChangeOwnSelected(s, delta);
}

void CTreeItemStore::SetExpanded(Slot s, bool bExpanded) {
    Record& rec = Rec(s);
    if (((rec.nState & TVIS_EXPANDED) != 0) == bExpanded) return;
    rec.nState ^= TVIS_EXPANDED;
    // Opened, the item adds its children's counts; closed, it counts only itself again, which
    // needs no walk over the children.
    const std::int64_t ownSelected = (rec.nState & TVIS_SELECTED) ? 1 : 0;
    // Children keep their counts current even while hidden, so opening just adds their sum. With a
    // height of 1 and children of 1 and 3 rows, opening gives +4 and Rows goes to 5; closing gives
    // 1 - 5 = -4.
    ChangeOwnRows(s, bExpanded ? ChildRowSum(s) : Integral(s) - std::int64_t{Rows(s)});
    // nSelectedBelow does not depend on expansion and stays unchanged; when it is zero, the walk
    // over the children is saved.
    const std::int64_t selectedDelta = !bExpanded                        ? ownSelected - SelectedShown(s)
                                       : CountsOf(s).nSelectedBelow != 0 ? ChildSelectedSum(s)
                                                                         : 0;
    SetSelectedShown(s, SelectedShown(s) + selectedDelta);
    PropagateSelectedShown(rec.nParent, selectedDelta);
}

CTreeItemStore::Counts* CTreeItemStore::CountsPage(Slot s) const {
    const std::size_t page = s >> kPageShift;
    return page < m_vecCountPages.size() ? m_vecCountPages[page].get() : nullptr;
}

CTreeItemStore::Counts& CTreeItemStore::EditCounts(Slot s) {
    const std::size_t page = s >> kPageShift;
    if (page >= m_vecCountPages.size()) m_vecCountPages.resize(page + 1);
    // The new entries start at one row and no selection, exactly what the missing page stood for,
    // so the neighbours of s keep their values.
    if (!m_vecCountPages[page]) m_vecCountPages[page] = std::make_unique<Counts[]>(kPageSize);
    return m_vecCountPages[page][s & (kPageSize - 1)];
}

void CTreeItemStore::SetRows(Slot s, std::int64_t nRows) {
    // With no page, the default is already what CountsOf reports. Once a page exists, the value
    // has to be written even when it is the default, to replace an older one.
    if (nRows == s_defaultCounts.nRows && !CountsPage(s)) return;
    EditCounts(s).nRows = static_cast<std::uint32_t>(nRows);
}

void CTreeItemStore::SetSelectedShown(Slot s, std::int64_t nSelected) {
    if (nSelected == 0 && !CountsPage(s)) return;
    EditCounts(s).nSelectedShown = static_cast<std::uint32_t>(nSelected);
}

void CTreeItemStore::SetSelectedBelow(Slot s, std::int64_t nSelected) {
    if (nSelected == 0 && !CountsPage(s)) return;
    EditCounts(s).nSelectedBelow = static_cast<std::uint32_t>(nSelected);
}

const CTreeItemStore::ExtraData& CTreeItemStore::Extra(Slot s) const {
    static const ExtraData s_none;
    if (!(Rec(s).nState & kHasExtra)) return s_none;
    // Relies on kHasExtra being set exactly when the map has an entry; EditExtra and
    // DropExtraIfDefault change both together.
    return m_mapExtras.find(s)->second;
}

CTreeItemStore::ExtraData& CTreeItemStore::EditExtra(Slot s) {
    Rec(s).nState |= kHasExtra;
    return m_mapExtras[s];
}

// May erase the entry, so a reference obtained from EditExtra must not be used after this call.
void CTreeItemStore::DropExtraIfDefault(Slot s) {
    const ExtraData& extra = Extra(s);
    if (extra.lParam != 0 || extra.nImage != 0 || extra.nSelectedImage != 0 || extra.nIntegral != 1) return;
    Rec(s).nState &= ~kHasExtra;
    m_mapExtras.erase(s);
}

void CTreeItemStore::SetImages(Slot s, int nImage, int nSelectedImage) {
    ExtraData& extra = EditExtra(s);
    extra.nImage = nImage;
    extra.nSelectedImage = nSelectedImage;
    DropExtraIfDefault(s);
}

void CTreeItemStore::SetParam(Slot s, LPARAM lParam) {
    EditExtra(s).lParam = lParam;
    DropExtraIfDefault(s);
}

void CTreeItemStore::SetIntegral(Slot s, int nIntegral) {
    if (nIntegral < 1) nIntegral = 1;
    if (nIntegral > 0xFFFF) nIntegral = 0xFFFF;
    // Taken before the new height is stored, since Integral reads the old one: going from 1 to 3
    // gives +2. The item's own rows count whether it is expanded or not, so the delta applies in
    // both cases.
    const std::int64_t delta = nIntegral - Integral(s);
    EditExtra(s).nIntegral = nIntegral;
    DropExtraIfDefault(s);
    ChangeOwnRows(s, delta);
}

std::int64_t CTreeItemStore::ChildRowSum(Slot parent) const {
    if (Rec(parent).nState & kIndexed) {
        const SiblingIndex& index = CleanIndex(parent);
        return index.sums.Prefix(index.sums.Size());
    }
    std::int64_t sum = 0;
    for (Slot c = FirstChild(parent); c != kNil; c = Next(c)) sum += Rows(c);
    return sum;
}

void CTreeItemStore::ChangeOwnRows(Slot s, std::int64_t delta) {
    if (delta == 0) return;
    SetRows(s, Rows(s) + delta);
    const Slot parent = Parent(s);
    if (parent == kNil) return;  // not linked yet
    // The parent's index holds the rows of s even while the parent is collapsed, so it is patched
    // before PropagateChildSum, which may stop right at the parent.
    UpdateIndex(parent, s, delta);
    PropagateChildSum(parent, delta);
}

std::int64_t CTreeItemStore::ChildSelectedSum(Slot parent) const {
    std::int64_t sum = 0;
    for (Slot c = FirstChild(parent); c != kNil; c = Next(c)) sum += SelectedShown(c);
    return sum;
}

void CTreeItemStore::ChangeOwnSelected(Slot s, std::int64_t delta) {
    SetSelectedShown(s, SelectedShown(s) + delta);
    // The item itself belongs to both counts, whether it is expanded or not.
    SetSelectedBelow(s, CountsOf(s).nSelectedBelow + delta);
    const Slot parent = Parent(s);
    if (parent == kNil) return;  // not linked yet
    PropagateSelectedShown(parent, delta);
    PropagateSelectedBelow(parent, delta);
}

void CTreeItemStore::PropagateSelectedShown(Slot parent, std::int64_t delta) {
    if (delta == 0) return;
    for (Slot p = parent; p != kNil; p = Rec(p).nParent) {
        // A collapsed item does not include its children's selection, so nothing changes from here
        // upwards; SetExpanded sums it up again on opening.
        if (p != kRoot && !(Rec(p).nState & TVIS_EXPANDED)) return;
        SetSelectedShown(p, SelectedShown(p) + delta);
    }
}

void CTreeItemStore::PropagateSelectedBelow(Slot parent, std::int64_t delta) {
    if (delta == 0) return;
    for (Slot p = parent; p != kNil; p = Rec(p).nParent) SetSelectedBelow(p, CountsOf(p).nSelectedBelow + delta);
}

void CTreeItemStore::PropagateChildSum(Slot parent, std::int64_t delta) {
    for (Slot p = parent; p != kNil;) {
        const Record& rec = Rec(p);
        if (p != kRoot && !(rec.nState & TVIS_EXPANDED)) return;
        SetRows(p, Rows(p) + delta);
        if (p == kRoot) return;
        // The rows of p have changed too, so its entry in the index one level up has to follow.
        UpdateIndex(rec.nParent, p, delta);
        p = rec.nParent;
    }
}

void CTreeItemStore::UpdateIndex(Slot parent, Slot child, std::int64_t delta) {
    if (parent == kNil || !(Rec(parent).nState & kIndexed)) return;
    SiblingIndex& index = m_mapIndexes[parent];
    // A dirty index is left alone: its positions may be out of date, and the rebuild reads the
    // current rows anyway.
    if (!index.bDirty) index.sums.Add(PositionOf(index, child), delta);
}

void CTreeItemStore::MarkIndexDirty(Slot parent) {
    if (Rec(parent).nState & kIndexed) m_mapIndexes[parent].bDirty = true;
}

CTreeItemStore::SiblingIndex& CTreeItemStore::CleanIndex(Slot parent) const {
    SiblingIndex& index = m_mapIndexes[parent];
    // From now on UpdateIndex and MarkIndexDirty see the flag and keep the index in step. It stays
    // even if the list becomes short again, until the item is freed or the store cleared.
    const_cast<Record&>(Rec(parent)).nState |= kIndexed;
    if (!index.bDirty) return index;
    index.vecOrder.clear();
    std::vector<std::int64_t> rows;
    for (Slot c = FirstChild(parent); c != kNil; c = Next(c)) {
        index.vecOrder.push_back(c);
        rows.push_back(Rows(c));
    }
    index.mapPositions.clear();
    index.mapPositions.reserve(index.vecOrder.size());
    for (std::size_t pos = 0; pos < index.vecOrder.size(); ++pos)
        index.mapPositions.emplace(index.vecOrder[pos], static_cast<std::uint32_t>(pos));
    index.sums.Build(rows);
    index.bDirty = false;
    return index;
}

// Expects s to be linked. What counts is the number of siblings before s, not the length of the
// list: up to 48 are added directly, and a 49th drops the partial sum and turns to the index.
std::int64_t CTreeItemStore::RowsBefore(Slot s) const {
    const Slot parent = Parent(s);
    if (!(Rec(parent).nState & kIndexed)) {
        std::int64_t sum = 0;
        std::size_t nVisited = 0;
        for (Slot c = Prev(s); c != kNil; c = Prev(c)) {
            if (++nVisited > kWideList) break;
            sum += Rows(c);
        }
        if (nVisited <= kWideList) return sum;
    }
    const SiblingIndex& index = CleanIndex(parent);
    return index.sums.Prefix(PositionOf(index, s));
}

CTreeItemStore::Slot CTreeItemStore::ChildAtRow(Slot parent, std::int64_t row, std::int64_t* pBefore) const {
    if (!(Rec(parent).nState & kIndexed)) {
        std::int64_t before = 0;
        std::size_t nVisited = 0;
        for (Slot c = FirstChild(parent); c != kNil && nVisited <= kWideList; c = Next(c), ++nVisited) {
            // For children of 1, 3 and 1 rows, row 2 is not below 1 but is below 1 + 3, so the
            // second child is returned with 1 row before it.
            if (row < before + Rows(c)) {
                *pBefore = before;
                return c;
            }
            before += Rows(c);
        }
        // At most 48 visits mean the list ended without reaching the row; otherwise it is wide and
        // the index takes over.
        if (nVisited <= kWideList) return kNil;
    }
    const SiblingIndex& index = CleanIndex(parent);
    const std::size_t pos = index.sums.Find(row, pBefore);
    return pos < index.vecOrder.size() ? index.vecOrder[pos] : kNil;
}

bool CTreeItemStore::IsVisible(Slot s) const {
    for (Slot p = Parent(s); p != kRoot; p = Parent(p)) {
        // Meeting kNil before the root means that s hangs in a detached subtree, which has no rows
        // on display.
        if (p == kNil || !IsExpanded(p)) return false;
    }
    return true;
}

std::int64_t CTreeItemStore::RowOf(Slot s) const {
    std::int64_t row = 0;
    for (Slot x = s; x != kRoot;) {
        const Slot parent = Parent(x);
        row += RowsBefore(x);
        // A parent's own rows come before its children. If the first top-level item is 2 rows high
        // and s is its second child after one of 1 row, the result is 1 + 2 + 0 = 3.
        if (parent != kRoot) row += Integral(parent);
        x = parent;
    }
    return row;
}

// Runs RowOf backwards, from the root down, making row relative to the current child list at each
// level.
CTreeItemStore::Slot CTreeItemStore::AtRow(std::int64_t row) const {
    if (row < 0 || row >= TotalRows()) return kNil;
    for (Slot parent = kRoot;;) {
        std::int64_t before = 0;
        const Slot c = ChildAtRow(parent, row, &before);
        if (c == kNil) return kNil;
        row -= before;
        if (row < Integral(c)) return c;
        // The row lies in the subtree of c but beyond its own rows, so c must be expanded and the
        // search goes on among its children. Row 3 under a first item 2 rows high becomes row 1 of
        // its children.
        row -= Integral(c);
        parent = c;
    }
}

CTreeItemStore::Slot CTreeItemStore::NextVisible(Slot s) const {
    if (IsExpanded(s) && FirstChild(s) != kNil) return FirstChild(s);
    for (Slot x = s; x != kRoot && x != kNil; x = Parent(x)) {
        if (Next(x) != kNil) return Next(x);
    }
    return kNil;
}

CTreeItemStore::Slot CTreeItemStore::PrevVisible(Slot s) const {
    Slot x = Prev(s);
    if (x == kNil) {
        const Slot parent = Parent(s);
        // Without a previous sibling the row above belongs to the parent, except at the top level,
        // where the root has no row.
        return parent == kRoot ? kNil : parent;
    }
    while (IsExpanded(x) && LastChild(x) != kNil) x = LastChild(x);
    return x;
}

CTreeItemStore::Slot CTreeItemStore::LastVisible() const {
    Slot x = LastChild(kRoot);
    if (x == kNil) return kNil;
    while (IsExpanded(x) && LastChild(x) != kNil) x = LastChild(x);
    return x;
}

CTreeItemStore::Slot CTreeItemStore::FirstShownSelectedIn(Slot s) const {
    for (;;) {
        if (IsSelectedItem(s)) return s;
        // A zero count ends the search here, and otherwise the loop goes down only into a child
        // known to hold a shown selected item.
        if (SelectedShown(s) == 0 || !IsExpanded(s)) return kNil;
        Slot c = FirstChild(s);
        while (c != kNil && SelectedShown(c) == 0) c = Next(c);
        if (c == kNil) return kNil;
        s = c;
    }
}

CTreeItemStore::Slot CTreeItemStore::LastShownSelectedIn(Slot s) const {
    for (;;) {
        Slot c = IsExpanded(s) ? LastChild(s) : kNil;
        while (c != kNil && SelectedShown(c) == 0) c = Prev(c);
        // An item stands above its children, so for the last match it is considered only after all
        // of them.
        if (c == kNil) return IsSelectedItem(s) ? s : kNil;
        s = c;
    }
}

CTreeItemStore::Slot CTreeItemStore::NextShownSelected(Slot s) const {
    if (IsExpanded(s)) {
        for (Slot c = FirstChild(s); c != kNil; c = Next(c)) {
            if (SelectedShown(c) != 0) return FirstShownSelectedIn(c);
        }
    }
    // The ancestors themselves are not tested, since they come before s in display order; only
    // what follows them can be next.
    for (Slot x = s; x != kRoot && x != kNil; x = Parent(x)) {
        for (Slot sibling = Next(x); sibling != kNil; sibling = Next(sibling)) {
            if (SelectedShown(sibling) != 0) return FirstShownSelectedIn(sibling);
        }
    }
    return kNil;
}

CTreeItemStore::Slot CTreeItemStore::PrevShownSelected(Slot s) const {
    for (Slot x = s; x != kRoot && x != kNil; x = Parent(x)) {
        for (Slot sibling = Prev(x); sibling != kNil; sibling = Prev(sibling)) {
            if (SelectedShown(sibling) != 0) return LastShownSelectedIn(sibling);
        }
        // Tested after the preceding siblings, because the parent stands above all of them and is
        // thus further back from s.
        if (IsSelectedItem(Parent(x))) return Parent(x);
    }
    return kNil;
}

void CTreeItemStore::CompactLabels() {
    CTreeLabelArena fresh;
    fresh.TakePinnedFrom(m_labels);
    // Goes by slots rather than by links, so the labels of detached items are carried over too.
    // The old arena has to last until the loop ends, as the texts are read from it.
    for (Slot s = 1; s < m_nSlots; ++s) {
        Record& rec = Rec(s);
        // The pinned labels went over to the fresh arena with their references.
        if ((rec.nState & kLive) && !CTreeLabelArena::IsPinned(rec.nText))
            rec.nText = fresh.Store(m_labels.View(rec.nText));
    }
    m_labels = std::move(fresh);
}

std::size_t CTreeItemStore::GetAllocatedBytes() const {
    const std::size_t nCountPages = static_cast<std::size_t>(
        std::count_if(m_vecCountPages.begin(), m_vecCountPages.end(), [](const auto& p) { return p != nullptr; }));
    // Pages count in full, however few of their slots are in use; the cost of a map entry is an
    // estimate of its data, its key and two pointers.
    return (m_vecPages.size() * sizeof(Record) + nCountPages * sizeof(Counts)) * kPageSize +
           m_labels.GetAllocatedBytes() + m_mapExtras.size() * (sizeof(ExtraData) + 2 * sizeof(void*) + sizeof(Slot));
}
