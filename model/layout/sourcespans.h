#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

// Where each element that a start tag of the file made stands in the file it was read from, and
// what of the document changed since: what a save needs to copy every untouched part of the file
// from the file's own bytes, and to write anew only what changed (model/layout/patchwriter.h).
//
// - A span runs from the "<" of the element's start tag to the unit after the ">" of its end tag
//   (of the start tag itself for "<a/>"), in bytes of the file. Elements that entity references
//   bring have none, nor have elements that the document got later (new ones, copies).
// - Changes are noted on the element they touch, before they are made: its name, its attributes
//   (and which ones), its list of children (whose first form is kept, so that the nodes that were
//   there keep their place in the file). Every element above a changed one is noted as holding a
//   change; an element without any note has its whole subtree as the file had it. Notes are never
//   taken back: an element edited and edited back is written anew, in the file's form.
//
// Costs: one entry of 24 bytes per element of the file in one array ordered by address (the
// parse lays them down in the order the library made the elements, Seal puts the ordered runs
// that gives, one per block of the library's memory, in order once: O(n + r log r) for r runs
// that do not overlap, O(n log n) otherwise); SpanOf O(log n); each change O(depth) once, plus
// the children of an element whose list changes; the other queries O(1).
class TSourceSpans {
public:
    using DOMDocument = XERCES_CPP_NAMESPACE::DOMDocument;
    using DOMElement = XERCES_CPP_NAMESPACE::DOMElement;
    using DOMNode = XERCES_CPP_NAMESPACE::DOMNode;

    struct TSpan {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
    };

    // What changed on an element since the file was read.
    enum EChange : std::uint8_t {
        kNameChanged = 1,
        kAttributesChanged = 2,  // a value, an attribute added or removed, their order
        kChildrenChanged = 4,    // a child added, removed or moved, its text replaced
        kHoldsChange = 8,        // something below it changed
    };

    // Notes where element stands in the file, for an element whose start tag ends it ("<a/>").
    void Record(const DOMElement& element, TSpan span) { m_vecSpans.push_back({&element, span}); }
    // Notes where element begins in the file, as its start tag is read; its end follows through
    // Close with the index this returns. Noted in the order of their start tags, the order in
    // which the library makes the elements, the entries mostly stand by address already.
    std::size_t Open(const DOMElement& element, std::uint64_t begin) {
        m_vecSpans.push_back({&element, {begin, begin}});
        return m_vecSpans.size() - 1;
    }
    void Close(std::size_t opened, std::uint64_t end) { m_vecSpans[opened].span.end = end; }
    // Makes room for the elements of a file of that many bytes, as files commonly hold them.
    void Reserve(std::uint64_t fileBytes) { m_vecSpans.reserve(static_cast<std::size_t>(fileBytes / 64)); }
    // After the parse: orders what Record noted for SpanOf, and gives back what it held spare.
    void Seal();
    // The span of element in the file, or null for one the file did not write.
    const TSpan* SpanOf(const DOMNode& element) const;
    bool IsEmpty() const { return m_vecSpans.empty(); }
    // Notes the document's top-level nodes, once the parse has made them.
    void SetTopLevel(const DOMDocument& document);
    // True when the document's top-level nodes are those of the file, in the same order, but for
    // the document element, which may have been replaced.
    bool IsTopLevelAsRead(const DOMDocument& document) const;
    // The document's top-level nodes as the file had them.
    const std::vector<DOMNode*>& TopLevelAsRead() const { return m_vecTopLevel; }
    // The document element the file had.
    const DOMElement* RootAsRead() const { return m_pRootAsRead; }
    void Clear();

    void NoteNameChange(DOMElement& element) { Note(element, kNameChanged); }
    // name is the attribute given a new value or added; null when attributes went or moved.
    void NoteAttributeChange(DOMElement& element, const XMLCh* name);
    // Before element's children change: keeps the list the file gave it.
    void NoteChildrenChange(DOMElement& element);

    // The changes noted on node, or 0.
    std::uint8_t ChangesOf(const DOMNode& node) const;
    // True when any change was noted since the file was read.
    bool HasChanges() const { return !m_changes.empty(); }
    // True when the attribute of that name got a value of its own since the file was read.
    bool IsAttributeChanged(const DOMElement& element, std::u16string_view name) const;
    // The children element had in the file, once they changed; null while they are as read.
    const std::vector<DOMNode*>* ChildrenAsRead(const DOMElement& element) const;
    // Every element whose children changed, with those it had in the file.
    const std::unordered_map<const DOMNode*, std::vector<DOMNode*>>& AllChildrenAsRead() const {
        return m_childrenAsRead;
    }
    // A node other than an element that got a new value in place (its parent is noted too).
    void NoteValueChange(DOMNode& node);
    bool IsValueChanged(const DOMNode& node) const { return m_valueChanged.count(&node) != 0; }

private:
    void Note(DOMNode& element, std::uint8_t change);

    struct TEntry {
        const DOMNode* element;
        TSpan span;
    };
    std::vector<TEntry> m_vecSpans;
    std::vector<DOMNode*> m_vecTopLevel;
    const DOMElement* m_pRootAsRead = nullptr;
    std::unordered_set<const DOMNode*> m_valueChanged;
    std::unordered_map<const DOMNode*, std::uint8_t> m_changes;
    std::unordered_map<const DOMNode*, std::vector<std::u16string>> m_changedAttributes;
    std::unordered_map<const DOMNode*, std::vector<DOMNode*>> m_childrenAsRead;
};
