#pragma once

#include <string>

#include <xercesc/util/XMLEntityResolver.hpp>

// The entity resolver for XML text that is not a file (the clipboard's): such text may come from
// anywhere, so nothing it names outside itself is ever read, neither a local file nor anything on
// the network. Every external entity and external DTD the parser asks for gets an empty resource,
// and the first one is kept as the reason to refuse the text.
// The system id of the stand-in document type of model/layout/fragmenttext.h is answered with an
// empty resource as well, and refuses nothing.
class TExternalEntityRefusal : public XERCES_CPP_NAMESPACE::XMLEntityResolver {
public:
    static constexpr char16_t kStandInSystemId[] = u"tvq-fragment.dtd";

    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(
        XERCES_CPP_NAMESPACE::XMLResourceIdentifier* resourceIdentifier) override;

    // Notes a declaration of an external parsed entity (general or parameter) by its name, which
    // is what the reason names; the declaration alone refuses the text.
    void NoteExternalEntity(const XMLCh* name);

    // Why the text is refused ("the text refers to an external entity 'e'; paste it without");
    // empty when it named nothing outside itself.
    const std::u16string& Reason() const { return m_reason; }
    void Reset() { m_reason.clear(); }

private:
    void Refuse(std::u16string reason);

    std::u16string m_reason;
};
