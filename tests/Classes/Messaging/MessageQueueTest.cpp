/*
 * Posts messages through the instance's dispatcher to the handles of default, thread and GUI
 * queues, and checks which of them the handlers saw, on which thread and in what order. Delivery
 * is asynchronous, so a test waits on its recorder, sends a probe with WaitForDelivery or, for GUI
 * queues, runs the Qt event loop itself before it checks. Handlers capture the test's locals by
 * reference, so the recorder is declared before the queue and outlives it.
 */
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Logging/DebugTrace.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <pthread.h>
#include <thread>

namespace {

// The buffer is zeroed first, so a failed call reads as an empty name.
QString CurrentThreadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return QString::fromUtf8(name);
}

// GUI queues deliver on the thread that calls this, so a blocking wait would hold up the very
// messages it waits for. A timeout is not reported: callers have to check their condition again
// afterwards.
void ProcessEventsUntil(const std::function<bool()>& iDone) {
    constexpr int cTimeoutMs = 10000;
    QElapsedTimer timer;
    timer.start();
    while (!iDone() && timer.elapsed() < cTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class MessageQueueTest : public testing::Test {
protected:
    // Declared before fInstance, which is built from it, and kept so that a test can still change
    // settings through it.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    IMessageDispatcher& Dispatcher() { return fInstance->GetMessageDispatcher(); }
};

TEST_F(MessageQueueTest, EMessageFromAHandlerGivesOneErrorLineAndDeliveryGoesOn) {
    TLogWatcher log(fInstance);
    TMessageRecorder recorder;
    TDefaultMessageQueue queue(fInstance, QStringLiteral("TOwner"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) {
        recorder.Record(m);
        if (m->GetMessageType() == QStringLiteral("FAIL"))
            throw EMessage(QStringLiteral("No such item: x"));
        // Reached only for NEXT, as FAIL has thrown by now. The queue counts as active while its
        // handler runs and as inactive again at the end of the test.
        EXPECT_TRUE(queue.IsActive());
    });
    Dispatcher().PostMessage(queue.GetHandle(), Msg("FAIL"));
    Dispatcher().PostMessage(queue.GetHandle(), Msg("NEXT"));
    ASSERT_TRUE(recorder.WaitFor(2));
    // The handler of NEXT has returned once a probe after it has arrived.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    const auto lines = log.SettledLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetData(0).value<uchar>(), static_cast<uchar>(TLogCategory::lcError));
    EXPECT_EQ(lines[0]->GetData(1).toString(), QStringLiteral("No such item: x"));
    EXPECT_EQ(lines[0]->GetData(2).toBool(), false);
    EXPECT_FALSE(queue.IsActive());
}

TEST_F(MessageQueueTest, QueueWithoutHandlerDropsEveryMessage) {
    TMessageRecorder recorder;
    TDefaultMessageQueue silent(fInstance, QStringLiteral("TOwner"));
    TThreadMessageQueue silentThread(fInstance, QStringLiteral("TOwner"));
    Dispatcher().PostMessage(silent.GetHandle(), Msg("X"));
    Dispatcher().PostMessage(silentThread.GetHandle(), Msg("X"));
    // Install a handler afterwards: the earlier messages are gone, later ones arrive.
    TDefaultMessageQueue probe(fInstance, QStringLiteral("TOwner"));
    probe.SetOnMessage([&](const IBaseMessagePtr& m) { recorder.Record(m); });
    // Posted after both X messages, so the probe's arrival marks the point at which the handler is
    // installed on silentThread.
    Dispatcher().PostMessage(probe.GetHandle(), Msg("PROBE"));
    ASSERT_TRUE(recorder.WaitFor(1));
    silentThread.SetOnMessage([&](const IBaseMessagePtr& m) { recorder.Record(m); });
    Dispatcher().PostMessage(silentThread.GetHandle(), Msg("LATER"));
    ASSERT_TRUE(recorder.WaitFor(2));
    // Comparing the whole list shows that X was not held back: a stored X would turn up beside
    // LATER once silentThread has its handler.
    EXPECT_EQ(recorder.Types(), (std::vector<QString>{QStringLiteral("PROBE"), QStringLiteral("LATER")}));
}

TEST_F(MessageQueueTest, CatchAllQueueReceivesBroadcasts) {
    TMessageRecorder recorder;
    TDefaultMessageQueue queue(fInstance, QStringLiteral("TOwner"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { recorder.Record(m); });
    // A broadcast carries no queue handle, so the queue is set to catch all before the message
    // goes out.
    queue.SetCatchAll(true);
    Dispatcher().BroadcastMessage(Msg("ALL"));
    ASSERT_TRUE(recorder.WaitFor(1));
}

TEST_F(MessageQueueTest, ThreadQueueRunsOnItsOwnNamedThreadAndSurvivesErrors) {
    TLogWatcher log(fInstance);
    TMessageRecorder recorder;
    std::vector<QString> threadNames;
    TThreadMessageQueue queue(fInstance, QStringLiteral("TEngine"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) {
        // Stored before Record: once WaitFor(3) has seen three records, all three names are in the
        // vector, which has no lock of its own.
        threadNames.push_back(CurrentThreadName());
        recorder.Record(m);
        if (m->GetMessageType() == QStringLiteral("EXPECTED"))
            throw EMessage(QStringLiteral("expected failure"));
        if (m->GetMessageType() == QStringLiteral("UNEXPECTED"))
            throw std::logic_error("unexpected failure");
    });
    for (const char* type : {"EXPECTED", "UNEXPECTED", "FINE"})
        Dispatcher().PostMessage(queue.GetHandle(), Msg(type));
    ASSERT_TRUE(recorder.WaitFor(3));
    // Three records prove that the thread outlived both exceptions, since FINE comes after them.
    // The std::logic_error adds no line here.
    EXPECT_EQ(log.SettledLines().size(), 1u) << "only the EMessage reaches the system log";
    // The expected text is exactly 15 characters long: 13 for MessageThread, a blank and one T.
    for (const QString& name : threadNames)
        EXPECT_EQ(name, QStringLiteral("MessageThread T")) << "the kernel keeps 15 bytes of the name";
}

TEST_F(MessageQueueTest, FreeingAThreadQueueWaitsForTheRunningHandlerAndDropsTheRest) {
    TMessageRecorder recorder;
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    auto queue = std::make_unique<TThreadMessageQueue>(fInstance, QStringLiteral("TOwner"));
    // The queue stays whole while its destructor waits for this handler.
    TThreadMessageQueue* const freed = queue.get();
    queue->SetOnMessage([&](const IBaseMessagePtr& m) {
        recorder.Record(m);
        if (m->GetMessageType() == QStringLiteral("SLOW")) {
            // Set once only, because a second set_value on the same promise would throw. The
            // branch is tied to SLOW, which is posted a single time.
            entered.set_value();
            // Runs on until the queue is being freed, with two messages still waiting.
            EXPECT_TRUE(WaitUntil([&] { return freed->IsDeleting(); }));
            finished = true;
        }
    });
    // Kept apart from the queue, because messages are still posted to this handle after the queue
    // is gone.
    const TMessageHandle handle = queue->GetHandle();
    Dispatcher().PostMessage(handle, Msg("SLOW"));
    Dispatcher().PostMessage(handle, Msg("WAITING1"));
    Dispatcher().PostMessage(handle, Msg("WAITING2"));
    // Without this wait the queue could be freed before SLOW has started, and there would be no
    // running handler to wait for.
    entered.get_future().wait();
    queue.reset();
    // Checked straight after reset, with no further waiting, so it holds only if the destructor
    // blocked until the handler was through.
    EXPECT_TRUE(finished);
    Dispatcher().PostMessage(handle, Msg("AFTER"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(recorder.Types(), std::vector<QString>{QStringLiteral("SLOW")});
}

TEST_F(MessageQueueTest, GuiQueueDeliversOnTheMainThreadInOrderPerSender) {
    TMessageRecorder recorder;
    std::atomic<bool> offMainThread{false};
    TVCLMessageQueue queue(fInstance, QStringLiteral("TMainForm"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offMainThread = true;
        recorder.Record(m);
    });
    // Makes 1000 messages in all. Each carries its sender number and a running number from 0 to
    // 249.
    constexpr int cSenders = 4, cEach = 250;
    std::vector<std::thread> senders;
    for (int s = 0; s < cSenders; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < cEach; ++i)
                Dispatcher().PostMessage(queue.GetHandle(),
                                         TBaseMessage::Create(s, QStringLiteral("M"), {i}));
        });
    // The main thread doesn't run its event loop until all senders are done, so the messages pile
    // up and are handled afterwards.
    for (auto& t : senders)
        t.join();
    ProcessEventsUntil([&] { return recorder.Count() >= cSenders * cEach; });
    ASSERT_EQ(recorder.Count(), std::size_t(cSenders * cEach));
    EXPECT_FALSE(offMainThread);
    // Holds the number expected next from each sender. Messages of different senders may
    // interleave freely; only the order within one sender is checked.
    std::vector<int> next(cSenders, 0);
    for (const auto& m : recorder.Messages()) {
        EXPECT_EQ(m->GetData(0).toInt(), next[m->GetSender()]);
        ++next[m->GetSender()];
    }
}

TEST_F(MessageQueueTest, GuiQueueNeverHandlesReentrantlyInsideThePoster) {
    TMessageRecorder recorder;
    TVCLMessageQueue queue(fInstance, QStringLiteral("TMainForm"));
    queue.SetOnMessage([&](const IBaseMessagePtr& m) { recorder.Record(m); });
    Dispatcher().PostMessage(queue.GetHandle(), Msg("FROM_GUI"));
    // Poster and handler share the main thread here, so a count of 0 shows that posting only
    // queues the message and the handler waits for the event loop.
    EXPECT_EQ(recorder.Count(), 0u);
    ProcessEventsUntil([&] { return recorder.Count() >= 1; });
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(MessageQueueTest, LostWakesAreMadeGoodByTheNextPushOrByPolling) {
    // Has to be the event type with which the GUI queue wakes itself, otherwise the removals below
    // take away nothing and the messages arrive normally.
    const QEvent::Type wake = static_cast<QEvent::Type>(QEvent::User + 1);
    {
        TMessageRecorder recorder;
        TVCLMessageQueue queue(fInstance, QStringLiteral("TMainForm"));
        queue.SetOnMessage([&](const IBaseMessagePtr& m) { recorder.Record(m); });
        for (int i = 0; i < 5; ++i)
            Dispatcher().PostMessage(queue.GetHandle(), Msg("LOST"));
        // A null receiver removes the events of this type for all objects. The five messages stay
        // in the queue, but nothing announces them any more.
        QCoreApplication::removePostedEvents(nullptr, wake);
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder.Count(), 0u);
        Dispatcher().PostMessage(queue.GetHandle(), Msg("NEXT"));
        // The wake for NEXT drains the whole queue, so the five stranded messages come along with
        // it: 5 + 1 = 6.
        ProcessEventsUntil([&] { return recorder.Count() >= 6; });
        EXPECT_EQ(recorder.Count(), 6u);
    }
    {
        // Switched on before this block's queue is created. The block above ran without the
        // setting, which is why its messages stayed put until the next push.
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Options"),
                     QStringLiteral("MessageQueuePolling"), QStringLiteral("on"));
        TMessageRecorder recorder;
        TVCLMessageQueue queue(fInstance, QStringLiteral("TMainForm"));
        queue.SetOnMessage([&](const IBaseMessagePtr& m) { recorder.Record(m); });
        for (int i = 0; i < 3; ++i)
            Dispatcher().PostMessage(queue.GetHandle(), Msg("LOST"));
        QCoreApplication::removePostedEvents(nullptr, wake);
        // Nothing is pushed after the wakes are removed, so no new wake can bring these three.
        ProcessEventsUntil([&] { return recorder.Count() >= 3; });
        EXPECT_EQ(recorder.Count(), 3u) << "the polling timer drains the queue";
    }
}

TEST_F(MessageQueueTest, GuiQueueFreedInsideItsOwnHandler) {
    TMessageRecorder recorder;
    auto queue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TMainForm"));
    queue->SetOnMessage([&](const IBaseMessagePtr& m) {
        recorder.Record(m);
        // Has to stay the last statement: the handler belongs to the queue that is freed here, so
        // nothing after it may rely on either.
        queue.reset();
    });
    const TMessageHandle handle = queue->GetHandle();
    Dispatcher().PostMessage(handle, Msg("FIRST"));
    Dispatcher().PostMessage(handle, Msg("SECOND"));
    ProcessEventsUntil([&] { return !queue; });
    QCoreApplication::processEvents();
    // processEvents alone doesn't carry out deferred deletions requested at this loop level, so
    // they are sent explicitly. That way anything still due to reach a freed queue shows up inside
    // the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(recorder.Types(), std::vector<QString>{QStringLiteral("FIRST")});
}

} // namespace

namespace {

// Deliveries that start while a queue is being freed must find it still whole or not at
// all: posters hammer queues that the test frees one after the other.
TEST_F(MessageQueueTest, QueuesFreedWhileMessagesArriveAreNeverReachedHalfFreed) {
    // Zero until the first queue exists, so early posts go to no queue of this test.
    std::atomic<TMessageHandle> target{0};
    std::atomic<bool> stop{false};
    std::atomic<int> handled{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t)
        posters.emplace_back([&] {
            while (!stop)
                Dispatcher().PostMessage(target.load(), Msg("HAMMER"));
        });
    for (int i = 0; i < 300; ++i) {
        auto queue = std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TOwner"));
        queue->SetOnMessage([&](const IBaseMessagePtr&) { ++handled; });
        auto threadQueue = std::make_unique<TThreadMessageQueue>(fInstance, QStringLiteral("TOwner"));
        threadQueue->SetOnMessage([&](const IBaseMessagePtr&) { ++handled; });
        // Odd rounds aim at the default queue, even ones at the thread queue. Both are freed at
        // the end of the round while posters go on using the old handle until the next round
        // stores a new one.
        target = (i % 2) ? queue->GetHandle() : threadQueue->GetHandle();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    stop = true;
    // The posters use the locals by reference, and destroying a std::thread that is still joinable
    // ends the program.
    for (auto& t : posters)
        t.join();
    // How many messages hit a live queue depends on timing, so the test only asks that some did.
    EXPECT_GT(handled.load(), 0);
}

} // namespace
