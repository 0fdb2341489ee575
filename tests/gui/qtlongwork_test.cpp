// Long work on Qt: off-thread work runs on another thread and its end on this one, once the event
// loop is reached; sliced work runs one slice per pass of the event loop until a slice says it
// is done.
#include "gui/services/qtlongwork.h"
#include "gui/services/idlescheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <thread>

TEST(QtLongWorkTest, WorkRunsOnAnotherThreadAndItsEndOnThisOne) {
    CIdleScheduler idle;
    CQtLongWork longWork(idle);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id doneThread;
    bool bDone = false;
    longWork.RunOffThread([&] { workThread = std::this_thread::get_id(); },
                          [&] {
                              doneThread = std::this_thread::get_id();
                              bDone = true;
                          });
    EXPECT_FALSE(bDone) << "the end waits for the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return bDone; }, 5000));
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(doneThread, mainThread);
    EXPECT_EQ(longWork.RunningThreads(), 0u);
}

TEST(QtLongWorkTest, SlicesRunOnePerPassOfTheEventLoopUntilOneSaysItIsDone) {
    CIdleScheduler idle;
    CQtLongWork longWork(idle);
    int nSlices = 0;
    int nEventsBetween = 0;
    longWork.RunInSlices([&] {
        EXPECT_EQ(nEventsBetween, nSlices) << "the event posted by the slice before has been handled";
        ++nSlices;
        QTimer::singleShot(0, [&] { ++nEventsBetween; });
        return nSlices < 3;
    });
    EXPECT_EQ(nSlices, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nSlices == 3 && nEventsBetween == 3; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(nSlices, 3);
}
