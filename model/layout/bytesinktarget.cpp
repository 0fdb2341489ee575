#include "model/layout/bytesinktarget.h"

#include "model/file/filebytesink.h"

#include <bit>
#include <utility>

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// Swaps the bytes of each code unit in place.
void SwapCodeUnitBytes(std::string& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::swap(bytes[i], bytes[i + 1]);
    }
}

}  // namespace

TByteSinkTarget::TByteSinkTarget(TFileByteSink& sink, EByteOrder order) : m_sink(sink), m_order(order) {
    m_buffer.reserve(kBufferBytes);
}

void TByteSinkTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                 XERCES_CPP_NAMESPACE::XMLFormatter* const) {
    if (m_buffer.size() + count > kBufferBytes) {
        flush();
    }
    m_buffer.append(reinterpret_cast<const char*>(toWrite), count);
    if (m_buffer.size() >= kBufferBytes) {
        flush();
    }
}

void TByteSinkTarget::flush() {
    if (m_buffer.empty()) {
        return;
    }
    // The writer hands over whole code units, so the buffer never ends inside one.
    if (m_order == EByteOrder::Utf16LowByteFirst && std::endian::native != std::endian::little) {
        SwapCodeUnitBytes(m_buffer);
    }
    m_sink.Append(m_buffer);
    m_buffer.clear();
}
