#include "platform/core/mappedmemory.h"

#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

}  // namespace

void* CMappedMemoryResource::do_allocate(std::size_t nBytes, std::size_t /*nAlignment*/) {
    // Mappings start at a page boundary, which every alignment a C++ type asks for divides.
    void* p = mmap(nullptr, nBytes == 0 ? 1 : nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // Large blocks in large pages, where the system has them: far fewer page faults to fill them.
    if (nBytes >= kLargePageBytes) {
        madvise(p, nBytes, MADV_HUGEPAGE);
    }
    return p;
}

void CMappedMemoryResource::do_deallocate(void* p, std::size_t nBytes, std::size_t /*nAlignment*/) {
    munmap(p, nBytes == 0 ? 1 : nBytes);
}
