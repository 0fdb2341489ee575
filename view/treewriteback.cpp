#include "view/treewriteback.h"

#include "model/xmlparser.h"
#include "platform/core/messagebox.h"
#include "platform/treeview/treectrl.h"
#include "view/xmllabels.h"

namespace {

void Report(std::u16string_view prefix, std::u16string_view label, std::u16string_view suffix) {
    std::u16string text(prefix);
    text += label;
    text += suffix;
    AfxMessageBox(text, MB_OK);
}

}  // namespace

TTreeWriteBack::TTreeWriteBack(TXMLParser& parser, const CTreeCtrl& tree) : m_parser(parser), m_tree(tree) {}

TTreeWriteBack::~TTreeWriteBack() = default;

bool TTreeWriteBack::WriteTree() {
    // The old document element stays owned by the document when it is removed, so it can be put
    // back if the new one is refused.
    TXMLNode oldRoot;
    TXMLNode documentNode;
    const bool bHadRoot = m_parser.GetRoot(&oldRoot) == XML_OK && m_parser.GetParent(&oldRoot, &documentNode);
    m_parser.RemoveRoot();

    const HTREEITEM hRoot = m_tree.GetRootItem();
    const std::u16string_view label = m_tree.GetItemTextView(hRoot);
    TXMLNode root;
    FillFromLabel(root, label);
    if (m_parser.AddRoot(&root) != XML_OK) {
        Report(u"Root ", label, u" not Added");
        if (bHadRoot) {
            RestoreRoot(oldRoot, documentNode);
        }
        return false;
    }
    WriteElementItems(hRoot, root);
    return true;
}

void TTreeWriteBack::RestoreRoot(TXMLNode& oldRoot, TXMLNode& documentNode) {
    // The model attaches existing nodes only in place of another: a stand-in of the old name is
    // added and then replaced by the old element.
    TXMLNode standIn;
    standIn.SetName(oldRoot.GetName());
    if (m_parser.AddRoot(&standIn) == XML_OK) {
        m_parser.ReplaceChild(&documentNode, &oldRoot, &standIn);
    }
}

void TTreeWriteBack::WriteElementItems(HTREEITEM hElementItem, TXMLNode& element) {
    // Each level holds the element being filled and the next child item of its child group.
    struct TLevel {
        TXMLNode* pElement;
        HTREEITEM hNextChild;
    };
    std::vector<TLevel> vecLevels;
    TXMLNode* pElement = &element;
    HTREEITEM hItem = hElementItem;
    for (;;) {
        WriteAttributes(AttributeGroupOf(hItem), *pElement);
        const HTREEITEM hChildGroup = ChildGroupOf(hItem);
        WriteText(hChildGroup, *pElement);
        vecLevels.push_back({pElement, FirstChildOf(hChildGroup)});
        // The next child element item that the model accepts, at the deepest level that has one.
        pElement = nullptr;
        while (!pElement && !vecLevels.empty()) {
            TLevel& level = vecLevels.back();
            if (!level.hNextChild) {
                vecLevels.pop_back();
                continue;
            }
            hItem = level.hNextChild;
            level.hNextChild = m_tree.GetNextSiblingItem(hItem);
            const std::u16string_view label = m_tree.GetItemTextView(hItem);
            if (IsTextLabel(label)) {
                continue;
            }
            TXMLNode& child = HandleAt(vecLevels.size());
            FillFromLabel(child, label);
            if (m_parser.AppendChild(level.pElement, &child) == XML_OK) {
                pElement = &child;
            } else {
                Report(u"Node ", label, u" not Added");
            }
        }
        if (!pElement) {
            return;
        }
    }
}

void TTreeWriteBack::WriteAttributes(HTREEITEM hAttributes, TXMLNode& element) {
    TXMLNode attribute;
    for (HTREEITEM h = FirstChildOf(hAttributes); h; h = m_tree.GetNextSiblingItem(h)) {
        const std::u16string_view label = m_tree.GetItemTextView(h);
        FillFromLabel(attribute, label);
        if (m_parser.SetAttribute(&element, &attribute) != XML_OK) {
            Report(u"Attribute ", label, u" not Set");
        }
    }
}

void TTreeWriteBack::WriteText(HTREEITEM hChildGroup, TXMLNode& element) {
    std::u16string text;
    for (HTREEITEM h = FirstChildOf(hChildGroup); h; h = m_tree.GetNextSiblingItem(h)) {
        const std::u16string_view label = m_tree.GetItemTextView(h);
        if (!IsTextLabel(label)) {
            continue;
        }
        const std::u16string_view trimmed = TrimWhiteSpace(SplitLabel(label).value);
        if (!trimmed.empty()) {
            text.assign(trimmed);
        }
    }
    if (!text.empty()) {
        m_parser.SetNodeValue(&element, text.c_str());
    }
}

HTREEITEM TTreeWriteBack::AttributeGroupOf(HTREEITEM hElementItem) const {
    const HTREEITEM hFirst = FirstChildOf(hElementItem);
    return hFirst && m_tree.GetItemTextView(hFirst) == g_szAttributesLabel ? hFirst : nullptr;
}

HTREEITEM TTreeWriteBack::ChildGroupOf(HTREEITEM hElementItem) const {
    // The second child is read whether or not the first one is the attribute group.
    const HTREEITEM hSecond = m_tree.GetNextItem(FirstChildOf(hElementItem), TVGN_NEXT);
    return hSecond && m_tree.GetItemTextView(hSecond) == g_szChildNodesLabel ? hSecond : nullptr;
}

void TTreeWriteBack::FillFromLabel(TXMLNode& node, std::u16string_view label) {
    const TLabelParts parts = SplitLabel(label);
    m_strName.assign(parts.name);
    node.SetName(m_strName.c_str());
    if (parts.bHasValue) {
        m_strValue.assign(parts.value);
        node.SetValue(m_strValue.c_str());
    } else {
        node.SetValue(nullptr);
    }
}

HTREEITEM TTreeWriteBack::FirstChildOf(HTREEITEM hItem) const {
    // The control answers the first top-level item for a null parent; here null means none.
    return hItem ? m_tree.GetChildItem(hItem) : nullptr;
}

TXMLNode& TTreeWriteBack::HandleAt(std::size_t depth) {
    while (m_vecHandles.size() <= depth) {
        m_vecHandles.push_back(std::make_unique<TXMLNode>());
    }
    return *m_vecHandles[depth];
}
