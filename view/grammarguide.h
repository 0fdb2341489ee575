// What the document's grammar (model/grammarmodel.h) offers at a place of the XML tree: the
// element names that may stand at an item's place among its siblings, the attribute names its
// element may still take (required ones first), the values an attribute or an element's text
// may take. Names are read and written as the tree writes them: a schema's namespaces through
// the xmlns attributes in scope, a DTD's names as they are. A place the grammar does not know
// (an element it does not declare, under an undeclared parent) is offered nothing.
#pragma once

#include "model/grammarmodel.h"
#include "platform/treeview/treetypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTreeCtrl;

struct TGuideEntry {
    enum class EKind { Element, Attribute, Value };
    EKind kind = EKind::Element;
    // The name (or value) as it is written in a label.
    std::u16string text;
    bool bRequired = false;
    // Element: the grammar's element; Attribute: its declaration.
    std::size_t element = 0;
    const TGrammarAttribute* pAttribute = nullptr;
    // Element: the namespace its name needs declared where it is put (empty when in scope).
    std::u16string undeclaredNamespace;
};

class TGrammarGuide {
public:
    TGrammarGuide(const TGrammarModel& model, const CTreeCtrl& tree) : m_model(model), m_tree(tree) {}

    // The element item hItem belongs to: itself, the element of its group, of its attribute or
    // of its text; null for none.
    HTREEITEM ElementItemOf(HTREEITEM hItem) const;
    // The grammar's element of an element item; none when the grammar does not declare it there.
    std::optional<std::size_t> DeclarationOf(HTREEITEM hElement) const;
    // The same for the element item when it is named name.
    std::optional<std::size_t> DeclarationAs(HTREEITEM hElement, std::u16string_view name) const;

    // The elements that may stand at hItem's place under the child group hGroup (null: the
    // document element), after the siblings before hItem; with hItem null, at the end.
    std::vector<TGuideEntry> ElementsAt(HTREEITEM hGroup, HTREEITEM hItem) const;
    // The attributes hElement may still take, leaving hExcept (the one being named) out of
    // those it has.
    std::vector<TGuideEntry> AttributesOf(HTREEITEM hElement, HTREEITEM hExcept = nullptr) const;
    // The values of the attribute named name (as the tree writes it) on hElement.
    std::vector<TGuideEntry> AttributeValues(HTREEITEM hElement, std::u16string_view name) const;
    // The values of hElement's text when it is named name (as the tree writes it).
    std::vector<TGuideEntry> TextValues(HTREEITEM hElement, std::u16string_view name) const;
    // What may be added under hItem's element: the child elements at the end of its child group,
    // then its attributes; the document element when the tree is empty.
    std::vector<TGuideEntry> InsertEntries(HTREEITEM hItem) const;

private:
    HTREEITEM ParentElementOf(HTREEITEM hElement) const;
    HTREEITEM GroupOf(HTREEITEM hElement, bool bChildren) const;
    // The namespace a prefix stands for at hElement (the default namespace for an empty
    // prefix); none when no xmlns attribute in scope binds it.
    std::optional<std::u16string> NamespaceOf(HTREEITEM hElement, std::u16string_view prefix) const;
    // The namespace an xmlns attribute of hElement itself binds prefix to; none without one.
    std::optional<std::u16string> DeclaredOn(HTREEITEM hElement, std::u16string_view prefix) const;
    // The names of the element items of hGroup before hItem (null: all of them).
    std::vector<TGrammarName> NamesBefore(HTREEITEM hGroup, HTREEITEM hItem) const;
    // The prefix bound to ns at hElement; none when none is ("" for the default namespace).
    std::optional<std::u16string> PrefixOf(HTREEITEM hElement, const std::u16string& ns, bool bAttribute) const;
    TGrammarName ElementNameOf(HTREEITEM hElement, std::u16string_view qname) const;
    TGrammarName AttributeNameOf(HTREEITEM hElement, std::u16string_view qname) const;
    TGuideEntry ElementEntry(HTREEITEM hScope, std::size_t element) const;
    std::vector<TGuideEntry> ValueEntries(const std::vector<std::u16string>& values) const;

    const TGrammarModel& m_model;
    const CTreeCtrl& m_tree;
};
