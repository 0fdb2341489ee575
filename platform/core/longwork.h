// Work too long to run in one piece on the user-interface thread: a job that runs off it (a
// worker thread) and tells the interface when it has ended, and a job that the interface thread
// runs in slices between the events it handles. The Qt host runs them so; tests install a fake
// that runs each piece when the test says. Without either (headless), everything runs at once,
// inside the call that starts it.
#pragma once

#include <functional>

class ILongWorkService {
public:
    virtual ~ILongWorkService() = default;
    // Runs work away from the interface thread, then done on the interface thread. work must not
    // touch anything the interface uses until done runs; done runs once work has returned, even
    // when whoever started it is gone (it owns what work used, and lets go of it).
    virtual void RunOffThread(std::function<void()> work, std::function<void()> done) = 0;
    // Runs slice on the interface thread again and again, between events, while it answers true.
    virtual void RunInSlices(std::function<bool()> slice) = 0;
    // Runs work away from the interface thread and returns once it has ended; meanwhile the
    // interface repaints and runs its timers, but takes no input from the person.
    virtual void RunOffThreadAndWait(const std::function<void()>& work) = 0;
    // Runs slice on the interface thread again and again while it answers true, and returns once
    // it has answered false; between slices the interface repaints and runs its timers, but takes
    // no input from the person.
    virtual void RunInSlicesAndWait(const std::function<bool()>& slice) = 0;
};

// Runs every job at once: the off-thread work and its end inside RunOffThread, the slices until
// one answers false inside RunInSlices.
class CImmediateLongWork : public ILongWorkService {
public:
    void RunOffThread(std::function<void()> work, std::function<void()> done) override;
    void RunInSlices(std::function<bool()> slice) override;
    void RunOffThreadAndWait(const std::function<void()>& work) override;
    void RunInSlicesAndWait(const std::function<bool()>& slice) override;
};

ILongWorkService& GetLongWorkService();
