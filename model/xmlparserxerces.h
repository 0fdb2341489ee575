#pragma once

// The document model's implementation on Xerces-C, with everything it builds on: the interface
// TXMLParser, node handles, the writer and the result codes. It includes the library's headers;
// code that only uses documents includes model/xmlparser.h and model/xmlparserfactory.h instead.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "model/file/sourcefile.h"
#include "model/layout/elementdepthpath.h"
#include "model/layout/fileform.h"
#include "model/layout/sourcespans.h"
#include "model/layout/textencoder.h"
#include "model/layout/xmlwriter.h"
#include "model/loadprogress.h"
#include "model/lsimplementation.h"
#include "model/xerces/guardeddomparser.h"
#include "model/xerces/xercesholders.h"
#include "model/xerces/xmltreesync.h"
#include "model/xmlerrordetail.h"
#include "model/xmlnames.h"
#include "model/xmlnode.h"
#include "model/xmlparser.h"
#include "model/xmlresult.h"

// TXMLParser over the Xerces-C DOM. The first live object of the process initialises Xerces-C
// and the last one terminates it (s_nXercesRefCount); objects are made and destroyed on one
// thread.
//
// With the elements-only switch on, navigation and searches see element children only, and a
// handle's value is the joined text of the node's direct text children and CDATA sections (null
// when that is empty): all the character content a value edit replaces.
// With it off, navigation sees every child and a value is the DOM node value.
//
// LoadFile answers XML_NO_DOCUMENT or XML_NO_ROOT as described in model/xmlresult.h, and for
// files it refuses:
// XML_CANNOT_READ_INPUT the file cannot be read (missing, a folder or other non-regular file,
//   a read error),
// XML_NOT_WELL_FORMED not well-formed (empty, garbage, an undeclared entity, any other fatal
//   parse error),
// XML_TOO_DEEP elements nest deeper than kMaxElementDepth,
// XML_TOO_MANY_EXPANSIONS entity expansion beyond its limits,
// XML_UNREAD_ENTITY an attribute value refers to an entity that only a skipped DTD declares.
// A DTD or external entity that is not a local file, or a local file that cannot be read, is
// skipped (never fetched) and the document opens without it; local ones that exist are read.
// Every failed LoadFile, SaveFile and SaveToBuffer leaves its reason (and a parse error's line
// and column) for GetLastError.
// AppendChild, InsertBefore and ReplaceChild answer XML_TOO_DEEP instead of building a tree whose
// elements nest deeper than kMaxElementDepth, so every document held can be walked and written.
// A file that changes while it is read is refused (XML_CANNOT_READ_INPUT) rather than opened from
// bytes of two versions.
//
// Saving a document read from a file patches that file (model/layout/patchwriter.h): the open notes
// where each element stands in the file (model/layout/sourcespans.h) and keeps the file open
// (model/file/sourcefile.h); every edit notes what it changes; a save copies every untouched part from
// the file's own bytes and writes anew only what changed, in the file's encoding, byte order and
// line ends. A save with nothing changed copies the file whole. Where the file cannot serve (it
// changed since it was read, its encoding is not one the layout reader reads, a new document) the
// DOM writer writes the whole document (model/layout/xmlwriter.h).
// A failed LoadFile leaves the object as it was. A successful NewDocument or LoadFile on an
// object that already holds a document replaces it; handles bound into the old document must not
// be used afterwards.
class TFragmentDOMParser;
class TFragmentText;
struct TXMLFragment;

class TXMLParserXerces : public TXMLParser {
public:
    explicit TXMLParserXerces(bool elementsOnly);
    ~TXMLParserXerces() override;
    TXMLParserXerces(const TXMLParserXerces&) = delete;
    TXMLParserXerces& operator=(const TXMLParserXerces&) = delete;

    void Release() override;
    int NewDocument() override;
    int LoadFile(const XMLCh* path) override;
    int LoadFile(const XMLCh* path, TLoadProgress* pProgress) override;
    int SaveFile(const XMLCh* path) override;
    int SaveFile(const XMLCh* path, TSaveProgress* pProgress) override;
    int SaveToBuffer(XMLCh** ppBuffer, unsigned* pLength) override;
    int SaveToBytes(std::string& bytes) override;
    // Also releases a document made by NewDocument.
    int Close() override;
    int GetRoot(TXMLNode* out) override;
    unsigned GetChildCount(TXMLNode* node) override;
    bool GetChild(unsigned index, TXMLNode* parent, TXMLNode* out) override;
    bool GetFirstChild(TXMLNode* parent, TXMLNode* out) override;
    bool GetLastChild(TXMLNode* parent, TXMLNode* out) override;
    bool GetNextSibling(TXMLNode* node, TXMLNode* out) override;
    bool GetPrevSibling(TXMLNode* node, TXMLNode* out) override;
    bool GetParent(TXMLNode* node, TXMLNode* out) override;
    unsigned GetAttributeCount(TXMLNode* node) override;
    bool GetAttribute(unsigned index, TXMLNode* element, TXMLNode* out) override;
    bool FindNode(const XMLCh* name, TXMLNode* start, TXMLNode* out) override;
    bool FindNodeFromRoot(const XMLCh* name, TXMLNode* out) override;
    // A null value and an empty value are equal: both mean "no text".
    bool FindNodeByValue(const XMLCh* name, const XMLCh* value, TXMLNode* start, TXMLNode* out) override;
    bool FindNodeByValueFromRoot(const XMLCh* name, const XMLCh* value, TXMLNode* out) override;
    bool HasAttribute(TXMLNode* element, const XMLCh* attrName, const XMLCh* attrValue) override;
    bool NodeHasAttribute(const XMLCh* nodeName, const XMLCh* attrName, const XMLCh* attrValue) override;
    bool IsLoaded() override;
    TXMLNode* NewNode() override;
    TXMLNode* NewRootNode() override;
    TXMLNode* NewAttributeNode() override;
    int AddRoot(TXMLNode* node) override;
    int RemoveRoot() override;
    int AppendChild(TXMLNode* parent, TXMLNode* child) override;
    int RemoveChild(TXMLNode* parent, TXMLNode*& child) override;
    int InsertBefore(TXMLNode* parent, TXMLNode* newChild, TXMLNode* refChild) override;
    int ReplaceChild(TXMLNode* parent, TXMLNode* newChild, TXMLNode* oldChild) override;
    int RenameElement(TXMLNode* node, const XMLCh* newName) override;
    int SetNodeValue(TXMLNode* node, const XMLCh* value) override;
    int SetAttribute(TXMLNode* element, TXMLNode* attr) override;
    // Answers XML_CANNOT_REMOVE when the DOM refuses the removal.
    int RemoveAttribute(TXMLNode* element, const XMLCh* name) override;
    int WriteTree(IXMLTreeSource& source) override;
    const XMLCh* GetTextContent(TXMLNode* node) override;
    bool ApplyNodeValue(TXMLNode* node) override;
    const TXMLErrorDetail& GetLastError() override;
    const XMLCh* GetSkippedResources() override;
    bool IsXML11() override;
    // model/xmlparserxerces_fragments.cpp
    int GetNodeText(TXMLNode* node, std::u16string& text) override;
    int ParseFragment(std::u16string_view text, TXMLFragment& fragment) override;
    int IndentLikeChildrenOf(TXMLNode* detached, TXMLNode* parent) override;
    bool RefreshNode(TXMLNode* node) override;

private:
    // Which value a search compares, besides the name.
    struct TSearchKey {
        const XMLCh* m_pszName;
        const XMLCh* m_pszValue;
        bool m_bCompareValue;
    };

    TGuardedDOMParser* GetDOMParser();
    void FillNode(XERCES_CPP_NAMESPACE::DOMNode* node, TXMLNode* out);
    bool IsChildType(short type) const;

    // The value FillNode gives node: a pointer into the DOM or into scratch, or null.
    const XMLCh* ComposeValue(XERCES_CPP_NAMESPACE::DOMNode* node, std::u16string& scratch) const;
    // candidate, or the first node from it in the given direction that navigation sees.
    XERCES_CPP_NAMESPACE::DOMNode* SkipHidden(XERCES_CPP_NAMESPACE::DOMNode* candidate, bool forward) const;
    // Fills out from candidate and answers true, or answers false for a null candidate.
    bool FillIfFound(XERCES_CPP_NAMESPACE::DOMNode* candidate, TXMLNode* out);
    // The node after current in a pre-order walk of root's subtree as navigation sees it.
    XERCES_CPP_NAMESPACE::DOMNode* NextInWalk(XERCES_CPP_NAMESPACE::DOMNode* current,
                                              XERCES_CPP_NAMESPACE::DOMNode* root) const;
    bool Matches(XERCES_CPP_NAMESPACE::DOMNode* node, const TSearchKey& key) const;
    bool FindInSubtree(const TSearchKey& key, TXMLNode* start, TXMLNode* out);
    bool FindFromRoot(const TSearchKey& key, TXMLNode* out);
    TXMLNode* AddOwnedNode(short type);
    // Makes the document current, releasing one made earlier by NewDocument.
    void TakeDocument(XERCES_CPP_NAMESPACE::DOMDocument* document, bool madeByImplementation);
    int ParseIntoDocument(const XMLCh* path, TLoadProgress* pProgress);
    // Notes what the parse that made the current document skipped and its XML version.
    void NoteLoadedDocument(const TGuardedDOMParser& parser);
    // XML_UNCARRIED_CHARACTER (with its message as the last error) when a name or text of the
    // document holds a character its XML version cannot carry; else XML_OK.
    int CheckCarriedCharacters();
    // The answer to a failed write: XML_UNCARRIED_CHARACTER with the character's place when the
    // document holds one, else result with its text.
    int FailWriting(int result);
    // The encoder for what a patch of the file read writes anew; null when the file cannot serve
    // (it is then let go when it changed since it was read).
    std::unique_ptr<TTextEncoder> SourceEncoder();
    // The save as a patch of the file the document was read from; nothing when the file cannot
    // serve for it.
    std::optional<int> SaveAsPatch(const XMLCh* path, TSaveProgress* pProgress);
    // Keeps a failure's reason for GetLastErrorText: text, or the code's own text when empty.
    int Fail(int code, std::u16string text = {});
    // The steps of ParseFragment (model/xmlparserxerces_fragments.cpp).
    int ReadFragment(TFragmentDOMParser& parser, const std::u16string& document, TXMLFragment& fragment);
    int ImportElements(XERCES_CPP_NAMESPACE::DOMElement& wrapper, const TAttributeOrder& order, TXMLFragment& fragment);
    static int ReadAttributes(XERCES_CPP_NAMESPACE::DOMElement& wrapper, const TAttributeOrder& order,
                              TXMLFragment& fragment);
    static void DescribeRefusal(int code, const TFragmentDOMParser* parser, const TFragmentText& prepared,
                                TXMLFragment& fragment);

    // A XercesDOMParser with the model's limits (model/xerces/guardeddomparser.h).
    std::unique_ptr<TGuardedDOMParser> m_pDOMParser;
    bool m_bLoaded = false;
    std::vector<std::unique_ptr<TXMLNode>> m_vecNodes;
    XERCES_CPP_NAMESPACE::DOMDocument* m_pDocument = nullptr;
    bool m_bElementsOnly;
    // Owner of m_pDocument when NewDocument made it; documents the DOM parser made stay its own.
    TXercesPtr<XERCES_CPP_NAMESPACE::DOMDocument> m_pNewDocument;
    // Depths along the chain of elements AppendChild built last; every other change to the tree
    // is reported to it.
    TElementDepthPath m_depthPath;
    // What the saves so far took out of the document with elements that may come back.
    TXMLTreeSync::TDetachedRuns m_detachedRuns;
    // The attribute order of the document's start tags, where it is not the DOM's.
    TAttributeOrder m_attributeOrder;
    // Where FillNode joins an element's text, kept from node to node so that navigating a large
    // document allocates nothing for it.
    std::u16string m_strValueScratch;
    // The form of the file the document was read from (a save writes it the same way); none for
    // a document made by NewDocument.
    std::optional<TFileForm> m_fileForm;
    // The file the document was read from, with where its elements stand and what changed since;
    // no file for a document made by NewDocument or whose file cannot serve a save.
    std::unique_ptr<TSourceFile> m_pSource;
    TSourceSpans m_spans;
    TTextEncoder::EUnits m_sourceUnits = TTextEncoder::EUnits::Bytes;
    // False when Xerces-C could not be initialised; the object then never holds a document.
    bool m_bXercesReady = false;
    // The last load's or save's failure; empty text after a success.
    TXMLErrorDetail m_lastError;
    // GetSkippedResources' text for the current document.
    std::u16string m_strSkipped;
    bool m_bXML11 = false;

    static int s_nXercesRefCount;
};
