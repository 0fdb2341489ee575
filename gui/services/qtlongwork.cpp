/*
 * Runs long work on std::thread objects or in slices driven by zero timers, and brings the end of
 * it back to this object's thread through the event loop. The two waiting forms block the caller
 * in a local loop; the other two return at once.
 */
#include "gui/services/qtlongwork.h"

#include "gui/services/idlescheduler.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

CQtLongWork::CQtLongWork(CIdleScheduler& idle, QObject* pParent) : QObject(pParent), m_idle(idle) {}

// A std::thread destroyed while joinable terminates the program, so each is joined here.
CQtLongWork::~CQtLongWork() {
    for (auto& [nId, worker] : m_mapThreads) worker.join();
}

void CQtLongWork::RunOffThread(std::function<void()> work, std::function<void()> done) {
    const unsigned nId = ++m_nNextId;
    // The thread keeps nothing of done: the interface thread alone runs it and lets go of it.
    m_mapThreads.emplace(nId, std::thread([this, nId, work = std::move(work), done = std::move(done)]() mutable {
                             if (work) work();
                             // Frees what work captured while still on the worker, before the end
                             // is queued.
                             work = nullptr;
                             QMetaObject::invokeMethod(
                                 this, [this, nId, done = std::move(done)] { EndThread(nId, done); },
                                 Qt::QueuedConnection);
                         }));
}

void CQtLongWork::EndThread(unsigned nId, const std::function<void()>& done) {
    const auto it = m_mapThreads.find(nId);
    if (it != m_mapThreads.end()) {
        // Queuing this call was the worker's last step, so the join is short.
        it->second.join();
        m_mapThreads.erase(it);
    }
    if (done) done();
    m_idle.RequestIdle();
}

void CQtLongWork::RunOffThreadAndWait(const std::function<void()>& work) {
    QEventLoop loop;
    std::thread worker([&work, &loop] {
        if (work) work();
        // The queued quit waits for the loop to run: work that ends before exec has started would
        // otherwise quit a loop not yet running, and exec would never return.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    m_idle.RequestIdle();
}

void CQtLongWork::RunInSlicesAndWait(const std::function<bool()>& slice) {
    QEventLoop loop;
    QTimer timer;
    // A zero timer runs once per pass of the loop, after the events waiting then.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (!slice || !slice()) {
            timer.stop();
            loop.quit();
        }
    });
    timer.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_idle.RequestIdle();
}

void CQtLongWork::RunInSlices(std::function<bool()> slice) {
    // With this object as context, Qt drops the pending slice when the object is destroyed.
    QTimer::singleShot(0, this, [this, slice = std::move(slice)] { RunSlice(slice); });
}

void CQtLongWork::RunSlice(const std::function<bool()>& slice) {
    if (slice && slice()) {
        RunInSlices(slice);
        return;
    }
    m_idle.RequestIdle();
}
