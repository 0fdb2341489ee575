#include "model/layout/sourcespans.h"

#include <algorithm>
#include <functional>

XERCES_CPP_NAMESPACE_USE

void TSourceSpans::Seal() {
    const auto before = [](const TEntry& left, const TEntry& right) {
        return std::less<const DOMNode*>()(left.element, right.element);
    };
    // The library hands out elements at rising addresses within each block of its memory: the
    // entries come in a few ordered runs, merged pairwise.
    std::vector<std::size_t> runs{0};
    for (std::size_t i = 1; i < m_vecSpans.size(); ++i) {
        if (before(m_vecSpans[i], m_vecSpans[i - 1])) runs.push_back(i);
    }
    runs.push_back(m_vecSpans.size());
    const auto at = [this](std::size_t index) { return m_vecSpans.begin() + static_cast<std::ptrdiff_t>(index); };
    while (runs.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t k = 0; k + 2 < runs.size(); k += 2) {
            std::inplace_merge(at(runs[k]), at(runs[k + 1]), at(runs[k + 2]), before);
            merged.push_back(runs[k + 2]);
        }
        if (merged.back() != m_vecSpans.size()) merged.push_back(m_vecSpans.size());
        runs = std::move(merged);
    }
    // What Reserve guessed beyond the need goes back, unless it is little.
    if (m_vecSpans.capacity() > m_vecSpans.size() + m_vecSpans.size() / 4) {
        m_vecSpans.shrink_to_fit();
    }
}

const TSourceSpans::TSpan* TSourceSpans::SpanOf(const DOMNode& element) const {
    const auto found = std::lower_bound(
        m_vecSpans.begin(), m_vecSpans.end(), &element,
        [](const TEntry& entry, const DOMNode* key) { return std::less<const DOMNode*>()(entry.element, key); });
    return found != m_vecSpans.end() && found->element == &element ? &found->span : nullptr;
}

void TSourceSpans::SetTopLevel(const DOMDocument& document) {
    m_vecTopLevel.clear();
    for (DOMNode* node = document.getFirstChild(); node; node = node->getNextSibling()) {
        m_vecTopLevel.push_back(node);
    }
    m_pRootAsRead = document.getDocumentElement();
}

bool TSourceSpans::IsTopLevelAsRead(const DOMDocument& document) const {
    std::size_t i = 0;
    for (const DOMNode* node = document.getFirstChild(); node; node = node->getNextSibling(), ++i) {
        const bool replacedRoot =
            i < m_vecTopLevel.size() && m_vecTopLevel[i] == m_pRootAsRead && node == document.getDocumentElement();
        if (i >= m_vecTopLevel.size() || (m_vecTopLevel[i] != node && !replacedRoot)) {
            return false;
        }
    }
    return i == m_vecTopLevel.size();
}

void TSourceSpans::Clear() {
    m_vecSpans.clear();
    m_vecSpans.shrink_to_fit();
    m_vecTopLevel.clear();
    m_pRootAsRead = nullptr;
    m_valueChanged.clear();
    m_changes.clear();
    m_changedAttributes.clear();
    m_childrenAsRead.clear();
}

void TSourceSpans::NoteAttributeChange(DOMElement& element, const XMLCh* name) {
    Note(element, kAttributesChanged);
    if (name && SpanOf(element)) {
        std::vector<std::u16string>& names = m_changedAttributes[&element];
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
    }
}

void TSourceSpans::NoteChildrenChange(DOMElement& element) {
    if (SpanOf(element) && !m_childrenAsRead.count(&element) && !(ChangesOf(element) & kChildrenChanged)) {
        std::vector<DOMNode*>& children = m_childrenAsRead[&element];
        for (DOMNode* child = element.getFirstChild(); child; child = child->getNextSibling()) {
            children.push_back(child);
        }
    }
    Note(element, kChildrenChanged);
}

std::uint8_t TSourceSpans::ChangesOf(const DOMNode& node) const {
    const auto it = m_changes.find(&node);
    return it == m_changes.end() ? 0 : it->second;
}

bool TSourceSpans::IsAttributeChanged(const DOMElement& element, std::u16string_view name) const {
    const auto it = m_changedAttributes.find(&element);
    return it != m_changedAttributes.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

const std::vector<TSourceSpans::DOMNode*>* TSourceSpans::ChildrenAsRead(const DOMElement& element) const {
    const auto it = m_childrenAsRead.find(&element);
    return it == m_childrenAsRead.end() ? nullptr : &it->second;
}

void TSourceSpans::Note(DOMNode& element, std::uint8_t change) {
    m_changes[&element] |= change;
    // Every element above holds the change; one that already does has its own ancestors noted,
    // since an element that holds a change and is moved changes the list it goes into.
    for (DOMNode* parent = element.getParentNode(); parent && parent->getNodeType() == DOMNode::ELEMENT_NODE;
         parent = parent->getParentNode()) {
        std::uint8_t& changes = m_changes[parent];
        if (changes & kHoldsChange) {
            break;
        }
        changes |= kHoldsChange;
    }
}

void TSourceSpans::NoteValueChange(DOMNode& node) {
    DOMNode* parent = node.getParentNode();
    if (parent && parent->getNodeType() == DOMNode::ELEMENT_NODE) {
        NoteChildrenChange(static_cast<DOMElement&>(*parent));
    }
    m_valueChanged.insert(&node);
}
