/*
 * Reads the grammar of a document, or one the user chose, through the XML library and copies it
 * into a TGrammarModel that needs no library object afterwards. TGrammarReader keeps the library
 * initialized and turns any exception into an empty model; TGrammarRead loads the grammars into
 * its parser; TGrammarConversion then walks the declarations the parser holds. Conversion first
 * registers the top-level declarations, next fills each element, which may register more, and
 * links substitution groups last. The declarations are borrowed from the parser, so it must stay
 * alive until the conversion has ended.
 */
#include "model/grammarreader.h"

#include <algorithm>
#include <map>
#include <memory>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDGrammar.hpp>
#include <xercesc/validators/common/ContentSpecNode.hpp>
#include <xercesc/validators/common/GrammarResolver.hpp>
#include <xercesc/validators/datatype/UnionDatatypeValidator.hpp>
#include <xercesc/validators/schema/SchemaAttDef.hpp>
#include <xercesc/validators/schema/SchemaElementDecl.hpp>
#include <xercesc/validators/schema/SchemaGrammar.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>

#include "model/file/localfileinputsource.h"
#include "model/xerces/grammarloader.h"
#include "model/xerces/validatingparser.h"
#include "model/xerces/xercesguard.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Splits at runs of XML white space, so " a  b " gives a and b; null or blank text gives an empty
// list.
std::vector<std::u16string> WordsOf(const XMLCh* text) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (const XMLCh* p = text; p && *p; ++p) {
        if (*p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Follows the chain of base types, so a type derived from a boolean counts as one too.
bool IsBoolean(const DatatypeValidator* pType) {
    for (; pType; pType = pType->getBaseValidator()) {
        if (pType->getType() == DatatypeValidator::Boolean) return true;
    }
    return false;
}

// The values a simple type lists: its enumeration (or the nearest base type's), the members'
// of a union, or true and false for a boolean.
void AddValuesOf(const DatatypeValidator* pType, std::vector<std::u16string>& values) {
    if (!pType) return;
    if (IsBoolean(pType)) {
        values.insert(values.end(), {u"true", u"false"});
        return;
    }
    if (pType->getType() == DatatypeValidator::Union) {
        const auto* pUnion = static_cast<const UnionDatatypeValidator*>(pType);
        if (const RefVectorOf<DatatypeValidator>* pMembers = pUnion->getMemberTypeValidators()) {
            // Members may be unions or enumerations themselves, hence the recursion. Their values
            // are appended in member order, and a value listed by two members appears twice.
            for (XMLSize_t i = 0; i < pMembers->size(); ++i) AddValuesOf(pMembers->elementAt(i), values);
        }
        return;
    }
    for (const DatatypeValidator* pLevel = pType; pLevel; pLevel = pLevel->getBaseValidator()) {
        if (const RefArrayVectorOf<XMLCh>* pEnum = pLevel->getEnumString()) {
            for (XMLSize_t i = 0; i < pEnum->size(); ++i) values.emplace_back(pEnum->elementAt(i));
            // Stops at the nearest level with an enumeration, since a derived type narrows its
            // base: if the base lists red, green and blue and the derived type only red, the
            // answer is red alone.
            return;
        }
    }
}

// The parser, set to read grammars, with its grammar buckets in reach.
class TGrammarParser : public TValidatingParser {
public:
    // Every grammar the parser holds: those read ahead into its cache and the document's DTD.
    std::vector<Grammar*> Grammars() {
        // The pointers are borrowed: the parser and its pool keep the grammars, and the list is
        // good only while they do.
        std::vector<Grammar*> grammars;
        if (Grammar* pRoot = getRootGrammar()) grammars.push_back(pRoot);
        GrammarResolver* pResolver = getGrammarResolver();
        if (!pResolver) return grammars;
        RefHashTableOfEnumerator<Grammar> pooled = pResolver->getGrammarPool()->getGrammarEnumerator();
        while (pooled.hasMoreElements()) grammars.push_back(&pooled.nextElement());
        RefHashTableOfEnumerator<Grammar> used = pResolver->getGrammarEnumerator();
        while (used.hasMoreElements()) {
            Grammar* pGrammar = &used.nextElement();
            // The resolver may hand out a grammar that the pool or the root has already given, so
            // only new ones are added.
            if (std::find(grammars.begin(), grammars.end(), pGrammar) == grammars.end()) grammars.push_back(pGrammar);
        }
        return grammars;
    }
};

// Turns the declarations of the library's grammars into the model's plain data.
class TGrammarConversion {
public:
    explicit TGrammarConversion(TGrammarParser& parser) : m_parser(parser) {}

    // A schema takes precedence: once one schema grammar is found, DTD grammars are ignored, and
    // the whole conversion runs in one mode or the other. With no grammar at all the lists stay
    // empty and the model does too.
    TGrammarModel Convert() {
        const std::vector<Grammar*> grammars = m_parser.Grammars();
        bool bSchema = false;
        for (Grammar* pGrammar : grammars) {
            if (pGrammar->getGrammarType() == Grammar::SchemaGrammarType) {
                bSchema = true;
                AddSchemaGlobals(*static_cast<SchemaGrammar*>(pGrammar));
            }
        }
        if (!bSchema) {
            for (Grammar* pGrammar : grammars) {
                if (pGrammar->getGrammarType() == Grammar::DTDGrammarType) {
                    AddDtdElements(*static_cast<DTDGrammar*>(pGrammar));
                }
            }
        }
        // Declarations met in content models are added as they are found.
        for (std::size_t i = 0; i < m_decls.size(); ++i) Fill(i);
        // Has to wait until the loop above has ended, because Fill may still register elements and
        // a head is found only once it has an index.
        LinkSubstitutes();
        return TGrammarModel(std::move(m_elements), bSchema);
    }

private:
    void AddSchemaGlobals(SchemaGrammar& grammar) {
        RefHash3KeysIdPoolEnumerator<SchemaElementDecl> decls = grammar.getElemEnumerator();
        while (decls.hasMoreElements()) {
            SchemaElementDecl& decl = decls.nextElement();
            // Local declarations are left out here. They get their index when a content model
            // refers to them, and are then marked as not global.
            if (decl.getEnclosingScope() == Grammar::TOP_LEVEL_SCOPE) IndexOf(&decl, true);
        }
    }

    void AddDtdElements(DTDGrammar& grammar) {
        // Set before the first IndexOf, because NameOf decides by this pointer whether a name is
        // stored whole or split into namespace and local part.
        m_pDtd = &grammar;
        NameIdPoolEnumerator<DTDElementDecl> decls = grammar.getElemEnumerator();
        while (decls.hasMoreElements()) {
            DTDElementDecl& decl = decls.nextElement();
            if (decl.isDeclared()) IndexOf(&decl, true);
        }
    }

    // Gives each declaration one index, shared by m_decls and m_elements, which must therefore
    // grow together. A declaration met again returns its old index without being entered twice, so
    // an element that contains itself does not lead to endless work. The first call settles
    // bGlobal; a later call does not change it.
    std::size_t IndexOf(const XMLElementDecl* pDecl, bool bGlobal) {
        const auto found = m_indices.find(pDecl);
        if (found != m_indices.end()) return found->second;
        const std::size_t index = m_decls.size();
        m_indices.emplace(pDecl, index);
        m_decls.push_back(pDecl);
        TGrammarElement element;
        element.name = NameOf(*pDecl);
        element.bGlobal = bGlobal;
        m_elements.push_back(std::move(element));
        return index;
    }

    TGrammarName NameOf(const XMLElementDecl& decl) const {
        if (!m_pDtd) return {Uri(decl.getURI()), decl.getBaseName()};
        return {{}, decl.getFullName()};
    }

    // Names in declarations carry a number for their namespace, which only the parser that read
    // them can turn back into text. A null answer becomes the empty namespace.
    std::u16string Uri(unsigned int uriId) const {
        const XMLCh* pUri = m_parser.getURIText(uriId);
        return pUri ? pUri : u"";
    }

    void Fill(std::size_t index) {
        const XMLElementDecl* pDecl = m_decls[index];
        TGrammarElement& element = m_elements[index];
        element.content = ContentOf(*pDecl);
        if (element.content == EGrammarContent::Mixed || element.content == EGrammarContent::Elements) {
            if (const ContentSpecNode* pSpec = pDecl->getContentSpec()) {
                // ParticleOf may register new elements and so make m_elements reallocate, which
                // leaves the reference above dangling. The particle is therefore built in a local
                // variable first and stored through a fresh index access.
                TGrammarParticle model = ParticleOf(*pSpec);
                m_elements[index].model = std::move(model);
            }
        }
        std::vector<TGrammarAttribute> attributes = AttributesOf(*pDecl);
        // Taken anew for the same reason: the earlier reference may no longer be valid after
        // ParticleOf.
        TGrammarElement& filled = m_elements[index];
        filled.attributes = std::move(attributes);
        if (!m_pDtd) {
            // The cast is right because m_pDtd is null only when the declarations come from schema
            // grammars.
            const auto& schemaDecl = static_cast<const SchemaElementDecl&>(*pDecl);
            filled.bAbstract = (schemaDecl.getMiscFlags() & SchemaSymbols::XSD_ABSTRACT) != 0;
            // Listed values are gathered only for elements that hold nothing but text; for the
            // other kinds of content the list stays empty.
            if (filled.content == EGrammarContent::Text) AddValuesOf(schemaDecl.getDatatypeValidator(), filled.values);
        }
    }

    EGrammarContent ContentOf(const XMLElementDecl& decl) const {
        if (m_pDtd) {
            switch (static_cast<const DTDElementDecl&>(decl).getModelType()) {
                case DTDElementDecl::Empty:
                    return EGrammarContent::Empty;
                case DTDElementDecl::Any:
                    return EGrammarContent::Any;
                case DTDElementDecl::Mixed_Simple:
                    return EGrammarContent::Mixed;
                default:
                    return EGrammarContent::Elements;
            }
        }
        switch (static_cast<const SchemaElementDecl&>(decl).getModelType()) {
            case SchemaElementDecl::Empty:
            // A type that allows only child elements but declares none comes out as Empty, so no
            // children are looked for.
            case SchemaElementDecl::ElementOnlyEmpty:
                return EGrammarContent::Empty;
            case SchemaElementDecl::Any:
                return EGrammarContent::Any;
            case SchemaElementDecl::Mixed_Simple:
            case SchemaElementDecl::Mixed_Complex:
                return EGrammarContent::Mixed;
            case SchemaElementDecl::Simple:
                return EGrammarContent::Text;
            default:
                return EGrammarContent::Elements;
        }
    }

    // The particle of a content spec node; #PCDATA leaves become empty optional sequences.
    TGrammarParticle ParticleOf(const ContentSpecNode& node) {
        TGrammarParticle particle;
        const int type = static_cast<int>(node.getType());
        // Keeps the low four bits, so node types that differ only in higher bits share a case:
        // 0x15 and 0x05 both give 5. The full type is still needed below, where nested groups are
        // compared.
        const int base = type & 0x0f;
        switch (base) {
            case ContentSpecNode::Leaf:
                return LeafOf(node);
            case ContentSpecNode::ZeroOrOne:
            case ContentSpecNode::ZeroOrMore:
            case ContentSpecNode::OneOrMore:
                // The operator nodes add no level of their own: the child's particle is taken over
                // and gets the flags. They are joined by "or", so nested operators add up:
                // one-or-more around an optional a makes it optional and repeating, which is a*.
                particle = node.getFirst() ? ParticleOf(*node.getFirst()) : TGrammarParticle{};
                particle.bOptional = particle.bOptional || base != ContentSpecNode::OneOrMore;
                particle.bRepeats = particle.bRepeats || base != ContentSpecNode::ZeroOrOne;
                break;
            case ContentSpecNode::Choice:
            case ContentSpecNode::Sequence:
            case ContentSpecNode::All:
                particle.kind = base == ContentSpecNode::Choice     ? TGrammarParticle::EKind::Choice
                                : base == ContentSpecNode::Sequence ? TGrammarParticle::EKind::Sequence
                                                                    : TGrammarParticle::EKind::All;
                AddGroupMembers(node, static_cast<ContentSpecNode::NodeTypes>(type), particle);
                break;
            default:  // the wildcards
                particle.kind = TGrammarParticle::EKind::Any;
                break;
        }
        // Comes after the switch so that the node's own bounds are added to what an operator has
        // already set. Leaves return earlier and apply theirs in LeafOf.
        ApplyOccurs(node, particle);
        return particle;
    }

    // A group's members: the library nests groups two members at a time; nested nodes of the
    // same type that carry no occurrence bounds of their own belong to the same group.
    void AddGroupMembers(const ContentSpecNode& node, ContentSpecNode::NodeTypes type, TGrammarParticle& group) {
        // First before second keeps the order of the members, which a sequence depends on. A group
        // with a single member has null for the other.
        for (const ContentSpecNode* pPart : {node.getFirst(), node.getSecond()}) {
            if (!pPart) continue;
            // With ((a, b), c) the inner pair is merged and the group gets a, b, c as direct
            // members. A nested group with bounds of its own must stay a particle, as merging it
            // would lose them: in ((a, b){0,1}, c) the pair is optional as a whole.
            if (pPart->getType() == type && pPart->getMinOccurs() == 1 && pPart->getMaxOccurs() == 1) {
                AddGroupMembers(*pPart, type, group);
            } else {
                group.children.push_back(ParticleOf(*pPart));
            }
        }
    }

    // Only sets flags and never clears one. Bounds 0 to 1 give optional; 2 to 5 give repeating but
    // not optional; a maximum of -1 is the library's mark for no upper limit and gives repeating.
    static void ApplyOccurs(const ContentSpecNode& node, TGrammarParticle& particle) {
        if (node.getMinOccurs() == 0) particle.bOptional = true;
        if (node.getMaxOccurs() == -1 || node.getMaxOccurs() > 1) particle.bRepeats = true;
    }

    TGrammarParticle LeafOf(const ContentSpecNode& node) {
        TGrammarParticle particle;
        const QName* pName = node.getElement();
        if (!pName || pName->getURI() == XMLElementDecl::fgPCDataElemId) {
            // The particle keeps its default kind, a sequence without children, so it takes no
            // position in the model and text never appears among the elements offered.
            particle.bOptional = true;
            return particle;
        }
        const XMLElementDecl* pDecl = node.getElementDecl();
        // A DTD leaf may carry only the name, so its declaration is looked up in the DTD by that
        // name.
        if (!pDecl && m_pDtd) {
            pDecl = m_pDtd->getElemDecl(0, nullptr, pName->getRawName(), Grammar::TOP_LEVEL_SCOPE);
        }
        if (!pDecl) {
            // A name without a declaration is treated like a wildcard, so its place in the model
            // is kept and what follows it can still be reached.
            particle.kind = TGrammarParticle::EKind::Any;
        } else {
            particle.kind = TGrammarParticle::EKind::Element;
            const bool bGlobal =
                m_pDtd || static_cast<const SchemaElementDecl*>(pDecl)->getEnclosingScope() == Grammar::TOP_LEVEL_SCOPE;
            // This is where local schema elements enter the lists. Convert's loop checks the size
            // anew on each pass, so it comes to them later and fills them too.
            particle.element = IndexOf(pDecl, bGlobal);
        }
        ApplyOccurs(node, particle);
        return particle;
    }

    std::vector<TGrammarAttribute> AttributesOf(const XMLElementDecl& decl) const {
        std::vector<TGrammarAttribute> attributes;
        // Asked first so that the attribute list is fetched only from a declaration that has one.
        if (!decl.hasAttDefs()) return attributes;
        XMLAttDefList& list = decl.getAttDefList();
        for (XMLSize_t i = 0; i < list.getAttDefCount(); ++i) {
            const XMLAttDef& def = list.getAttDef(i);
            // A prohibited attribute may not be used on the element, so it is never offered.
            if (def.getDefaultType() == XMLAttDef::Prohibited) continue;
            attributes.push_back(AttributeOf(def));
        }
        return attributes;
    }

    TGrammarAttribute AttributeOf(const XMLAttDef& def) const {
        TGrammarAttribute attribute;
        const XMLAttDef::DefAttTypes kind = def.getDefaultType();
        // Required and fixed are independent: Required_And_Fixed sets both flags, Fixed alone
        // leaves the attribute optional, and a plain default sets neither.
        attribute.bRequired = kind == XMLAttDef::Required || kind == XMLAttDef::Required_And_Fixed;
        attribute.bFixed = kind == XMLAttDef::Fixed || kind == XMLAttDef::Required_And_Fixed;
        if (def.getValue()) attribute.value = def.getValue();
        if (m_pDtd) {
            attribute.name = {{}, def.getFullName()};
            if (def.getType() == XMLAttDef::Enumeration || def.getType() == XMLAttDef::Notation) {
                // A DTD gives the allowed values as one string with white space between them; a
                // schema gives them through the attribute's type, as below.
                attribute.values = WordsOf(def.getEnumeration());
            }
        } else {
            const auto& schemaDef = static_cast<const SchemaAttDef&>(def);
            const QName* pName = schemaDef.getAttName();
            attribute.name = {Uri(pName->getURI()), pName->getLocalPart()};
            AddValuesOf(schemaDef.getDatatypeValidator(), attribute.values);
        }
        return attribute;
    }

    void LinkSubstitutes() {
        if (m_pDtd) return;
        for (std::size_t i = 0; i < m_decls.size(); ++i) {
            const auto* pDecl = static_cast<const SchemaElementDecl*>(m_decls[i]);
            // Every level of heads takes the member.
            for (const SchemaElementDecl* pHead = pDecl->getSubstitutionGroupElem(); pHead;
                 pHead = pHead->getSubstitutionGroupElem()) {
                const auto found = m_indices.find(pHead);
                // If c may replace b and b may replace a, then c is entered under both. The
                // model's lookups depend on this, as they follow substitutes one level only. A
                // head that was never registered is passed over.
                if (found != m_indices.end()) m_elements[found->second].substitutes.push_back(i);
            }
        }
    }

    TGrammarParser& m_parser;
    // Also tells the mode: set for a DTD, null for a schema. The helpers choose their casts and
    // the form of names by it.
    const DTDGrammar* m_pDtd = nullptr;
    // Borrowed from the parser's grammars. Entry i describes m_elements[i], and m_indices leads
    // from a declaration back to i.
    std::vector<const XMLElementDecl*> m_decls;
    std::vector<TGrammarElement> m_elements;
    std::map<const XMLElementDecl*, std::size_t> m_indices;
};

// How many steps of the scan past the prolog may come before the document element's start tag
// (comments and processing instructions each take one).
constexpr int kMaxPrologSteps = 10000;

// One read: the document's start, the grammars it or the user names, their conversion.
class TGrammarRead {
public:
    // Keeps references to input and choice, so both must outlive the read. The loader works on the
    // parser made just before it, which is why m_parser is declared ahead of m_loader.
    TGrammarRead(const TValidationInput& input, const TGrammarChoice& choice)
        : m_input(input), m_choice(choice), m_loader(m_parser, m_parser.Resolver()) {}

    // Loads by the chosen kind, converts, then ends the scan. When loading fails the result is an
    // empty model, and the problems collected on the way are dropped with this call.
    TGrammarModel Run() {
        std::vector<TValidationProblem> problems;
        switch (m_choice.kind) {
            case EGrammarKind::Schema:
                if (!m_loader.LoadSchemaFile(m_choice.path, problems)) return {};
                break;
            case EGrammarKind::DTD:
                if (!LoadChosenDtd()) return {};
                break;
            case EGrammarKind::DocumentOwn:
                if (!LoadOwnGrammar(problems)) return {};
                break;
        }
        TGrammarModel model = TGrammarConversion(m_parser).Convert();
        // The scan is ended only after Convert has copied everything out of the parser's grammars.
        // Clearing the flag keeps the destructor from resetting a second time.
        if (m_bScanning) m_parser.parseReset(m_token);
        m_bScanning = false;
        return model;
    }

    // Covers the ways out that skip the end of Run: a failed load in the middle of a scan, or an
    // exception. The body runs before the members are destroyed, so parser and source still exist.
    ~TGrammarRead() {
        if (m_bScanning) m_parser.parseReset(m_token);
    }
    TGrammarRead(const TGrammarRead&) = delete;
    TGrammarRead& operator=(const TGrammarRead&) = delete;

private:
    std::unique_ptr<InputSource> DocumentSource() const {
        if (m_input.pBytes) {
            // Bytes in memory win over the file at the path. The last argument leaves the buffer
            // with the caller, so the bytes must outlive the source; the path still serves as the
            // system id.
            return std::make_unique<MemBufInputSource>(reinterpret_cast<const XMLByte*>(m_input.pBytes->data()),
                                                       m_input.pBytes->size(), m_input.documentPath.c_str(), false);
        }
        if (m_input.documentPath.empty()) return nullptr;
        auto pFile = std::make_unique<TLocalFileInputSource>(m_input.documentPath.c_str());
        if (!pFile->IsOpen()) return nullptr;
        return pFile;
    }

    bool LoadChosenDtd() {
        TLocalFileInputSource source(m_choice.path.c_str());
        if (!source.IsOpen()) return false;
        // The last argument keeps the loaded grammar in the parser's cache, which is where
        // Grammars finds it.
        return m_parser.loadGrammar(source, Grammar::DTDGrammarType, true) != nullptr;
    }

    bool LoadOwnGrammar(std::vector<TValidationProblem>& problems) {
        std::unique_ptr<InputSource> pSource = DocumentSource();
        if (!pSource) return false;
        const TGrammarHints hints = TGrammarLoader::ReadHints(*pSource);
        // The schemas a document hints at are used only when it has no document type; with one,
        // its DTD decides.
        if (!hints.bHasDoctype) return m_loader.LoadHintedSchemas(hints, pSource->getSystemId(), problems);
        // The prolog's scan reads the document type with its DTD, and stops before the content.
        pSource = DocumentSource();
        // Checked again because the file is opened a second time and may have gone since.
        if (!pSource) return false;
        m_parser.setValidationScheme(SAXParser::Val_Never);
        // A document type with an internal subset makes a grammar of its own, never a cached one.
        m_parser.useCachedGrammarInParse(false);
        m_parser.SetSourceId(pSource->getSystemId());
        // Moved into a member before the scan starts, because the parser goes on reading from it
        // in later steps, after the local pointer has gone.
        m_pScanned = std::move(pSource);
        m_bScanning = m_parser.parseFirst(*m_pScanned, m_token);
        // The document element's start tag makes the DTD the document's grammar.
        for (int step = 0; m_bScanning && !m_parser.getRootGrammar() && step < kMaxPrologSteps; ++step) {
            // A false answer ends the loop and leaves nothing to reset. If the limit is reached
            // first, the root grammar is still null, the load counts as failed and the destructor
            // ends the scan.
            m_bScanning = m_parser.parseNext(m_token);
        }
        // Without the DTD it names there is nothing to offer: validation says why.
        return m_parser.getRootGrammar() && m_parser.Skipped().empty();
    }

    const TValidationInput& m_input;
    const TGrammarChoice& m_choice;
    TGrammarParser m_parser;
    TGrammarLoader m_loader;
    // The document whose prolog the parser is scanning, and where the scan stands.
    std::unique_ptr<InputSource> m_pScanned;
    // Filled by parseFirst and passed to each later step; it is meaningful only while m_bScanning
    // is true.
    XMLPScanToken m_token;
    bool m_bScanning = false;
};

}  // namespace

TGrammarReader::TGrammarReader() {
    // The flag becomes true only once Initialize has returned, and Read gives an empty model
    // without it.
    m_bReady = CallGuarded(false, [] {
        XMLPlatformUtils::Initialize();
        return true;
    });
}

TGrammarReader::~TGrammarReader() {
    // The library counts its initializations, so Terminate is called only to match an Initialize
    // that succeeded.
    if (m_bReady) XMLPlatformUtils::Terminate();
}

TGrammarModel TGrammarReader::Read(const TValidationInput& input, const TGrammarChoice& choice) const {
    if (!m_bReady) return {};
    try {
        // The temporary lives until the model has been returned, and its destructor also runs when
        // Run throws, so an open scan is ended before the exception is swallowed.
        return TGrammarRead(input, choice).Run();
    } catch (...) {
        return {};
    }
}
