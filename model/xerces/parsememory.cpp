#include "model/xerces/parsememory.h"

#include <new>

#include <xercesc/util/PlatformUtils.hpp>

#include "model/loadprogress.h"
#include "model/xerces/loadrefusal.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// What the library's own tables (element stacks, name pools, one attribute list) may need
// beyond the text of the input.
constexpr unsigned long long kTableRoom = 16ULL * 1024 * 1024;

}  // namespace

void TParseMemory::LimitForInput(unsigned long long nInputBytes) {
    m_nBlockLimit = 4 * (nInputBytes + kMaxExpandedCharacters) + kTableRoom;
}

MemoryManager* TParseMemory::getExceptionMemoryManager() { return XMLPlatformUtils::fgMemoryManager; }

void* TParseMemory::allocate(XMLSize_t size) {
    if (m_pProgress && m_pProgress->IsCancelled()) {
        // Once: what the library does on its way out must not stop again.
        m_pProgress = nullptr;
        throw TLoadRefusal{XML_NOT_WELL_FORMED, u"the open was cancelled"};
    }
    if (m_nBlockLimit != 0 && size > m_nBlockLimit) {
        throw TLoadRefusal{XML_TOO_MANY_EXPANSIONS, kTooMuchExpandedText};
    }
    void* p = ::operator new(size, std::nothrow);
    if (!p) {
        throw TLoadRefusal{XML_OUT_OF_MEMORY, XMLResultText(XML_OUT_OF_MEMORY)};
    }
    return p;
}

void TParseMemory::deallocate(void* p) { ::operator delete(p); }
