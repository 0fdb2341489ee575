/*
 * Walks the tree depth first with a stack of levels instead of recursion, so that Read can stop
 * after an item and go on later. ReadElement puts an element item into the snapshot with its
 * attributes and text, then pushes a level from which Read takes the children one by one.
 * WriteInto hands the snapshot to the parser, and Finish binds the new items and reports refusals.
 * KeepOnly and NarrowTo change what is read and how names are treated. Reading is not free of
 * effects: cut items may come to hold their values themselves.
 */
#include "view/treewriteback.h"

#include "base/numbertext.h"
#include "view/xmlitemrole.h"

#include "model/xmlnames.h"
#include "model/xmlparser.h"
#include "platform/core/messagebox.h"
#include "platform/treeview/treectrl.h"
#include "view/elementbindings.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

#include <algorithm>
#include <string>

namespace {

// Element items read between two looks at the clock.
constexpr std::size_t kElementsPerCheck = 256;

void ShowRefusal(std::u16string_view prefix, std::u16string_view label, std::u16string_view suffix) {
    std::u16string text(prefix);
    text += label;
    text += suffix;
    AfxMessageBox(text, MB_OK);
}

}  // namespace

TTreeWriteBack::TTreeWriteBack(const CTreeCtrl& tree, TElementBindings& bindings)
    : m_tree(tree), m_bindings(bindings) {}

bool TTreeWriteBack::WriteTree(TXMLParser& parser) {
    // A step without a limit ends only when no level is left, so the first call already answers
    // false.
    while (Read(SIZE_MAX)) {}
    return Finish(WriteInto(parser));
}

bool TTreeWriteBack::Read(std::size_t nElements) {
    if (!m_bStarted) {
        Start();
    }
    // Only items read count towards nElements; taking a finished level off the stack does not. The
    // document element, read by Start, is not counted either.
    for (std::size_t i = 0; i < nElements && !m_levels.empty();) {
        TLevel& level = m_levels.back();
        const HTREEITEM hItem = level.hNextChild;
        if (!hItem) {
            m_levels.pop_back();
            continue;
        }
        // The next sibling is stored before hItem is read, because ReadElement may push a level
        // and so move the one that this reference names.
        level.hNextChild = SkipTextItems(m_tree.GetNextSiblingItem(hItem));
        if (m_bAllNodes && ReadNodeItem(level.index, level.lastChildIndex, hItem)) {
            ++i;
            continue;
        }
        ReadElement(level.index, level.lastChildIndex, hItem, level.bKept, level.bWhole);
        ++i;
    }
    // No level is left at once when the tree has no root or the document element is passed as
    // unchanged, so the reading can end in the very call that started it.
    if (m_levels.empty()) {
        KeepValuesNotMet();
    }
    return !m_levels.empty();
}

bool TTreeWriteBack::ReadFor(std::chrono::steady_clock::duration budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    while (Read(kElementsPerCheck)) {
        // The clock is looked at only after a batch, so even a budget of zero reads up to
        // kElementsPerCheck items, and the time can run over by one batch.
        if (std::chrono::steady_clock::now() >= end) return true;
    }
    return false;
}

int TTreeWriteBack::WriteInto(TXMLParser& parser) {
    const int result = parser.WriteTree(m_snapshot);
    // Where this runs off the interface thread, the snapshot's memory goes back to the system there.
    m_snapshot.ReleaseTree();
    return result;
}

bool TTreeWriteBack::Finish(int result) {
    for (const TTreeSnapshot::TRefusal& refusal : m_snapshot.Refusals()) {
        if (!m_bQuiet) Report(refusal);
    }
    for (const TTreeSnapshot::TNewBinding& binding : m_snapshot.NewBindings()) {
        m_bindings.Bind(binding.hItem, binding.pNode);
    }
    if (result != XML_OK) {
        return false;
    }
    // The model gave each copied item an element of its own.
    m_bindings.MarkUnshared();
    return true;
}

int TTreeWriteBack::Percent(std::size_t nElementsExpected) const {
    const std::size_t nRead = m_snapshot.ElementCount();
    if (!m_bStarted || !m_levels.empty()) {
        // The cap keeps reading below the half that belongs to writing: all expected items read
        // give 100 / 2 = 50, shown as 49. More items than expected stay at 49 too.
        return std::min(PercentOf(nRead, nElementsExpected) / 2, 49);
    }
    // Each element's name counts twice, once for each pass. With 800 elements and 1200 names read,
    // 1200 of 1600 is 75 per cent, halved to 37, which gives 87. The answer stops at 99.
    return 50 + std::min(PercentOf(m_snapshot.NamesRead(), 2 * nRead) / 2, 49);
}

void TTreeWriteBack::Start() {
    m_bStarted = true;
    m_snapshot.SetSharedElements(m_bindings.GetSharedElements());
    // While every kind of node is shown, a comment may stand before the document element, so the
    // first top-level item need not be it.
    if (const HTREEITEM hRoot = m_bAllNodes ? DocumentElementItem(m_tree) : m_tree.GetRootItem()) {
        std::uint32_t lastChildIndex = TTreeSnapshot::kNoElement;
        // bWhole starts true without a narrowing and passes down to every level, so ReadElement
        // looks into m_narrowing only when there is one.
        ReadElement(TTreeSnapshot::kNoElement, lastChildIndex, hRoot, m_kept.empty(), !m_narrowing);
        if (m_bAllNodes) {
            ReadTopLevel(hRoot);
        }
    }
}

void TTreeWriteBack::KeepOnly(std::unordered_set<HTREEITEM> kept, TXMLParser& parser) {
    m_kept = std::move(kept);
    // This pointer also switches on the name checks of IsRefusedName; without KeepOnly all names
    // go to the snapshot as they stand. The parser must outlive the reading, as LabelOutside asks
    // it for names.
    m_pParser = &parser;
    m_bXML11 = parser.IsXML11();
}

void TTreeWriteBack::ReadElement(std::uint32_t parentIndex, std::uint32_t& lastChildIndex, HTREEITEM hItem, bool bKept,
                                 bool bWhole) {
    // Below an item read whole the narrowing is no longer asked. An item in neither set is passed
    // as unchanged, and one that cannot be is read whole, since the model has no element of its
    // own to keep for it.
    if (!bWhole) {
        bWhole = m_narrowing->whole.count(hItem) != 0;
        if (!bWhole && !m_narrowing->read.count(hItem)) {
            if (ReadUnchanged(parentIndex, lastChildIndex, hItem)) {
                return;
            }
            bWhole = true;
        }
    }
    bKept = bKept || m_kept.count(hItem) != 0;
    std::u16string_view label = m_tree.GetItemTextView(hItem);
    std::optional<std::u16string> outside;
    if (!bKept && IsRefusedName(label)) {
        outside = LabelOutside(hItem, label);
        m_bPartly = true;
        // The document element is read as it is: without it there is no tree to write.
        if (!outside && parentIndex != TTreeSnapshot::kNoElement) {
            return;
        }
        label = outside ? std::u16string_view(*outside) : label;
    }
    xercesc_3_2::DOMNode* pBinding = m_bindings.Find(hItem);
    // label may come to view scratch or outside, so both must live until AddElement has run.
    std::u16string scratch;
    bool bTextKept = false;
    if (const TLongValues::TEntry* pEntry = m_bindings.LongValues().Find(hItem)) {
        m_setCutItemsMet.insert(hItem);
        // A text still in place in the model is not fetched: the cut label goes to the snapshot
        // with a flag that the text is kept.
        bTextKept = IsInPlace(*pEntry, pBinding);
        if (!bTextKept) {
            label = WholeLabel(hItem, label, scratch);
        }
    }
    const std::uint32_t index = m_snapshot.AddElement(parentIndex, lastChildIndex, hItem, label, pBinding, bTextKept);
    // lastChildIndex may live in m_levels, which the push below can move.
    lastChildIndex = index;
    if (pBinding && m_bindings.IsOriginal(hItem, pBinding)) {
        m_snapshot.MarkOriginal(index);
    }
    // AddAttribute and SetTextItemValue are given no element index, so both must follow this
    // element's AddElement before another element is added.
    ReadAttributes(AttributeGroupOf(m_tree, hItem), pBinding, bKept);
    const HTREEITEM hChildGroup = ChildGroupOf(m_tree, hItem);
    if (!m_bAllNodes) {
        ReadTextItems(hChildGroup);
    }
    m_levels.push_back({index, SkipTextItems(FirstChildOf(hChildGroup)), TTreeSnapshot::kNoElement, bKept, bWhole});
}

bool TTreeWriteBack::ReadUnchanged(std::uint32_t parentIndex, std::uint32_t& lastChildIndex, HTREEITEM hItem) {
    xercesc_3_2::DOMNode* pBinding = m_bindings.Find(hItem);
    // An element shared by a copied item and its source cannot stand for both, so neither may be
    // passed as unchanged.
    if (!pBinding || m_bindings.IsShared(pBinding)) {
        return false;
    }
    lastChildIndex = m_snapshot.AddElement(parentIndex, lastChildIndex, hItem, m_tree.GetItemTextView(hItem), pBinding);
    m_snapshot.MarkUnchanged(lastChildIndex);
    return true;
}

bool TTreeWriteBack::ReadNodeItem(std::uint32_t parentIndex, std::uint32_t& lastChildIndex, HTREEITEM hItem) {
    const std::u16string_view label = m_tree.GetItemTextView(hItem);
    if (!ParseNodeLabel(label)) {
        return false;
    }
    lastChildIndex = m_snapshot.AddNode(parentIndex, lastChildIndex, hItem, label, m_bindings.Find(hItem));
    return true;
}

void TTreeWriteBack::ReadTopLevel(HTREEITEM hRoot) {
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h)) {
        if (h == hRoot) {
            m_snapshot.PlaceRootAmongTopLevel();
        } else if (FitsAtTopLevel(NodeRoleOfLabel(m_tree.GetItemTextView(h)))) {
            // Nodes around the document element have no parent to be chained under, so each starts
            // with a fresh index that is then dropped; their order is the order of these calls.
            std::uint32_t unlinked = TTreeSnapshot::kNoElement;
            ReadNodeItem(TTreeSnapshot::kNoElement, unlinked, h);
        }
    }
}

void TTreeWriteBack::ReadAttributes(HTREEITEM hAttributeGroup, xercesc_3_2::DOMNode* pElement, bool bKept) {
    std::u16string scratch;
    for (HTREEITEM h = FirstChildOf(hAttributeGroup); h; h = m_tree.GetNextSiblingItem(h)) {
        std::u16string_view label = m_tree.GetItemTextView(h);
        // A refused attribute is skipped before it is marked as met, so if it is cut,
        // KeepValuesNotMet later makes it hold its value.
        if (!bKept && IsRefusedName(label)) {
            m_bPartly = true;
            continue;
        }
        if (const TLongValues::TEntry* pEntry = m_bindings.LongValues().Find(h)) {
            m_setCutItemsMet.insert(h);
            // A renamed attribute is not in place even in its old element, because the model has
            // the value under the old name; WholeLabel then makes the item hold it. In place, the
            // full label is read without that.
            const bool bInPlace = IsInPlace(*pEntry, pElement) && SplitLabel(label).name == pEntry->attributeName;
            label = bInPlace ? (scratch = m_bindings.LongValues().FullLabel(h, label)) : WholeLabel(h, label, scratch);
        }
        m_snapshot.AddAttribute(h, label);
    }
}

bool TTreeWriteBack::IsRefusedName(std::u16string_view label) const {
    return m_pParser && !IsXmlName(SplitLabel(label).name, m_bXML11);
}

std::optional<std::u16string> TTreeWriteBack::LabelOutside(HTREEITEM hItem, std::u16string_view label) {
    TXMLNode element;
    element.SetDOMNode(m_bindings.Find(hItem));
    if (!m_pParser->RefreshNode(&element) || !element.GetName()) {
        return std::nullopt;
    }
    std::u16string kept(element.GetName());
    // With a bound element named item, the label 1a=hello becomes item=hello: the two characters
    // of the refused name are dropped and the rest is appended.
    kept += label.substr(SplitLabel(label).name.size());
    return kept;
}

void TTreeWriteBack::ReadTextItems(HTREEITEM hChildGroup) {
    std::u16string scratch;
    for (HTREEITEM h = FirstChildOf(hChildGroup); h; h = m_tree.GetNextSiblingItem(h)) {
        std::u16string_view label = m_tree.GetItemTextView(h);
        if (!IsTextLabel(label)) {
            continue;
        }
        if (m_bindings.LongValues().IsCut(h)) {
            m_setCutItemsMet.insert(h);
            label = WholeLabel(h, label, scratch);
        }
        // The last one with more than white space counts; the snapshot copies each at once, as
        // scratch holds the next cut item's label.
        if (const std::u16string_view trimmed = TrimWhiteSpace(SplitLabel(label).value); !trimmed.empty()) {
            m_snapshot.SetTextItemValue(trimmed);
        }
    }
}

std::u16string_view TTreeWriteBack::WholeLabel(HTREEITEM hItem, std::u16string_view label, std::u16string& scratch) {
    // Keep comes first, so that the full label is built from the value the item now holds,
    // wherever the item stands.
    m_bindings.LongValues().Keep(hItem);
    scratch = m_bindings.LongValues().FullLabel(hItem, label);
    return scratch;
}

bool TTreeWriteBack::IsInPlace(const TLongValues::TEntry& entry, xercesc_3_2::DOMNode* pElement) const {
    // A shared element does not count: the model gives copied items elements of their own, so the
    // value may not stay where this item ends up.
    return !entry.pValue && pElement && entry.pElement == pElement && !m_bindings.IsShared(pElement);
}

void TTreeWriteBack::KeepValuesNotMet() {
    if (m_bKeptValuesNotMet) {
        return;
    }
    m_bKeptValuesNotMet = true;
    // The handles are gathered first because Keep works on the same entries that the loop walks.
    std::vector<HTREEITEM> vecNotMet;
    for (const auto& [hItem, entry] : m_bindings.LongValues().Entries()) {
        if (!entry.pValue && !m_setCutItemsMet.count(hItem)) {
            vecNotMet.push_back(hItem);
        }
    }
    for (const HTREEITEM hItem : vecNotMet) m_bindings.LongValues().Keep(hItem);
}

void TTreeWriteBack::Report(const TTreeSnapshot::TRefusal& refusal) const {
    // The label is read from the tree only now, which is one reason why the tree must not change
    // before Finish. A refusal without an item is shown with an empty label.
    const std::u16string_view label = refusal.hItem ? m_tree.GetItemTextView(refusal.hItem) : std::u16string_view();
    switch (refusal.kind) {
        case IXMLTreeSource::ERefusal::Root:
            ShowRefusal(u"Root ", label, u" not Added");
            break;
        case IXMLTreeSource::ERefusal::Element:
            ShowRefusal(u"Node ", label, u" not Added");
            break;
        case IXMLTreeSource::ERefusal::Attribute:
            ShowRefusal(u"Attribute ", label, u" not Set");
            break;
        case IXMLTreeSource::ERefusal::Node:
            ShowRefusal(u"Node ", label, u" not Added");
            break;
    }
}

HTREEITEM TTreeWriteBack::FirstChildOf(HTREEITEM hItem) const {
    // The control answers the first top-level item for a null parent; here null means none.
    return hItem ? m_tree.GetChildItem(hItem) : nullptr;
}

HTREEITEM TTreeWriteBack::SkipTextItems(HTREEITEM hItem) const {
    // Levels start and go on through this skip, so a "#text" item never reaches ReadElement to be
    // taken for an element.
    while (hItem && !m_bAllNodes && IsTextLabel(m_tree.GetItemTextView(hItem))) {
        hItem = m_tree.GetNextSiblingItem(hItem);
    }
    return hItem;
}
