#include "model/xpathsimplepath.h"

#include <utility>

#include "model/xerces/domattributevalue.h"
#include "model/xmlnames.h"
#include "model/xpathtokens.h"

namespace {

using EKind = TXPathToken::EKind;
using TNameCondition = TXPathSimplePath::TNameCondition;
using TNameFilter = TXPathSimplePath::TNameFilter;
using TPredicate = TXPathSimplePath::TPredicate;
using TStep = TXPathSimplePath::TStep;

// Steps are bits of a 64-bit set, the document node being bit 0.
constexpr std::size_t kMaxSteps = 63;
// A position of more digits is left to the library (it reads positions as numbers).
constexpr std::size_t kMaxPositionDigits = 9;
constexpr unsigned kNodesBetweenChecks = 4096;

std::u16string_view ViewOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

bool Meets(const TNameCondition& condition, std::u16string_view name) {
    switch (condition.kind) {
        case TNameCondition::EKind::Is:
            return name == condition.text;
        case TNameCondition::EKind::StartsWith:
            return name.starts_with(condition.text);
        case TNameCondition::EKind::Lacks:
            return name.find(condition.text) == std::u16string_view::npos;
    }
    return false;
}

bool Meets(const TNameFilter& filter, std::u16string_view name) {
    for (const TNameCondition& condition : filter) {
        if (!Meets(condition, name)) {
            return false;
        }
    }
    return true;
}

// Reads the tokens of an expression into steps; any form outside the simple ones fails the read.
class TCompiler {
public:
    explicit TCompiler(std::u16string_view expression) : m_text(expression), m_tokens(TokenizeXPath(expression)) {}

    // The steps, and how many position counters they use; false when the path is not simple.
    bool Run(std::vector<TStep>& steps, std::size_t& nCounters) {
        bool bDescendant = false;
        if (Is(u"/")) {
            ++m_i;
            bDescendant = TakeSecondSlash();
        }
        for (;;) {
            TStep step;
            step.bDescendant = bDescendant;
            if (!ReadStep(step) || steps.size() == kMaxSteps || (!steps.empty() && steps.back().bAttribute)) {
                return false;
            }
            steps.push_back(std::move(step));
            if (AtEnd()) {
                nCounters = m_nCounters;
                return true;
            }
            if (!Is(u"/")) {
                return false;
            }
            ++m_i;
            bDescendant = TakeSecondSlash();
        }
    }

private:
    bool AtEnd() const { return m_i >= m_tokens.size(); }
    std::u16string_view Text(std::size_t i) const {
        return i < m_tokens.size() ? m_text.substr(m_tokens[i].offset, m_tokens[i].length) : std::u16string_view();
    }
    bool Is(std::u16string_view text) const {
        return !AtEnd() && m_tokens[m_i].kind != EKind::Literal && Text(m_i) == text;
    }
    bool Take(std::u16string_view text) {
        if (!Is(text)) {
            return false;
        }
        ++m_i;
        return true;
    }
    // Whether the token at m_i follows the one before it without a space.
    bool Adjacent() const {
        return !AtEnd() && m_i > 0 && m_tokens[m_i - 1].offset + m_tokens[m_i - 1].length == m_tokens[m_i].offset;
    }
    // A second '/' right after the first makes "//".
    bool TakeSecondSlash() { return Adjacent() && Take(u"/"); }
    // Two tokens written as one symbol ("!=").
    bool TakePair(std::u16string_view first, std::u16string_view second) {
        if (!Is(first) || Text(m_i + 1) != second ||
            m_tokens[m_i].offset + m_tokens[m_i].length != m_tokens[m_i + 1].offset) {
            return false;
        }
        m_i += 2;
        return true;
    }
    bool TakeSequence(std::initializer_list<std::u16string_view> texts) {
        for (const std::u16string_view text : texts) {
            if (!Take(text)) {
                return false;
            }
        }
        return true;
    }

    // A name test: an NCName that is not a function, a node type or an axis, or '*'.
    bool ReadNameTest(TNameFilter& filter) {
        if (Take(u"*")) {
            return true;
        }
        if (AtEnd() || m_tokens[m_i].kind != EKind::Name) {
            return false;
        }
        const std::u16string_view next = Text(m_i + 1);
        if (next == u"(" || next == u"::") {
            return false;
        }
        filter.push_back({TNameCondition::EKind::Is, std::u16string(Text(m_i))});
        ++m_i;
        return true;
    }

    bool ReadLiteral(std::u16string& value) {
        const std::u16string_view text = Text(m_i);
        if (AtEnd() || m_tokens[m_i].kind != EKind::Literal || text.size() < 2 || text.back() != text.front()) {
            return false;
        }
        value = std::u16string(text.substr(1, text.size() - 2));
        ++m_i;
        return true;
    }

    // name()='v', starts-with(name(),'v') or not(contains(name(),'v')).
    bool ReadNameCondition(TNameCondition& condition) {
        if (TakeSequence({u"name", u"(", u")", u"="})) {
            condition.kind = TNameCondition::EKind::Is;
            return ReadLiteral(condition.text);
        }
        if (TakeSequence({u"starts-with", u"(", u"name", u"(", u")", u","})) {
            condition.kind = TNameCondition::EKind::StartsWith;
            return ReadLiteral(condition.text) && Take(u")");
        }
        if (TakeSequence({u"not", u"(", u"contains", u"(", u"name", u"(", u")", u","})) {
            condition.kind = TNameCondition::EKind::Lacks;
            return ReadLiteral(condition.text) && TakeSequence({u")", u")"});
        }
        return false;
    }

    // Predicates of name conditions only, each added to filter.
    bool ReadNamePredicates(TNameFilter& filter) {
        while (Take(u"[")) {
            TNameCondition condition;
            if (!ReadNameCondition(condition) || !Take(u"]")) {
                return false;
            }
            filter.push_back(std::move(condition));
        }
        return true;
    }

    // @name, @* or @* with name predicates, after its '@'.
    bool ReadAttributeReference(TNameFilter& filter) { return ReadNameTest(filter) && ReadNamePredicates(filter); }

    bool ReadPosition(TPredicate& predicate) {
        const std::u16string_view digits = Text(m_i);
        if (digits.empty() || digits.size() > kMaxPositionDigits) {
            return false;
        }
        predicate.position = 0;
        for (const char16_t c : digits) {
            if (c < u'0' || c > u'9') {
                return false;
            }
            predicate.position = predicate.position * 10 + static_cast<std::uint32_t>(c - u'0');
        }
        ++m_i;
        predicate.kind = TPredicate::EKind::Position;
        predicate.counter = m_nCounters++;
        return true;
    }

    bool ReadAttributePredicate(TPredicate& predicate) {
        if (!ReadAttributeReference(predicate.attribute)) {
            return false;
        }
        if (Take(u"=")) {
            predicate.kind = TPredicate::EKind::AttributeIs;
            return ReadLiteral(predicate.value);
        }
        if (TakePair(u"!", u"=")) {
            predicate.kind = TPredicate::EKind::AttributeIsNot;
            return ReadLiteral(predicate.value);
        }
        predicate.kind = TPredicate::EKind::HasAttribute;
        return true;
    }

    bool ReadPredicate(TPredicate& predicate) {
        if (!AtEnd() && m_tokens[m_i].kind == EKind::Number) {
            return ReadPosition(predicate);
        }
        if (Take(u"@")) {
            return ReadAttributePredicate(predicate);
        }
        predicate.kind = TPredicate::EKind::Name;
        return ReadNameCondition(predicate.name);
    }

    bool ReadStep(TStep& step) {
        if (Take(u"@")) {
            step.bAttribute = true;
            return ReadAttributeReference(step.name);
        }
        if (!ReadNameTest(step.name)) {
            return false;
        }
        while (Take(u"[")) {
            TPredicate predicate;
            if (!ReadPredicate(predicate) || !Take(u"]")) {
                return false;
            }
            step.predicates.push_back(std::move(predicate));
        }
        return true;
    }

    std::u16string_view m_text;
    std::vector<TXPathToken> m_tokens;
    std::size_t m_i = 0;
    std::size_t m_nCounters = 0;
};

}  // namespace

// One walk over the elements in document order. Each open element has a frame: the steps it
// was reached by (bit k + 1 for step k, bit 0 the document node), the steps it or an element above
// it was reached by (where a descendant step may go on from), and the counters of the positional
// predicates of the steps its children are tested against.
class TXPathSimplePath::TWalk {
public:
    TWalk(const TXPathSimplePath& path, const std::atomic<bool>& cancelled)
        : m_steps(path.m_steps), m_nCounters(path.m_nCounters), m_cancelled(cancelled) {}

    bool Run(const xercesc::DOMDocument& document) {
        const xercesc::DOMElement* pRoot = document.getDocumentElement();
        if (!pRoot) {
            return true;
        }
        PushFrame(1, 1);
        // The document node's one child is its document element.
        if (!Visit(*pRoot, 0)) {
            return true;
        }
        // The first check comes before the first node: a flag set already stops even a small walk.
        unsigned nSinceCheck = kNodesBetweenChecks - 1;
        while (!m_open.empty()) {
            if (++nSinceCheck == kNodesBetweenChecks) {
                nSinceCheck = 0;
                if (m_cancelled.load(std::memory_order_relaxed)) {
                    return false;
                }
            }
            TOpen& top = m_open.back();
            const xercesc::DOMNode* pNode = top.pNext;
            if (!pNode) {
                if (!top.bEntity) {
                    PopFrame();
                }
                m_open.pop_back();
                continue;
            }
            top.pNext = pNode->getNextSibling();
            const std::size_t frame = top.frame;
            if (pNode->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) {
                Visit(static_cast<const xercesc::DOMElement&>(*pNode), frame);
            } else if (pNode->getNodeType() == xercesc::DOMNode::ENTITY_REFERENCE_NODE) {
                // The reference's children stand in its place, among the element's children.
                m_open.push_back({pNode->getFirstChild(), frame, true});
            }
        }
        return true;
    }

    std::vector<TXPathMatch> matches;

private:
    struct TFrame {
        std::uint64_t reached;
        std::uint64_t below;
    };
    struct TOpen {
        const xercesc::DOMNode* pNext;  // the next child to visit, or null
        std::size_t frame;
        bool bEntity;  // the children of an entity reference in the frame's element
    };

    static std::uint64_t Bit(std::size_t k) { return std::uint64_t{1} << k; }

    void PushFrame(std::uint64_t reached, std::uint64_t below) {
        m_frames.push_back({reached, below});
        m_counters.resize(m_counters.size() + m_nCounters, 0);
    }
    void PopFrame() {
        m_frames.pop_back();
        m_counters.resize(m_counters.size() - m_nCounters);
    }

    // Tests element, a child of the frame's element, against each step the frame leads to, and
    // opens it when anything may be found in it; false when nothing may.
    bool Visit(const xercesc::DOMElement& element, std::size_t parent) {
        const TFrame from = m_frames[parent];
        std::uint64_t reached = 0;
        for (std::size_t k = 0; k < m_steps.size(); ++k) {
            const TStep& step = m_steps[k];
            const std::uint64_t leads = step.bDescendant ? from.below : from.reached;
            if (!step.bAttribute && (leads & Bit(k)) && Passes(step, element, parent)) {
                reached |= Bit(k + 1);
            }
        }
        const std::uint64_t below = from.below | reached;
        const TStep& last = m_steps.back();
        if (last.bAttribute) {
            const std::uint64_t leads = last.bDescendant ? below : reached;
            if (leads & Bit(m_steps.size() - 1)) {
                AddAttributes(element, last.name);
            }
        } else if (reached & Bit(m_steps.size())) {
            matches.push_back({const_cast<xercesc::DOMElement*>(&element), {}});
        }
        if (below == 0) {
            return false;
        }
        PushFrame(reached, below);
        m_open.push_back({element.getFirstChild(), m_frames.size() - 1, false});
        return true;
    }

    bool Passes(const TStep& step, const xercesc::DOMElement& element, std::size_t parent) {
        const std::u16string_view name = ViewOf(element.getNodeName());
        if (!Meets(step.name, name)) {
            return false;
        }
        for (const TPredicate& predicate : step.predicates) {
            if (!Holds(predicate, element, name, parent)) {
                return false;
            }
        }
        return true;
    }

    bool Holds(const TPredicate& predicate, const xercesc::DOMElement& element, std::u16string_view name,
               std::size_t parent) {
        switch (predicate.kind) {
            case TPredicate::EKind::Name:
                return Meets(predicate.name, name);
            case TPredicate::EKind::Position:
                return ++m_counters[parent * m_nCounters + predicate.counter] == predicate.position;
            case TPredicate::EKind::HasAttribute:
            case TPredicate::EKind::AttributeIs:
            case TPredicate::EKind::AttributeIsNot:
                return HoldsForAnAttribute(predicate, element);
        }
        return false;
    }

    // Whether an attribute of element that the predicate names exists, with the value it asks for.
    static bool HoldsForAnAttribute(const TPredicate& predicate, const xercesc::DOMElement& element) {
        const xercesc::DOMNamedNodeMap* pAttributes = element.getAttributes();
        const XMLSize_t count = pAttributes ? pAttributes->getLength() : 0;
        for (XMLSize_t i = 0; i < count; ++i) {
            const xercesc::DOMNode& attribute = *pAttributes->item(i);
            const std::u16string_view name = ViewOf(attribute.getNodeName());
            // Namespace declarations are no attributes in XPath's view of a document.
            if (IsNamespaceDeclaration(name) || !Meets(predicate.attribute, name)) {
                continue;
            }
            if (predicate.kind == TPredicate::EKind::HasAttribute) {
                return true;
            }
            const bool bEqual = ViewOf(DomAttributeValue(attribute)) == predicate.value;
            if (bEqual == (predicate.kind == TPredicate::EKind::AttributeIs)) {
                return true;
            }
        }
        return false;
    }

    void AddAttributes(const xercesc::DOMElement& element, const TNameFilter& filter) {
        const xercesc::DOMNamedNodeMap* pAttributes = element.getAttributes();
        const XMLSize_t count = pAttributes ? pAttributes->getLength() : 0;
        for (XMLSize_t i = 0; i < count; ++i) {
            const std::u16string_view name = ViewOf(pAttributes->item(i)->getNodeName());
            if (!IsNamespaceDeclaration(name) && Meets(filter, name)) {
                matches.push_back({const_cast<xercesc::DOMElement*>(&element), std::u16string(name)});
            }
        }
    }

    const std::vector<TStep>& m_steps;
    const std::size_t m_nCounters;
    const std::atomic<bool>& m_cancelled;
    std::vector<TFrame> m_frames;
    std::vector<std::uint32_t> m_counters;
    std::vector<TOpen> m_open;
};

std::optional<TXPathSimplePath> TXPathSimplePath::Compile(std::u16string_view expression) {
    TXPathSimplePath path;
    if (!TCompiler(expression).Run(path.m_steps, path.m_nCounters)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::vector<TXPathMatch>> TXPathSimplePath::Select(const xercesc::DOMDocument& document,
                                                                 const std::atomic<bool>& cancelled) const {
    TWalk walk(*this, cancelled);
    if (!walk.Run(document)) {
        return std::nullopt;
    }
    return std::move(walk.matches);
}
