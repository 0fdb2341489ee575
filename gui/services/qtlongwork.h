// CQtLongWork: long work on Qt. Off-thread work runs on a thread of its own, and its end is
// queued to the interface thread's event loop; sliced work runs one slice per pass of the event
// loop, after the events waiting then (input, painting), until a slice answers false. An idle
// pass follows the end of each, so that the bars show the new state. Threads still running when
// the object ends are waited for; their ends are not run then.
#pragma once

#include "platform/core/longwork.h"

#include <QObject>

class CIdleScheduler;

#include <map>
#include <thread>

class CQtLongWork : public QObject, public ILongWorkService {
    Q_OBJECT
public:
    // The ends of the work ask idle for a pass.
    explicit CQtLongWork(CIdleScheduler& idle, QObject* pParent = nullptr);
    ~CQtLongWork() override;

    void RunOffThread(std::function<void()> work, std::function<void()> done) override;
    void RunInSlices(std::function<bool()> slice) override;
    // A local event loop that takes no user input runs until work has ended.
    void RunOffThreadAndWait(const std::function<void()>& work) override;
    // A local event loop that takes no user input runs one slice per pass until one answers false.
    void RunInSlicesAndWait(const std::function<bool()>& slice) override;

    // Threads started whose end has not run yet.
    std::size_t RunningThreads() const { return m_mapThreads.size(); }

private:
    void EndThread(unsigned nId, const std::function<void()>& done);
    void RunSlice(const std::function<bool()>& slice);

    CIdleScheduler& m_idle;
    std::map<unsigned, std::thread> m_mapThreads;
    unsigned m_nNextId = 0;
};
