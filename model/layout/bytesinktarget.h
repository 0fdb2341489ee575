#pragma once

#include <string>

#include <xercesc/framework/XMLFormatter.hpp>

class TFileByteSink;

// Where the DOM writer puts its output when a file is saved: the bytes are gathered in a buffer of
// fixed size and handed on to the file, so that saving holds no copy of the whole text in memory.
// They go as they stand when the writer writes the file's encoding; the writer's UTF-16 (in the
// host's byte order) goes low byte first.
class TByteSinkTarget : public XERCES_CPP_NAMESPACE::XMLFormatTarget {
public:
    enum class EByteOrder { AsWritten, Utf16LowByteFirst };

    explicit TByteSinkTarget(TFileByteSink& sink, EByteOrder order = EByteOrder::AsWritten);
    TByteSinkTarget(const TByteSinkTarget&) = delete;
    TByteSinkTarget& operator=(const TByteSinkTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    XERCES_CPP_NAMESPACE::XMLFormatter* const formatter) override;
    // Hands on what the buffer holds; called by the writer at the end and by the owner.
    void flush() override;

private:
    TFileByteSink& m_sink;
    EByteOrder m_order;
    std::string m_buffer;
};
