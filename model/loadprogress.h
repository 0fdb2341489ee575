// What a load running on another thread has done so far, and the request to stop it. The loading
// thread writes, the thread that started the load reads and may cancel; every field is atomic, so
// neither waits for the other.
#pragma once

#include <atomic>
#include <cstdint>

class TLoadProgress {
public:
    // Asks the load to stop; it ends at its next read of the file, failing.
    void Cancel() { m_bCancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_bCancelled.load(std::memory_order_relaxed); }

    // The file's size in bytes, known once the file is open; 0 before.
    std::uint64_t TotalBytes() const { return m_nTotalBytes.load(std::memory_order_relaxed); }
    std::uint64_t BytesRead() const { return m_nBytesRead.load(std::memory_order_relaxed); }
    // The elements met so far.
    std::uint64_t Elements() const { return m_nElements.load(std::memory_order_relaxed); }

    // For the loading thread.
    void SetTotalBytes(std::uint64_t n) { m_nTotalBytes.store(n, std::memory_order_relaxed); }
    void AddBytesRead(std::uint64_t n) { m_nBytesRead.fetch_add(n, std::memory_order_relaxed); }
    void SetElements(std::uint64_t n) { m_nElements.store(n, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_bCancelled{false};
    std::atomic<std::uint64_t> m_nTotalBytes{0};
    std::atomic<std::uint64_t> m_nBytesRead{0};
    std::atomic<std::uint64_t> m_nElements{0};
};
