/*
 * Finds the schemas a document asks for and loads them into the validating parser's grammar cache.
 * ReadHints() scans only as far as the document element's start tag and collects the hints;
 * LoadHintedSchemas() then hands each location to LoadSchema(), as LoadSchemaFile() does for a
 * given path. All this has to happen before the document is parsed, since the parser relies on its
 * cache. Grammars the resolver skips are added to the caller's problems.
 */
#include "model/xerces/grammarloader.h"

#include <memory>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>

#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// The white-space separated words of an attribute value.
std::vector<std::u16string> WordsOf(const XMLCh* value) {
    std::vector<std::u16string> words;
    std::u16string word;
    // A null value gives no words, and runs of white space give no empty ones.
    for (const XMLCh* p = value; p && *p; ++p) {
        const bool space = *p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r';
        if (!space) {
            word += *p;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before the next word
            // is gathered.
            word.clear();
        }
    }
    // The last word has no white space after it to close it.
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// The scan reads no DTD or entity: each comes as an empty text.
class TNothingResolver : public EntityResolver {
public:
    InputSource* resolveEntity(const XMLCh* const /*publicId*/, const XMLCh* const systemId) override {
        static constexpr XMLByte kNothing[] = {0};
        // An empty source is returned instead of null, because on null the parser would open the
        // system id itself. The parser takes ownership of the source but not of the static buffer.
        return new MemBufInputSource(kNothing, 0, systemId ? systemId : u"", false);
    }
};

// Notes the document type and the document element's schema attributes, then asks the scan to
// stop.
class THintScan : public DefaultHandler {
public:
    // The hints belong to the caller and are filled in place, so what was noted survives a scan
    // that ends in an exception.
    explicit THintScan(TGrammarHints& hints) : m_hints(hints) {}

    void startDTD(const XMLCh* const /*name*/, const XMLCh* const /*publicId*/,
                  const XMLCh* const /*systemId*/) override {
        m_hints.bHasDoctype = true;
    }

    void startElement(const XMLCh* const /*uri*/, const XMLCh* const /*localname*/, const XMLCh* const qname,
                      const Attributes& attrs) override {
        m_hints.rootName = qname;
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            // Attributes are matched by namespace and not by prefix, so the usual xsi prefix is
            // not required.
            if (!XMLString::equals(attrs.getURI(i), SchemaSymbols::fgURI_XSI)) {
                continue;
            }
            const XMLCh* name = attrs.getLocalName(i);
            if (XMLString::equals(name, SchemaSymbols::fgXSI_SCHEMALOCATION)) {
                const std::vector<std::u16string> words = WordsOf(attrs.getValue(i));
                // The value lists pairs of namespace and location; a last word without a partner
                // is left out. "a a.xsd b" gives only (a, a.xsd).
                for (std::size_t w = 0; w + 1 < words.size(); w += 2) {
                    m_hints.schemaLocations.emplace_back(words[w], words[w + 1]);
                }
            } else if (XMLString::equals(name, SchemaSymbols::fgXSI_NONAMESPACESCHEMALOCATION)) {
                for (const std::u16string& location : WordsOf(attrs.getValue(i))) {
                    // These locations have no namespace, which an empty first string records.
                    m_hints.schemaLocations.emplace_back(std::u16string(), location);
                }
            }
        }
        m_bDone = true;
    }

    bool IsDone() const { return m_bDone; }

private:
    TGrammarHints& m_hints;
    bool m_bDone = false;
};

}  // namespace

TValidationProblem UnreadGrammarProblem(const std::u16string& reason, const std::u16string& id) {
    TValidationProblem problem;
    problem.message = reason + u": " + id;
    problem.bUnreadGrammar = true;
    return problem;
}

TGrammarHints TGrammarLoader::ReadHints(const InputSource& source) {
    TGrammarHints hints;
    try {
        const std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        THintScan scan(hints);
        SecurityManager limits;
        // Entities declared inside the document itself can still expand during the scan, so their
        // number is limited.
        limits.setEntityExpansionLimit(kMaxEntityExpansions);
        TNothingResolver resolver;
        // Without namespace processing the attributes would have no URI for the scan to compare.
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        reader->setProperty(XMLUni::fgXercesSecurityManager, &limits);
        reader->setEntityResolver(&resolver);
        reader->setContentHandler(&scan);
        // startDTD() is an event of the lexical handler, not of the content handler; without this
        // line bHasDoctype would stay false.
        reader->setLexicalHandler(&scan);
        XMLPScanToken token;
        bool going = reader->parseFirst(source, token);

        // Parsing step by step lets the scan stop after the first start tag, so a large document
        // is not read to its end. A false from the parser ends the loop too, when nothing is left
        // or the scan failed.
        while (going && !scan.IsDone()) {
            going = reader->parseNext(token);
        }
        // A progressive parse that stops early has to be reset so that the reader lets go of the
        // source.
        reader->parseReset(token);
    } catch (...) {
        // What was found before the scan broke off stands.
    }
    return hints;
}

bool TGrammarLoader::LoadHintedSchemas(const TGrammarHints& hints, const XMLCh* documentId,
                                       std::vector<TValidationProblem>& problems) {
    bool loaded = false;
    for (const auto& [ns, location] : hints.schemaLocations) {
        // LoadSchema() stands on the left of the || so that it runs for each location even after
        // one has loaded. The result is true when at least one did. The namespace of the hint
        // plays no part in loading.
        loaded = LoadSchema(location, documentId, problems) || loaded;
    }
    return loaded;
}

bool TGrammarLoader::LoadSchemaFile(const std::u16string& path, std::vector<TValidationProblem>& problems) {
    // A null base means that the path is not taken relative to a document.
    return LoadSchema(path, nullptr, problems);
}

bool TGrammarLoader::LoadSchema(const std::u16string& location, const XMLCh* baseId,
                                std::vector<TValidationProblem>& problems) {
    // The base id is what a relative location in the document is resolved against.
    XMLResourceIdentifier id(XMLResourceIdentifier::SchemaGrammar, location.c_str(), nullptr, nullptr, baseId);
    // The resolver's list also holds earlier skips; only growth during this call shows that this
    // location was skipped, and the last entry then has its reason.
    const std::size_t skippedBefore = m_resolver.Skipped().size();
    const std::unique_ptr<InputSource> source(m_resolver.resolveEntity(&id));
    if (m_resolver.Skipped().size() > skippedBefore) {
        problems.push_back(UnreadGrammarProblem(m_resolver.Skipped().back().m_strReason, location));
        return false;
    }
    if (!source) {
        return false;
    }
    // Errors inside the schema reach the parser's error reports, as those of the document do.
    return m_parser.loadGrammar(*source, Grammar::SchemaGrammarType, true) != nullptr;
}
