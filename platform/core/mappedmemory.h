// Memory taken straight from the system for a large piece of short-lived work: each request is a
// mapping of its own, and each release gives its pages back at once. The C library's allocator
// would keep such memory after it is freed, in the heap of the thread that asked for it, until a
// trim gives it back; a trim holds that heap's lock for as long as it takes. Use it behind a
// pooling resource (std::pmr::monotonic_buffer_resource), since every request costs a system call.
#pragma once

#include <cstddef>
#include <memory_resource>

class CMappedMemoryResource final : public std::pmr::memory_resource {
private:
    void* do_allocate(std::size_t nBytes, std::size_t nAlignment) override;
    void do_deallocate(void* p, std::size_t nBytes, std::size_t nAlignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};
