/*
 * Finds where a parsed clipboard fragment may go in the tree and puts it there. PlaceFor answers
 * with a parent and a sibling to insert after, or with the reason for a refusal, and changes
 * nothing; Insert then works from that place. Insert first strips namespace declarations the place
 * already makes, then either brings back the very elements of the last cut or uses the fragment's
 * own, and records each inserted subtree with the tree. New items are tied to their DOM nodes
 * through m_bindings, which also holds the cut elements and their text.
 */
#include "view/clipboardpaste.h"
#include "view/subtreewalk.h"

#include <algorithm>

#include "model/xmlfragment.h"
#include "model/xmlparser.h"
#include "treectrl/edittreectrl.h"
#include "view/elementbindings.h"
#include "view/treefillwalk.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

namespace {

// The DOM's node type of the element handles a fragment holds.
constexpr short kElementType = 1;

constexpr char16_t kElementsElsewhere[] = u"elements go after an element or into a \"Child Nodes ...\" group";
constexpr char16_t kAttributesElsewhere[] = u"name=\"value\" pairs go into an \"Attributes\" group or onto an element";

// The refusal text is what marks a place as unusable; a null parent does not, since it also stands
// for the top level.
TClipboardPaste::TPlace Refused(std::u16string reason) {
    TClipboardPaste::TPlace place;
    place.refusal = std::move(reason);
    return place;
}

TClipboardPaste::TPlace Under(HTREEITEM hParent, HTREEITEM hInsertAfter = TVI_LAST) {
    TClipboardPaste::TPlace place;
    place.hParent = hParent;
    place.hInsertAfter = hInsertAfter;
    return place;
}

}  // namespace

TClipboardPaste::TPlace TClipboardPaste::PlaceFor(const TXMLFragment& fragment, HTREEITEM hTarget) const {
    return fragment.kind == TXMLFragment::EKind::Elements ? PlaceElements(fragment, hTarget)
                                                          : PlaceAttributes(fragment, hTarget);
}

TClipboardPaste::TPlace TClipboardPaste::PlaceElements(const TXMLFragment& fragment, HTREEITEM hTarget) const {
    TPlace place;
    // An empty tree comes first because it has no item to aim at: the fragment's single entry
    // becomes the top level.
    if (!m_tree.GetRootItem()) {
        if (fragment.elements.size() != 1) {
            return Refused(u"a document has one top-level element, and the text holds " +
                           std::u16string(fragment.elements.size() == 0 ? u"none" : u"several"));
        }
        place = Under(nullptr);
    } else if (!hTarget) {
        return Refused(u"there is no current item");
    } else if (hTarget == DocumentElementItem(m_tree)) {
        // This test has to come before the roles below, which would accept the document element as
        // an element and place the fragment beside it.
        return Refused(u"the document element has no siblings; paste into its \"Child Nodes ...\" group");
    } else {
        switch (ClassifyItem(m_tree, hTarget)) {
            case EItemRole::ChildGroup:
                place = Under(hTarget);
                break;
            case EItemRole::Element:
            case EItemRole::Text:
            case EItemRole::CData:
            case EItemRole::Comment:
            case EItemRole::Instruction:
                // The target's own parent takes the fragment, directly after the target; a group
                // target, by contrast, takes it at the end of its children.
                place = Under(m_tree.GetParentItem(hTarget), hTarget);
                break;
            default:
                return Refused(kElementsElsewhere);
        }
    }
    // DepthUnder gives the level of the fragment's top elements, so one that is 3 deep and lands
    // on level 2 reaches 2 + 3 - 1 = 4. DepthUnder is at least 1, which keeps the unsigned
    // subtraction from wrapping.
    if (DepthUnder(place.hParent) + fragment.depth - 1 > kMaxElementDepth) {
        return Refused(XMLResultText(XML_TOO_DEEP));
    }
    return place;
}

TClipboardPaste::TPlace TClipboardPaste::PlaceAttributes(const TXMLFragment& fragment, HTREEITEM hTarget) const {
    TPlace place;
    switch (ClassifyItem(m_tree, hTarget)) {
        case EItemRole::AttributeGroup:
            place = Under(hTarget);
            break;
        case EItemRole::Attribute:
            place = Under(m_tree.GetParentItem(hTarget), hTarget);
            break;
        case EItemRole::Element: {
            // The attribute group is looked for only as the element's first child; an element that
            // starts with something else is refused.
            const HTREEITEM hGroup = m_tree.GetChildItem(hTarget);
            if (ClassifyItem(m_tree, hGroup) != EItemRole::AttributeGroup) {
                return Refused(kAttributesElsewhere);
            }
            place = Under(hGroup);
            break;
        }
        default:
            return Refused(kAttributesElsewhere);
    }
    // An empty string means no clash. On a clash the place keeps its parent and carries the reason
    // as well, so the refusal has to be read first.
    place.refusal = DuplicateName(fragment, place.hParent);
    return place;
}

unsigned TClipboardPaste::DepthUnder(HTREEITEM hGroup) const {
    // Element items and their child groups alternate: two levels of items per level of elements.
    unsigned nLevels = 0;
    for (HTREEITEM h = hGroup; h; h = m_tree.GetParentItem(h)) {
        ++nLevels;
    }
    // Null gives 0 / 2 + 1 = 1, the document element's level. The document element's child group
    // counts itself and its element, so 2 / 2 + 1 = 2; a group one element further down gives 4 /
    // 2 + 1 = 3.
    return nLevels / 2 + 1;
}

std::u16string TClipboardPaste::DuplicateName(const TXMLFragment& fragment, HTREEITEM hGroup) const {
    for (HTREEITEM h = m_tree.GetChildItem(hGroup); h; h = m_tree.GetNextSiblingItem(h)) {
        const std::u16string_view name = SplitLabel(m_tree.GetItemTextView(h)).name;
        for (const TXMLFragment::TAttribute& attribute : fragment.attributes) {
            // Names are compared exactly, prefix and case included. One clash refuses the whole
            // paste, so an existing value is not overwritten.
            if (attribute.name == name) {
                return u"the element already has an attribute named " + attribute.name;
            }
        }
    }
    return {};
}

HTREEITEM TClipboardPaste::Insert(TXMLParser& parser, const TXMLFragment& fragment, const TPlace& place,
                                  std::u16string_view text) {
    HTREEITEM hFirst = nullptr;
    HTREEITEM hAfter = place.hInsertAfter;
    // Moving hAfter on keeps the fragment's order: A and B pasted after X give X, A, B, where a
    // fixed hAfter would give X, B, A. Null items are passed over and leave the position alone.
    const auto record = [&](HTREEITEM hItem) {
        if (hItem) {
            m_tree.RecordInsertedSubtree(hItem);
            hFirst = hFirst ? hFirst : hItem;
            hAfter = hItem;
        }
    };
    const TDeclarations scope = DeclarationsInScope(place.hParent);
    // This has to precede PutsBackCut, which compares attribute counts: a declaration left in the
    // fragment would make its element differ from the cut one.
    for (const auto& pElement : fragment.elements) {
        if (pElement->GetType() == kElementType) DropDeclarationsInScope(parser, *pElement, scope);
    }
    if (PutsBackCut(parser, fragment, text)) {
        for (xercesc_3_2::DOMNode* pCut : m_bindings.GetCutElements()) {
            TXMLNode element;
            element.SetDOMNode(pCut);
            parser.RefreshNode(&element);
            record(InsertElement(parser, element, place, hAfter, true));
        }
    } else {
        for (const auto& pElement : fragment.elements) {
            record(pElement->GetType() == kElementType ? InsertElement(parser, *pElement, place, hAfter, false)
                                                       : InsertNode(*pElement, place, hAfter));
        }
    }
    for (const TXMLFragment::TAttribute& attribute : fragment.attributes) {
        // The label is joined with the separator in the form in which the other items' labels are
        // split into name and value.
        record(m_tree.InsertItem(attribute.name + g_szSeparator + attribute.value, place.hParent, hAfter));
    }
    return hFirst;
}

HTREEITEM TClipboardPaste::InsertNode(const TXMLNode& node, const TPlace& place, HTREEITEM hAfter) {
    const std::optional<TShownNode> shown = ShownNodeOf(node.GetDOMNode());
    // A node the tree has no way to show gives null, which the caller's record step skips.
    if (!shown) {
        return nullptr;
    }
    const std::u16string label = MakeNodeLabel(shown->kind, shown->target, shown->value);
    const HTREEITEM hItem = m_tree.InsertItem(label.c_str(), place.hParent ? place.hParent : TVI_ROOT, hAfter);
    m_bindings.Bind(hItem, shown->pNode);
    return hItem;
}

HTREEITEM TClipboardPaste::InsertElement(TXMLParser& parser, TXMLNode& element, const TPlace& place, HTREEITEM hAfter,
                                         bool bShared) {
    // At the top level there is no parent element, and the element keeps its own indentation.
    // Otherwise it is indented before the fill walk reads it.
    if (xercesc_3_2::DOMNode* pParent = ElementAbove(place.hParent)) {
        TXMLNode parent;
        parent.SetDOMNode(pParent);
        parser.IndentLikeChildrenOf(&element, &parent);
    }
    TTreeFillWalk fill(parser, m_tree, m_bindings);
    fill.SetAllNodes(m_bAllNodes);
    const HTREEITEM hElement = fill.AddElement(element, place.hParent, hAfter);
    // Every element of a cut subtree may stand for another item too: after a second paste of
    // the cut, or once an undo brings the cut items back.
    for (HTREEITEM h = bShared ? hElement : nullptr; h; h = NextInSubtree(m_tree, h, hElement)) {
        if (xercesc_3_2::DOMNode* pNode = m_bindings.Find(h)) {
            m_bindings.MarkShared(pNode);
        }
    }
    return hElement;
}

xercesc_3_2::DOMNode* TClipboardPaste::ElementAbove(HTREEITEM hGroup) const {
    // A group's parent item is its element; a null group is the top level, with no element above.
    return hGroup ? m_bindings.Find(m_tree.GetParentItem(hGroup)) : nullptr;
}

TClipboardPaste::TDeclarations TClipboardPaste::DeclarationsInScope(HTREEITEM hGroup) const {
    TDeclarations scope;
    // Climbs from the nearest element outwards, two items at a time: from an element to the child
    // group that holds it, then to that group's element.
    for (HTREEITEM hElement = hGroup ? m_tree.GetParentItem(hGroup) : nullptr; hElement;
         hElement = m_tree.GetParentItem(m_tree.GetParentItem(hElement))) {
        const HTREEITEM hAttributes = AttributeGroupOf(m_tree, hElement);
        if (!hAttributes) {
            continue;
        }
        for (HTREEITEM h = m_tree.GetChildItem(hAttributes); h; h = m_tree.GetNextSiblingItem(h)) {
            const TLabelParts parts = SplitLabel(m_tree.GetItemTextView(h));
            const bool declares = parts.name == u"xmlns" || parts.name.substr(0, 6) == u"xmlns:";
            // The nearest declaration wins. With xmlns:p="b" on the inner element and xmlns:p="a"
            // on the outer one, only "b" is kept, as it hides the other.
            const bool nearer =
                std::any_of(scope.begin(), scope.end(), [&](const auto& d) { return d.first == parts.name; });
            if (declares && !nearer) {
                scope.emplace_back(parts.name, parts.value);
            }
        }
    }
    return scope;
}

void TClipboardPaste::DropDeclarationsInScope(TXMLParser& parser, TXMLNode& element, const TDeclarations& scope) {
    // Names are collected first and removed after the loop, since removing an attribute during it
    // could shift the indexes still to be read.
    std::vector<std::u16string> redundant;
    const unsigned count = parser.GetAttributeCount(&element);
    TXMLNode attribute;
    for (unsigned i = 0; i < count; ++i) {
        if (!parser.GetAttribute(i, &element, &attribute) || !attribute.GetName()) {
            continue;
        }
        const std::u16string_view name(attribute.GetName());
        const std::u16string_view value(attribute.GetValue() ? attribute.GetValue() : u"");
        // With xmlns:p="u" in scope, a pasted xmlns:p="u" is redundant and goes, while xmlns:p="v"
        // stays because it changes what p means. A prefix not in scope stays too.
        const auto declared = std::find_if(scope.begin(), scope.end(), [&](const auto& d) { return d.first == name; });
        // No default namespace in scope is the same as xmlns="".
        const bool same = declared != scope.end() ? declared->second == value : name == u"xmlns" && value.empty();
        if (same && (name == u"xmlns" || name.substr(0, 6) == u"xmlns:")) {
            redundant.emplace_back(name);
        }
    }
    for (const std::u16string& name : redundant) {
        parser.RemoveAttribute(&element, name.c_str());
    }
}

bool TClipboardPaste::PutsBackCut(TXMLParser& parser, const TXMLFragment& fragment, std::u16string_view text) const {
    const std::vector<xercesc_3_2::DOMNode*>& cut = m_bindings.GetCutElements();
    // The cheap tests come first, and equal sizes are what lets the loop below index both lists
    // with i.
    if (cut.empty() || text != m_bindings.GetCutText() || cut.size() != fragment.elements.size()) {
        return false;
    }
    // A declaration the copy added that the place does not make keeps the pasted text's element;
    // so does a cut element that a save from another window has changed since.
    std::u16string written;
    std::u16string elementText;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        TXMLNode element;
        element.SetDOMNode(cut[i]);
        // If p is declared above a cut element, its copied text gains xmlns:p, so the fragment's
        // element has 1 attribute and the cut one 0. They match only where the new place declares
        // p alike and the fragment's copy was dropped.
        if (parser.GetAttributeCount(&element) != parser.GetAttributeCount(fragment.elements[i].get()) ||
            parser.GetNodeText(&element, elementText) != XML_OK) {
            return false;
        }
        // Joined by line breaks just as the copy joins elements, so that unchanged elements give
        // the clipboard text again.
        written += (i == 0 ? u"" : u"\n") + elementText;
    }
    return written == text;
}
