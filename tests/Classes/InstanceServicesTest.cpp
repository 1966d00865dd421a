/*
 * Exercises the services an instance offers to the rest of the program: the corrected clock,
 * runtime data, the remote commands, asynchronous work and the on-air state. Much of it is
 * delivered on other threads, so the tests collect messages in recorders and wait for a count or
 * for delivery before they compare anything.
 */
#include "Classes/Exceptions.h"
#include "Classes/InstanceData.h"
#include "TestInstance.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Work that leaves a message with its name when it succeeds; the name "fail" makes it throw
// instead. It holds the recorder by reference, so the recorder has to outlive the work.
class TRecordingRunnable : public IRunnable {
public:
    TRecordingRunnable(TMessageRecorder& iRecorder, QString iName) : fRecorder(iRecorder), fName(iName) {}
    void Run() override {
        // Stored before Record, because the waiting test goes on once the recorder has enough
        // messages and then reads this field.
        fThread = std::this_thread::get_id();
        if (fName == "fail")
            throw EMessage("broken work");
        fRecorder.Record(Msg(fName.toUtf8().constData()));
    }
    TMessageRecorder& fRecorder;
    QString fName;
    std::thread::id fThread;
};

TEST(InstanceServices, NowIsTheClockPlusTheTimeCorrection) {
    auto instance = MakeTestInstance();
    const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
    const TDateTime now = instance->FakeNow();
    EXPECT_GE(now, before);
    // The system clock runs on between the two readings, so only a range can be checked; five
    // seconds leave room for a slow machine.
    EXPECT_LT(now - before, SecondsToDays(5));

    instance->SetClock([] { return EncodeDateTime(QDate(2016, 3, 21), QTime(9, 5)); });
    // The correction is in seconds and may be negative: 09:05:00 less 90 seconds is 09:03:30.
    instance->SetTimeCorrection(-90);
    EXPECT_DOUBLE_EQ(instance->FakeNow(), EncodeDateTime(QDate(2016, 3, 21), QTime(9, 3, 30)));
}

TEST(InstanceServices, RuntimeDataByKey) {
    auto instance = MakeTestInstance();
    EXPECT_EQ(instance->GetRuntimeData("Show"), "");
    instance->SetRuntimeData("Show", "Morning");
    EXPECT_EQ(instance->GetRuntimeData("Show"), "Morning");
}

// Splitting the text at its semicolons gives five pieces, of which three are empty or blank. Those
// are dropped, and the other two are announced in their order without the surrounding spaces.
TEST(InstanceServices, CommandsAreTrimmedSplitAndAnnouncedOneByOne) {
    auto instance = MakeTestInstance();
    TMessageRecorder received;
    TDefaultMessageQueue queue(instance, "TCommandWatcher");
    // The queue receives messages of every type, hence the check for EXECUTE in the handler.
    queue.SetCatchAll(true);
    queue.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == "EXECUTE")
            received.Record(m);
    });
    instance->GetRemoteController()->ExecuteCommand("  PLAYER 1-1 START ;; ;PLAYLIST 1 NEXT;  ");
    ASSERT_TRUE(received.WaitFor(2));
    // Two messages have arrived by now; this wait gives a surplus third one the chance to show up
    // before the count is checked.
    ASSERT_TRUE(WaitForDelivery(instance));
    const auto messages = received.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->GetData(0).toString(), "PLAYER 1-1 START");
    EXPECT_EQ(messages[1]->GetData(0).toString(), "PLAYLIST 1 NEXT");
}

TEST(InstanceServices, AsynchronousWorkRunsInOrderOnAnotherThreadAndFailuresAreLogged) {
    auto instance = MakeTestInstance();
    TLogWatcher log(instance);
    TMessageRecorder done;
    auto first = std::make_shared<TRecordingRunnable>(done, "first");
    instance->ExecuteAsync(first);
    instance->ExecuteAsync(std::make_shared<TRecordingRunnable>(done, "fail"));
    instance->ExecuteAsync(std::make_shared<TRecordingRunnable>(done, "second"));
    // The failing work records nothing, so two messages mean that "first" and "second" have run.
    // The second one arriving shows that an exception does not stop the work queued behind it.
    ASSERT_TRUE(done.WaitFor(2));
    EXPECT_EQ(done.Types(), (std::vector<QString>{"first", "second"}));
    EXPECT_NE(first->fThread, std::this_thread::get_id());
    ASSERT_TRUE(log.fLines.WaitFor(1));
    EXPECT_EQ(log.fLines.Messages()[0]->GetData(1).toString(), "broken work");
}

} // namespace

TEST(InstanceServices, TheInstanceActsOnTheOnAirAndSystemLogCommands) {
    auto instance = MakeTestInstance();
    instance->Initialize();
    TLogWatcher log(instance);
    const IRemoteControllerPtr remotes = instance->GetRemoteController();
    remotes->ExecuteCommand("ON/OFF AIR");
    ASSERT_TRUE(WaitForDelivery(instance));
    EXPECT_TRUE(instance->GetOnAir());
    // ON/OFF AIR toggles while ON AIR sets. The state is on here, so the toggle turns it off and
    // the second command turns it on again; with two toggles alone this would not tell them apart.
    remotes->ExecuteCommand("ON/OFF AIR;ON AIR");
    ASSERT_TRUE(WaitForDelivery(instance));
    EXPECT_TRUE(instance->GetOnAir());
    remotes->ExecuteCommand("OFF AIR");
    ASSERT_TRUE(WaitForDelivery(instance));
    EXPECT_FALSE(instance->GetOnAir());

    // Only the middle command produces a line: the first has no text, and the lower-case word is
    // not accepted as the command. The spaces before the text are dropped.
    remotes->ExecuteCommand("SYSTEMLOG;SYSTEMLOG    news at ten;systemlog quiet");
    ASSERT_TRUE(log.fLines.WaitFor(1));
    ASSERT_TRUE(WaitForDelivery(instance));
    // A second round, so that messages sent while the first was being delivered are counted too.
    ASSERT_TRUE(WaitForDelivery(instance));
    const auto lines = log.fLines.Messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetData(1).toString(), "news at ten");
    instance->Finalize();
}
