#pragma once

#include <xercesc/sax/InputSource.hpp>

class TFileEnds;
class TFileLayoutReader;
class TLoadProgress;

// A local file as the parser's input: opened through the POSIX calls with its UTF-8 path, never
// through a URL, so the main document cannot be fetched from a network. Only regular files are
// accepted, so a folder, a FIFO or a device neither fails obscurely nor blocks the parse.
class TLocalFileInputSource : public XERCES_CPP_NAMESPACE::InputSource {
public:
    // path is also the system identifier that relative DTD and entity names are resolved against.
    // Given pEnds and pLayout, the file's stream shows them every byte it reads; with pProgress,
    // the stream reports its reads to it and stops when it is cancelled.
    explicit TLocalFileInputSource(const XMLCh* path, TFileEnds* pEnds = nullptr, TLoadProgress* pProgress = nullptr,
                                   TFileLayoutReader* pLayout = nullptr);
    ~TLocalFileInputSource() override;
    TLocalFileInputSource(const TLocalFileInputSource&) = delete;
    TLocalFileInputSource& operator=(const TLocalFileInputSource&) = delete;

    // True when the path names a regular file that could be opened for reading.
    bool IsOpen() const { return m_nFd >= 0; }
    // Why the file could not be opened: errno of the open, or kNotRegularFile
    // (model/file/fileerrortext.h); 0 when it is open.
    int Error() const { return m_nError; }
    // The open file, for comparing it with another; -1 when none is open.
    int Descriptor() const { return m_nFd; }
    // The file's size in bytes when it was opened.
    unsigned long long Size() const { return m_nSize; }

    XERCES_CPP_NAMESPACE::BinInputStream* makeStream() const override;

private:
    int m_nError = 0;
    int m_nFd = -1;
    unsigned long long m_nSize = 0;
    TFileEnds* m_pEnds = nullptr;
    TFileLayoutReader* m_pLayout = nullptr;
    TLoadProgress* m_pProgress = nullptr;
};
