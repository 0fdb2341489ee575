#pragma once

#include <string>
#include <vector>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/InputSource.hpp>

#include "model/xerces/localonlyentityresolver.h"
#include "model/xmlvalidation.h"

// Reads the grammars a document is validated against into a parser's grammar cache before the
// parse: the XML Schemas the document element's xsi:schemaLocation and
// xsi:noNamespaceSchemaLocation name (relative to the document), or a schema the user chose.
// Schemas read ahead of the parse are complete when the first element is validated, so identity
// constraints (keys, uniqueness) of the document element are checked too; the parse itself then
// loads no further schema. Files come through the local-only resolver (local files and the XML
// catalog). Each grammar that cannot be read becomes a problem with the reason.
// The cache holds what was read for as long as the parser lives, for anyone who needs the
// declarations of the document's grammar.

// What the start of a document says about its grammar.
struct TGrammarHints {
    bool bHasDoctype = false;
    // The document element's qualified name; empty when the scan did not reach it.
    std::u16string rootName;
    // Namespace and location pairs of xsi:schemaLocation; the location of
    // xsi:noNamespaceSchemaLocation with an empty namespace.
    std::vector<std::pair<std::u16string, std::u16string>> schemaLocations;
};

class TGrammarLoader {
public:
    TGrammarLoader(XERCES_CPP_NAMESPACE::SAXParser& parser, TLocalOnlyEntityResolver& resolver)
        : m_parser(parser), m_resolver(resolver) {}

    // Scans source up to the document element's start tag (no DTD or entity is read); what it
    // found, also for a document that breaks off before it.
    static TGrammarHints ReadHints(const XERCES_CPP_NAMESPACE::InputSource& source);

    // Reads the schemas hints name, their locations taken relative to documentId; false when
    // none could be read. Each one that cannot is added to problems.
    bool LoadHintedSchemas(const TGrammarHints& hints, const XMLCh* documentId,
                           std::vector<TValidationProblem>& problems);
    // Reads the schema at path; false (with a problem) when it cannot be read.
    bool LoadSchemaFile(const std::u16string& path, std::vector<TValidationProblem>& problems);

private:
    bool LoadSchema(const std::u16string& location, const XMLCh* baseId, std::vector<TValidationProblem>& problems);

    XERCES_CPP_NAMESPACE::SAXParser& m_parser;
    TLocalOnlyEntityResolver& m_resolver;
};

// A problem of a grammar that could not be read: "reason: identifier", on the document element.
TValidationProblem UnreadGrammarProblem(const std::u16string& reason, const std::u16string& id);
