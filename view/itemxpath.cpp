#include "view/itemxpath.h"

#include "base/numbertext.h"

#include "platform/treeview/treectrl.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char16_t kDefaultNamespaceAttribute[] = u"xmlns";

std::u16string_view NameOf(const CTreeCtrl& tree, HTREEITEM hItem) {
    return SplitLabel(tree.GetItemTextView(hItem)).name;
}

// The element item that holds a group, attribute or text item (the item itself for an element).
HTREEITEM ElementOf(const CTreeCtrl& tree, HTREEITEM hItem, EItemRole role) {
    switch (role) {
        case EItemRole::Element:
            return hItem;
        case EItemRole::AttributeGroup:
        case EItemRole::ChildGroup:
            return tree.GetParentItem(hItem);
        default:
            return tree.GetParentItem(tree.GetParentItem(hItem));
    }
}

// Whether an element item declares a default namespace: nothing when it says nothing, else
// whether the declaration names one (xmlns="" takes it back).
std::optional<bool> DeclaresDefaultNamespace(const CTreeCtrl& tree, HTREEITEM hElement) {
    const HTREEITEM hGroup = AttributeGroupOf(tree, hElement);
    for (HTREEITEM h = hGroup ? tree.GetChildItem(hGroup) : nullptr; h; h = tree.GetNextSiblingItem(h)) {
        const TLabelParts parts = SplitLabel(tree.GetItemTextView(h));
        if (parts.name == kDefaultNamespaceAttribute) {
            return !parts.value.empty();
        }
    }
    return std::nullopt;
}

// The element's place among the elements of its name in its parent's child group, from 1.
unsigned PlaceAmongNamesakes(const CTreeCtrl& tree, HTREEITEM hElement) {
    const std::u16string_view name = NameOf(tree, hElement);
    unsigned place = 1;
    for (HTREEITEM h = tree.GetPrevSiblingItem(hElement); h; h = tree.GetPrevSiblingItem(h)) {
        if (!IsTextLabel(tree.GetItemTextView(h)) && NameOf(tree, h) == name) {
            ++place;
        }
    }
    return place;
}

std::u16string ElementPath(const CTreeCtrl& tree, HTREEITEM hElement, std::u16string_view defaultPrefix) {
    // The chain of element items from the document element down: each element's parent is the
    // child group under the element above it.
    std::vector<HTREEITEM> chain;
    for (HTREEITEM h = hElement; h; h = tree.GetParentItem(tree.GetParentItem(h))) {
        chain.push_back(h);
    }
    std::u16string path;
    bool bInDefaultNamespace = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const std::optional<bool> declared = DeclaresDefaultNamespace(tree, *it)) {
            bInDefaultNamespace = *declared;
        }
        const std::u16string_view name = NameOf(tree, *it);
        path += u'/';
        if (bInDefaultNamespace && !defaultPrefix.empty() && name.find(u':') == std::u16string_view::npos) {
            path += std::u16string(defaultPrefix) + u':';
        }
        path += name;
        if (it != chain.rbegin()) {
            path += u'[' + DecimalText(PlaceAmongNamesakes(tree, *it)) + u']';
        }
    }
    return path;
}

}  // namespace

std::u16string ItemXPath(const CTreeCtrl& tree, HTREEITEM hItem, std::u16string_view defaultPrefix) {
    const EItemRole role = ClassifyItem(tree, hItem);
    if (role == EItemRole::Unwritten) {
        return {};
    }
    std::u16string path = ElementPath(tree, ElementOf(tree, hItem, role), defaultPrefix);
    if (role == EItemRole::Attribute) {
        path += u"/@" + std::u16string(NameOf(tree, hItem));
    } else if (role == EItemRole::Text || role == EItemRole::CData) {
        path += u"/text()";
    } else if (role == EItemRole::Comment) {
        path += u"/comment()";
    } else if (role == EItemRole::Instruction) {
        path += u"/processing-instruction('" + std::u16string(NameOf(tree, hItem).substr(1)) + u"')";
    }
    return path;
}
