/*
 * Checks a document against the grammars it names itself, a chosen schema or a chosen DTD, and
 * answers an outcome with the problems found. Each call of Validate builds its own TValidation,
 * whose Run opens the source, scans it for grammar hints, prepares the parser, parses and then
 * gathers the problems. The document comes from a file or from bytes in memory, and preparing a
 * chosen DTD may replace the source with edited bytes, so the parse has to come after it. Steps
 * that fail before the parse hand back a finished result through their failure argument.
 */
#include "model/xmlvalidation.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "model/doctypeinsertion.h"
#include "model/file/fileerrortext.h"
#include "model/file/localfileinputsource.h"
#include "model/file/localpath.h"
#include "model/file/utf8path.h"
#include "model/loadprogress.h"
#include "model/xerces/grammarloader.h"
#include "model/xerces/loadrefusal.h"
#include "model/xerces/validatingparser.h"
#include "model/xerces/xercesguard.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Gives an Invalid outcome with a single fatal problem, for failures that leave no list of parser
// problems to report.
TValidationResult FatalResult(std::u16string message) {
    TValidationProblem problem;
    problem.severity = EProblemSeverity::Fatal;
    problem.message = std::move(message);
    return {EValidationOutcome::Invalid, {std::move(problem)}};
}

// The whole of a local file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::u16string& path) {
    const auto utf8Path = ToUtf8Path(path.c_str());
    if (!utf8Path) return std::nullopt;
    // Binary mode keeps the bytes as they are on disk, with no line end translation before the
    // parser decodes them.
    std::ifstream file(*utf8Path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

// One validation: the text, the grammars read for it, the parse, its problems.
class TValidation {
public:
    TValidation(const TValidationInput& input, const TGrammarChoice& choice, TLoadProgress* pProgress)
        : m_input(input), m_choice(choice), m_pProgress(pProgress), m_loader(m_parser, m_parser.Resolver()) {}

    TValidationResult Run() {
        if (!m_input.pBytes) {
            if (TValidationResult failure; !OpenFile(failure)) return failure;
        } else {
            UseBytes(m_input.pBytes);
        }
        // A file has a second source for this scan. Bytes in memory do not need one: a
        // MemBufInputSource opens a new stream over its buffer for each reading.
        const TGrammarHints hints = TGrammarLoader::ReadHints(m_pHintSource ? *m_pHintSource : *m_pSource);
        // A document that names no grammar is told apart from a valid one. With a chosen schema or
        // DTD the missing hints do not matter, so the run goes on.
        if (m_choice.kind == EGrammarKind::DocumentOwn && !hints.bHasDoctype && hints.schemaLocations.empty()) {
            return {EValidationOutcome::NoGrammar, {}};
        }
        if (TValidationResult failure; !PrepareGrammar(hints, failure)) return failure;
        Parse();
        // Tested before the problems are gathered, so that a cancelled run does not pass off the
        // findings of half a document as its result.
        if (m_pProgress && m_pProgress->IsCancelled()) return {EValidationOutcome::Cancelled, {}};
        std::vector<TValidationProblem> problems = std::move(m_unreadGrammars);
        // The parser may ask for one resource more than once: each is told once.
        for (const TLocalOnlyEntityResolver::TSkipped& skipped : m_parser.Skipped()) {
            TValidationProblem problem = UnreadGrammarProblem(skipped.m_strReason, skipped.m_strId);
            // Compares messages with all problems gathered so far, so a grammar already told by
            // the loader in the same words is not told again here.
            const bool told = std::any_of(problems.begin(), problems.end(), [&](const TValidationProblem& other) {
                return other.message == problem.message;
            });
            if (!told) problems.push_back(std::move(problem));
        }
        for (TValidationProblem& problem : m_parser.Problems()) problems.push_back(std::move(problem));
        // Any problem makes the outcome Invalid, whatever its severity; a grammar that could not
        // be read is enough.
        const EValidationOutcome outcome = problems.empty() ? EValidationOutcome::Valid : EValidationOutcome::Invalid;
        return {outcome, std::move(problems), m_parser.Unlisted()};
    }

private:
    bool OpenFile(TValidationResult& failure) {
        auto pFile = std::make_unique<TLocalFileInputSource>(m_input.documentPath.c_str(), nullptr, m_pProgress);
        if (!pFile->IsOpen()) {
            failure = FatalResult(FileErrorText(pFile->Error()));
            return false;
        }
        // The size has to be taken before the move, which leaves pFile null.
        m_nSize = pFile->Size();
        m_pSource = std::move(pFile);
        // The scan for the grammar's names reads apart from the progress of the validation.
        m_pHintSource = std::make_unique<TLocalFileInputSource>(m_input.documentPath.c_str());
        return true;
    }

    // m_pBytes keeps the buffer alive, because the source is told not to adopt it (the last
    // argument is false) and only points into it. Also called a second time when a document type
    // is inserted, which replaces source and size together.
    void UseBytes(std::shared_ptr<const std::string> pBytes) {
        m_pBytes = std::move(pBytes);
        m_pHintSource.reset();
        m_nSize = m_pBytes->size();
        m_pSource = std::make_unique<MemBufInputSource>(reinterpret_cast<const XMLByte*>(m_pBytes->data()),
                                                        m_pBytes->size(), m_input.documentPath.c_str(), false);
    }

    bool PrepareGrammar(const TGrammarHints& hints, TValidationResult& failure) {
        switch (m_choice.kind) {
            case EGrammarKind::DocumentOwn:
                m_loader.LoadHintedSchemas(hints, m_input.documentPath.c_str(), m_unreadGrammars);
                // Without every grammar it names the document is only checked to be well-formed;
                // with them all, against them: identity constraints are checked only so.
                m_parser.setValidationScheme(m_unreadGrammars.empty() ? SAXParser::Val_Always : SAXParser::Val_Never);
                return true;
            case EGrammarKind::Schema:
                m_parser.setValidationScheme(SAXParser::Val_Always);
                m_parser.setSkipDTDValidation(true);
                // Stops early only when the schema failed to load and the parser recorded nothing
                // about it. If it did record problems, the run goes on and Run reports them after
                // the unread grammars.
                if (!m_loader.LoadSchemaFile(m_choice.path, m_unreadGrammars) && m_parser.Problems().empty()) {
                    failure = {EValidationOutcome::Invalid, std::move(m_unreadGrammars)};
                    return false;
                }
                return true;
            case EGrammarKind::DTD:
                return PrepareChosenDtd(hints, failure);
        }
        return true;
    }

    // Points the parser at the chosen DTD and, if the document has no document type, swaps the
    // source for a copy that has one. A document with its own document type, or one whose root
    // name the scan did not find, is parsed unchanged.
    bool PrepareChosenDtd(const TGrammarHints& hints, TValidationResult& failure) {
        const auto utf8Path = LocalPathOf(m_choice.path.c_str(), nullptr);
        if (!utf8Path || utf8Path->empty()) {
            failure = {EValidationOutcome::Invalid, {UnreadGrammarProblem(u"not a local file", m_choice.path)}};
            return false;
        }
        m_parser.SetChosenDtd(*utf8Path);
        m_parser.setValidationScheme(SAXParser::Val_Always);
        if (hints.bHasDoctype || hints.rootName.empty()) return true;
        // A document without a document type gets one that names the chosen DTD.
        std::shared_ptr<const std::string> pDocument = m_pBytes;
        // m_pBytes is null when the document is read from a file; inserting text needs the whole
        // content in memory.
        if (!pDocument) {
            std::optional<std::string> bytes = ReadWholeFile(m_input.documentPath);
            if (!bytes) {
                failure = FatalResult(u"the file cannot be read");
                return false;
            }
            pDocument = std::make_shared<const std::string>(std::move(*bytes));
        }
        TDoctypeInsertion insertion = InsertDoctype(*pDocument, hints.rootName, LeafNameOf(m_choice.path.c_str()));
        // Tells the parser where the added text stands and how long it is, since the user's
        // document does not contain it.
        m_parser.SetInsertedText(insertion.line, insertion.column, insertion.length);
        // Also sets m_nSize to the longer text, so the total that Parse announces fits the bytes
        // really parsed.
        UseBytes(std::make_shared<const std::string>(std::move(insertion.bytes)));
        return true;
    }

    void Parse() {
        if (m_pProgress) m_pProgress->SetTotalBytes(m_nSize);
        m_parser.SetInputSize(m_nSize);
        m_parser.SetSourceId(m_pSource->getSystemId());
        m_parser.SetProgress(m_pProgress);
        try {
            m_parser.Parse(*m_pSource);
        } catch (const TLoadRefusal& refusal) {
            TValidationProblem problem;
            problem.severity = EProblemSeverity::Fatal;
            problem.message = refusal.m_strReason;
            m_parser.Problems().push_back(std::move(problem));
        }
        // A memory source was not given m_pProgress, unlike the file source, so its whole size is
        // added at once after the parse, also after a refusal.
        if (m_pBytes && m_pProgress) m_pProgress->AddBytesRead(m_nSize);
    }

    const TValidationInput& m_input;
    const TGrammarChoice& m_choice;
    TLoadProgress* m_pProgress;
    // Must stay declared before m_loader, which is constructed from this parser and its resolver.
    TValidatingParser m_parser;
    TGrammarLoader m_loader;
    std::unique_ptr<InputSource> m_pSource;
    std::unique_ptr<InputSource> m_pHintSource;
    std::shared_ptr<const std::string> m_pBytes;
    unsigned long long m_nSize = 0;
    std::vector<TValidationProblem> m_unreadGrammars;
};

}  // namespace

// Only the last four characters count. "NOTE.DTD" gives ".DTD", lowered to ".dtd", so it is a DTD;
// every other ending, and a path too short to hold one, is a schema.
EGrammarKind GrammarKindOfPath(std::u16string_view path) {
    if (path.size() < 4) return EGrammarKind::Schema;
    std::u16string extension(path.substr(path.size() - 4));
    for (char16_t& c : extension) {
        // Lowers ASCII letters only, independent of the locale: 'D' is 68 - 65 + 97 = 100, which
        // is 'd'.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return extension == u".dtd" ? EGrammarKind::DTD : EGrammarKind::Schema;
}

TXMLValidator::TXMLValidator() {
    m_bReady = CallGuarded(false, [] {
        XMLPlatformUtils::Initialize();
        return true;
    });
}

TXMLValidator::~TXMLValidator() {
    // Xerces counts its initializations, so Terminate may only answer an Initialize that
    // succeeded.
    if (m_bReady) XMLPlatformUtils::Terminate();
}

TValidationResult TXMLValidator::Validate(const TValidationInput& input, const TGrammarChoice& choice,
                                          TLoadProgress* pProgress) const {
    if (!m_bReady) return FatalResult(u"the XML library could not be started");
    try {
        return TValidation(input, choice, pProgress).Run();
    } catch (...) {
        // An exception may also come out of a cancelled run, so cancelling is tested first and not
        // reported as an error.
        if (pProgress && pProgress->IsCancelled()) return {EValidationOutcome::Cancelled, {}};
        return FatalResult(u"the parser stopped on an unexpected error");
    }
}
