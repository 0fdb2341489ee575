#pragma once

#include <xercesc/util/BinInputStream.hpp>

// Bytes of an open file descriptor for the parser. The descriptor stays owned by the caller.
// A read error stops the parse with TLoadRefusal (XML_CANNOT_READ_INPUT).
class TFdInputStream : public XERCES_CPP_NAMESPACE::BinInputStream {
public:
    explicit TFdInputStream(int fd) : m_nFd(fd) {}

    XMLFilePos curPos() const override { return m_nPosition; }
    XMLSize_t readBytes(XMLByte* toFill, XMLSize_t maxToRead) override;
    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_nFd;
    XMLFilePos m_nPosition = 0;
};
