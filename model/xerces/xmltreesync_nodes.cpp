// The part of the tree sync for a tree that shows every kind of node: comments, processing
// instructions, CDATA sections and text are items of their own, and the children of an element
// are exactly those its items list, each led by the white space and entity references before it.
#include "model/xerces/xmltreesync.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMDocumentType.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/dom/DOMText.hpp>

#include "model/layout/elementtext.h"
#include "model/nodetextcheck.h"

XERCES_CPP_NAMESPACE_USE

namespace {

std::u16string_view ViewOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// White space and entity references: the layout that leads the shown nodes.
bool IsHidden(const DOMNode* node) {
    const short type = node->getNodeType();
    return (type == DOMNode::TEXT_NODE && IsXmlWhiteSpace(ViewOf(node->getNodeValue()))) ||
           type == DOMNode::ENTITY_REFERENCE_NODE;
}

short DomTypeOf(EShownNodeKind kind) {
    switch (kind) {
        case EShownNodeKind::Text:
            return DOMNode::TEXT_NODE;
        case EShownNodeKind::CData:
            return DOMNode::CDATA_SECTION_NODE;
        case EShownNodeKind::Comment:
            return DOMNode::COMMENT_NODE;
        case EShownNodeKind::ProcessingInstruction:
            return DOMNode::PROCESSING_INSTRUCTION_NODE;
    }
    return DOMNode::TEXT_NODE;
}

// True when node is of the item's kind (a processing instruction of its target: a target cannot
// change in place).
bool IsOfKind(const DOMNode* node, const IXMLTreeSource::TNodeItem& wanted) {
    if (node->getNodeType() != DomTypeOf(wanted.kind)) {
        return false;
    }
    return wanted.kind != EShownNodeKind::ProcessingInstruction || ViewOf(node->getNodeName()) == wanted.target;
}

bool IsWhiteSpaceText(const DOMNode* node) {
    return node->getNodeType() == DOMNode::TEXT_NODE && IsXmlWhiteSpace(ViewOf(node->getNodeValue()));
}

bool IsContentTextNode(const DOMNode* node) {
    return node->getNodeType() == DOMNode::TEXT_NODE && !IsWhiteSpaceText(node);
}

}  // namespace

bool TXMLTreeSync::CheckNodeItems(Item element) {
    DOMNode* parentBinding = element ? m_source.GetBinding(element) : &m_document;
    bool accepted = true;
    m_checkedParents.insert(parentBinding);
    for (Item child = m_source.GetFirstChildNode(element); child; child = m_source.GetNextChildNode(child)) {
        const std::optional<IXMLTreeSource::TNodeItem> node = m_source.GetNodeItem(child);
        if (!node) {
            continue;
        }
        // Text and CDATA sections cannot stand outside the document element.
        const bool topLevelText =
            !element && (node->kind == EShownNodeKind::Text || node->kind == EShownNodeKind::CData);
        if (topLevelText || WhyNotNodeText(node->kind, node->target, node->value, m_xml11)) {
            m_source.OnRefused(child, IXMLTreeSource::ERefusal::Node);
            accepted = false;
            continue;
        }
        DOMNode* bound = m_source.GetBinding(child);
        if (bound && parentBinding && bound->getParentNode() == parentBinding) {
            m_nodeItemsInPlace.insert(child);
            m_nodesInPlace.insert(bound);
        }
    }
    return accepted;
}

void TXMLTreeSync::SyncAllChildren(const TPlacement& placement, std::vector<TPlacement>& pending) {
    DOMElement* target = placement.target;
    const bool ownChildren = placement.origin == target && !placement.copyOrigin;
    // A new node is indented like the last shown child that white space leads.
    DOMNode* indentation = nullptr;
    for (DOMNode* child = placement.origin ? placement.origin->getFirstChild() : nullptr; child;
         child = child->getNextSibling()) {
        DOMNode* previous = child->getPreviousSibling();
        if (!IsHidden(child) && previous && IsWhiteSpaceText(previous)) {
            indentation = previous;
        }
    }
    NodeList sequence;
    for (Item child = m_source.GetFirstChildNode(placement.item); child; child = m_source.GetNextChildNode(child)) {
        DOMNode* node = nullptr;
        DOMNode* runFrom = nullptr;
        bool copy = false;
        if (const std::optional<IXMLTreeSource::TNodeItem> wanted = m_source.GetNodeItem(child)) {
            DOMNode* bound = m_source.GetBinding(child);
            const bool boundTaken = bound && m_claimedNodes.count(bound);
            node = PlaceNode(child, *wanted);
            // A node given another kind stands where its old node stood, with its layout; a clone
            // of its node (a copy) takes a clone of the layout.
            runFrom = bound;
            copy = node != bound && (boundTaken || (bound && IsOfKind(bound, *wanted)));
        } else {
            pending.push_back(PlaceChild(child, target));
            node = pending.back().target;
            runFrom = pending.back().origin;
            copy = pending.back().copyOrigin;
        }
        // White space that led a node where it came from, or the indentation of a new one, would
        // join the text before it.
        const bool inPlace = !copy && node->getParentNode() == target && ownChildren;
        const bool afterText = !sequence.empty() && IsContentTextNode(sequence.back());
        if (runFrom && runFrom->getOwnerDocument() == &m_document) {
            NodeList run = HiddenRunOf(runFrom, copy);
            // A node new to the tree (pasted) is indented like its siblings.
            if (run.empty() && !runFrom->getParentNode() && indentation && !afterText) {
                run.push_back(indentation->cloneNode(false));
            }
            if (afterText && !inPlace) {
                // Kept for an undo that takes the node back to where the white space fits.
                NodeList left;
                std::copy_if(run.begin(), run.end(), std::back_inserter(left), IsWhiteSpaceText);
                std::erase_if(run, IsWhiteSpaceText);
                if (!copy && !left.empty()) {
                    // Out of the place the node left, so that it does not stay there as layout.
                    for (DOMNode* hidden : left) {
                        if (DOMNode* from = hidden->getParentNode()) {
                            if (m_pSpans && from->getNodeType() == DOMNode::ELEMENT_NODE) {
                                m_pSpans->NoteChildrenChange(*static_cast<DOMElement*>(from));
                            }
                            from->removeChild(hidden);
                        }
                    }
                    m_detachedRuns[node] = std::move(left);
                }
            }
            sequence.insert(sequence.end(), run.begin(), run.end());
        } else if (indentation && !afterText) {
            sequence.push_back(indentation->cloneNode(false));
        }
        sequence.push_back(node);
    }
    // The layout after the last shown child stays at the end.
    NodeList trailing;
    for (DOMNode* child = placement.origin ? placement.origin->getLastChild() : nullptr; child && IsHidden(child);
         child = child->getPreviousSibling()) {
        trailing.push_back(placement.copyOrigin ? child->cloneNode(true) : child);
    }
    sequence.insert(sequence.end(), trailing.rbegin(), trailing.rend());
    RelinkAll(target, sequence, ownChildren);
}

DOMNode* TXMLTreeSync::PlaceNode(Item item, const IXMLTreeSource::TNodeItem& wanted) {
    DOMNode* bound = m_source.GetBinding(item);
    if (bound && (bound->getOwnerDocument() != &m_document || !IsOfKind(bound, wanted))) {
        bound = nullptr;
    }
    DOMNode* node = nullptr;
    // A copy leaves its node to the item it was made from where that stands in an unchanged
    // element, whose items the walk does not check: there the node is cloned.
    const bool copiedFromElsewhere = bound && m_source.IsSharedBinding(bound) && bound->getParentNode() &&
                                     !m_checkedParents.count(bound->getParentNode());
    const bool mayTake =
        bound && (m_nodeItemsInPlace.count(item) || (!m_nodesInPlace.count(bound) && !copiedFromElsewhere));
    if (mayTake && m_claimedNodes.insert(bound).second) {
        node = bound;
        if (ViewOf(node->getNodeValue()) != wanted.value) {
            if (m_pSpans) {
                m_pSpans->NoteValueChange(*node);
            }
            node->setNodeValue(std::u16string(wanted.value).c_str());
        }
    } else if (bound) {
        node = bound->cloneNode(true);
        node->setNodeValue(std::u16string(wanted.value).c_str());
    } else {
        node = NewNode(wanted);
    }
    if (node != m_source.GetBinding(item)) {
        m_source.SetBinding(item, node);
    }
    return node;
}

DOMNode* TXMLTreeSync::NewNode(const IXMLTreeSource::TNodeItem& wanted) {
    const std::u16string value(wanted.value);
    switch (wanted.kind) {
        case EShownNodeKind::Text:
            return m_document.createTextNode(value.c_str());
        case EShownNodeKind::CData:
            return m_document.createCDATASection(value.c_str());
        case EShownNodeKind::Comment:
            return m_document.createComment(value.c_str());
        case EShownNodeKind::ProcessingInstruction:
            return m_document.createProcessingInstruction(std::u16string(wanted.target).c_str(), value.c_str());
    }
    return m_document.createTextNode(value.c_str());
}

TXMLTreeSync::NodeList TXMLTreeSync::HiddenRunOf(DOMNode* node, bool copy) {
    NodeList run;
    if (node->getParentNode()) {
        for (DOMNode* previous = node->getPreviousSibling(); previous && IsHidden(previous);
             previous = previous->getPreviousSibling()) {
            run.push_back(previous);
        }
        std::reverse(run.begin(), run.end());
    }
    // A node without layout before it may have left its layout behind, or had it taken out.
    const auto it = run.empty() ? m_detachedRuns.find(node) : m_detachedRuns.end();
    if (it != m_detachedRuns.end()) {
        // A run kept while every kind of node was not shown also holds comments: only its layout
        // leads the node back.
        for (DOMNode* kept : it->second) {
            if (IsHidden(kept) && (!kept->getParentNode() || kept->getParentNode() == node->getParentNode())) {
                run.push_back(kept);
            }
        }
        if (!copy) {
            m_detachedRuns.erase(it);
        }
    }
    if (copy) {
        for (DOMNode*& hidden : run) {
            hidden = hidden->cloneNode(true);
        }
    }
    return run;
}

void TXMLTreeSync::RelinkAll(DOMNode* parent, const NodeList& sequence, bool ownChildren) {
    const DOMNode* current = parent->getFirstChild();
    bool same = ownChildren;
    for (auto it = sequence.begin(); same && it != sequence.end(); ++it) {
        same = current == *it;
        current = current ? current->getNextSibling() : nullptr;
    }
    if (same && !current) {
        return;
    }
    if (m_pSpans) {
        for (DOMNode* node : sequence) {
            DOMNode* from = node->getParentNode();
            if (from && from != parent && from->getNodeType() == DOMNode::ELEMENT_NODE) {
                m_pSpans->NoteChildrenChange(*static_cast<DOMElement*>(from));
            }
        }
        if (parent->getNodeType() == DOMNode::ELEMENT_NODE) {
            m_pSpans->NoteChildrenChange(*static_cast<DOMElement*>(parent));
        }
    }
    // The run that led each shown child, kept for the ones that do not come back.
    std::vector<std::pair<DOMNode*, NodeList>> leaving;
    if (ownChildren) {
        for (DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling()) {
            if (!IsHidden(child)) {
                leaving.emplace_back(child, HiddenRunOf(child, false));
            }
        }
        while (DOMNode* child = parent->getFirstChild()) {
            parent->removeChild(child);
        }
    }
    for (DOMNode* node : sequence) {
        parent->appendChild(node);
    }
    for (auto& [child, run] : leaving) {
        if (!child->getParentNode() && !run.empty()) {
            m_detachedRuns[child] = std::move(run);
        }
    }
}

void TXMLTreeSync::SyncTopLevel(DOMElement* root) {
    NodeList wanted;
    for (Item item = m_source.GetFirstChildNode(nullptr); item; item = m_source.GetNextChildNode(item)) {
        const std::optional<IXMLTreeSource::TNodeItem> node = m_source.GetNodeItem(item);
        wanted.push_back(node ? PlaceNode(item, *node) : root);
    }
    DOMNode* doctype = m_document.getDoctype();
    NodeList current;
    NodeList beforeType;
    bool pastType = doctype == nullptr;
    for (DOMNode* node = m_document.getFirstChild(); node; node = node->getNextSibling()) {
        if (node == doctype) {
            pastType = true;
        } else {
            current.push_back(node);
            if (!pastType) beforeType.push_back(node);
        }
    }
    if (wanted.empty() || wanted == current) {
        return;
    }
    // What stood before the document type stays there while the items begin with it.
    std::size_t keep = 0;
    while (keep < wanted.size() && keep < beforeType.size() && wanted[keep] == beforeType[keep]) {
        ++keep;
    }
    for (DOMNode* node : current) {
        m_document.removeChild(node);
    }
    for (DOMNode* node : wanted) {
        TakeOutToTopLevel(node);
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i < keep) {
            m_document.insertBefore(wanted[i], doctype);
        } else {
            m_document.appendChild(wanted[i]);
        }
    }
}

void TXMLTreeSync::TakeOutToTopLevel(DOMNode* node) {
    DOMNode* from = node->getParentNode();
    if (!from || from->getNodeType() != DOMNode::ELEMENT_NODE) {
        return;
    }
    NodeList left = HiddenRunOf(node, false);
    std::erase_if(left, [](const DOMNode* hidden) { return !IsWhiteSpaceText(hidden); });
    // Noted before the element's children change, so that its bytes are written anew.
    if (m_pSpans) {
        m_pSpans->NoteChildrenChange(*static_cast<DOMElement*>(from));
    }
    for (DOMNode* hidden : left) {
        if (hidden->getParentNode() == from) {
            from->removeChild(hidden);
        }
    }
    if (!left.empty()) {
        m_detachedRuns[node] = std::move(left);
    }
    TakeOutOfOtherParent(node, nullptr);
}
