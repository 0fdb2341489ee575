#pragma once

#include <xercesc/util/BinInputStream.hpp>

// Bytes of an open file descriptor for the parser. The descriptor stays owned by the caller.
// A read error stops the parse with TLoadRefusal (XML_CANNOT_READ_INPUT). With a progress record,
// each read adds its bytes to it, and for a cancelled load the file ends at the next read.
class TLoadProgress;

class TFdInputStream : public XERCES_CPP_NAMESPACE::BinInputStream {
public:
    explicit TFdInputStream(int fd, TLoadProgress* pProgress = nullptr) : m_nFd(fd), m_pProgress(pProgress) {}

    XMLFilePos curPos() const override { return m_nPosition; }
    XMLSize_t readBytes(XMLByte* toFill, XMLSize_t maxToRead) override;
    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_nFd;
    TLoadProgress* m_pProgress;
    XMLFilePos m_nPosition = 0;
};
