/*
 * Gathers the writer's small pieces into blocks of up to 64 KiB before they go to the sink.
 */
#include "model/bytesinktarget.h"

#include "model/filebytesink.h"

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

}  // namespace

TByteSinkTarget::TByteSinkTarget(TFileByteSink& sink) : m_sink(sink) { m_buffer.reserve(kBufferBytes); }

void TByteSinkTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                 XERCES_CPP_NAMESPACE::XMLFormatter* const) {
    // What is already gathered goes out first, which keeps the order; a piece larger than the
    // buffer then follows whole.
    if (m_buffer.size() + count > kBufferBytes) {
        flush();
    }
    m_buffer.append(reinterpret_cast<const char*>(toWrite), count);
    if (m_buffer.size() >= kBufferBytes) {
        flush();
    }
}

void TByteSinkTarget::flush() {
    if (!m_buffer.empty()) {
        m_sink.Append(m_buffer);
        m_buffer.clear();
    }
}
