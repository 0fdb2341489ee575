// What the write-back read of a tree, held apart from it: for each element item its label, the
// element it is bound to and the text its "#text" items give, its attribute items' labels, and
// the order of both. The model reads it as it would read the tree (model/xmltreesource.h), so
// the document can be brought in line on another thread while the tree stays with the interface:
// the snapshot owns copies of the labels and touches no tree. What the model answers back (new
// bindings, refused items) is kept, by item handle, for the interface thread to apply after.
//
// Costs: one entry per element or node item (64 bytes) and per attribute item (32 bytes) plus the labels'
// text, all in blocks that never move, so that recording never copies what it holds already, and
// that are mapped from the system apart from the heap, so that releasing them gives the memory
// back at once; every query is O(1).
#pragma once

#include "model/xmltreesource.h"
#include "platform/core/mappedmemory.h"
#include "platform/treeview/treetypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

class TTreeSnapshot final : public IXMLTreeSource {
public:
    using DOMNode = xercesc_3_2::DOMNode;

    struct TNewBinding {
        HTREEITEM hItem;
        DOMNode* pNode;
    };
    struct TRefusal {
        HTREEITEM hItem;  // null for the document element of an empty tree
        ERefusal kind;
    };

    // Recording, in the order of a walk that visits an element item before its children.
    // Adds an element item after previousIndex, the element added before it under the same
    // parent, or as the first child element of parentIndex when it has none (both kNoElement:
    // the document element), and answers its index.
    static constexpr std::uint32_t kNoElement = UINT32_MAX;
    // bTextKept: the label shows the bound element's text cut (view/longvalues.h), so the element
    // keeps its text unless a "#text" item gives one.
    std::uint32_t AddElement(std::uint32_t parentIndex, std::uint32_t previousIndex, HTREEITEM hItem,
                             std::u16string_view label, DOMNode* pBinding, bool bTextKept = false);
    // The element item at index stands, with everything below it, as its binding does in the
    // document: the model leaves that element as it is and reads nothing of it but its place.
    void MarkUnchanged(std::uint32_t index) { m_pTree->elements[index].bUnchanged = true; }
    // The element item at index stood for its shared binding before that was copied.
    void MarkOriginal(std::uint32_t index) { m_pTree->elements[index].bOriginal = true; }
    // Adds a node item (a comment, processing instruction, CDATA section or text, labelled as
    // view/xmllabels.h says) among the children of parentIndex after previousIndex, as
    // AddElement does, and answers its index; with parentIndex kNoElement it stands at the top
    // level, after the top-level items added before it.
    std::uint32_t AddNode(std::uint32_t parentIndex, std::uint32_t previousIndex, HTREEITEM hItem,
                          std::u16string_view label, DOMNode* pBinding);
    // The document element, added first, stands here among the top-level node items (the
    // top-level items are linked as siblings).
    void PlaceRootAmongTopLevel() { LinkTopLevel(0); }
    // The tree shows every kind of node (IXMLTreeSource::ListsAllNodes).
    void SetListsAllNodes(bool bAllNodes) { m_bAllNodes = bAllNodes; }
    // Adds an attribute item to the element added last.
    void AddAttribute(HTREEITEM hItem, std::u16string_view label);
    // The value of a "#text" item of the element added last that holds more than white space.
    void SetTextItemValue(std::u16string_view value);
    // Whether two items may be bound to one element, and which elements copied items share.
    void SetSharedElements(std::unordered_set<DOMNode*> shared) { m_shared = std::move(shared); }
    // Lets go of what was recorded, once the model has read it; what it answered stays.
    void ReleaseTree() { m_pTree.reset(); }

    // The element items recorded; safe to ask while the model reads the snapshot elsewhere.
    std::size_t ElementCount() const { return m_nElements; }
    // The elements whose names the model has read, counted across its passes (it reads each
    // element's name once to check the tree and once to change the document); read from any
    // thread while the model works.
    std::size_t NamesRead() const { return m_namesRead.load(std::memory_order_relaxed); }

    // What the model answered, in its order.
    const std::vector<TNewBinding>& NewBindings() const { return m_newBindings; }
    const std::vector<TRefusal>& Refusals() const { return m_refusals; }

private:
    struct TElement {
        HTREEITEM hItem = nullptr;
        DOMNode* pBinding = nullptr;
        std::u16string_view label;
        std::u16string_view textItemValue;  // empty: none
        bool bTextKept = false;
        bool bUnchanged = false;
        bool bOriginal = false;
        bool bNode = false;  // a node item, not an element
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
        std::uint32_t firstChild = kNoElement;
        std::uint32_t nextSibling = kNoElement;
    };
    struct TAttributeItem {
        HTREEITEM hItem = nullptr;
        std::u16string_view label;
        std::uint32_t index = 0;
        bool bLast = true;
    };

    Item GetRootElement() override;
    std::u16string_view GetElementName(Item element) override;
    std::optional<std::u16string_view> GetEditedText(Item element, IShownText& shownText) override;
    Item GetFirstAttribute(Item element) override;
    Item GetNextAttribute(Item attribute) override;
    TAttribute GetAttribute(Item attribute) override;
    Item GetFirstChildElement(Item element) override;
    Item GetNextChildElement(Item child) override;
    DOMNode* GetBinding(Item element) override;
    void SetBinding(Item element, DOMNode* node) override;
    bool MayShareBindings() override { return !m_shared.empty(); }
    bool IsSharedBinding(DOMNode* node) override { return m_shared.count(node) != 0; }
    bool IsUnchanged(Item element) override { return ElementOf(element).bUnchanged; }
    bool IsOriginal(Item element) override { return ElementOf(element).bOriginal; }
    bool ListsAllNodes() override { return m_bAllNodes; }
    Item GetFirstChildNode(Item element) override;
    Item GetNextChildNode(Item child) override;
    std::optional<TNodeItem> GetNodeItem(Item child) override;
    void OnRefused(Item item, ERefusal kind) override;

    // What is recorded of the tree, with the memory that holds it.
    struct TTree {
        CMappedMemoryResource mapped;
        std::pmr::monotonic_buffer_resource memory{std::size_t{1} << 20, &mapped};
        std::pmr::deque<TElement> elements{&memory};
        std::pmr::deque<TAttributeItem> attributes{&memory};
    };

    std::u16string_view Keep(std::u16string_view text);
    void LinkTopLevel(std::uint32_t index);
    // The first element item from index on along its siblings.
    Item FirstElementFrom(std::uint32_t index) const;
    Item ElementItem(std::uint32_t index) const { return index == kNoElement ? nullptr : &m_pTree->elements[index]; }
    static const TElement& ElementOf(Item element) { return *static_cast<const TElement*>(element); }
    static const TAttributeItem& AttributeOf(Item attribute) { return *static_cast<const TAttributeItem*>(attribute); }

    std::unique_ptr<TTree> m_pTree = std::make_unique<TTree>();
    std::size_t m_nElements = 0;
    bool m_bAllNodes = false;
    std::uint32_t m_firstTopLevel = kNoElement;
    std::uint32_t m_lastTopLevel = kNoElement;
    std::unordered_set<DOMNode*> m_shared;
    std::atomic<std::size_t> m_namesRead{0};
    std::vector<TNewBinding> m_newBindings;
    std::vector<TRefusal> m_refusals;
};
