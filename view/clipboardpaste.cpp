/*
 * Decides where a parsed fragment fits in the tree, then puts its items there. PlaceFor picks the
 * element or attribute rules by the fragment's kind and answers a parent with an anchor item, or a
 * refusal text, without changing the tree. Insert takes a place as given and does not look at its
 * refusal, so the caller has to test that first. Elements are built and bound by TTreeFill, while
 * attribute pairs become plain labels.
 */
#include "view/clipboardpaste.h"

#include "model/xmlfragment.h"
#include "model/xmlparser.h"
#include "treectrl/edittreectrl.h"
#include "view/treefill.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

namespace {

constexpr char16_t kElementsElsewhere[] = u"elements go after an element or into a \"Child Nodes ...\" group";
constexpr char16_t kAttributesElsewhere[] = u"name=\"value\" pairs go into an \"Attributes\" group or onto an element";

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
    // In an empty tree hTarget does not matter: the fragment's one element becomes the top-level
    // item.
    if (!m_tree.GetRootItem()) {
        if (fragment.elements.size() != 1) {
            return Refused(u"a document has one top-level element, and the text holds " +
                           std::u16string(fragment.elements.size() == 0 ? u"none" : u"several"));
        }
        place = Under(nullptr);
    } else if (!hTarget) {
        return Refused(u"there is no current item");
    } else if (hTarget == m_tree.GetRootItem()) {
        // Tested before the item is classified, since an element goes in beside its target under
        // the target's parent; for the root that parent is null, and the tree would get a second
        // top-level item.
        return Refused(u"the document element has no siblings; paste into its \"Child Nodes ...\" group");
    } else {
        switch (ClassifyItem(m_tree, hTarget)) {
            case EItemRole::ChildGroup:
                place = Under(hTarget);
                break;
            case EItemRole::Element:
            case EItemRole::Text:
                place = Under(m_tree.GetParentItem(hTarget), hTarget);
                break;
            default:
                return Refused(kElementsElsewhere);
        }
    }
    // DepthUnder gives the level at which the fragment's top elements land, hence the minus one: a
    // fragment 3 deep put at level 2 reaches level 2 + 3 - 1 = 4.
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
            const HTREEITEM hGroup = m_tree.GetChildItem(hTarget);
            // The group has to be the element item's first child, which is where
            // TTreeFill::InsertElementItems puts it.
            if (ClassifyItem(m_tree, hGroup) != EItemRole::AttributeGroup) {
                return Refused(kAttributesElsewhere);
            }
            place = Under(hGroup);
            break;
        }
        default:
            return Refused(kAttributesElsewhere);
    }
    // A name clash sets the refusal but leaves hParent filled in, so a place is judged by its
    // refusal and not by its parent.
    place.refusal = DuplicateName(fragment, place.hParent);
    return place;
}

unsigned TClipboardPaste::DepthUnder(HTREEITEM hGroup) const {
    // Element items and their child groups alternate: two levels of items per level of elements.
    unsigned nLevels = 0;
    for (HTREEITEM h = hGroup; h; h = m_tree.GetParentItem(h)) {
        ++nLevels;
    }
    // Null gives 0 / 2 + 1 = 1, the document element's level; the document element's child group
    // counts itself and its parent, 2 / 2 + 1 = 2.
    return nLevels / 2 + 1;
}

std::u16string TClipboardPaste::DuplicateName(const TXMLFragment& fragment, HTREEITEM hGroup) const {
    for (HTREEITEM h = m_tree.GetChildItem(hGroup); h; h = m_tree.GetNextSiblingItem(h)) {
        const std::u16string_view name = SplitLabel(m_tree.GetItemTextView(h)).name;
        for (const TXMLFragment::TAttribute& attribute : fragment.attributes) {
            if (attribute.name == name) {
                return u"the element already has an attribute named " + attribute.name;
            }
        }
    }
    return {};
}

HTREEITEM TClipboardPaste::Insert(TXMLParser& parser, const TXMLFragment& fragment, const TPlace& place) {
    HTREEITEM hFirst = nullptr;
    HTREEITEM hAfter = place.hInsertAfter;
    const auto record = [&](HTREEITEM hItem) {
        if (hItem) {
            m_tree.RecordInsertedSubtree(hItem);
            hFirst = hFirst ? hFirst : hItem;
            // The new item becomes the anchor for the next one, which keeps the fragment's order:
            // a and b put after x give x, a, b, where a fixed anchor would give x, b, a.
            hAfter = hItem;
        }
    };
    TTreeFill fill(parser, m_tree, m_bindings);
    for (const auto& pElement : fragment.elements) {
        record(fill.AddElement(*pElement, place.hParent, hAfter));
    }
    for (const TXMLFragment::TAttribute& attribute : fragment.attributes) {
        record(m_tree.InsertItem(attribute.name + g_szSeparator + attribute.value, place.hParent, hAfter));
    }
    return hFirst;
}
