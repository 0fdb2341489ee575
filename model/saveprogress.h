// What a save running on another thread has written so far; the saving thread adds, the thread
// that started the save reads.
#pragma once

#include <atomic>
#include <cstdint>

class TSaveProgress {
public:
    std::uint64_t BytesWritten() const { return m_nBytesWritten.load(std::memory_order_relaxed); }
    void AddBytesWritten(std::uint64_t n) { m_nBytesWritten.fetch_add(n, std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> m_nBytesWritten{0};
};
