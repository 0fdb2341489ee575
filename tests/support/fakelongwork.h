// Long work run when the test says: jobs for another thread wait until RunWork runs the oldest
// one's work (on a thread of its own, joined) and EndWork runs its end; sliced jobs wait until
// RunSlice. It installs itself for its lifetime; what is still waiting then runs to its end.
#pragma once

#include "platform/core/longwork.h"
#include "platform/core/services.h"

#include <cstddef>
#include <deque>
#include <functional>

class CFakeLongWork : public ILongWorkService {
public:
    CFakeLongWork();
    ~CFakeLongWork() override;
    CFakeLongWork(const CFakeLongWork&) = delete;
    CFakeLongWork& operator=(const CFakeLongWork&) = delete;

    void RunOffThread(std::function<void()> work, std::function<void()> done) override;
    void RunInSlices(std::function<bool()> slice) override;
    // Runs work on a thread of its own and, while it runs, whileWaiting (see SetWhileWaiting).
    void RunOffThreadAndWait(const std::function<void()>& work) override;
    // What the interface does while it waits for work, as the test sees it: called once per wait.
    // Runs whileWaiting once, then slice again and again, each time followed by one slice of each
    // sliced job (as the interface's loop runs them meanwhile), until it answers false.
    void RunInSlicesAndWait(const std::function<bool()>& slice) override;
    void SetWhileWaiting(std::function<void()> whileWaiting) { m_whileWaiting = std::move(whileWaiting); }

    std::size_t WaitingJobs() const { return m_jobs.size(); }
    std::size_t SlicedJobs() const { return m_slices.size(); }
    // Runs the oldest job's work, if it has not run yet, on a thread of its own.
    void RunWork();
    // Runs the oldest job's work if needed, then its end on this thread, and drops the job.
    void EndWork();
    // One slice of each sliced job; those that answer false are dropped.
    void RunSlice();
    // Everything, to the end.
    void RunAll();

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
        bool bWorked = false;
    };

    std::deque<Job> m_jobs;
    std::deque<std::function<bool()>> m_slices;
    std::function<void()> m_whileWaiting;
    PlatformServices m_previous;
};
