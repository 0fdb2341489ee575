/*
 * Answers an XPath query in stages: parse the expression as typed, rewrite its prefixed names,
 * parse the result, then choose who evaluates it. A simple path is walked on the DOM itself;
 * anything else is run by Xalan over a source-tree copy, whose nodes are mapped back to DOM
 * elements. One atomic flag is handed to each stage that walks the document, and a stop comes back
 * as an empty optional, a false or a private exception, which the search turns into Cancelled.
 * Failures of the evaluation likewise end as a status and a message in the outcome instead of
 * leaving as exceptions.
 */
#include "model/xpathsearch.h"

#include "base/numbertext.h"

#include <xalanc/PlatformSupport/PrefixResolver.hpp>
#include <xalanc/PlatformSupport/XSLException.hpp>
#include <xalanc/XPath/NodeRefListBase.hpp>
#include <xalanc/XPath/XObjectFactoryDefault.hpp>
#include <xalanc/XPath/XPath.hpp>
#include <xalanc/XPath/XPathConstructionContextDefault.hpp>
#include <xalanc/XPath/XPathEnvSupportDefault.hpp>
#include <xalanc/XPath/XPathExecutionContextDefault.hpp>
#include <xalanc/XPath/XPathFactoryDefault.hpp>
#include <xalanc/XPath/XPathParserException.hpp>
#include <xalanc/XPath/XPathProcessorImpl.hpp>
#include <xalanc/XalanDOM/XalanAttr.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>

#include "model/xmlparser.h"
#include "model/xpathsimplepath.h"
#include "model/xpathsourcetree.h"
#include "model/xpathtokens.h"

namespace {

using EStatus = TXPathOutcome::EStatus;
using xalanc::XalanDOMString;

constexpr char16_t kXmlnsPrefix[] = u"xmlns:";

std::u16string ToU16(const XalanDOMString& text) { return std::u16string(text.c_str(), text.length()); }

// Every prefix stands for one made-up namespace: prefixed name tests never reach the library
// (they are rewritten first), so a prefix only has to let the expression parse.
class TAnyPrefixResolver : public xalanc::PrefixResolver {
public:
    // Ignores the prefix, so an undeclared one parses as well; TSearch::Run finds it afterwards
    // through the rewrite.
    const XalanDOMString* getNamespaceForPrefix(const XalanDOMString& /*prefix*/) const override { return &m_uri; }
    const XalanDOMString& getURI() const override { return m_empty; }

private:
    XalanDOMString m_uri{"urn:tvelquin:any-prefix"};
    XalanDOMString m_empty;
};

// The library's environment, without its printing of problems to standard error: a problem
// still ends the evaluation with an exception, which the search turns into its message.
class TQuietEnvSupport : public xalanc::XPathEnvSupportDefault {
public:
    TQuietEnvSupport() { setPrintWriter(nullptr); }
};

// The library's construction context, without its printing of parse errors to standard error:
// an error still ends the parse with the library's exception.
class TQuietConstructionContext : public xalanc::XPathConstructionContextDefault {
public:
    void problem(eSource /*source*/, eClassification classification, const XalanDOMString& message,
                 const xalanc::Locator* pLocator, const xalanc::XalanNode* /*pNode*/) override {
        // Classifications other than eError are dropped and the parse goes on.
        if (classification == eError) {
            throw xalanc::XPathParserException(message, getMemoryManager(), pLocator);
        }
    }
    void problem(eSource source, eClassification classification, const XalanDOMString& message,
                 const xalanc::XalanNode* pNode) override {
        // Forwards without a locator, so that both overloads follow the same rule for what throws.
        problem(source, classification, message, nullptr, pNode);
    }
};

// Thrown to unwind out of the library's evaluation. It is unrelated to XSLException, so the
// handler for library errors can't mistake a cancel for an invalid expression.
struct TSearchCancelled {};

// The library's execution context, checking the cancel flag whenever the evaluation steps to a
// node or borrows a list for one.
class TCancellableContext : public xalanc::XPathExecutionContextDefault {
public:
    TCancellableContext(xalanc::XPathEnvSupport& env, xalanc::DOMSupport& dom, xalanc::XObjectFactory& factory,
                        const std::atomic<bool>& cancelled)
        : XPathExecutionContextDefault(env, dom, factory), m_cancelled(cancelled) {}

    void pushCurrentNode(xalanc::XalanNode* pNode) override {
        // Checking comes before the base call, so a cancel leaves nothing pushed that would need
        // popping.
        Check();
        XPathExecutionContextDefault::pushCurrentNode(pNode);
    }
    void pushContextNodeList(const xalanc::NodeRefListBase& list) override {
        Check();
        XPathExecutionContextDefault::pushContextNodeList(list);
    }
    xalanc::MutableNodeRefList* borrowMutableNodeRefList() override {
        Check();
        return XPathExecutionContextDefault::borrowMutableNodeRefList();
    }

private:
    void Check() const {
        // Relaxed order is enough, because no other data is read on the strength of the flag; a
        // late view of it only delays the stop.
        if (m_cancelled.load(std::memory_order_relaxed)) {
            throw TSearchCancelled{};
        }
    }

    const std::atomic<bool>& m_cancelled;
};

// The prefixes the document element declares.
std::vector<std::u16string> DeclaredPrefixes(const xercesc::DOMElement& root) {
    std::vector<std::u16string> prefixes;
    const xercesc::DOMNamedNodeMap* pAttributes = root.getAttributes();
    const XMLSize_t count = pAttributes ? pAttributes->getLength() : 0;
    for (XMLSize_t i = 0; i < count; ++i) {
        const std::u16string_view name = pAttributes->item(i)->getNodeName();
        if (name.starts_with(kXmlnsPrefix)) {
            // "xmlns:svg" gives "svg". A plain "xmlns" lacks the colon and is passed over, so the
            // default namespace adds no prefix here.
            prefixes.emplace_back(name.substr(std::char_traits<char16_t>::length(kXmlnsPrefix)));
        }
    }
    return prefixes;
}

std::u16string FirstLine(const XalanDOMString& message) {
    std::u16string line = ToU16(message);
    // Without a newline find gives npos, which erase would reject with an exception; the clamp to
    // size makes it erase nothing. "Bad name. \nmore" is cut to "Bad name. ", then trimmed to "Bad
    // name", and ends as "bad name".
    line.erase(std::min(line.find(u'\n'), line.size()));
    while (!line.empty() && (line.back() == u'.' || line.back() == u' ')) {
        line.pop_back();
    }
    if (!line.empty() && line[0] >= u'A' && line[0] <= u'Z') {
        line[0] = static_cast<char16_t>(line[0] - u'A' + u'a');
    }
    return line;
}

// The message of a parse error: the library's words, with the place of the token it stopped at,
// found by cutting the expression as the library does (no place when the two cuts differ).
std::u16string DescribeParseError(std::u16string_view expression, const xalanc::XPath& xpath,
                                  const XalanDOMString& libraryMessage) {
    // The comparisons below rely on this trimmed form with its first letter in lower case, not on
    // the library's raw message.
    std::u16string words = FirstLine(libraryMessage);
    const std::vector<TXPathToken> tokens = TokenizeXPath(expression);
    const xalanc::XPathExpression& parsed = xpath.getExpression();
    const bool bAtEnd = words.find(u"reached the end") != std::u16string::npos ||
                        words.find(u"but found '' instead") != std::u16string::npos;
    if (bAtEnd) {
        // There is no token to point at, so the place is one past the last character: "a[" has two
        // characters and gives "at 3".
        return words + u" at " + DecimalText(expression.size() + 1);
    }
    // Negative values are raised to 0 before the cast, which would otherwise turn them into huge
    // indices.
    const auto queued = static_cast<std::size_t>(std::max(parsed.tokenQueueSize(), 0));
    const auto position = static_cast<std::size_t>(std::max(parsed.getTokenPosition(), 0));
    // Equal counts are taken as the sign that an index means the same token in both cuts. The
    // second test also covers an empty token list, where even position 0 is out of range.
    if (tokens.size() != queued || position >= tokens.size()) {
        return words;
    }
    const TXPathToken& token = tokens[position];
    if (words == u"extra illegal token") {
        words = u"unexpected '" + std::u16string(expression.substr(token.offset, token.length)) + u"'";
    }
    // Offsets count from 0 and messages from 1: an illegal ')' at offset 13 gives "unexpected ')'
    // at 14".
    return words + u" at " + DecimalText(token.offset + 1);
}

// The element a selected node of the copy stands for, with the attribute's name for an attribute.
TXPathMatch MatchOf(const xalanc::XalanNode& node, const TXPathSourceTree& tree, xercesc::DOMElement* pRoot) {
    switch (node.getNodeType()) {
        case xalanc::XalanNode::ELEMENT_NODE:
            return {tree.ElementOf(&node), {}};
        case xalanc::XalanNode::ATTRIBUTE_NODE:
            // An attribute is not a child of its element, so the element is reached through the
            // owner link rather than the parent.
            return {tree.ElementOf(static_cast<const xalanc::XalanAttr&>(node).getOwnerElement()),
                    ToU16(node.getNodeName())};
        case xalanc::XalanNode::DOCUMENT_NODE:
            return {pRoot, {}};
        default: {
            // When the parent stands for no element, as for a comment beside the document element,
            // the document element is the answer.
            xercesc::DOMElement* pParent = tree.ElementOf(node.getParentNode());
            return {pParent ? pParent : pRoot, {}};
        }
    }
}

// The library's parse of an expression, with the objects it needs: a parse reads no document.
class TExpressionParser {
public:
    // Parses expression into a new expression object of the parser's; null, with outcome saying
    // why, when it does not parse.
    xalanc::XPath* Parse(const std::u16string& expression, TXPathOutcome& outcome) {
        // The factory keeps ownership, so the expression stays valid as long as this parser, and
        // one that failed to parse is freed with it. It is created outside the try because the
        // handler reads its token queue to place the error.
        xalanc::XPath* pXPath = m_factory.create();
        try {
            xalanc::XPathProcessorImpl processor;
            processor.initXPath(*pXPath, m_construction, XalanDOMString(expression.c_str()), m_resolver);
            return pXPath;
        } catch (const xalanc::XSLException& error) {
            outcome.status = EStatus::Invalid;
            outcome.message = DescribeParseError(expression, *pXPath, error.getMessage());
            return nullptr;
        }
    }

    const xalanc::PrefixResolver& Resolver() const { return m_resolver; }

private:
    TAnyPrefixResolver m_resolver;
    xalanc::XPathFactoryDefault m_factory;
    TQuietConstructionContext m_construction;
};

// The prefixes of expression's names.
std::vector<std::u16string> PrefixesUsed(std::u16string_view expression) {
    std::vector<std::u16string> prefixes;
    for (const TXPathToken& token : TokenizeXPath(expression)) {
        if (token.kind == TXPathToken::EKind::Prefix) {
            prefixes.emplace_back(expression.substr(token.offset, token.length));
        }
    }
    return prefixes;
}

// Serves one search and keeps references to the document and the cancel flag, so both must outlive
// it. The parser, environment and object factory are members because the evaluation in Execute
// uses them together, and the matches it hands out point into the document, not into this object.
class TSearch {
public:
    TSearch(xercesc::DOMDocument& document, std::size_t nSizeHint, const std::atomic<bool>& cancelled)
        : m_document(document), m_nSizeHint(nSizeHint), m_cancelled(cancelled) {}

    // Evaluates a simple path over the DOM itself, anything else over pCopy, or over a copy of
    // its own when pCopy is null.
    TXPathOutcome Run(const TXPathQuery& query, TXPathSourceTree* pCopy) {
        TXPathOutcome outcome;
        // This parse is only a check and its expression is not used further. It runs before the
        // rewriting so that the places in error messages refer to the text the user typed.
        if (!m_parser.Parse(query.expression, outcome)) {
            return outcome;
        }
        const TXPathRewrite rewrite = RewritePrefixedNames(
            query.expression, DeclaredPrefixes(*m_document.getDocumentElement()), query.defaultPrefix);
        if (!rewrite.undeclaredPrefix.empty()) {
            outcome.status = EStatus::Invalid;
            outcome.message = u"the prefix '" + rewrite.undeclaredPrefix + u"' is not declared at " +
                              DecimalText(rewrite.undeclaredAt);
            return outcome;
        }
        const xalanc::XPath* pRewritten = m_parser.Parse(rewrite.expression, outcome);
        if (!pRewritten) {
            return outcome;
        }
        // This is decided before any copy is touched, so a simple path ignores even a copy that
        // was passed in. XPathSearchReadsCopy predicts this choice and must change along with it.
        if (const std::optional<TXPathSimplePath> simple = TXPathSimplePath::Compile(rewrite.expression)) {
            SelectDirectly(*simple, outcome);
            return outcome;
        }
        if (pCopy) {
            Execute(*pRewritten, *pCopy, outcome);
            return outcome;
        }
        // The copy is freed on return. The outcome can outlive it because it holds only DOM
        // pointers and copied strings.
        TXPathSourceTree tree(m_nSizeHint);
        if (!tree.Build(m_document, m_cancelled)) {
            outcome.status = EStatus::Cancelled;
            return outcome;
        }
        Execute(*pRewritten, tree, outcome);
        return outcome;
    }

private:
    void SelectDirectly(const TXPathSimplePath& path, TXPathOutcome& outcome) const {
        // No value means the walk was cancelled, while an empty vector means that nothing matched.
        std::optional<std::vector<TXPathMatch>> matches = path.Select(m_document, m_cancelled);
        if (!matches) {
            outcome.status = EStatus::Cancelled;
            return;
        }
        outcome.status = EStatus::Nodes;
        outcome.matches = std::move(*matches);
    }

    void Execute(const xalanc::XPath& xpath, TXPathSourceTree& tree, TXPathOutcome& outcome) {
        TCancellableContext context(m_env, tree.Support(), m_objects, m_cancelled);
        try {
            // The result is declared inside the try, after the context, so it is released while
            // the context and the tree it refers to still exist.
            const xalanc::XObjectPtr result = xpath.execute(&tree.Document(), m_parser.Resolver(), context);
            if (result->getType() != xalanc::XObject::eTypeNodeSet) {
                outcome.status = EStatus::Value;
                // Numbers, strings and booleans all leave as text: count(//a) over three such
                // elements gives "3".
                outcome.value = ToU16(result->str(context));
                return;
            }
            outcome.status = EStatus::Nodes;
            CollectMatches(result->nodeset(), tree, outcome.matches);
        } catch (const TSearchCancelled&) {
            outcome.status = EStatus::Cancelled;
        } catch (const xalanc::XSLException& error) {
            outcome.status = EStatus::Invalid;
            outcome.message = FirstLine(error.getMessage());
        }
    }

    void CollectMatches(const xalanc::NodeRefListBase& nodes, const TXPathSourceTree& tree,
                        std::vector<TXPathMatch>& matches) const {
        const xalanc::NodeRefListBase::size_type count = nodes.getLength();
        matches.reserve(count);
        for (xalanc::NodeRefListBase::size_type i = 0; i < count; ++i) {
            TXPathMatch match = MatchOf(*nodes.item(i), tree, m_document.getDocumentElement());
            // Several texts of one element select it once.
            if (match.pElement && (matches.empty() || matches.back() != match)) {
                // A node that maps to no element is dropped, so a listed match has a non-null
                // element. The comparison includes the attribute name, so two attributes of one
                // element remain two matches.
                matches.push_back(std::move(match));
            }
        }
    }

    xercesc::DOMDocument& m_document;
    std::size_t m_nSizeHint;
    const std::atomic<bool>& m_cancelled;
    TExpressionParser m_parser;
    TQuietEnvSupport m_env;
    xalanc::XObjectFactoryDefault m_objects;
};

xercesc::DOMDocument* DocumentOf(TXMLParser& parser) {
    TXMLNode root;
    xercesc::DOMNode* pRoot = parser.GetRoot(&root) == XML_OK ? root.GetDOMNode() : nullptr;
    xercesc::DOMDocument* pDocument = pRoot ? pRoot->getOwnerDocument() : nullptr;
    // A document without a document element counts as none, because TSearch dereferences that
    // element without checking.
    return pDocument && pDocument->getDocumentElement() ? pDocument : nullptr;
}

TXPathOutcome Search(TXMLParser& parser, TXPathSourceTree* pCopy, const TXPathQuery& query,
                     const std::atomic<bool>& cancelled) {
    xercesc::DOMDocument* pDocument = DocumentOf(parser);
    if (!pDocument) {
        // A default outcome has the status NoDocument.
        return {};
    }
    // Only the document's identity is compared, so changes made to the same document since the
    // copy was built go unnoticed here.
    if (pCopy && pCopy->Source() != pDocument) {
        pCopy = nullptr;
    }
    TXPathOutcome failed;
    failed.status = EStatus::Invalid;
    try {
        return TSearch(*pDocument, query.sizeHint, cancelled).Run(query, pCopy);
    } catch (const std::bad_alloc&) {
        failed.message = u"there is not memory enough for the search";
    } catch (const xercesc::OutOfMemoryException&) {
        // Xerces reports exhausted memory with a type of its own that doesn't derive from
        // std::bad_alloc, hence the second handler.
        failed.message = u"there is not memory enough for the search";
    } catch (...) {
        failed.message = u"the expression could not be evaluated";
    }
    return failed;
}

}  // namespace

TXPathOutcome EvaluateXPath(TXMLParser& parser, const TXPathQuery& query, const std::atomic<bool>& cancelled) {
    return Search(parser, nullptr, query, cancelled);
}

TXPathOutcome EvaluateXPath(TXMLParser& parser, TXPathSourceTree& copy, const TXPathQuery& query,
                            const std::atomic<bool>& cancelled) {
    return Search(parser, &copy, query, cancelled);
}

std::shared_ptr<TXPathSourceTree> CopyForXPath(TXMLParser& parser, std::size_t sizeHint,
                                               const std::atomic<bool>& cancelled) {
    // Receives an unfinished copy only to free it when this function returns.
    std::shared_ptr<TXPathSourceTree> pStopped;
    return CopyForXPath(parser, sizeHint, cancelled, pStopped);
}

std::shared_ptr<TXPathSourceTree> CopyForXPath(TXMLParser& parser, std::size_t sizeHint,
                                               const std::atomic<bool>& cancelled,
                                               std::shared_ptr<TXPathSourceTree>& pStopped) {
    xercesc::DOMDocument* pDocument = DocumentOf(parser);
    if (!pDocument) {
        return nullptr;
    }
    try {
        auto pCopy = std::make_shared<TXPathSourceTree>(sizeHint);
        if (pCopy->Build(*pDocument, cancelled)) {
            return pCopy;
        }
        // Set only when Build stops early. Success, a missing document and exhausted memory leave
        // pStopped as the caller passed it, so it should be null beforehand if it is to tell a
        // cancel from the other null answers.
        pStopped = std::move(pCopy);
    } catch (const std::bad_alloc&) {
    } catch (const xercesc::OutOfMemoryException&) {}
    return nullptr;
}

bool XPathSearchReadsCopy(const TXPathQuery& query) {
    try {
        TExpressionParser parser;
        TXPathOutcome outcome;
        if (!parser.Parse(query.expression, outcome)) {
            // TSearch::Run ends at the same first parse, before it needs a copy.
            return false;
        }
        // Whichever prefixes the document declares, the rewriting gives a path of this form, or
        // refuses a prefix without reading the copy.
        const TXPathRewrite rewrite =
            RewritePrefixedNames(query.expression, PrefixesUsed(query.expression), query.defaultPrefix);
        // The same test as in TSearch::Run; if the two drifted apart, a caller relying on this
        // answer could prepare a copy that goes unread, or leave the search to build its own.
        return !TXPathSimplePath::Compile(rewrite.expression).has_value();
    } catch (...) {
        // Let the search itself say what failed.
        return true;
    }
}
