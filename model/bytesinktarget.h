#pragma once

#include <string>

#include <xercesc/framework/XMLFormatter.hpp>

class TFileByteSink;

// Where the DOM writer puts its output, already in the file's encoding, when a file is saved:
// the bytes are gathered in a buffer of fixed size and handed on to the file as they stand, so
// that saving holds no copy of the whole text in memory.
class TByteSinkTarget : public XERCES_CPP_NAMESPACE::XMLFormatTarget {
public:
    explicit TByteSinkTarget(TFileByteSink& sink);
    TByteSinkTarget(const TByteSinkTarget&) = delete;
    TByteSinkTarget& operator=(const TByteSinkTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    XERCES_CPP_NAMESPACE::XMLFormatter* const formatter) override;
    // Hands on what the buffer holds; called by the writer at the end and by the owner.
    void flush() override;

private:
    TFileByteSink& m_sink;
    std::string m_buffer;
};
