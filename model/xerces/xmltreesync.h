#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "model/layout/attributeorder.h"
#include "model/layout/sourcespans.h"
#include "model/xmltreesource.h"

// Brings a document in line with an edited tree by changing only what differs. Every element
// item bound to an element reuses it: a renamed item renames it, changed attribute items change
// its attributes, an edited value replaces its text, and its child elements are re-linked in the
// tree's order. New items become new elements; of the items bound to one element (an original and
// its copies) the one that stands where the element does keeps it, the original first, and the
// others get copies.
// Everything the tree does not show stays:
// - an element whose value was not edited keeps its text, CDATA sections and entity references
//   where they stand among its child elements;
// - comments, processing instructions and white space before an element travel with it when it
//   is moved, copied or deleted; those after the last child element stay at the end;
// - a new element among indented siblings gets their indentation.
// Elements that leave the tree stay owned by the document, detached, so that the bindings of
// other trees on the same document never dangle.
//
// Each change is noted, before it is made, in the document's spans (when it has any), so that a
// save writes anew only what changed (model/layout/sourcespans.h).
//
// Before anything changes, every name is checked; when one is refused the document is left as
// it was. Costs: one walk over the tree and the document element's subtree; children lists that
// did not change are only compared.
class TXMLTreeSync {
public:
    // The layout runs (comments, processing instructions, white space) of elements that a save
    // took out of the document, kept with the document so that an element the tree gets back
    // (by an undo, or from another window's tree) comes back with them.
    using TDetachedRuns =
        std::unordered_map<XERCES_CPP_NAMESPACE::DOMNode*, std::vector<XERCES_CPP_NAMESPACE::DOMNode*>>;

    // order is the document's attribute order, kept by the parser that owns the document; the
    // sync reads it and notes the order each changed element's attributes take.
    TXMLTreeSync(XERCES_CPP_NAMESPACE::DOMDocument& document, TAttributeOrder& order, IXMLTreeSource& source,
                 TDetachedRuns& detachedRuns, TSourceSpans* spans = nullptr);

    // XML_OK; XML_INVALID_NAME when an item was refused (each one reported to the source, in
    // tree order: an element's attributes before its children); XML_CANNOT_INSERT when the DOM
    // refused a change on the way (the document may then be partly in line).
    int Run();

private:
    using Item = IXMLTreeSource::Item;
    using DOMElement = XERCES_CPP_NAMESPACE::DOMElement;
    using DOMNode = XERCES_CPP_NAMESPACE::DOMNode;
    using NodeList = std::vector<DOMNode*>;

    // An element item with the element that stands for it and the element its content comes
    // from: the same element, or the original of a copy (whose nodes are then copied).
    struct TPlacement {
        Item item = nullptr;
        DOMElement* target = nullptr;
        DOMElement* origin = nullptr;
        bool copyOrigin = false;
        // The item is not yet bound to target (a new element or a copy).
        bool rebind = false;
    };

    // The children of an origin element around its child elements, in one list: for each child
    // element the content nodes before it (they stay in place) and its layout run (which travels
    // with it), and the nodes after the last one.
    struct TChildLayout {
        using Span = std::span<DOMNode* const>;
        NodeList nodes;
        std::vector<std::size_t> elementAt;  // where each child element stands in nodes
        std::vector<std::size_t> runAt;      // where its layout run begins
        DOMNode* indentation = nullptr;      // white space before the last indented child element

        std::size_t Count() const { return elementAt.size(); }
        DOMElement* Element(std::size_t k) const { return static_cast<DOMElement*>(nodes[elementAt[k]]); }
        Span Staying(std::size_t k) const { return Range(k == 0 ? 0 : elementAt[k - 1] + 1, runAt[k]); }
        Span Run(std::size_t k) const { return Range(runAt[k], elementAt[k]); }
        Span Trailing() const { return Range(elementAt.empty() ? 0 : elementAt.back() + 1, nodes.size()); }
        Span Range(std::size_t from, std::size_t to) const { return Span(nodes).subspan(from, to - from); }
    };

    bool CheckTree();
    // Checks the element item's name and its attributes' names, reporting refusals; false when
    // the element itself is refused (its subtree is then not checked).
    bool CheckElement(Item item, bool isRoot, std::size_t depth);
    // Notes how closely a child item bound to a shared element stands where the element does:
    // 1 when its parent item is bound to the element's parent, 2 when its previous sibling item
    // is bound to the element's previous element sibling as well (previous: null for the first),
    // 2 more for the item the copies were made from. The item that stands closest keeps the
    // element; the others take copies.
    void NoteInPlace(Item child, Item previous, DOMNode* parentBinding);
    int PlaceOf(Item item) const;
    int BestPlaceOf(DOMNode* element) const;

    void SyncTree();
    // Takes out of the elements relinked or left by nodes the white space that would read back as
    // their text: all of it where no child element is left, else what stands beside text.
    void DropLayoutOfLeftElements();
    void DropWhiteSpace(DOMElement* element, bool onlyBesideText);
    TPlacement PlaceRoot();
    void SyncElement(const TPlacement& placement, std::vector<TPlacement>& pending);
    void SyncName(Item item, DOMElement* element);
    void RenameKeepingDefaults(DOMElement* element, std::u16string_view name);
    void SyncAttributes(Item item, DOMElement* element);
    void ReorderAttributes(DOMElement* element, const std::vector<IXMLTreeSource::TAttribute>& wanted);

    // The text the element item asks for when its value was edited, judged against the text the
    // element's origin holds before its children change.
    std::optional<std::u16string_view> EditedText(const TPlacement& placement);
    void ReplaceText(DOMElement* element, std::u16string_view text);
    // Places the element items of placement's child group, appending them to pending in order,
    // and re-links the target's children when they differ from the tree; true when the target got
    // back the children the file had. textEdited: the item's label asks for another text than the
    // element holds.
    bool SyncChildren(const TPlacement& placement, std::vector<TPlacement>& pending, bool textEdited);

    // Gives placement's target back the children the file had, when the tree holds the same child
    // elements in the same order and nothing else took the nodes between them (after an undo
    // past a save, say); false when it cannot.
    bool RestoreAsRead(const TPlacement& placement, const std::vector<TPlacement>& pending, std::size_t first);
    TPlacement PlaceChild(Item item, DOMElement* parent);
    // True when the element holds the children it was read with, or no record of them is kept.
    bool HoldsChildrenAsRead(const DOMElement* element) const;
    bool ChildrenUnchanged(const TPlacement& placement, const std::vector<TPlacement>& pending,
                           std::size_t first) const;
    TChildLayout LayoutOf(DOMElement* origin) const;
    // The layout run before a placed child that does not come from the parent's own children.
    NodeList RunOf(const TPlacement& child, const TChildLayout& layout);
    NodeList LeadingRun(DOMNode* element) const;
    void Relink(DOMElement* parent, const NodeList& sequence, const TChildLayout& layout, bool ownChildren);
    void AppendTaken(NodeList& sequence, TChildLayout::Span nodes, bool copy) const;
    DOMNode* Taken(DOMNode* node, bool copy) const;
    // Gives the layout run of a moved or copied child the indentation of the children of layout,
    // where they stand on lines of their own: each white space node in the run becomes theirs,
    // and a run that does not start with one gets it first. What is inside the child stays.
    void Reindent(NodeList& run, const TChildLayout& layout, const DOMElement* parent);
    // Takes node out of the node that holds it unless that is parent (whose children are linked
    // anew anyway).
    void TakeOutOfOtherParent(DOMNode* node, const DOMElement* parent);
    bool Claim(DOMNode* node);

    // A tree that shows every kind of node (IXMLTreeSource::ListsAllNodes, model/xmltreesync_nodes.cpp).
    // Checks the node items among item's children (the top level for null); false after a refusal.
    bool CheckNodeItems(Item element);
    // Gives placement's target exactly the children its items list, each led by the white space
    // and entity references that led it where it comes from.
    void SyncAllChildren(const TPlacement& placement, std::vector<TPlacement>& pending);
    // The document's top level in the order of the top-level items, the document type kept in
    // place.
    void SyncTopLevel(DOMElement* root);
    // Takes a node that moves to the top level out of the element it stood in, with the white
    // space that led it there (kept for an undo that takes it back).
    void TakeOutToTopLevel(DOMNode* node);
    // The node a node item stands for: its own node (given the item's text), a copy of it when
    // another item took it, or a new one.
    DOMNode* PlaceNode(Item item, const IXMLTreeSource::TNodeItem& wanted);
    DOMNode* NewNode(const IXMLTreeSource::TNodeItem& wanted);
    // The hidden nodes (white space, entity references) that lead node where it stands, or that
    // led it before a save took it out; copies when copy is set.
    NodeList HiddenRunOf(DOMNode* node, bool copy);
    // Replaces parent's children by sequence when they differ; the shown nodes that leave keep
    // the run that led them, for an undo that brings them back.
    void RelinkAll(DOMNode* parent, const NodeList& sequence, bool ownChildren);

    XERCES_CPP_NAMESPACE::DOMDocument& m_document;
    // Where the document keeps the order of attributes that is not the DOM's (null: none).
    TAttributeOrder& m_attributeOrder;
    IXMLTreeSource& m_source;
    bool m_xml11;
    bool m_trackClaims;
    bool m_refused = false;
    std::unordered_set<DOMNode*> m_claimed;
    // The nodes other than elements that an item took, so that a second item takes a copy.
    std::unordered_set<DOMNode*> m_claimedNodes;
    // The node items that stand where their node does, and the nodes that have such an item: the
    // item in place keeps the node, and the others take copies.
    std::unordered_set<Item> m_nodeItemsInPlace;
    std::unordered_set<DOMNode*> m_nodesInPlace;
    // The nodes whose node items were checked: the document and the changed elements' bindings.
    std::unordered_set<const DOMNode*> m_checkedParents;
    bool m_allNodes;
    std::unordered_map<Item, int> m_placeOfItem;
    std::unordered_map<DOMNode*, int> m_bestPlace;
    TDetachedRuns& m_detachedRuns;
    TSourceSpans* m_pSpans;
    std::u16string m_scratch;
    // The elements whose items give them a new text, with it, in tree order.
    std::vector<std::pair<DOMElement*, std::u16string_view>> m_editedTexts;
    // The elements that the tree gives none of the child elements they had.
    std::unordered_set<DOMElement*> m_leftByChildElements;
    // The elements whose children were linked anew, or that nodes left.
    std::unordered_set<DOMElement*> m_relinked;
    // An element's attributes in their order, made again for each element.
    std::vector<XERCES_CPP_NAMESPACE::DOMAttr*> m_ordered;
};
