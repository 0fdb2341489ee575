/*
 * Runs each job on the calling thread before returning, so the waiting and non-waiting forms
 * behave alike here.
 */
#include "platform/core/longwork.h"

#include "platform/core/services.h"

void CImmediateLongWork::RunOffThread(std::function<void()> work, std::function<void()> done) {
    if (work) work();
    if (done) done();
}

void CImmediateLongWork::RunInSlices(std::function<bool()> slice) {
    // Testing slice itself keeps an empty function from being called, which would throw; the loop
    // ends only when a slice answers false.
    while (slice && slice()) {}
}

void CImmediateLongWork::RunOffThreadAndWait(const std::function<void()>& work) {
    if (work) work();
}

void CImmediateLongWork::RunInSlicesAndWait(const std::function<bool()>& slice) {
    while (slice && slice()) {}
}

ILongWorkService& GetLongWorkService() {
    return ServiceOrHeadless<ILongWorkService, CImmediateLongWork>(GetPlatformServices().pLongWork);
}
