#include "view/treewriteback.h"

#include "model/xmlparser.h"
#include "platform/core/messagebox.h"
#include "platform/treeview/treectrl.h"
#include "view/elementbindings.h"
#include "view/xmllabels.h"

#include <string>

namespace {

HTREEITEM HandleOf(IXMLTreeSource::Item item) { return static_cast<HTREEITEM>(const_cast<void*>(item)); }

void Report(std::u16string_view prefix, std::u16string_view label, std::u16string_view suffix) {
    std::u16string text(prefix);
    text += label;
    text += suffix;
    AfxMessageBox(text, MB_OK);
}

}  // namespace

TTreeWriteBack::TTreeWriteBack(TXMLParser& parser, const CTreeCtrl& tree, TElementBindings& bindings)
    : m_parser(parser), m_tree(tree), m_bindings(bindings) {}

bool TTreeWriteBack::WriteTree() {
    if (m_parser.WriteTree(*this) != XML_OK) {
        return false;
    }
    // The model gave each copied item an element of its own.
    m_bindings.MarkUnshared();
    return true;
}

IXMLTreeSource::Item TTreeWriteBack::GetRootElement() { return m_tree.GetRootItem(); }

std::u16string_view TTreeWriteBack::GetElementName(Item element) { return SplitLabel(LabelOf(element)).name; }

std::optional<std::u16string_view> TTreeWriteBack::GetEditedText(Item element, IShownText& shownText) {
    std::optional<std::u16string_view> textItemValue;
    for (HTREEITEM h = FirstChildOf(ChildGroupOf(HandleOf(element))); h; h = m_tree.GetNextSiblingItem(h)) {
        const std::u16string_view label = m_tree.GetItemTextView(h);
        if (!IsTextLabel(label)) {
            continue;
        }
        const std::u16string_view trimmed = TrimWhiteSpace(SplitLabel(label).value);
        if (!trimmed.empty()) {
            textItemValue = trimmed;
        }
    }
    if (textItemValue) {
        return textItemValue;
    }
    const TLabelParts parts = SplitLabel(LabelOf(element));
    // Whether the fill showed the text depends on its first two code units only; the whole text
    // is read only for a label that shows one.
    const bool bShown = ShowsValueInLabel(shownText.Start(2));
    if (parts.bHasValue == bShown && (!bShown || parts.value == shownText.All())) {
        return std::nullopt;
    }
    return parts.bHasValue ? parts.value : std::u16string_view();
}

IXMLTreeSource::Item TTreeWriteBack::GetFirstAttribute(Item element) {
    return FirstChildOf(AttributeGroupOf(HandleOf(element)));
}

IXMLTreeSource::Item TTreeWriteBack::GetNextAttribute(Item attribute) {
    return m_tree.GetNextSiblingItem(HandleOf(attribute));
}

IXMLTreeSource::TAttribute TTreeWriteBack::GetAttribute(Item attribute) {
    const TLabelParts parts = SplitLabel(LabelOf(attribute));
    return {parts.name, parts.value};
}

IXMLTreeSource::Item TTreeWriteBack::GetFirstChildElement(Item element) {
    return SkipTextItems(FirstChildOf(ChildGroupOf(HandleOf(element))));
}

IXMLTreeSource::Item TTreeWriteBack::GetNextChildElement(Item child) {
    return SkipTextItems(m_tree.GetNextSiblingItem(HandleOf(child)));
}

xercesc_3_2::DOMNode* TTreeWriteBack::GetBinding(Item element) { return m_bindings.Find(HandleOf(element)); }

void TTreeWriteBack::SetBinding(Item element, xercesc_3_2::DOMNode* node) { m_bindings.Bind(HandleOf(element), node); }

bool TTreeWriteBack::MayShareBindings() { return m_bindings.MayShare(); }

bool TTreeWriteBack::IsSharedBinding(xercesc_3_2::DOMNode* node) { return m_bindings.IsShared(node); }

void TTreeWriteBack::OnRefused(Item item, ERefusal kind) {
    const std::u16string_view label = item ? LabelOf(item) : std::u16string_view();
    switch (kind) {
        case ERefusal::Root:
            Report(u"Root ", label, u" not Added");
            break;
        case ERefusal::Element:
            Report(u"Node ", label, u" not Added");
            break;
        case ERefusal::Attribute:
            Report(u"Attribute ", label, u" not Set");
            break;
    }
}

HTREEITEM TTreeWriteBack::AttributeGroupOf(HTREEITEM hElementItem) const {
    const HTREEITEM hFirst = FirstChildOf(hElementItem);
    return hFirst && m_tree.GetItemTextView(hFirst) == g_szAttributesLabel ? hFirst : nullptr;
}

HTREEITEM TTreeWriteBack::ChildGroupOf(HTREEITEM hElementItem) const {
    // The second child is read whether or not the first one is the attribute group.
    const HTREEITEM hFirst = FirstChildOf(hElementItem);
    const HTREEITEM hSecond = hFirst ? m_tree.GetNextSiblingItem(hFirst) : nullptr;
    return hSecond && m_tree.GetItemTextView(hSecond) == g_szChildNodesLabel ? hSecond : nullptr;
}

HTREEITEM TTreeWriteBack::FirstChildOf(HTREEITEM hItem) const {
    // The control answers the first top-level item for a null parent; here null means none.
    return hItem ? m_tree.GetChildItem(hItem) : nullptr;
}

HTREEITEM TTreeWriteBack::SkipTextItems(HTREEITEM hItem) const {
    while (hItem && IsTextLabel(m_tree.GetItemTextView(hItem))) {
        hItem = m_tree.GetNextSiblingItem(hItem);
    }
    return hItem;
}

std::u16string_view TTreeWriteBack::LabelOf(Item item) const { return m_tree.GetItemTextView(HandleOf(item)); }
