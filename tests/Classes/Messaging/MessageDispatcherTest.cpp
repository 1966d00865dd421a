/*
 * Exercises the message dispatcher with posted, delayed and broadcast messages, failing handlers,
 * and queues or whole instances that end while a handler runs. The handler of an indirect queue
 * runs on the dispatcher's thread, so tests wait on a recorder, a promise or a probe message
 * before they compare. A direct queue's handler runs inside PostMessage and needs no waiting. The
 * delay tests move a driven clock by hand, and the deletion tests use lines of the debug trace as
 * signals between threads, so neither depends on sleeping for a guessed time.
 */
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/DrivenDelayClock.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Logging/DebugTrace.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

QString Type(const IBaseMessagePtr& m) {
    return m->GetMessageType();
}

std::vector<QString> Names(std::initializer_list<const char*> iNames) {
    std::vector<QString> result;
    for (const char* n : iNames)
        result.push_back(QString::fromUtf8(n));
    return result;
}

// Collects the lines written to the debug trace while it lives.
class TTraceCapture {
public:
    TTraceCapture() {
        sLines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("ondalis.trace.debug=true"));
        // While the capture lives, messages of other categories are dropped. Qt calls the handler
        // on whichever thread logs, hence the lock around the shared lines.
        fPrevious = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& m) {
            if (QString::fromUtf8(c.category) == QStringLiteral("ondalis.trace")) {
                std::lock_guard lock(sLock());
                sLines().push_back(m);
            }
        });
    }
    // Gives the previous handler back first, then turns the category's debug lines off again.
    ~TTraceCapture() {
        qInstallMessageHandler(fPrevious);
        QLoggingCategory::setFilterRules(QStringLiteral("ondalis.trace.debug=false"));
    }
    // Returns a copy, so that callers can search it while other threads go on adding lines.
    std::vector<QString> Lines() {
        std::lock_guard lock(sLock());
        return sLines();
    }
    bool HasLineStartingWith(const QString& iText) {
        const std::vector<QString> lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(iText); });
    }
    // Waits for DeleteQueue's line that it waits for a running delivery.
    bool WaitForDeleteQueueToWait() {
        return WaitUntil(
            [this] { return HasLineStartingWith(QStringLiteral("Callback active: this thread ")); });
    }

private:
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture the object. All captures share these lines, so only one should live at a time; the
    // constructor empties them.
    static std::vector<QString>& sLines() {
        static std::vector<QString> lines;
        return lines;
    }
    static std::mutex& sLock() {
        static std::mutex lock;
        return lock;
    }
    QtMessageHandler fPrevious;
};

class MessageDispatcherTest : public testing::Test {
protected:
    TMessageDispatcher fDispatcher;

    // The handler keeps a reference to the recorder, which must therefore live as long as messages
    // can be delivered to this queue.
    TMessageHandle Queue(TMessageRecorder& iRecorder, bool iDirect = false) {
        return fDispatcher.CreateQueue([&iRecorder](const IBaseMessagePtr& m) { iRecorder.Record(m); },
                                       iDirect);
    }
};

TEST_F(MessageDispatcherTest, IndirectDeliveriesKeepPostingOrderAcrossQueues) {
    TMessageRecorder all;
    auto a = fDispatcher.CreateQueue([&](const IBaseMessagePtr& m) { all.Record(m); }, false);
    auto b = fDispatcher.CreateQueue([&](const IBaseMessagePtr& m) { all.Record(m); }, false);
    EXPECT_NE(a, b);
    // Odd numbers go to a and even ones to b, with one recorder behind both. Message i at place i
    // then proves one common order, not just an order within each queue.
    for (int i = 0; i < 200; ++i)
        fDispatcher.PostMessage(i % 2 ? a : b, Msg("M", {i}));
    ASSERT_TRUE(all.WaitFor(200));
    auto messages = all.Messages();
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(messages[i]->GetData(0).toInt(), i);
}

TEST_F(MessageDispatcherTest, DirectQueueRunsInThePostingThread) {
    std::thread::id seen;
    auto direct =
        fDispatcher.CreateQueue([&](const IBaseMessagePtr&) { seen = std::this_thread::get_id(); }, true);
    fDispatcher.PostMessage(direct, Msg("D"));
    // Checked without any wait, because the handler has already run when PostMessage returns.
    EXPECT_EQ(seen, std::this_thread::get_id());
    // A direct procedure's exception reaches the poster; the dispatcher is unharmed.
    auto failing =
        fDispatcher.CreateQueue([](const IBaseMessagePtr&) { throw EMessage(QStringLiteral("boom")); }, true);
    EXPECT_THROW(fDispatcher.PostMessage(failing, Msg("F")), EMessage);
    // Reset to the id of no thread; otherwise the value from the first post would satisfy the last
    // check.
    seen = {};
    fDispatcher.PostMessage(direct, Msg("D"));
    EXPECT_EQ(seen, std::this_thread::get_id());
}

TEST_F(MessageDispatcherTest, PostingToUnknownOrDeletedHandleDoesNothing) {
    TMessageRecorder recorder;
    auto handle = Queue(recorder);
    fDispatcher.DeleteQueue(handle);
    EXPECT_NO_THROW(fDispatcher.PostMessage(handle, Msg("GONE")));
    EXPECT_NO_THROW(fDispatcher.PostMessageDelayed(handle, 0, Msg("GONE")));
    // A handle that was not handed out here, in contrast to the deleted one above.
    EXPECT_NO_THROW(fDispatcher.PostMessage(0x7FFFFFFF, Msg("NEVER")));
    EXPECT_NO_THROW(fDispatcher.SetCatchAll(handle, true));
    EXPECT_NO_THROW(fDispatcher.DeleteQueue(handle));
    fDispatcher.BroadcastMessage(Msg("B"));
    // Lets anything that was wrongly queued come through first, so that the zero count means
    // something.
    ASSERT_TRUE(WaitForDelivery(fDispatcher));
    EXPECT_EQ(recorder.Count(), 0u);
}

class MessageDispatcherDelayTest : public testing::Test {
protected:
    void Post(int iDelay, const char* iType) { fDispatcher.PostMessageDelayed(fHandle, iDelay, Msg(iType)); }
    // What has arrived once every message due by now has: a probe due now is released
    // after them.
    std::vector<QString> DueByNow() {
        // The probe recorder is not emptied between calls, so the third call, for example, has to
        // wait for the third probe.
        const std::size_t probes = fProbes.Count();
        fDispatcher.PostMessageDelayed(fProbeHandle, 0, Msg("PROBE"));
        EXPECT_TRUE(fProbes.WaitFor(probes + 1));
        return fReceived.Types();
    }

    // The recorders outlive the dispatcher's threads, which deliver to them.
    TMessageRecorder fReceived, fProbes;
    // The clock is built before the dispatcher that takes it, and the handles after the dispatcher
    // that creates them; the members rely on this order.
    const std::shared_ptr<TDrivenDelayClock> fClock = std::make_shared<TDrivenDelayClock>();
    TMessageDispatcher fDispatcher{TThreadPriority::tpLower, fClock};
    const TMessageHandle fHandle =
        fDispatcher.CreateQueue([this](const IBaseMessagePtr& m) { fReceived.Record(m); }, false);
    const TMessageHandle fProbeHandle =
        fDispatcher.CreateQueue([this](const IBaseMessagePtr& m) { fProbes.Record(m); }, false);
};

TEST_F(MessageDispatcherDelayTest, DelayedMessagesArriveWhenDueTiesInPostingOrder) {
    Post(300, "LATE");
    Post(120, "TIE1");
    Post(120, "TIE2");
    Post(120, "TIE3");
    Post(0, "NOW");
    EXPECT_EQ(DueByNow(), Names({"NOW"}));
    // At 119 nothing more is due. One step later, at 120, the three ties come in posting order; at
    // 299 LATE is still held, and 300 releases it.
    fClock->Advance(119);
    EXPECT_EQ(DueByNow(), Names({"NOW"})) << "released no earlier than due";
    fClock->Advance(1);
    EXPECT_EQ(DueByNow(), Names({"NOW", "TIE1", "TIE2", "TIE3"}));
    fClock->Advance(179);
    EXPECT_EQ(DueByNow(), Names({"NOW", "TIE1", "TIE2", "TIE3"}));
    fClock->Advance(1);
    EXPECT_EQ(DueByNow(), Names({"NOW", "TIE1", "TIE2", "TIE3", "LATE"}));
}

TEST_F(MessageDispatcherDelayTest, ADelayedMessageWakesTheIdleDelayThread) {
    // With nothing queued the delay thread waits its idle second; a new message must wake
    // it to wait for that message's time instead.
    ASSERT_TRUE(fClock->WaitForAWaitUntil(1000));
    Post(30, "SOON");
    // The clock moves by only 30 of the idle wait's 1000, so the message can arrive only if
    // posting it woke the thread.
    fClock->Advance(30);
    EXPECT_TRUE(fReceived.WaitFor(1)) << "held up until the idle wait's end";
}

TEST_F(MessageDispatcherTest, BroadcastReachesOnlyCatchAllQueuesOnceEach) {
    TMessageRecorder first, second, plain;
    auto a = Queue(first);
    auto b = Queue(second);
    Queue(plain);
    fDispatcher.SetCatchAll(a, true);
    // Setting the flag twice must not register the queue twice: "first" gets each broadcast once.
    fDispatcher.SetCatchAll(a, true);
    fDispatcher.SetCatchAll(b, true);
    fDispatcher.BroadcastMessage(Msg("ONE"));
    // The receivers are those flagged at the time of the broadcast. "ONE" still reaches b although
    // its flag is cleared straight afterwards, and "TWO" does not.
    fDispatcher.SetCatchAll(b, false);
    fDispatcher.BroadcastMessage(Msg("TWO"));
    ASSERT_TRUE(WaitForDelivery(fDispatcher));
    EXPECT_EQ(first.Types(), Names({"ONE", "TWO"}));
    EXPECT_EQ(second.Types(), Names({"ONE"}));
    EXPECT_EQ(plain.Count(), 0u);
}

TEST_F(MessageDispatcherTest, HandlerThatRaisesDoesNotStopLaterDeliveries) {
    TMessageRecorder recorder;
    auto handle = fDispatcher.CreateQueue(
        [&](const IBaseMessagePtr& m) {
            // Recorded before anything is thrown, so the failing messages count towards the three.
            recorder.Record(m);
            if (Type(m) == QStringLiteral("BAD"))
                throw std::runtime_error("handler failed");
            // An int is not a std::exception, so the dispatcher has to catch everything a handler
            // may throw, or its thread would end the process.
            if (Type(m) == QStringLiteral("WORSE"))
                throw 42;
        },
        false);
    fDispatcher.PostMessage(handle, Msg("BAD"));
    fDispatcher.PostMessage(handle, Msg("WORSE"));
    fDispatcher.PostMessage(handle, Msg("GOOD"));
    ASSERT_TRUE(recorder.WaitFor(3));
    EXPECT_EQ(recorder.Types(), Names({"BAD", "WORSE", "GOOD"}));
}

TEST_F(MessageDispatcherTest, DeleteQueueFromAnotherThreadWaitsForTheRunningHandler) {
    TTraceCapture trace;
    std::promise<void> entered;
    std::atomic<bool> handlerDone{false};
    auto handle = fDispatcher.CreateQueue(
        [&](const IBaseMessagePtr&) {
            entered.set_value();
            // The handler runs on until DeleteQueue waits for it.
            EXPECT_TRUE(trace.WaitForDeleteQueueToWait());
            // Set only after DeleteQueue has reported that it waits, so the final check fails if
            // DeleteQueue returns before the handler is through.
            handlerDone = true;
        },
        false);
    fDispatcher.PostMessage(handle, Msg("SLOW"));
    // The queue may be deleted only once its handler is running. An earlier deletion would find
    // nothing to wait for, and the handler might not run at all.
    entered.get_future().wait();
    EXPECT_TRUE(fDispatcher.IsCallbackActive());
    fDispatcher.DeleteQueue(handle);
    EXPECT_TRUE(handlerDone) << "DeleteQueue returned while the handler still ran";
}

TEST_F(MessageDispatcherTest, DeleteQueueInsideItsOwnHandlerReturnsAtOnce) {
    TMessageRecorder after;
    // Declared apart from CreateQueue and captured by reference, because the handler needs the
    // handle that the call returns. It is assigned before the first post, so the handler sees the
    // final value.
    TMessageHandle handle = 0;
    std::promise<void> deleted;
    handle = fDispatcher.CreateQueue(
        [&](const IBaseMessagePtr&) {
            // Runs on the dispatch thread, inside the very handler that a deletion normally waits
            // for. Waiting here would be waiting for itself, without end.
            fDispatcher.DeleteQueue(handle);
            deleted.set_value();
        },
        false);
    fDispatcher.PostMessage(handle, Msg("SELF"));
    fDispatcher.PostMessage(handle, Msg("DROPPED"));
    ASSERT_EQ(deleted.get_future().wait_for(2s), std::future_status::ready);
    // A fresh queue shows that the dispatch thread goes on working after a handler has removed its
    // own queue.
    auto probe = Queue(after);
    fDispatcher.PostMessage(probe, Msg("PROBE"));
    ASSERT_TRUE(after.WaitFor(1));
}

TEST_F(MessageDispatcherTest, ManyThreadsPostAndDeleteConcurrently) {
    TMessageRecorder recorder;
    auto sink = Queue(recorder);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                TMessageRecorder local;
                // Direct and indirect queues alternate, so the deletion below meets both kinds,
                // the indirect ones with their message still waiting, running or done.
                auto own = fDispatcher.CreateQueue([](const IBaseMessagePtr&) {}, i % 2 == 0);
                fDispatcher.PostMessage(own, Msg("X"));
                // The number holds thread and position: 3017 is message 17 of thread 3. Positions
                // stay below 200, so the numbers of two threads cannot overlap.
                fDispatcher.PostMessage(sink, Msg("S", {t * 1000 + i}));
                if (i % 10 == 0)
                    fDispatcher.PostMessageDelayed(sink, 1, Msg("S", {-1}));
                fDispatcher.DeleteQueue(own);
            }
        });
    for (auto& t : threads)
        t.join();
    // 1600 direct posts to the sink plus 160 delayed ones, 20 from each thread, make 1760.
    ASSERT_TRUE(recorder.WaitFor(8 * 200 + 8 * 20));
    // Per sender, posting order is kept.
    std::vector<int> last(8, -1);
    for (const auto& m : recorder.Messages()) {
        int v = m->GetData(0).toInt();
        // The delayed messages carry -1 and have no fixed place among the others, so they are left
        // out of the order check.
        if (v < 0)
            continue;
        int t = v / 1000, i = v % 1000;
        // Strictly greater, so a message delivered twice would fail as well as one out of order.
        EXPECT_GT(i, last[t]);
        last[t] = i;
    }
}

TEST(MessageDispatcherTrace, WritesItsDiagnosticLines) {
    // Comes before the dispatcher, so that the line with the dispatch thread's id, written when
    // that thread starts, is captured.
    TTraceCapture trace;
    TMessageDispatcher dispatcher;
    TMessageRecorder recorder;
    std::promise<void> entered;
    // The same meeting as in the deletion test: the handler stays until DeleteQueue reports its
    // wait, which brings about both "Callback active" lines.
    auto slow = dispatcher.CreateQueue(
        [&](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QStringLiteral("SLOW")) {
                entered.set_value();
                EXPECT_TRUE(trace.WaitForDeleteQueueToWait());
            }
        },
        false);
    auto failing =
        dispatcher.CreateQueue([](const IBaseMessagePtr&) { throw EMessage(QStringLiteral("bad")); }, false);
    auto probe = dispatcher.CreateQueue([&](const IBaseMessagePtr& m) { recorder.Record(m); }, false);
    dispatcher.PostMessage(failing, TBaseMessage::Create(1, QStringLiteral("X"), {5}));
    dispatcher.PostMessage(slow, Msg("SLOW"));
    entered.get_future().wait();
    dispatcher.DeleteQueue(slow);
    dispatcher.PostMessage(probe, Msg("P"));
    ASSERT_TRUE(recorder.WaitFor(1));

    const auto lines = trace.Lines();
    auto has = [&](const QString& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(trace.HasLineStartingWith(QStringLiteral("Dispatch thread id: ")));
    // The line names the message by its GetInfo text and the queue by its handle as eight hex
    // digits, padded with zeros.
    EXPECT_TRUE(has(QStringLiteral("Exception in passing X 0000000000000001 00000005 to %1: bad")
                        .arg(failing, 8, 16, QLatin1Char('0'))));
    EXPECT_TRUE(trace.HasLineStartingWith(QStringLiteral("Callback active: this thread ")));
    EXPECT_TRUE(has(QStringLiteral("Callback active resolved")));
}

TEST(MessageDispatcherLifetime, InstanceReleasedByADeliveryStopsItsDispatcherOnAThreadItsEndJoins) {
    // The last reference to the instance dies inside a handler on the dispatch thread.
    auto instance = MakeTestInstance();
    // Fetched while the instance exists and held separately, so it can still be waited on when the
    // instance is gone.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    std::promise<void> released;
    std::shared_ptr<TInstanceData> held = instance;
    instance.reset();
    EXPECT_FALSE(end->Wait(0ms)) << "the test still holds the instance";
    // The handler captures a copy of the token. Once the test drops its own below, the weak
    // pointer expires exactly when the handler is destroyed.
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> handlerGone = token;
    auto& dispatcher = held->GetMessageDispatcher();
    auto handle = dispatcher.CreateQueue(
        [&, token](const IBaseMessagePtr&) {
            // Destroys the instance, and with it the dispatcher, from the dispatcher's own thread.
            // A thread cannot join itself, so the end is completed elsewhere and the test waits
            // for it through the end object.
            held.reset();
            released.set_value();
        },
        false);
    token.reset();
    // The last use of the dispatcher reference: from here on the handler may destroy the instance
    // at any moment.
    dispatcher.PostMessage(handle, Msg("LAST"));
    ASSERT_EQ(released.get_future().wait_for(5s), std::future_status::ready);
    ASSERT_TRUE(end->Wait(10s));
    // The handler goes with the dispatcher's queues, once its threads have stopped.
    EXPECT_TRUE(handlerGone.expired());
}

TEST(MessageDispatcherLifetime, InstanceReleasedElsewhereIsOverWithItsLastReference) {
    auto instance = MakeTestInstance();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    // The last reference was dropped on the test's thread, so everything is over when reset
    // returns and a wait of zero is enough.
    EXPECT_TRUE(end->Wait(0ms));
}

} // namespace
