#pragma once

#include <xercesc/framework/MemoryManager.hpp>

class TLoadProgress;

// The memory of one DOM parser and of the documents it builds. Every block comes from the system
// allocator; a block the system cannot give stops the parse with a TLoadRefusal of
// XML_OUT_OF_MEMORY (model/xerces/loadrefusal.h), which the library unwinds like any refusal, rather than
// with its own out-of-memory exception, after which it would hold the parse as still running.
//
// While a parse runs it may also be limited (LimitForInput): no single block may then exceed
// what the largest text of the input could need. The library builds an attribute value whole
// before it reports the element, entity expansions included, so this is where an entity bomb
// inside one attribute value is stopped, long before it fills the memory; a block beyond the
// limit is refused as XML_TOO_MANY_EXPANSIONS.
class TParseMemory : public XERCES_CPP_NAMESPACE::MemoryManager {
public:
    // Limits blocks to what a text of the input's size plus the characters entity expansions may
    // add (kMaxExpandedCharacters) could need: its UTF-16 code units twice over (a growing buffer
    // doubles), with room to spare for the library's own tables.
    void LimitForInput(unsigned long long nInputBytes);
    // No limit: the documents built are edited afterwards.
    void Unlimit() {
        m_nBlockLimit = 0;
        m_pProgress = nullptr;
    }
    // While limited: once the load is cancelled, the next block asked for stops the parse (a
    // TLoadRefusal), also inside the library's own work on one element, which reads nothing from
    // the file for as long as it takes. Null: no load to watch.
    void WatchForCancel(const TLoadProgress* pProgress) { m_pProgress = pProgress; }

    XERCES_CPP_NAMESPACE::MemoryManager* getExceptionMemoryManager() override;
    void* allocate(XMLSize_t size) override;
    void deallocate(void* p) override;

private:
    unsigned long long m_nBlockLimit = 0;  // 0: none
    const TLoadProgress* m_pProgress = nullptr;
};
