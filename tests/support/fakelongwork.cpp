/*
 * Jobs and slices wait in two queues, which RunWork, EndWork and RunSlice drain step by step and
 * RunAll drains in turns until both are empty. The two AndWait calls bypass the queues for their
 * own work and return only when it has ended.
 */
#include "tests/support/fakelongwork.h"

#include <thread>

CFakeLongWork::CFakeLongWork() {
    PlatformServices services = GetPlatformServices();
    // Only this entry of the current table is replaced, so the other services in force stay
    // installed.
    services.pLongWork = this;
    m_previous = InstallPlatformServices(services);
}

CFakeLongWork::~CFakeLongWork() {
    // Waiting work runs before the old services return, so anything its callbacks queue on the
    // installed service still lands here and is run by the same loop.
    RunAll();
    InstallPlatformServices(m_previous);
}

void CFakeLongWork::RunOffThread(std::function<void()> work, std::function<void()> done) {
    m_jobs.push_back({std::move(work), std::move(done)});
}

void CFakeLongWork::RunInSlices(std::function<bool()> slice) { m_slices.push_back(std::move(slice)); }

void CFakeLongWork::RunOffThreadAndWait(const std::function<void()>& work) {
    std::thread worker(work);
    if (m_whileWaiting) m_whileWaiting();
    worker.join();
}

void CFakeLongWork::RunInSlicesAndWait(const std::function<bool()>& slice) {
    if (m_whileWaiting) m_whileWaiting();
    while (slice && slice()) {
        RunSlice();
    }
}

void CFakeLongWork::RunWork() {
    if (m_jobs.empty() || m_jobs.front().bWorked) return;
    Job& job = m_jobs.front();
    std::thread worker(job.work);
    worker.join();
    job.bWorked = true;
}

void CFakeLongWork::EndWork() {
    if (m_jobs.empty()) return;
    RunWork();
    const std::function<void()> done = std::move(m_jobs.front().done);
    // The job leaves the queue before done runs, so done may queue work or call EndWork again
    // without meeting its own job.
    m_jobs.pop_front();
    if (done) done();
}

void CFakeLongWork::RunSlice() {
    std::deque<std::function<bool()>> slices;
    // The swap limits this pass to the slices already waiting. With A and B queued, if A queues C
    // and answers true while B answers false, the next pass holds C, then A.
    slices.swap(m_slices);
    for (std::function<bool()>& slice : slices) {
        if (slice()) m_slices.push_back(std::move(slice));
    }
}

void CFakeLongWork::RunAll() {
    while (!m_jobs.empty() || !m_slices.empty()) {
        EndWork();
        RunSlice();
    }
}
