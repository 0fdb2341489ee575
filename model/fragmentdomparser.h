#pragma once

#include <string>

#include "model/guardeddomparser.h"

// The model's guarded DOM parser for XML text that is not a file (the clipboard's): the same
// limits and refusals, entity references replaced by their text (the text is to stand on its own
// wherever it goes), and the place and reason of what stopped the parse kept for the message.
class TFragmentDOMParser : public TGuardedDOMParser {
public:
    TFragmentDOMParser();

    // After a parse that failed: the place of the first fatal error and the parser's words for it;
    // 0 and empty when one of the model's limits stopped the parse (it has no place of its own).
    unsigned Line() const { return m_nLine; }
    unsigned Column() const { return m_nColumn; }
    const std::u16string& Reason() const { return m_reason; }

    void startDocument() override;
    void error(unsigned int errCode, const XMLCh* msgDomain, XERCES_CPP_NAMESPACE::XMLErrorReporter::ErrTypes errType,
               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
               XMLFileLoc colNum) override;

private:
    unsigned m_nLine = 0;
    unsigned m_nColumn = 0;
    std::u16string m_reason;
    bool m_bStopped = false;
};
