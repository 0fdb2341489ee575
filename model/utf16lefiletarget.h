#pragma once

#include <string>

#include <xercesc/framework/XMLFormatter.hpp>

class TFileByteSink;

// Where the DOM writer puts its UTF-16 output (native byte order) when a file is saved: the
// bytes are gathered in a buffer of fixed size and handed on to the file in the file's order,
// low byte first, so that saving holds no copy of the whole text in memory.
class TUtf16LeFileTarget : public XERCES_CPP_NAMESPACE::XMLFormatTarget {
public:
    explicit TUtf16LeFileTarget(TFileByteSink& sink);
    TUtf16LeFileTarget(const TUtf16LeFileTarget&) = delete;
    TUtf16LeFileTarget& operator=(const TUtf16LeFileTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    XERCES_CPP_NAMESPACE::XMLFormatter* const formatter) override;
    // Hands on what the buffer holds; called by the writer at the end and by the owner.
    void flush() override;

private:
    TFileByteSink& m_sink;
    std::string m_buffer;
};
