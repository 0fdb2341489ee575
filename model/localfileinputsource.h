#pragma once

#include <xercesc/sax/InputSource.hpp>

class TLoadProgress;

// A local file as the parser's input: opened through the POSIX calls with its UTF-8 path, never
// through a URL, so the main document cannot be fetched from a network. Only regular files are
// accepted, so a folder, a FIFO or a device neither fails obscurely nor blocks the parse.
class TLocalFileInputSource : public XERCES_CPP_NAMESPACE::InputSource {
public:
    // path is also the system identifier that relative DTD and entity names are resolved against.
    // With pProgress, the stream reports its reads to it and stops when it is cancelled.
    explicit TLocalFileInputSource(const XMLCh* path, TLoadProgress* pProgress = nullptr);
    ~TLocalFileInputSource() override;
    TLocalFileInputSource(const TLocalFileInputSource&) = delete;
    TLocalFileInputSource& operator=(const TLocalFileInputSource&) = delete;

    // True when the path names a regular file that could be opened for reading.
    bool IsOpen() const { return m_nFd >= 0; }
    // The file's size in bytes when it was opened.
    unsigned long long Size() const { return m_nSize; }

    XERCES_CPP_NAMESPACE::BinInputStream* makeStream() const override;

private:
    int m_nFd = -1;
    TLoadProgress* m_pProgress = nullptr;
    unsigned long long m_nSize = 0;
};
