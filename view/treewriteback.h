// The write-back: brings the model's document in line with the tree's labels before a save,
// changing only what the user changed (model/xmltreesource.h says what the model reads). The
// first top-level item is the document element; under each element item its "Attributes" group
// gives the attributes and its "Child Nodes ..." group the child elements in order, a
// "#text=value" item there giving the element its text (while the tree shows every kind of node,
// the comments, processing instructions, CDATA sections and text among them, and the comments
// and processing instructions around the document element at the top level). A node item whose
// text its kind cannot hold is reported with "Node <label> not Added". Names and values pass exactly as they
// stand in the labels. Before anything changes, every name is checked: a refused document element
// is reported with "Root <label> not Added", a child element with "Node <label> not Added" (its
// subtree is not checked further), an attribute with "Attribute <label> not Set", in tree order;
// after any refusal the model stays as it was.
//
// It runs in three stages so that a large tree never holds the interface for long: Read copies
// what the model needs of the tree into a snapshot, in steps on the interface thread; WriteInto
// brings the model in line with the snapshot and may run on another thread, since it touches
// neither the tree nor the bindings; Finish, on the interface thread again, binds the items the
// model made elements for and reports the refusals. The tree must not change from the first step
// of Read to Finish.
#pragma once

#include "platform/treeview/treetypes.h"
#include "view/longvalues.h"
#include "view/treesnapshot.h"
#include "view/treetouches.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class CTreeCtrl;
class TElementBindings;
class TXMLParser;

class TTreeWriteBack {
public:
    TTreeWriteBack(const CTreeCtrl& tree, TElementBindings& bindings);

    // The tree shows every kind of node: comment, processing instruction, CDATA and text items
    // are read in their places among the child elements and around the document element
    // (model/xmltreesource.h, ListsAllNodes), and an element's label text does not count.
    void SetAllNodes(bool bAllNodes) {
        m_bAllNodes = bAllNodes;
        m_snapshot.SetListsAllNodes(bAllNodes);
    }

    // Leaves the refusals unreported (a check that the person did not ask for); Finish still
    // answers false for them.
    void SetQuiet(bool bQuiet) { m_bQuiet = bQuiet; }

    // All three stages at once; true when the model now holds the tree, false after refusals
    // (the model is as it was).
    bool WriteTree(TXMLParser& parser);

    // Before the first Read: only the subtrees of the items kept need to come in line (a copy of
    // them). Elsewhere a name the model would refuse does not stop the write-back: an element item
    // bound to an element is read with the element's name, one without is left out with
    // everything under it, and an attribute item is left out. The model then holds the tree only
    // in part (PartlyWritten()).
    void KeepOnly(std::unordered_set<HTREEITEM> kept, TXMLParser& parser);
    // True when a name outside the kept subtrees was read as the model holds it or left out.
    bool PartlyWritten() const { return m_bPartly; }

    // Before the first Read, for a model that held the tree when the edits that narrowing comes
    // from began (view/treetouches.h): only the element items it names are read; every other
    // element item bound to an element of its own is passed as unchanged, and nothing below it
    // is read. One without such an element is read whole.
    void NarrowTo(TTreeNarrowing narrowing) { m_narrowing = std::move(narrowing); }

    // Reads up to nElements more element items; false once the whole tree is read.
    bool Read(std::size_t nElements);
    // Reads until the tree is read or the time is up; false once the whole tree is read.
    bool ReadFor(std::chrono::steady_clock::duration budget);
    // Brings the model in line with what was read; the model's result.
    int WriteInto(TXMLParser& parser);
    // After WriteInto answered result: true when the model now holds the tree.
    bool Finish(int result);

    // How far the work has come, in per cent of the element items: half for reading them, half
    // for the model's two passes over them. Safe to ask while WriteInto runs elsewhere.
    int Percent(std::size_t nElementsExpected) const;

private:
    // An element item whose child element items are being read, and where the reading stands.
    struct TLevel {
        std::uint32_t index;
        HTREEITEM hNextChild;
        std::uint32_t lastChildIndex = TTreeSnapshot::kNoElement;
        bool bKept = true;   // inside a kept subtree (or none is kept)
        bool bWhole = true;  // inside a subtree read whole (or the write-back is not narrowed)
    };

    void Start();
    void ReadElement(std::uint32_t parentIndex, std::uint32_t& lastChildIndex, HTREEITEM hItem, bool bKept,
                     bool bWhole);
    // Passes an element item that the narrowing leaves out as unchanged; false when it has no
    // element of its own to keep.
    bool ReadUnchanged(std::uint32_t parentIndex, std::uint32_t& lastChildIndex, HTREEITEM hItem);
    // Reads a comment, processing instruction, CDATA or text item; false for any other item.
    bool ReadNodeItem(std::uint32_t parentIndex, std::uint32_t& lastChildIndex, HTREEITEM hItem);
    // The comment and processing instruction items around the document element, in order.
    void ReadTopLevel(HTREEITEM hRoot);
    void ReadAttributes(HTREEITEM hAttributeGroup, xercesc_3_2::DOMNode* pElement, bool bKept);
    // Outside the kept subtrees: the label to read for an element item whose name the model would
    // refuse (the bound element's name with the label's value), or nullopt to leave it out.
    std::optional<std::u16string> LabelOutside(HTREEITEM hItem, std::u16string_view label);
    bool IsRefusedName(std::u16string_view label) const;
    // The label the model is to read of a cut item (view/longvalues.h): its whole value, from the
    // model while the item stands where its value is, else from the value it holds from now on.
    // label is the item's label; the answer is kept in scratch.
    std::u16string_view WholeLabel(HTREEITEM hItem, std::u16string_view label, std::u16string& scratch);
    // Whether a cut item's value is still the model's, in the element it was read from.
    bool IsInPlace(const TLongValues::TEntry& entry, xercesc_3_2::DOMNode* pElement) const;
    // Once the tree is read: the cut items that were not met (taken out by an edit that may be
    // undone) hold their values themselves, as the model may let go of them now.
    void KeepValuesNotMet();
    // The last "#text" item among the children with more than white space, if any.
    void ReadTextItems(HTREEITEM hChildGroup);
    void Report(const TTreeSnapshot::TRefusal& refusal) const;

    // The first child of hItem; null for a null item.
    HTREEITEM FirstChildOf(HTREEITEM hItem) const;
    // hItem, or the first sibling after it that is not a text item (every item while the tree
    // shows every kind of node).
    HTREEITEM SkipTextItems(HTREEITEM hItem) const;

    const CTreeCtrl& m_tree;
    TElementBindings& m_bindings;
    TTreeSnapshot m_snapshot;
    std::vector<TLevel> m_levels;
    bool m_bStarted = false;
    bool m_bQuiet = false;
    bool m_bAllNodes = false;
    std::unordered_set<HTREEITEM> m_kept;  // empty: the whole tree counts
    std::optional<TTreeNarrowing> m_narrowing;
    TXMLParser* m_pParser = nullptr;  // for the names of bound elements outside
    bool m_bXML11 = false;
    bool m_bPartly = false;
    std::unordered_set<HTREEITEM> m_setCutItemsMet;
    bool m_bKeptValuesNotMet = false;
};
