#pragma once

#include "model/grammarmodel.h"
#include "model/xmlvalidation.h"

// Reads what a document's grammar allows where (model/grammarmodel.h): the DTD its document type
// names (with its internal subset), the XML Schemas its xsi attributes name, or the DTD or schema
// the user chose, with the same grammar loading, local-only resolver and limits as validation.
// The document's own text is read only as far as its document element's start tag. A grammar
// that cannot be read, a document that names none, or a text that breaks off before saying
// gives an empty model: nothing is offered then, and validation tells why.
// The object keeps the XML library initialised while it lives; make and destroy it on the
// thread that makes the document models. Read may run on any thread, one call at a time.
class TGrammarReader {
public:
    TGrammarReader();
    ~TGrammarReader();
    TGrammarReader(const TGrammarReader&) = delete;
    TGrammarReader& operator=(const TGrammarReader&) = delete;

    TGrammarModel Read(const TValidationInput& input, const TGrammarChoice& choice) const;

private:
    bool m_bReady = false;
};
