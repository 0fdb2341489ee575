#include "model/xerces/xmltreesync.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMText.hpp>

#include "model/layout/elementtext.h"
#include "model/xerces/xercesguard.h"
#include "model/xerces/xmlversion.h"
#include "model/xmlnames.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

std::u16string_view ViewOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

bool IsWhiteSpaceTextNode(const DOMNode* node) {
    return node->getNodeType() == DOMNode::TEXT_NODE && IsLayoutNode(node);
}

bool HasLineBreak(const DOMNode* node) { return ViewOf(node->getNodeValue()).find(u'\n') != std::u16string_view::npos; }

bool IsContentText(const DOMNode* node) { return node->getNodeType() == DOMNode::TEXT_NODE && IsContentNode(node); }

DOMElement* AsElement(DOMNode* node) {
    return node && node->getNodeType() == DOMNode::ELEMENT_NODE ? static_cast<DOMElement*>(node) : nullptr;
}

// True when node is of or above the node at: placing node below at would make a cycle.
bool IsSelfOrAncestor(const DOMNode* node, const DOMNode* at) {
    for (const DOMNode* n = at; n; n = n->getParentNode()) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

// The joined text of an element's character data (text and CDATA sections), read only as far as
// the source asks.
class TShownText final : public IXMLTreeSource::IShownText {
public:
    TShownText(const DOMNode* element, std::u16string& scratch) : m_element(element), m_scratch(scratch) {}

    std::u16string_view Start(std::size_t count) override {
        m_start.clear();
        if (m_element && m_element->getNodeType() == DOMNode::ELEMENT_NODE &&
            static_cast<const DOMElement*>(m_element)->getFirstElementChild()) {
            m_start = All().substr(0, count);
            return m_start;
        }
        for (const DOMNode* child = m_element ? m_element->getFirstChild() : nullptr; child && m_start.size() < count;
             child = child->getNextSibling()) {
            if (child->getNodeType() == DOMNode::ENTITY_REFERENCE_NODE) {
                m_start = All().substr(0, count);
                break;
            }
            if (child->getNodeType() == DOMNode::TEXT_NODE || child->getNodeType() == DOMNode::CDATA_SECTION_NODE) {
                m_start += ViewOf(child->getNodeValue()).substr(0, count - m_start.size());
            }
        }
        return m_start;
    }
    std::u16string_view All() override {
        return m_element ? ViewOf(JoinedChildText(m_element, true, m_scratch)) : std::u16string_view();
    }
    std::u16string_view WithoutLayout() override {
        m_content = m_element ? ContentTextOf(m_element) : std::u16string();
        return m_content;
    }

private:
    const DOMNode* m_element;
    std::u16string& m_scratch;
    std::u16string m_start;
    std::u16string m_content;
};

}  // namespace

TXMLTreeSync::TXMLTreeSync(DOMDocument& document, TAttributeOrder& order, IXMLTreeSource& source,
                           TDetachedRuns& detachedRuns, TSourceSpans* spans)
    : m_document(document),
      m_attributeOrder(order),
      m_source(source),
      m_xml11(IsXml11Document(document)),
      m_trackClaims(source.MayShareBindings()),
      m_allNodes(source.ListsAllNodes()),
      m_detachedRuns(detachedRuns),
      m_pSpans(spans) {}

int TXMLTreeSync::Run() {
    if (!CheckTree()) {
        return XML_INVALID_NAME;
    }
    return CallGuarded<int>(XML_CANNOT_INSERT, [&] {
        SyncTree();
        return XML_OK;
    });
}

// ---- The check of every name, before anything changes ----

bool TXMLTreeSync::CheckTree() {
    const Item root = m_source.GetRootElement();
    if (!root) {
        m_source.OnRefused(nullptr, IXMLTreeSource::ERefusal::Root);
        return false;
    }
    // A refused document element ends the check; any other refusal lets it go on, so that every
    // refusal is told before the save is abandoned. Items still to check with their element depth, the next one last;
    // an item's refusal is reported when the walk reaches it, after everything before it in tree order.
    std::vector<std::pair<Item, std::size_t>> pending{{root, 1}};
    std::vector<Item> children;
    m_refused = false;
    m_placeOfItem.clear();
    m_bestPlace.clear();
    m_nodeItemsInPlace.clear();
    m_nodesInPlace.clear();
    m_checkedParents.clear();
    if (m_allNodes && !CheckNodeItems(nullptr)) {
        m_refused = true;
    }
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        // Nothing of an unchanged subtree changed since the document took it.
        if (m_source.IsUnchanged(item) || !CheckElement(item, depth == 1, depth)) {
            continue;
        }
        if (m_allNodes && !CheckNodeItems(item)) {
            m_refused = true;
        }
        children.clear();
        for (Item child = m_source.GetFirstChildElement(item); child; child = m_source.GetNextChildElement(child)) {
            NoteInPlace(child, children.empty() ? nullptr : children.back(), m_source.GetBinding(item));
            children.push_back(child);
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.emplace_back(*it, depth + 1);
        }
    }
    return !m_refused;
}

void TXMLTreeSync::NoteInPlace(Item child, Item previous, DOMNode* parentBinding) {
    DOMElement* bound = m_trackClaims ? AsElement(m_source.GetBinding(child)) : nullptr;
    if (!bound || !parentBinding || bound->getParentNode() != parentBinding || !m_source.IsSharedBinding(bound)) {
        return;
    }
    // In its parent, and after the element it follows in the document: where it stands exactly.
    const DOMNode* previousBinding = previous ? m_source.GetBinding(previous) : nullptr;
    // The item the copies were made from comes first: an undo that takes the copies away then
    // finds the element it stands for where the file had it.
    const int place =
        (bound->getPreviousElementSibling() == previousBinding ? 2 : 1) + (m_source.IsOriginal(child) ? 2 : 0);
    m_placeOfItem[child] = place;
    int& best = m_bestPlace[bound];
    best = std::max(best, place);
}

bool TXMLTreeSync::CheckElement(Item item, bool isRoot, std::size_t depth) {
    const std::u16string_view name = m_source.GetElementName(item);
    if (depth > kMaxElementDepth || !IsXmlName(name, m_xml11)) {
        m_source.OnRefused(item, isRoot ? IXMLTreeSource::ERefusal::Root : IXMLTreeSource::ERefusal::Element);
        m_refused = true;
        return false;
    }
    for (Item attribute = m_source.GetFirstAttribute(item); attribute;
         attribute = m_source.GetNextAttribute(attribute)) {
        if (!IsXmlName(m_source.GetAttribute(attribute).name, m_xml11)) {
            m_source.OnRefused(attribute, IXMLTreeSource::ERefusal::Attribute);
            m_refused = true;
        }
    }
    return true;
}

// ---- Bringing the document in line ----

void TXMLTreeSync::SyncTree() {
    // Placed elements whose content is still to bring in line, the next one last: tree order.
    std::vector<TPlacement> pending{PlaceRoot()};
    m_editedTexts.clear();
    m_claimedNodes.clear();
    if (m_allNodes) {
        SyncTopLevel(pending.back().target);
    }
    while (!pending.empty()) {
        const TPlacement placement = pending.back();
        pending.pop_back();
        SyncElement(placement, pending);
    }
    DropLayoutOfLeftElements();
    for (const auto& [element, text] : m_editedTexts) {
        ReplaceText(element, text);
    }
}

void TXMLTreeSync::DropLayoutOfLeftElements() {
    // The white space that stood around child elements would read back as the element's text,
    // which the tree never showed, once the last of them has gone; white space that came to stand
    // beside text would be read back as part of it.
    for (DOMElement* element : m_leftByChildElements) {
        if (!element->getFirstElementChild()) {
            DropWhiteSpace(element, false);
        }
    }
    for (DOMElement* element : m_relinked) {
        DropWhiteSpace(element, true);
    }
    m_leftByChildElements.clear();
    m_relinked.clear();
}

void TXMLTreeSync::DropWhiteSpace(DOMElement* element, bool onlyBesideText) {
    for (DOMNode* child = element->getFirstChild(); child;) {
        DOMNode* next = child->getNextSibling();
        const DOMNode* previous = child->getPreviousSibling();
        const bool besideText = (next && IsContentText(next)) || (previous && IsContentText(previous));
        if (IsWhiteSpaceTextNode(child) && (!onlyBesideText || besideText)) {
            if (m_pSpans) {
                m_pSpans->NoteChildrenChange(*element);
            }
            element->removeChild(child);
        }
        child = next;
    }
}

TXMLTreeSync::TPlacement TXMLTreeSync::PlaceRoot() {
    const Item root = m_source.GetRootElement();
    DOMElement* current = m_document.getDocumentElement();
    DOMElement* bound = AsElement(m_source.GetBinding(root));
    if (bound && bound == current && Claim(bound)) {
        return {root, bound, bound, false};
    }
    TPlacement placement{root};
    placement.rebind = true;
    if (bound) {
        placement.target = static_cast<DOMElement*>(bound->cloneNode(false));
        placement.origin = bound;
        placement.copyOrigin = true;
    } else {
        placement.target = m_document.createElement(std::u16string(m_source.GetElementName(root)).c_str());
    }
    // The new document element takes the place of the old one, among the nodes around it.
    if (current) {
        m_document.replaceChild(placement.target, current);
    } else {
        m_document.appendChild(placement.target);
    }
    return placement;
}

void TXMLTreeSync::SyncElement(const TPlacement& placement, std::vector<TPlacement>& pending) {
    if (m_source.IsUnchanged(placement.item)) {
        // The element stays as it is, with its subtree. An unchanged item always keeps its own
        // element (it is bound to one of this document that no other item shares); one that did
        // not would lose what the source does not say, so the write-back stops instead.
        if (placement.rebind || placement.copyOrigin ||
            placement.target != AsElement(m_source.GetBinding(placement.item))) {
            throw std::logic_error("an unchanged item lost its element");
        }
        return;
    }
    SyncName(placement.item, placement.target);
    SyncAttributes(placement.item, placement.target);
    if (m_allNodes) {
        const std::size_t first = pending.size();
        SyncAllChildren(placement, pending);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
        if (placement.rebind) {
            m_source.SetBinding(placement.item, placement.target);
        }
        return;
    }
    std::optional<std::u16string_view> editedText = EditedText(placement);
    const std::size_t firstChild = pending.size();
    // Children given back as the file had them are the text the label is judged against.
    if (SyncChildren(placement, pending, editedText.has_value())) {
        TShownText restored(placement.target, m_scratch);
        editedText = m_source.GetEditedText(placement.item, restored);
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    // The new text goes in once the whole tree is placed: a copy of this element made later in the
    // walk takes the content the element had, not the text its own item gives it.
    if (editedText) {
        m_editedTexts.emplace_back(placement.target, *editedText);
    }
    if (placement.rebind) {
        m_source.SetBinding(placement.item, placement.target);
    }
}

namespace {

// The attribute of that name, the one given where there are two. The library's rename of an
// element whose attributes the document type defaults can leave two nodes of one name, a default
// and the value given, and its own look-up then finds either or none: one found as a default
// would be written as an attribute the user gave.
const XERCES_CPP_NAMESPACE::DOMAttr* FindAttribute(const XERCES_CPP_NAMESPACE::DOMElement& element,
                                                   std::u16string_view name) {
    const DOMNamedNodeMap* attributes = element.getAttributes();
    const DOMAttr* found = nullptr;
    for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
        const auto* attribute = static_cast<const DOMAttr*>(attributes->item(i));
        if (ViewOf(attribute->getName()) == name && (!found || attribute->getSpecified())) {
            found = attribute;
        }
    }
    return found;
}

}  // namespace

void TXMLTreeSync::SyncName(Item item, DOMElement* element) {
    const std::u16string_view name = m_source.GetElementName(item);
    if (ViewOf(element->getNodeName()) != name) {
        // An element made without namespaces is renamed in place: it stays the same node.
        if (m_pSpans) {
            m_pSpans->NoteNameChange(*element);
        }
        RenameKeepingDefaults(element, name);
    }
}

void TXMLTreeSync::RenameKeepingDefaults(DOMElement* element, std::u16string_view name) {
    // The library's rename reconciles the element's attributes with the defaults the document
    // type gave it, and can lose some of them: the defaults the element showed before, which its
    // items still show, go back as defaults, or a later sync would write them as given.
    std::vector<DOMAttr*> supplied;
    const DOMNamedNodeMap* attributes = element->getAttributes();
    for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
        const auto* attribute = static_cast<const DOMAttr*>(attributes->item(i));
        if (!attribute->getSpecified()) {
            supplied.push_back(static_cast<DOMAttr*>(attribute->cloneNode(true)));
        }
    }
    m_document.renameNode(element, nullptr, std::u16string(name).c_str());
    for (DOMAttr* attribute : supplied) {
        if (FindAttribute(*element, ViewOf(attribute->getName()))) {
            attribute->release();
        } else {
            element->setAttributeNode(attribute);
        }
    }
}

void TXMLTreeSync::SyncAttributes(Item item, DOMElement* element) {
    const DOMNamedNodeMap* attributes = element->getAttributes();
    const XMLSize_t count = attributes ? attributes->getLength() : 0;
    // Most elements keep the DOM's order: their attributes are read one by one.
    const bool held = m_attributeOrder.Holds(*element);
    if (held) {
        m_attributeOrder.Ordered(*element, m_ordered);
    }
    XMLSize_t index = 0;
    bool same = true;
    std::vector<IXMLTreeSource::TAttribute> wanted;
    for (Item attribute = m_source.GetFirstAttribute(item); attribute;
         attribute = m_source.GetNextAttribute(attribute), ++index) {
        const IXMLTreeSource::TAttribute text = m_source.GetAttribute(attribute);
        wanted.push_back(text);
        const DOMNode* node = index >= count ? nullptr : held ? m_ordered[index] : attributes->item(index);
        same = same && node && ViewOf(node->getNodeName()) == text.name && ViewOf(node->getNodeValue()) == text.value;
    }
    if (same && index == count) {
        return;
    }
    if (m_pSpans) {
        m_pSpans->NoteAttributeChange(*element, nullptr);
    }
    // Of several items of one name the last one's value counts, at the first one's place.
    std::unordered_map<std::u16string_view, std::size_t> wantedAt;
    std::vector<IXMLTreeSource::TAttribute> unique;
    for (const IXMLTreeSource::TAttribute& text : wanted) {
        const auto [it, inserted] = wantedAt.emplace(text.name, unique.size());
        if (inserted) {
            unique.push_back(text);
        } else {
            unique[it->second].value = text.value;
        }
    }
    std::vector<std::u16string> unwanted;
    for (XMLSize_t i = 0; i < count; ++i) {
        const XMLCh* name = attributes->item(i)->getNodeName();
        if (!wantedAt.count(ViewOf(name))) {
            unwanted.emplace_back(name);
        }
    }
    for (const std::u16string& name : unwanted) {
        element->removeAttribute(name.c_str());
    }
    for (const IXMLTreeSource::TAttribute& text : unique) {
        const std::u16string name(text.name);
        const DOMAttr* node = FindAttribute(*element, name);
        // An attribute that keeps its value keeps its node, and one that only the document type
        // supplied stays unwritten.
        if (!node || ViewOf(node->getValue()) != text.value) {
            if (m_pSpans) {
                m_pSpans->NoteAttributeChange(*element, name.c_str());
            }
            element->setAttribute(name.c_str(), std::u16string(text.value).c_str());
        }
    }
    ReorderAttributes(element, unique);
}

void TXMLTreeSync::ReorderAttributes(DOMElement* element, const std::vector<IXMLTreeSource::TAttribute>& wanted) {
    // The document's own names, which live as long as it does.
    std::vector<const XMLCh*> names;
    for (const IXMLTreeSource::TAttribute& text : wanted) {
        if (const DOMAttr* node = element->getAttributeNode(std::u16string(text.name).c_str())) {
            names.push_back(node->getNodeName());
        }
    }
    m_attributeOrder.Set(*element, names);
}

std::optional<std::u16string_view> TXMLTreeSync::EditedText(const TPlacement& placement) {
    // Layout that travels with moved children changes the joined text, but not what the label
    // showed: the text is judged as the element held it when the tree was filled or last saved.
    TShownText shown(placement.origin, m_scratch);
    return m_source.GetEditedText(placement.item, shown);
}

void TXMLTreeSync::ReplaceText(DOMElement* element, std::u16string_view text) {
    // The edited value replaces the element's content nodes (all its text when it has no child
    // elements) and stands where the first of them stood, else before the first child element.
    if (m_pSpans) {
        m_pSpans->NoteChildrenChange(*element);
    }
    const bool hasChildElements = element->getFirstElementChild() != nullptr;
    bool removedAny = false;
    DOMNode* place = nullptr;
    bool placeFound = false;
    for (DOMNode* child = element->getFirstChild(); child;) {
        DOMNode* next = child->getNextSibling();
        const bool replaced = IsContentNode(child) || (!hasChildElements && child->getNodeType() == DOMNode::TEXT_NODE);
        if (replaced) {
            element->removeChild(child);
            removedAny = true;
        } else if (removedAny && !placeFound) {
            place = child;
            placeFound = true;
        }
        child = next;
    }
    // Without content to take the place of, the text goes first: after the white space that
    // indents the first child element it would not show as the element's value.
    if (!removedAny) {
        place = element->getFirstChild();
    }
    if (text.empty()) {
        return;
    }
    // Text beside white space would be read back joined with it, indentation and all: there the
    // value goes into a CDATA section, which keeps apart from the white space around it.
    const std::u16string value(text);
    DOMNode* before = place ? place->getPreviousSibling() : element->getLastChild();
    const bool besideWhiteSpace = (before && IsWhiteSpaceTextNode(before)) || (place && IsWhiteSpaceTextNode(place));
    DOMNode* node = besideWhiteSpace ? static_cast<DOMNode*>(m_document.createCDATASection(value.c_str()))
                                     : m_document.createTextNode(value.c_str());
    element->insertBefore(node, place);
}

bool TXMLTreeSync::SyncChildren(const TPlacement& placement, std::vector<TPlacement>& pending, bool textEdited) {
    const std::size_t first = pending.size();
    for (Item child = m_source.GetFirstChildElement(placement.item); child;
         child = m_source.GetNextChildElement(child)) {
        pending.push_back(PlaceChild(child, placement.target));
    }
    const bool ownChildren = placement.origin == placement.target && !placement.copyOrigin;
    if (ownChildren && ChildrenUnchanged(placement, pending, first)) {
        // A label that differs from the text a save wrote may ask for the file's text again (after
        // an undo): the content the file had comes back, and the label is judged against it. So
        // does the layout around the file's child elements, which moves of them may have left
        // changed.
        return (textEdited || !HoldsChildrenAsRead(placement.target)) && RestoreAsRead(placement, pending, first);
    }
    if (ownChildren && RestoreAsRead(placement, pending, first)) {
        return true;
    }
    const TChildLayout layout = placement.origin ? LayoutOf(placement.origin) : TChildLayout{};
    const bool copy = placement.copyOrigin;
    NodeList sequence;
    // The content of an element without child elements stays ahead of the ones it gets; the
    // layout after its last content node stays at the end.
    TChildLayout::Span trailing = layout.Trailing();
    if (layout.Count() == 0) {
        std::size_t layoutStart = trailing.size();
        while (layoutStart > 0 && IsLayoutNode(trailing[layoutStart - 1])) {
            --layoutStart;
        }
        AppendTaken(sequence, trailing.first(layoutStart), copy);
        trailing = trailing.subspan(layoutStart);
    }
    const std::size_t count = pending.size() - first;
    for (std::size_t k = 0; k < count; ++k) {
        const TPlacement& child = pending[first + k];
        if (k < layout.Count()) {
            AppendTaken(sequence, layout.Staying(k), copy);
        }
        if (ownChildren && k < layout.Count() && child.target == layout.Element(k)) {
            AppendTaken(sequence, layout.Run(k), false);
        } else {
            NodeList run = RunOf(child, layout);
            // White space that led the child where it came from would join the text before it:
            // it goes, as the child's indentation there would stay behind as a line of its own.
            auto from = run.begin();
            if (!sequence.empty() && IsContentText(sequence.back())) {
                for (; from != run.end() && IsWhiteSpaceTextNode(*from); ++from) {
                    TakeOutOfOtherParent(*from, placement.target);
                }
            } else if (child.origin) {
                Reindent(run, layout, placement.target);
                from = run.begin();
            }
            sequence.insert(sequence.end(), from, run.end());
        }
        sequence.push_back(child.target);
    }
    for (std::size_t k = count; k < layout.Count(); ++k) {
        AppendTaken(sequence, layout.Staying(k), copy);
    }
    AppendTaken(sequence, trailing, copy);
    if (count == 0 && layout.Count() > 0) {
        m_leftByChildElements.insert(placement.target);
    }
    m_relinked.insert(placement.target);
    Relink(placement.target, sequence, layout, ownChildren);
    return false;
}

bool TXMLTreeSync::RestoreAsRead(const TPlacement& placement, const std::vector<TPlacement>& pending,
                                 std::size_t first) {
    const std::vector<DOMNode*>* asRead = m_pSpans ? m_pSpans->ChildrenAsRead(*placement.target) : nullptr;
    if (!asRead) {
        return false;
    }
    // The tree's child elements must be the file's, in its order, and every other node the file
    // had here must be here still or nowhere, or be layout that went with one of those elements
    // (it comes back with it).
    std::size_t k = first;
    for (DOMNode* node : *asRead) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
            if (k >= pending.size() || pending[k].target != node || pending[k].copyOrigin) {
                return false;
            }
            ++k;
        } else if (node->getParentNode() && node->getParentNode() != placement.target && !IsLayoutNode(node)) {
            return false;
        }
    }
    if (k != pending.size()) {
        return false;
    }
    for (DOMNode* node : *asRead) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
            m_detachedRuns.erase(node);
        }
    }
    Relink(placement.target, *asRead, TChildLayout{}, true);
    return true;
}

TXMLTreeSync::TPlacement TXMLTreeSync::PlaceChild(Item item, DOMElement* parent) {
    DOMElement* bound = AsElement(m_source.GetBinding(item));
    if (bound && bound->getOwnerDocument() != &m_document) {
        bound = nullptr;
    }
    // A bound element is taken unless another item took it first, or unless it holds the place
    // it would go to (then a copy goes there instead). An element that an item still shows where
    // it stands stays there for that item, wherever its copies come in the tree.
    const int place = bound && bound->getParentNode() == parent ? PlaceOf(item) : 0;
    const bool stays = bound && place < BestPlaceOf(bound);
    const bool fits = bound && !stays && (bound->getParentNode() == parent || !IsSelfOrAncestor(bound, parent));
    if (fits && Claim(bound)) {
        return {item, bound, bound, false, false};
    }
    if (bound) {
        return {item, static_cast<DOMElement*>(bound->cloneNode(false)), bound, true, true};
    }
    return {item, m_document.createElement(std::u16string(m_source.GetElementName(item)).c_str()), nullptr, false,
            true};
}

int TXMLTreeSync::PlaceOf(Item item) const {
    const auto it = m_placeOfItem.find(item);
    return it == m_placeOfItem.end() ? 0 : it->second;
}

int TXMLTreeSync::BestPlaceOf(DOMNode* element) const {
    const auto it = m_bestPlace.find(element);
    return it == m_bestPlace.end() ? 0 : it->second;
}

bool TXMLTreeSync::HoldsChildrenAsRead(const DOMElement* element) const {
    const std::vector<DOMNode*>* asRead = m_pSpans ? m_pSpans->ChildrenAsRead(*element) : nullptr;
    if (!asRead) {
        return true;
    }
    const DOMNode* child = element->getFirstChild();
    for (const DOMNode* node : *asRead) {
        if (child != node) {
            return false;
        }
        child = child->getNextSibling();
    }
    return child == nullptr;
}

bool TXMLTreeSync::ChildrenUnchanged(const TPlacement& placement, const std::vector<TPlacement>& pending,
                                     std::size_t first) const {
    const DOMElement* element = placement.target->getFirstElementChild();
    for (std::size_t k = first; k < pending.size(); ++k) {
        if (pending[k].copyOrigin || pending[k].target != element) {
            return false;
        }
        element = element->getNextElementSibling();
    }
    return element == nullptr;
}

TXMLTreeSync::TChildLayout TXMLTreeSync::LayoutOf(DOMElement* origin) const {
    TChildLayout layout;
    std::size_t gapStart = 0;
    for (DOMNode* child = origin->getFirstChild(); child; child = child->getNextSibling()) {
        layout.nodes.push_back(child);
        if (child->getNodeType() != DOMNode::ELEMENT_NODE) {
            continue;
        }
        const std::size_t at = layout.nodes.size() - 1;
        std::size_t runStart = at;
        while (runStart > gapStart && IsLayoutNode(layout.nodes[runStart - 1])) {
            --runStart;
        }
        layout.elementAt.push_back(at);
        layout.runAt.push_back(runStart);
        gapStart = at + 1;
    }
    // A new element is indented like the last child element that is.
    for (std::size_t k = layout.Count(); k > 0 && !layout.indentation; --k) {
        const TChildLayout::Span run = layout.Run(k - 1);
        if (!run.empty() && run.back()->getNodeType() == DOMNode::TEXT_NODE) {
            layout.indentation = run.back();
        }
    }
    return layout;
}

TXMLTreeSync::NodeList TXMLTreeSync::RunOf(const TPlacement& child, const TChildLayout& layout) {
    if (!child.origin) {
        return layout.indentation ? NodeList{layout.indentation->cloneNode(false)} : NodeList{};
    }
    NodeList run;
    if (child.origin->getParentNode()) {
        run = LeadingRun(child.origin);
    } else if (const auto it = m_detachedRuns.find(child.origin); it != m_detachedRuns.end()) {
        run = it->second;
        if (!child.copyOrigin) {
            m_detachedRuns.erase(it);
        }
    }
    if (child.copyOrigin) {
        for (DOMNode*& node : run) {
            node = node->cloneNode(true);
        }
    }
    return run;
}

TXMLTreeSync::NodeList TXMLTreeSync::LeadingRun(DOMNode* element) const {
    NodeList run;
    for (DOMNode* node = element->getPreviousSibling(); node && IsLayoutNode(node); node = node->getPreviousSibling()) {
        run.push_back(node);
    }
    std::reverse(run.begin(), run.end());
    return run;
}

void TXMLTreeSync::Relink(DOMElement* parent, const NodeList& sequence, const TChildLayout& layout, bool ownChildren) {
    if (m_pSpans) {
        // The lists the nodes come from change too: noted before they do.
        for (DOMNode* node : sequence) {
            DOMNode* from = node->getParentNode();
            if (from && from != parent && from->getNodeType() == DOMNode::ELEMENT_NODE) {
                m_pSpans->NoteChildrenChange(*static_cast<DOMElement*>(from));
            }
        }
        m_pSpans->NoteChildrenChange(*parent);
    }
    for (DOMNode* node : sequence) {
        DOMNode* from = node->getParentNode();
        if (from && from != parent && from->getNodeType() == DOMNode::ELEMENT_NODE) {
            m_relinked.insert(static_cast<DOMElement*>(from));
            if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
                m_leftByChildElements.insert(static_cast<DOMElement*>(from));
            }
        }
    }
    if (ownChildren) {
        while (DOMNode* child = parent->getFirstChild()) {
            parent->removeChild(child);
        }
    }
    for (DOMNode* node : sequence) {
        parent->appendChild(node);
    }
    if (!ownChildren) {
        return;
    }
    // A child element that did not come back left this parent: its layout run goes with it if it
    // is placed elsewhere later.
    for (std::size_t k = 0; k < layout.Count(); ++k) {
        const TChildLayout::Span run = layout.Run(k);
        if (!layout.Element(k)->getParentNode() && !run.empty()) {
            m_detachedRuns[layout.Element(k)] = NodeList(run.begin(), run.end());
        }
    }
}

void TXMLTreeSync::Reindent(NodeList& run, const TChildLayout& layout, const DOMElement* parent) {
    if (!layout.indentation || !HasLineBreak(layout.indentation)) {
        return;
    }
    const std::u16string_view indentation = ViewOf(layout.indentation->getNodeValue());
    for (DOMNode*& node : run) {
        if (IsWhiteSpaceTextNode(node) && ViewOf(node->getNodeValue()) != indentation) {
            TakeOutOfOtherParent(node, parent);
            node = layout.indentation->cloneNode(false);
        }
    }
    if (run.empty() || !IsWhiteSpaceTextNode(run.front())) {
        run.insert(run.begin(), layout.indentation->cloneNode(false));
    }
}

void TXMLTreeSync::TakeOutOfOtherParent(DOMNode* node, const DOMElement* parent) {
    DOMNode* from = node->getParentNode();
    if (!from || from == parent) {
        return;
    }
    if (from->getNodeType() == DOMNode::ELEMENT_NODE) {
        m_relinked.insert(static_cast<DOMElement*>(from));
        if (m_pSpans) {
            m_pSpans->NoteChildrenChange(*static_cast<DOMElement*>(from));
        }
    }
    from->removeChild(node);
}

DOMNode* TXMLTreeSync::Taken(DOMNode* node, bool copy) const { return copy ? node->cloneNode(true) : node; }

void TXMLTreeSync::AppendTaken(NodeList& sequence, TChildLayout::Span nodes, bool copy) const {
    for (DOMNode* node : nodes) {
        sequence.push_back(Taken(node, copy));
    }
}

bool TXMLTreeSync::Claim(DOMNode* node) {
    return !m_trackClaims || !m_source.IsSharedBinding(node) || m_claimed.insert(node).second;
}
