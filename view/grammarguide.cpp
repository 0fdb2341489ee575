/*
 * Works out from the tree's labels which elements, attributes and values the grammar model allows
 * at a place. A declaration is found from the top down: DeclarationOf() recurses up to the
 * top-level element, looks that up among the globals, then looks each lower element up among its
 * parent's children. NamespaceOf() turns prefixes into namespaces through the xmlns items on the
 * way up, and PrefixOf() goes the other way to spell the model's names as labels. Where a
 * declaration is needed and not found, the answer is an empty list.
 */
#include "view/grammarguide.h"

#include "platform/treeview/treectrl.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

#include <map>

namespace {

constexpr char16_t kXmlNamespace[] = u"http://www.w3.org/XML/1998/namespace";
constexpr std::u16string_view kXmlns = u"xmlns";

// A qualified name cut at its colon: the prefix (empty when none) and the local part.
std::pair<std::u16string_view, std::u16string_view> SplitQName(std::u16string_view qname) {
    const std::size_t colon = qname.find(u':');
    if (colon == std::u16string_view::npos) return {{}, qname};
    return {qname.substr(0, colon), qname.substr(colon + 1)};
}

// The prefix an xmlns attribute's name declares ("" for the default namespace); none for any
// other name.
std::optional<std::u16string_view> DeclaredPrefix(std::u16string_view name) {
    if (name == kXmlns) return std::u16string_view();
    // The length test leaves out a bare "xmlns:", which names no prefix; "xmlns:a" gives "a".
    if (name.size() > kXmlns.size() + 1 && name.substr(0, kXmlns.size() + 1) == u"xmlns:") {
        return name.substr(kXmlns.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

// Attributes and child nodes hang under a group item, which hangs under the element: one step up
// from a group, two from what it holds. Unwritten items belong to no element here and give null.
HTREEITEM TGrammarGuide::ElementItemOf(HTREEITEM hItem) const {
    switch (ClassifyItem(m_tree, hItem)) {
        case EItemRole::Element:
            return hItem;
        case EItemRole::AttributeGroup:
        case EItemRole::ChildGroup:
            return m_tree.GetParentItem(hItem);
        case EItemRole::Attribute:
        case EItemRole::Text:
        case EItemRole::CData:
        case EItemRole::Comment:
        case EItemRole::Instruction:
            return m_tree.GetParentItem(m_tree.GetParentItem(hItem));
        case EItemRole::Unwritten:
            break;
    }
    return nullptr;
}

// Null for a top-level element, which has no group above it; the upward walks in this class end on
// that.
HTREEITEM TGrammarGuide::ParentElementOf(HTREEITEM hElement) const {
    const HTREEITEM hGroup = m_tree.GetParentItem(hElement);
    return hGroup ? m_tree.GetParentItem(hGroup) : nullptr;
}

HTREEITEM TGrammarGuide::GroupOf(HTREEITEM hElement, bool bChildren) const {
    return bChildren ? ChildGroupOf(m_tree, hElement) : AttributeGroupOf(m_tree, hElement);
}

std::optional<std::u16string> TGrammarGuide::DeclaredOn(HTREEITEM hElement, std::u16string_view prefix) const {
    const HTREEITEM hAttributes = GroupOf(hElement, false);
    for (HTREEITEM hAttr = m_tree.GetChildItem(hAttributes); hAttributes && hAttr;
         hAttr = m_tree.GetNextSiblingItem(hAttr)) {
        const TLabelParts parts = SplitLabel(m_tree.GetItemTextView(hAttr));
        const auto declared = DeclaredPrefix(parts.name);
        if (declared && *declared == prefix) return std::u16string(parts.value);
    }
    return std::nullopt;
}

std::optional<std::u16string> TGrammarGuide::NamespaceOf(HTREEITEM hElement, std::u16string_view prefix) const {
    if (prefix == u"xml") return std::u16string(kXmlNamespace);
    for (HTREEITEM h = hElement; h; h = ParentElementOf(h)) {
        // A declaration with an empty value counts as found, so xmlns="" on a near element hides a
        // default namespace declared further out.
        if (auto declared = DeclaredOn(h, prefix)) return declared;
    }
    // Without any declaration, an unprefixed name is in no namespace, while an undeclared prefix
    // has no answer at all.
    if (prefix.empty()) return std::u16string();
    return std::nullopt;
}

std::vector<TGrammarName> TGrammarGuide::NamesBefore(HTREEITEM hGroup, HTREEITEM hItem) const {
    const HTREEITEM hParent = m_tree.GetParentItem(hGroup);
    // The namespaces in scope at the parent, by prefix, as the siblings ask for them: a long list
    // of siblings walks up the tree once per prefix, not once per sibling.
    std::map<std::u16string, std::u16string, std::less<>> scope;
    std::vector<TGrammarName> names;
    // A null hItem never matches, so all element children are then collected.
    for (HTREEITEM h = m_tree.GetChildItem(hGroup); h && h != hItem; h = m_tree.GetNextSiblingItem(h)) {
        if (ClassifyItem(m_tree, h) != EItemRole::Element) continue;
        const std::u16string_view qname = SplitLabel(m_tree.GetItemTextView(h)).name;
        // Without namespaces a name is compared whole: "p:a" stays "p:a" instead of being cut at
        // the colon.
        if (!m_model.HasNamespaces()) {
            names.push_back({{}, std::u16string(qname)});
            continue;
        }
        const auto [prefix, local] = SplitQName(qname);
        // The sibling's own declarations come first and stay out of scope, because they hold for
        // that sibling alone and must not leak to the next one.
        std::optional<std::u16string> ns = DeclaredOn(h, prefix);
        if (!ns) {
            auto it = scope.find(prefix);
            if (it == scope.end()) {
                // An undeclared prefix is stored as the empty namespace, so it too is looked up
                // only once.
                it = scope.emplace(std::u16string(prefix), NamespaceOf(hParent, prefix).value_or(u"")).first;
            }
            ns = it->second;
        }
        names.push_back({std::move(*ns), std::u16string(local)});
    }
    return names;
}

// The answer has three forms: a prefix to write, an empty string when the name needs none, and
// nullopt when ns cannot be written at hElement with the declarations in scope.
std::optional<std::u16string> TGrammarGuide::PrefixOf(HTREEITEM hElement, const std::u16string& ns,
                                                      bool bAttribute) const {
    if (ns.empty()) {
        // An unprefixed element name stands in the default namespace, an attribute's in none.
        if (bAttribute || NamespaceOf(hElement, {}).value_or(u"").empty()) return std::u16string();
        return std::nullopt;
    }
    if (ns == kXmlNamespace) return std::u16string(u"xml");
    // Only elements can use the default declaration; an attribute in the same namespace has to go
    // on and find a real prefix.
    if (!bAttribute && NamespaceOf(hElement, {}) == ns) return std::u16string();
    for (HTREEITEM h = hElement; h; h = ParentElementOf(h)) {
        const HTREEITEM hAttributes = GroupOf(h, false);
        for (HTREEITEM hAttr = m_tree.GetChildItem(hAttributes); hAttributes && hAttr;
             hAttr = m_tree.GetNextSiblingItem(hAttr)) {
            const TLabelParts parts = SplitLabel(m_tree.GetItemTextView(hAttr));
            // With xmlns:p="A" on an outer element and xmlns:p="B" on an inner one, asking for A
            // inside the inner element passes over the outer p, since NamespaceOf() gives B for it
            // there.
            const auto declared = DeclaredPrefix(parts.name);
            // The nearest declaration of the prefix must still bind it to ns here.
            if (declared && !declared->empty() && parts.value == ns && NamespaceOf(hElement, *declared) == ns) {
                return std::u16string(*declared);
            }
        }
    }
    return std::nullopt;
}

TGrammarName TGrammarGuide::ElementNameOf(HTREEITEM hElement, std::u16string_view qname) const {
    if (!m_model.HasNamespaces()) return {{}, std::u16string(qname)};
    const auto [prefix, local] = SplitQName(qname);
    return {NamespaceOf(hElement, prefix).value_or(u""), std::u16string(local)};
}

TGrammarName TGrammarGuide::AttributeNameOf(HTREEITEM hElement, std::u16string_view qname) const {
    if (!m_model.HasNamespaces()) return {{}, std::u16string(qname)};
    const auto [prefix, local] = SplitQName(qname);
    // Unlike an element's name, an unprefixed attribute name does not take the default namespace.
    if (prefix.empty()) return {{}, std::u16string(local)};
    return {NamespaceOf(hElement, prefix).value_or(u""), std::u16string(local)};
}

std::optional<std::size_t> TGrammarGuide::DeclarationOf(HTREEITEM hElement) const {
    return DeclarationAs(hElement, SplitLabel(m_tree.GetItemTextView(hElement)).name);
}

// qname replaces the label of hElement only; the ancestors are read from their own labels. For c
// inside b inside a, c is looked up among the children of b's declaration, b among those of a's,
// and a among the globals. One ancestor without a declaration therefore leaves everything below it
// without one.
std::optional<std::size_t> TGrammarGuide::DeclarationAs(HTREEITEM hElement, std::u16string_view qname) const {
    if (m_model.IsEmpty() || ClassifyItem(m_tree, hElement) != EItemRole::Element) return std::nullopt;
    const TGrammarName name = ElementNameOf(hElement, qname);
    const HTREEITEM hParent = ParentElementOf(hElement);
    if (!hParent) return m_model.FindGlobal(name);
    const std::optional<std::size_t> parent = DeclarationOf(hParent);
    if (!parent) return std::nullopt;
    return m_model.FindChild(*parent, name);
}

TGuideEntry TGrammarGuide::ElementEntry(HTREEITEM hScope, std::size_t element) const {
    const TGrammarName& name = m_model.Element(element).name;
    TGuideEntry entry;
    entry.kind = TGuideEntry::EKind::Element;
    entry.element = element;
    const std::optional<std::u16string> prefix =
        m_model.HasNamespaces() ? PrefixOf(hScope, name.ns, false) : std::u16string();
    if (!prefix) {
        // No prefix reaches this namespace from hScope, so the entry carries the bare local name
        // and hands the namespace over separately.
        entry.undeclaredNamespace = name.ns;
        entry.text = name.local;
    } else {
        entry.text = prefix->empty() ? name.local : *prefix + u":" + name.local;
    }
    return entry;
}

std::vector<TGuideEntry> TGrammarGuide::ElementsAt(HTREEITEM hGroup, HTREEITEM hItem) const {
    std::vector<TGuideEntry> entries;
    if (m_model.IsEmpty()) return entries;
    if (!hGroup || hGroup == TVI_ROOT) {
        // There is no element above to declare anything, so a root whose name has a namespace
        // normally comes back with undeclaredNamespace set.
        for (std::size_t root : m_model.AllowedRoots()) entries.push_back(ElementEntry(nullptr, root));
        return entries;
    }
    const HTREEITEM hParent = m_tree.GetParentItem(hGroup);
    const std::optional<std::size_t> parent = DeclarationOf(hParent);
    if (!parent) return entries;
    // The model is given only the siblings before hItem, not those after it. With a null hItem it
    // gets all of them, which asks about the end of the group.
    for (std::size_t child : m_model.AllowedChildren(*parent, NamesBefore(hGroup, hItem)))
        entries.push_back(ElementEntry(hParent, child));
    return entries;
}

std::vector<TGuideEntry> TGrammarGuide::AttributesOf(HTREEITEM hElement, HTREEITEM hExcept) const {
    std::vector<TGuideEntry> entries;
    const std::optional<std::size_t> element = DeclarationOf(hElement);
    if (!element) return entries;
    std::vector<TGrammarName> present;
    const HTREEITEM hAttributes = GroupOf(hElement, false);
    for (HTREEITEM h = m_tree.GetChildItem(hAttributes); hAttributes && h; h = m_tree.GetNextSiblingItem(h)) {
        // hExcept does not count as present, so the name it holds now does not rule itself out.
        if (h != hExcept) present.push_back(AttributeNameOf(hElement, SplitLabel(m_tree.GetItemTextView(h)).name));
    }
    for (const TGrammarAttribute* pAttribute : m_model.AllowedAttributes(*element, present)) {
        const std::optional<std::u16string> prefix = PrefixOf(hElement, pAttribute->name.ns, true);
        if (!prefix) continue;  // a namespace not declared here cannot be written
        TGuideEntry entry;
        entry.kind = TGuideEntry::EKind::Attribute;
        entry.text = prefix->empty() ? pAttribute->name.local : *prefix + u":" + pAttribute->name.local;
        entry.bRequired = pAttribute->bRequired;
        entry.element = *element;
        entry.pAttribute = pAttribute;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<TGuideEntry> TGrammarGuide::ValueEntries(const std::vector<std::u16string>& values) const {
    std::vector<TGuideEntry> entries;
    for (const std::u16string& value : values) {
        TGuideEntry entry;
        entry.kind = TGuideEntry::EKind::Value;
        entry.text = value;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<TGuideEntry> TGrammarGuide::AttributeValues(HTREEITEM hElement, std::u16string_view name) const {
    const std::optional<std::size_t> element = DeclarationOf(hElement);
    if (!element) return {};
    // The name is resolved to its namespace first, so with namespaces on, two prefixes bound to
    // the same one find the same attribute.
    const TGrammarAttribute* pAttribute = m_model.FindAttribute(*element, AttributeNameOf(hElement, name));
    return pAttribute ? ValueEntries(pAttribute->values) : std::vector<TGuideEntry>{};
}

std::vector<TGuideEntry> TGrammarGuide::TextValues(HTREEITEM hElement, std::u16string_view name) const {
    // Looks the element up as if it were called name, whatever its label says, so the values
    // follow a name not yet in the tree.
    const std::optional<std::size_t> element = DeclarationAs(hElement, name);
    return element ? ValueEntries(m_model.Element(*element).values) : std::vector<TGuideEntry>{};
}

// An empty tree can only take a root. Otherwise the selected item leads to its element, and the
// list holds first the elements that fit at the end of its child group, then the attributes it
// lacks. A group the element does not have adds nothing.
std::vector<TGuideEntry> TGrammarGuide::InsertEntries(HTREEITEM hItem) const {
    if (!m_tree.GetRootItem()) return ElementsAt(nullptr, nullptr);
    const HTREEITEM hElement = ElementItemOf(hItem);
    if (!hElement) return {};
    std::vector<TGuideEntry> entries;
    if (const HTREEITEM hChildren = GroupOf(hElement, true)) entries = ElementsAt(hChildren, nullptr);
    if (GroupOf(hElement, false)) {
        std::vector<TGuideEntry> attributes = AttributesOf(hElement);
        entries.insert(entries.end(), attributes.begin(), attributes.end());
    }
    return entries;
}
