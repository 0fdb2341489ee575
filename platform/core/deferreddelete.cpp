#include "platform/core/deferreddelete.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<CCmdTarget>>& Pending() {
    static std::vector<std::unique_ptr<CCmdTarget>> s_vecPending;
    return s_vecPending;
}

}  // namespace

void DeferDelete(std::unique_ptr<CCmdTarget> pObject) {
    if (pObject) Pending().push_back(std::move(pObject));
}

void FlushDeferredDeletes() {
    // A destructor may hand over more objects; they are deleted in the same flush.
    while (!Pending().empty()) {
        std::vector<std::unique_ptr<CCmdTarget>> vecNow;
        vecNow.swap(Pending());
        vecNow.clear();
    }
}

int PendingDeferredDeletes() { return static_cast<int>(Pending().size()); }
