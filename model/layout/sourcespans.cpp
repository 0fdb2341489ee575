#include "model/layout/sourcespans.h"

#include <algorithm>
#include <cstdint>

XERCES_CPP_NAMESPACE_USE

namespace {

// A jump between two elements made one after the other that is larger than this most likely
// goes to another block of the library's memory: a run ends there too, so that runs stay within
// one block and do not overlap.
constexpr std::uintptr_t kRunGap = 1 << 16;

}  // namespace

void TSourceSpans::Seal() {
    const auto address = [](const TEntry& entry) { return reinterpret_cast<std::uintptr_t>(entry.element); };
    // The library hands out addresses that rise within each block of its memory.
    const auto continuesRun = [&](std::size_t i) {
        const std::uintptr_t previous = address(m_vecSpans[i - 1]);
        return address(m_vecSpans[i]) > previous && address(m_vecSpans[i]) - previous <= kRunGap;
    };
    std::vector<std::size_t> runs;  // where each run begins
    for (std::size_t i = 0; i < m_vecSpans.size(); ++i) {
        if (i == 0 || !continuesRun(i)) runs.push_back(i);
    }
    std::sort(runs.begin(), runs.end(), [&](std::size_t left, std::size_t right) {
        return address(m_vecSpans[left]) < address(m_vecSpans[right]);
    });
    // Blocks do not overlap: their runs put in the order of their first elements are the whole
    // array in order. Sorted again when they overlap after all.
    std::vector<TEntry> ordered;
    ordered.reserve(m_vecSpans.size());
    for (const std::size_t begin : runs) {
        std::size_t end = begin + 1;
        while (end < m_vecSpans.size() && continuesRun(end)) ++end;
        ordered.insert(ordered.end(), m_vecSpans.begin() + static_cast<std::ptrdiff_t>(begin),
                       m_vecSpans.begin() + static_cast<std::ptrdiff_t>(end));
    }
    const auto before = [&](const TEntry& left, const TEntry& right) { return address(left) < address(right); };
    if (!std::is_sorted(ordered.begin(), ordered.end(), before)) {
        std::sort(ordered.begin(), ordered.end(), before);
    }
    // Made to the size it needs: what Reserve guessed beyond it goes back.
    m_vecSpans = std::move(ordered);
}

const TSourceSpans::TSpan* TSourceSpans::SpanOf(const DOMNode& element) const {
    const auto found =
        std::lower_bound(m_vecSpans.begin(), m_vecSpans.end(), &element, [](const TEntry& entry, const DOMNode* key) {
            return reinterpret_cast<std::uintptr_t>(entry.element) < reinterpret_cast<std::uintptr_t>(key);
        });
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
