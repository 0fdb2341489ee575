#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TLoadProgress;

// Validation of a document against its DTD or XML Schemas, or against a grammar the user chose,
// with the limits of the model's load: DTDs, schemas and entities come from local files and the
// system's XML catalog only, never from the network; nesting depth and entity expansion are
// bounded. The result lists each problem with its place in the text validated and the element
// (and attribute) it belongs to. This header includes no header of the XML library.

// What a document is validated against.
enum class EGrammarKind {
    DocumentOwn,  // the DTD its document type names, or the schemas its xsi attributes name
    Schema,       // an XML Schema file the user chose
    DTD,          // a DTD file the user chose
};

struct TGrammarChoice {
    EGrammarKind kind = EGrammarKind::DocumentOwn;
    // The chosen file (UTF-16 path); empty for DocumentOwn.
    std::u16string path;
};

// The kind of grammar a chosen file holds, from its name: ".dtd" (any case) is a DTD, anything
// else an XML Schema.
EGrammarKind GrammarKindOfPath(std::u16string_view path);

enum class EProblemSeverity { Warning, Error, Fatal };

struct TValidationProblem {
    EProblemSeverity severity = EProblemSeverity::Error;
    // Where the parser found it in the text validated (1-based; 0 when it has no place there,
    // as for a grammar that could not be read).
    unsigned line = 0;
    unsigned column = 0;
    // The parser's message, or the reason a grammar could not be read ("not a local file:
    // http://...").
    std::u16string message;
    // The element it belongs to, as the indices among element children from the document
    // element down: {} is the document element, {2, 0} the first child of its third child.
    std::vector<std::uint32_t> elementPath;
    // The attribute of that element it belongs to; empty for the element itself.
    std::u16string attribute;
    // True for a DTD or schema that could not be read (the message gives the reason).
    bool bUnreadGrammar = false;
};

enum class EValidationOutcome {
    Valid,      // validated, nothing found
    Invalid,    // problems found (Problems lists them)
    NoGrammar,  // the document names no DTD or schema and none was chosen
    Cancelled,  // stopped before the end
};

// Problems listed at most; those found beyond are counted only.
inline constexpr std::size_t kMaxListedProblems = 10000;

struct TValidationResult {
    EValidationOutcome outcome = EValidationOutcome::Valid;
    std::vector<TValidationProblem> problems;
    // Problems found beyond kMaxListedProblems.
    std::uint64_t unlisted = 0;
};

// The text to validate: the document's file as it is on disk, or (pBytes set) the bytes a save
// would write in its place. documentPath is also where relative DTD and schema names are found.
struct TValidationInput {
    std::u16string documentPath;
    std::shared_ptr<const std::string> pBytes;
};

// Validates documents. The object keeps the XML library initialised while it lives; make and
// destroy it on the thread that makes the document models. Validate may run on any thread, one
// call at a time per object.
class TXMLValidator {
public:
    TXMLValidator();
    ~TXMLValidator();
    TXMLValidator(const TXMLValidator&) = delete;
    TXMLValidator& operator=(const TXMLValidator&) = delete;

    // Validates input against choice. With pProgress the bytes read are reported to it, and a
    // cancel stops the work (outcome Cancelled). A document that is not well-formed, or breaks
    // the model's limits, ends with one Fatal problem that says where and why.
    TValidationResult Validate(const TValidationInput& input, const TGrammarChoice& choice,
                               TLoadProgress* pProgress = nullptr) const;

private:
    bool m_bReady = false;
};
