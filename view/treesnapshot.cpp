/*
 * Recording appends items to two deques and links them by index, with their text copied into the
 * same memory. The model's queries then hand out pointers to those entries as opaque items, which
 * stay valid because appending to a deque moves no entry. The model's answers go into separate
 * vectors by item handle, so they outlast ReleaseTree. After that call there is no tree to record
 * into or query.
 */
#include "view/treesnapshot.h"

#include "view/xmllabels.h"

#include <algorithm>

std::uint32_t TTreeSnapshot::AddElement(std::uint32_t parentIndex, std::uint32_t previousIndex, HTREEITEM hItem,
                                        std::u16string_view label, DOMNode* pBinding, bool bTextKept) {
    const auto index = static_cast<std::uint32_t>(m_pTree->elements.size());
    TElement& element = m_pTree->elements.emplace_back();
    // Kept apart from the deque, so that the count can still be asked after the tree is released.
    m_nElements = m_pTree->elements.size();
    element.hItem = hItem;
    element.pBinding = pBinding;
    element.label = Keep(label);
    element.bTextKept = bTextKept;
    // The element's attributes will follow from here in one run, so they must all be added before
    // the next element or node is.
    element.firstAttribute = static_cast<std::uint32_t>(m_pTree->attributes.size());
    // A previous sibling takes precedence over the parent, whose firstChild is set only for the
    // first of its children.
    if (previousIndex != kNoElement) {
        m_pTree->elements[previousIndex].nextSibling = index;
    } else if (parentIndex != kNoElement) {
        m_pTree->elements[parentIndex].firstChild = index;
    }
    return index;
}

std::uint32_t TTreeSnapshot::AddNode(std::uint32_t parentIndex, std::uint32_t previousIndex, HTREEITEM hItem,
                                     std::u16string_view label, DOMNode* pBinding) {
    const std::uint32_t index = AddElement(parentIndex, previousIndex, hItem, label, pBinding);
    m_pTree->elements[index].bNode = true;
    if (parentIndex == kNoElement) {
        // With neither parent nor sibling, AddElement links nothing, so the top-level chain is
        // made here.
        LinkTopLevel(index);
    }
    return index;
}

void TTreeSnapshot::LinkTopLevel(std::uint32_t index) {
    if (m_lastTopLevel == kNoElement) {
        // The chain follows the order of calls, not of indexes: a comment ahead of the document
        // element has index 1, the element index 0, and the chain runs 1, 0.
        m_firstTopLevel = index;
    } else {
        m_pTree->elements[m_lastTopLevel].nextSibling = index;
    }
    m_lastTopLevel = index;
}

void TTreeSnapshot::AddAttribute(HTREEITEM hItem, std::u16string_view label) {
    TElement& element = m_pTree->elements.back();
    if (element.attributeCount != 0) {
        // Only the newest attribute of an element is marked last: three added from index 5 on get
        // 5, 6 and 7, and the mark ends on 7.
        m_pTree->attributes.back().bLast = false;
    }
    m_pTree->attributes.push_back({hItem, Keep(label), static_cast<std::uint32_t>(m_pTree->attributes.size()), true});
    ++element.attributeCount;
}

void TTreeSnapshot::SetTextItemValue(std::u16string_view value) {
    m_pTree->elements.back().textItemValue = Keep(value);
}

std::u16string_view TTreeSnapshot::Keep(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    // The copy is never freed by itself; views of it hold until the whole tree is released.
    auto* pCopy = static_cast<char16_t*>(m_pTree->memory.allocate(text.size() * sizeof(char16_t), alignof(char16_t)));
    std::copy(text.begin(), text.end(), pCopy);
    return {pCopy, text.size()};
}

IXMLTreeSource::Item TTreeSnapshot::GetRootElement() {
    // Index 0 is taken for the document element, which is why that must be recorded before
    // anything else.
    return m_pTree->elements.empty() ? nullptr : &m_pTree->elements.front();
}

std::u16string_view TTreeSnapshot::GetElementName(Item element) {
    // Relaxed order is enough, as the number is only a count and no other data is published
    // through it.
    m_namesRead.fetch_add(1, std::memory_order_relaxed);
    return SplitLabel(ElementOf(element).label).name;
}

std::optional<std::u16string_view> TTreeSnapshot::GetEditedText(Item element, IShownText& shownText) {
    // A "#text" item with more than white space gives the text; otherwise the label's value does,
    // unless the label still shows the text as the fill showed it.
    const TElement& item = ElementOf(element);
    // This comes before the test of bTextKept, so a "#text" item's value counts even where the
    // label shows its text cut.
    if (!item.textItemValue.empty()) {
        return item.textItemValue;
    }
    if (item.bTextKept) {
        return std::nullopt;
    }
    const TLabelParts parts = SplitLabel(item.label);
    // Whether the fill showed the text depends on its first two code units only; the whole text
    // is read only for a label that shows one.
    const bool bShown = ShowsValueInLabel(shownText.Start(2));
    // No value in the label and none to show means no edit, and so does a value equal to the text.
    // A label value of "1" over the text "2" goes on and is returned as the edit.
    if (parts.bHasValue == bShown && (!bShown || parts.value == shownText.All())) {
        return std::nullopt;
    }
    // A label filled while child elements stood in the white space that a save then took away
    // with them still shows the text as it was.
    if (parts.bHasValue && parts.value == shownText.WithoutLayout()) {
        return std::nullopt;
    }
    // The empty view means that the text was removed, unlike nullopt, which leaves it alone.
    return parts.bHasValue ? parts.value : std::u16string_view();
}

IXMLTreeSource::Item TTreeSnapshot::GetFirstAttribute(Item element) {
    const TElement& owner = ElementOf(element);
    // The count must be tested first: without attributes, firstAttribute is the index of a later
    // element's attribute or past the end.
    return owner.attributeCount == 0 ? nullptr : &m_pTree->attributes[owner.firstAttribute];
}

IXMLTreeSource::Item TTreeSnapshot::GetNextAttribute(Item attribute) {
    const TAttributeItem& current = AttributeOf(attribute);
    // The entry carries its own index, so its neighbour is found from the pointer alone.
    return current.bLast ? nullptr : &m_pTree->attributes[current.index + 1];
}

IXMLTreeSource::TAttribute TTreeSnapshot::GetAttribute(Item attribute) {
    const TLabelParts parts = SplitLabel(AttributeOf(attribute).label);
    return {parts.name, parts.value};
}

IXMLTreeSource::Item TTreeSnapshot::GetFirstChildElement(Item element) {
    return FirstElementFrom(ElementOf(element).firstChild);
}

IXMLTreeSource::Item TTreeSnapshot::GetNextChildElement(Item child) {
    return FirstElementFrom(ElementOf(child).nextSibling);
}

IXMLTreeSource::Item TTreeSnapshot::FirstElementFrom(std::uint32_t index) const {
    // Node items share the sibling chain with elements, so they are stepped over here; the child
    // node queries return both.
    while (index != kNoElement && m_pTree->elements[index].bNode) {
        index = m_pTree->elements[index].nextSibling;
    }
    return ElementItem(index);
}

IXMLTreeSource::Item TTreeSnapshot::GetFirstChildNode(Item element) {
    // A null element asks for the top level.
    return ElementItem(element ? ElementOf(element).firstChild : m_firstTopLevel);
}

IXMLTreeSource::Item TTreeSnapshot::GetNextChildNode(Item child) { return ElementItem(ElementOf(child).nextSibling); }

std::optional<IXMLTreeSource::TNodeItem> TTreeSnapshot::GetNodeItem(Item child) {
    const TElement& item = ElementOf(child);
    if (!item.bNode) {
        return std::nullopt;
    }
    const std::optional<TNodeLabel> parts = ParseNodeLabel(item.label);
    // An element item and a node item whose label cannot be parsed give the same answer, nullopt.
    if (!parts) {
        return std::nullopt;
    }
    return TNodeItem{parts->kind, parts->target, parts->value};
}

TTreeSnapshot::DOMNode* TTreeSnapshot::GetBinding(Item element) { return ElementOf(element).pBinding; }

void TTreeSnapshot::SetBinding(Item element, DOMNode* node) {
    // The recorded binding stays as it was, so GetBinding goes on giving the old one.
    m_newBindings.push_back({ElementOf(element).hItem, node});
}

void TTreeSnapshot::OnRefused(Item item, ERefusal kind) {
    HTREEITEM hItem = nullptr;
    if (item) {
        // The kind tells which entry type the item points to; reading it as the other would be
        // undefined.
        hItem = kind == ERefusal::Attribute ? AttributeOf(item).hItem : ElementOf(item).hItem;
    }
    m_refusals.push_back({hItem, kind});
}
