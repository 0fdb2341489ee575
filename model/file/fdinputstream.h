#pragma once

#include <xercesc/util/BinInputStream.hpp>

class TFileEnds;
class TFileLayoutReader;
class TLoadProgress;

// Bytes of an open file descriptor for the parser, read from offset 0 on whatever the
// descriptor's own offset is. The stream owns (and closes) the descriptor it is given: the
// parser may drop the input source before it has read the stream to its end. A read error stops
// the parse with TLoadRefusal (XML_CANNOT_READ_INPUT). Given a TFileEnds and a layout reader,
// the stream shows them every byte it reads. With a progress record, each read adds its bytes to it, and for a
// cancelled load the file ends at the next read.
class TFdInputStream : public XERCES_CPP_NAMESPACE::BinInputStream {
public:
    TFdInputStream(int fd, TFileEnds* pEnds, TFileLayoutReader* pLayout, TLoadProgress* pProgress)
        : m_nFd(fd), m_pEnds(pEnds), m_pLayout(pLayout), m_pProgress(pProgress) {}
    ~TFdInputStream() override;
    TFdInputStream(const TFdInputStream&) = delete;
    TFdInputStream& operator=(const TFdInputStream&) = delete;

    XMLFilePos curPos() const override { return m_nPosition; }
    XMLSize_t readBytes(XMLByte* toFill, XMLSize_t maxToRead) override;
    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_nFd;
    TFileEnds* m_pEnds;
    TFileLayoutReader* m_pLayout;
    TLoadProgress* m_pProgress;
    XMLFilePos m_nPosition = 0;
};
