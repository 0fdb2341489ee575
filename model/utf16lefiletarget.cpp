#include "model/utf16lefiletarget.h"

#include <bit>
#include <utility>

#include "model/filebytesink.h"

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// Swaps the bytes of each complete code unit in place; an odd byte at the end stays where it is.
void SwapCodeUnitBytes(std::string& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::swap(bytes[i], bytes[i + 1]);
    }
}

}  // namespace

TUtf16LeFileTarget::TUtf16LeFileTarget(TFileByteSink& sink) : m_sink(sink) { m_buffer.reserve(kBufferBytes); }

void TUtf16LeFileTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                    XERCES_CPP_NAMESPACE::XMLFormatter* const) {
    if (m_buffer.size() + count > kBufferBytes) {
        flush();
    }
    m_buffer.append(reinterpret_cast<const char*>(toWrite), count);
    if (m_buffer.size() >= kBufferBytes) {
        flush();
    }
}

void TUtf16LeFileTarget::flush() {
    // The writer's code units are whole when a buffer is handed on, except perhaps for a last
    // odd byte, which waits for its partner.
    const std::size_t whole = m_buffer.size() & ~std::size_t{1};
    if (whole == 0) {
        return;
    }
    if constexpr (std::endian::native != std::endian::little) {
        SwapCodeUnitBytes(m_buffer);
    }
    m_sink.Append(std::string_view(m_buffer).substr(0, whole));
    m_buffer.erase(0, whole);
}
