#pragma once

#include <string>

#include "model/xerces/externalentityrefusal.h"
#include "model/xerces/guardeddomparser.h"

// The model's guarded DOM parser for XML text that is not a file (the clipboard's): the same
// limits and refusals, entity references replaced by their text (the text is to stand on its own
// wherever it goes), and the place and reason of what stopped the parse kept for the message.
// Unlike a file, the text reads nothing from outside itself: an external entity or DTD refuses
// it (ExternalReason()), and none is read.
class TFragmentDOMParser : public TGuardedDOMParser {
public:
    TFragmentDOMParser();
    ~TFragmentDOMParser() override;
    TFragmentDOMParser(const TFragmentDOMParser&) = delete;
    TFragmentDOMParser& operator=(const TFragmentDOMParser&) = delete;

    // After a parse that failed: the place of the first fatal error and the parser's words for it;
    // 0 and empty when one of the model's limits stopped the parse (it has no place of its own).
    unsigned Line() const { return m_nLine; }
    unsigned Column() const { return m_nColumn; }
    const std::u16string& Reason() const { return m_reason; }
    // After a parse: why the text is refused for what it names outside itself; empty when it
    // names nothing.
    const std::u16string& ExternalReason() const { return m_external.Reason(); }

    void startDocument() override;
    void entityDecl(const XERCES_CPP_NAMESPACE::DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) override;
    void error(unsigned int errCode, const XMLCh* msgDomain, XERCES_CPP_NAMESPACE::XMLErrorReporter::ErrTypes errType,
               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
               XMLFileLoc colNum) override;

private:
    TExternalEntityRefusal m_external;
    unsigned m_nLine = 0;
    unsigned m_nColumn = 0;
    std::u16string m_reason;
    bool m_bStopped = false;
};
