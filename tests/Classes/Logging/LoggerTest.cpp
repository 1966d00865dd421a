/*
 * Drives the logger from the test's thread and checks what comes out: the in-memory entries, the
 * log file, the attached interfaces and the ITEM_ messages to observers. The logger does its work
 * on a thread of its own, so a test logs, waits with SyncLogger, WaitUntil or a recorder's
 * WaitFor, and only then compares. In the LoggerTest fixture, Start has to run first, since the
 * instance and the logger are null until then. The LoggerEarlyLines tests make their own instance,
 * because they are about the first and last lines of a run.
 */
#include "Classes/LocaleScope.h"
#include "Classes/LogFixtures.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps the play-log messages that the logger announces.
class TItemWatcher {
public:
    TItemWatcher(const IInstanceDataPtr& iInstance, ILoggerPtr iLogger)
        : fLogger(std::move(iLogger)), fQueue(iInstance, "TItemWatcher") {
        // The handler is set before observing begins, so no message arrives without one. Messages
        // of other types are skipped, which lets the tests count play-log messages alone.
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType().startsWith("ITEM_"))
                fAnnounced.Record(m);
        });
        fQueue.BeginObserve(fLogger);
    }
    // Observing ends while the queue and the recorder still exist; the held pointer keeps the
    // logger alive until here.
    ~TItemWatcher() { fQueue.EndObserve(fLogger); }
    // Declared ahead of the queue and therefore destroyed after it, since the queue's handler
    // writes into it.
    TMessageRecorder fAnnounced;

private:
    ILoggerPtr fLogger;
    TThreadMessageQueue fQueue;
};

class LoggerTest : public ::testing::Test {
protected:
    // The logger reads its settings when the instance makes it.
    // iKeepsEntries: the in-memory log keeps lines, so that the instance's line about its
    // start can be waited for and left out of what the tests log.
    void Start(const std::function<void(TTestConfiguration&)>& iSettings = {}, bool iKeepsEntries = true) {
        auto config = std::make_shared<TTestConfiguration>();
        if (iSettings)
            iSettings(*config);
        fInstance = MakeTestInstance(config);
        fLogger = std::dynamic_pointer_cast<TLogger>(fInstance->GetLogger());
        if (iKeepsEntries) {
            // Only after this wait is the start line surely handled. Clearing earlier could let it
            // turn up afterwards among the test's own lines.
            ASSERT_TRUE(SyncLogger(fLogger));
            fLogger->GetEntries()->Clear();
            // The start line in the file carries the real time, as the fixed clock is set only
            // below. The next line creates the file anew.
            QFile::remove(LogFile());
        }
        fLogger->SetFileClock([] { return QDateTime(QDate(2024, 5, 1), QTime(14, 3, 7)); });
        fLogger->GetLogInterfaces()->SetActive(true);
        // The lines before the switch (the instance's start) go to the interfaces there are
        // now, none: the tests' interfaces hear only the tests' lines.
        if (iKeepsEntries) {
            ASSERT_TRUE(SyncLogger(fLogger));
        }
    }
    // Works only after Start, as it needs both the instance and the logger. The interfaces are
    // already switched on by then, so the new one hears the lines logged from now on.
    std::shared_ptr<TRecordingLogInterface> AddInterface() {
        auto logInterface = CreateObject<TRecordingLogInterface>(fInstance);
        fLogger->GetLogInterfaces()->Add(logInterface);
        return logInterface;
    }
    QString LogFile() const { return fFolder.filePath(QStringLiteral("system.log")); }

    TLocaleScope fLocale{"en_US"};
    QTemporaryDir fFolder;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TLogger> fLogger;
};

// The log interfaces are switched on by the main window, after the first lines of a run.
TEST(LoggerEarlyLines, LinesBeforeTheInterfacesAreOnReachThemInOrderOnceTheyAre) {
    const auto instance = MakeTestInstance();
    const ILoggerPtr logger = instance->GetLogger();
    const auto logInterface = CreateObject<TRecordingLogInterface>(instance);
    logger->GetLogInterfaces()->Add(logInterface);
    logger->SystemLog(TLogCategory::lcWarning, "no sound card");
    logger->SystemLog(TLogCategory::lcInfo, "memory only", true);
    ASSERT_TRUE(SyncLogger(logger));
    // The lines have been handled at this point, so an empty record list means that they are being
    // held back, not that they are still on their way.
    EXPECT_TRUE(logInterface->Records().empty());

    logger->GetLogInterfaces()->SetActive(true);
    logger->SystemLog(TLogCategory::lcInfo, "after");
    ASSERT_TRUE(SyncLogger(logger));
    const std::vector<QString> records = logInterface->Records();
    // The three are the instance's start line, the warning and "after". The line logged with the
    // flag true stays in memory and is not handed over later either.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].endsWith("is starting...")) << records[0].toStdString();
    EXPECT_EQ(std::vector<QString>(records.begin() + 1, records.end()),
              (std::vector<QString>{"Warning no sound card", "Info after"}));
    instance->Finalize();
}

// What was reported before the instance finalizes reaches the interfaces before they stop,
// and the log file before the logger goes.
TEST(LoggerEarlyLines, TheLastLinesBeforeTheEndAreNotDropped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto config = std::make_shared<TTestConfiguration>();
    config->Set("Ondalis", "SystemLogFile", "Filename", folder.filePath("system.log"));
    auto instance = MakeTestInstance(config);
    {
        // This reference ends with the inner block, so that the reset below it can really end the
        // logger.
        const ILoggerPtr logger = instance->GetLogger();
        const auto logInterface = CreateObject<TRecordingLogInterface>(instance);
        logger->GetLogInterfaces()->Add(logInterface);
        logger->GetLogInterfaces()->SetActive(true);
        for (int i = 0; i < 200; ++i)
            logger->SystemLog(TLogCategory::lcInfo, QStringLiteral("line %1").arg(i));
        // Nothing waits for the logger before this call, so many of the 200 lines may still be
        // queued. Finalize must have delivered them to the interface by the time it returns.
        instance->Finalize();
        const std::vector<QString> records = logInterface->Records();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back(), "Info line 199");
        // The interfaces have stopped by now, but the logger still takes lines for the file. They
        // must be written before the logger is destroyed.
        for (int i = 0; i < 200; ++i)
            logger->SystemLog(TLogCategory::lcInfo, QStringLiteral("after the end %1").arg(i));
    }
    // The instance goes here, and its logger with it.
    instance.reset();
    EXPECT_TRUE(ReadLogFile(folder.filePath("system.log")).endsWith("\tInformation\tafter the end 199\r\n"))
        << ReadLogFile(folder.filePath("system.log")).right(200).toStdString();
}

TEST_F(LoggerTest, FileLinesAreExactAndFollowTheCategoriesAndTheLocalOnlyFlag) {
    // Debug is switched off for the file alone. The debug line still reaches the entries and the
    // interface, while the error logged with the flag true reaches only the entries.
    Start([&](TTestConfiguration& c) {
        c.Set("Ondalis", "SystemLogFile", "Filename", LogFile());
        c.Set("Ondalis", "SystemLogFile", "Debug", "off");
    });
    const auto logInterface = AddInterface();
    fLogger->SystemLog(TLogCategory::lcWarning, "Disk low");
    fLogger->SystemLog(TLogCategory::lcDebug, "not for the file");
    fLogger->SystemLog(TLogCategory::lcError, "memory only", true);
    fLogger->SystemLog(TLogCategory::lcInfo, "second");
    ASSERT_TRUE(SyncLogger(fLogger));

    EXPECT_EQ(ReadLogFile(LogFile()),
              "2024-05-01 14:03:07\tWarning\tDisk low\r\n2024-05-01 14:03:07\tInformation\tsecond\r\n");
    EXPECT_EQ(LogMessages(fLogger), (std::vector<QString>{"Disk low", "not for the file", "memory only", "second"}));
    EXPECT_EQ(logInterface->Records(),
              (std::vector<QString>{"Warning Disk low", "Debug not for the file", "Info second"}));
}

TEST_F(LoggerTest, TheLimitKeepsTheLastEntriesAndTheirCounters) {
    // Of the five lines, "1" and "2" fall out. Both are errors, so the error counter goes from
    // three back to one, for "5".
    Start([](TTestConfiguration& c) { c.Set("Ondalis", "SystemLog", "Limit", "3"); });
    fLogger->SystemLog(TLogCategory::lcError, "1");
    fLogger->SystemLog(TLogCategory::lcError, "2");
    fLogger->SystemLog(TLogCategory::lcInfo, "3");
    fLogger->SystemLog(TLogCategory::lcWarning, "4");
    fLogger->SystemLog(TLogCategory::lcError, "5");
    // A count of 3 is already reached after the third line, so the last message is checked as well
    // to be sure that all five were handled.
    ASSERT_TRUE(WaitUntil([&] {
        const ILogEntryListPtr entries = fLogger->GetEntries();
        return entries->GetCount() == 3 && entries->GetItem(2)->GetMessage() == "5";
    }));
    const ILogEntryListPtr entries = fLogger->GetEntries();
    EXPECT_EQ(entries->GetItem(0)->GetMessage(), "3");
    EXPECT_EQ(entries->GetItem(1)->GetMessage(), "4");
    EXPECT_EQ(entries->GetEntryCount(TLogCategory::lcError), 1);
    EXPECT_EQ(entries->GetEntryCount(TLogCategory::lcInfo), 1);
    EXPECT_EQ(entries->GetEntryCount(TLogCategory::lcWarning), 1);
    // Serial numbers go on rising by one while old entries are dropped; they are not positions in
    // the list.
    EXPECT_EQ(entries->GetItem(1)->GetSerial(), entries->GetItem(0)->GetSerial() + 1);
    EXPECT_EQ(entries->GetItem(2)->GetSerial(), entries->GetItem(0)->GetSerial() + 2);
}

TEST_F(LoggerTest, ANegativeLimitKeepsNothing) {
    // False skips the waiting and clearing in Start, because with this limit no entry stays in the
    // list to be waited for.
    Start([](TTestConfiguration& c) { c.Set("Ondalis", "SystemLog", "Limit", "-5"); }, false);
    const auto logInterface = AddInterface();
    fLogger->SystemLog(TLogCategory::lcError, "gone");
    fLogger->SystemLog(TLogCategory::lcError, "also gone");
    // The entry list cannot show progress here, so the interface's last record does. Only the last
    // one is compared, since the start line of the instance may have come in ahead of it.
    ASSERT_TRUE(WaitUntil([&] {
        const auto records = logInterface->Records();
        return !records.empty() && records.back().endsWith("also gone");
    }));
    // The counters are read under the list's lock, after the trimming of the entry.
    EXPECT_EQ(fLogger->GetEntries()->GetEntryCount(TLogCategory::lcError), 0);
    EXPECT_EQ(fLogger->GetEntries()->GetCount(), 0);
}

TEST_F(LoggerTest, OffAirStartsAreAnnouncedButReachNoInterface) {
    Start();
    // With this option a playback is held back from the interfaces while the instance is off air,
    // which it is until SetOnAir(true) below.
    fInstance->SetOptions(TGlobalOptions{TGlobalOption::goNoLoggingOffAir});
    const auto logInterface = AddInterface();
    TItemWatcher watcher(fInstance, fLogger);
    TMessageRecorder& announced = watcher.fAnnounced;
    const auto item = MakeItem(fInstance, "Song");

    fLogger->StartLog(item, "NOAUDIO", 0, "u1");
    fLogger->StopLog(item, "NOAUDIO", 0, "u1", 3.5);
    // Start and stop make two announcements. The sync after it is needed for the interface check,
    // as an empty list would prove nothing while the logger was still busy.
    ASSERT_TRUE(announced.WaitFor(2));
    ASSERT_TRUE(SyncLogger(fLogger));
    EXPECT_EQ(announced.Types(), (std::vector<QString>{"ITEM_START", "ITEM_STOP"}));
    // The announcement carries the very item object that was passed in, not a copy.
    EXPECT_EQ(announced.Messages()[0]->GetData(0).value<IPlaylistItemPtr>(), item);
    EXPECT_TRUE(logInterface->Records().empty());

    fInstance->SetOnAir(true);
    fLogger->StartLog(item, "NOAUDIO", 0, "u2");
    // The logger applies the rule when it handles the start on its own thread, so the
    // state changes only once it has.
    ASSERT_TRUE(SyncLogger(fLogger));
    fInstance->SetOnAir(false);
    fInstance->SetOptions(TGlobalOptions{});
    // The instance is off air again, but the option is cleared, so the stop is passed on and pairs
    // up with the start of "u2".
    fLogger->StopLog(item, "NOAUDIO", 0, "u2", 2);
    ASSERT_TRUE(SyncLogger(fLogger));
    EXPECT_EQ(logInterface->Records(), (std::vector<QString>{"start Song 0 u2", "stop Song 0 u2 2"}));
}

// Treats every device as silent except "BASS:1:1", and that includes an empty device name.
class TMutedDevices : public IPlaybackDeviceSilence {
public:
    bool IsDeviceSilent(const QString& iID) override { return iID != "BASS:1:1"; }
};

TEST_F(LoggerTest, PlaybacksOnSilentDevicesAreNotReported) {
    Start();
    fLogger->SetDeviceSilence(std::make_shared<TMutedDevices>());
    const auto logInterface = AddInterface();
    TItemWatcher watcher(fInstance, fLogger);
    TMessageRecorder& announced = watcher.fAnnounced;
    const auto item = MakeItem(fInstance, "Song");
    // Neither name is the audible device, so these six calls must give no announcement and no
    // record.
    for (const QString device : {"", "BASS:9:9"}) {
        fLogger->StartLog(item, device, 0, "u");
        fLogger->CurrentTitleLog(item, device, 0, "u", "Now");
        fLogger->StopLog(item, device, 0, "u", 1);
    }
    // This call on the audible device serves as the end mark. It is logged last, so once its
    // announcement is in, one from the calls before it would be in the list too.
    fLogger->CurrentTitleLog(item, "BASS:1:1", 0, "u", "Now");
    ASSERT_TRUE(announced.WaitFor(1));
    ASSERT_TRUE(SyncLogger(fLogger));
    EXPECT_EQ(announced.Types(), (std::vector<QString>{"ITEM_CURRENTTITLE"}));
    EXPECT_TRUE(logInterface->Records().empty());
}

TEST_F(LoggerTest, AFailingInterfaceCostsOnlyItsOwnRecord) {
    // The instance is off air, so the option must be off for the start to reach the interfaces at
    // all.
    Start([](TTestConfiguration& c) { c.Set("Ondalis", "Options", "NoLoggingOffAir", "off"); });
    const auto failing = AddInterface();
    const auto working = AddInterface();
    failing->fFailItems = true;
    fLogger->StartLog(MakeItem(fInstance, "Song"), "NOAUDIO", 0, "u1");
    // The failure becomes a log line of its own while the start is being handled. Waiting for that
    // entry first makes sure that the sync covers the error line as well.
    ASSERT_TRUE(WaitUntil([&] { return LogMessages(fLogger).size() == 1; }));
    ASSERT_TRUE(SyncLogger(fLogger));
    // The failing interface comes first in the list, yet the working one still gets the start and
    // then the error line about its neighbour.
    EXPECT_EQ(working->Records(), (std::vector<QString>{"start Song 0 u1", "Error Logging error (Recorder): disk on fire"}));
    EXPECT_EQ(LogMessages(fLogger), (std::vector<QString>{"Logging error (Recorder): disk on fire"}));
    EXPECT_EQ(fLogger->GetEntries()->GetEntryCount(TLogCategory::lcError), 1);

    // The failure of a system-log record is reported to the in-memory log only, so it
    // does not come back to the interface that failed.
    failing->fFailSystemLog = true;
    fLogger->SystemLog(TLogCategory::lcInfo, "hello");
    // Three entries: the earlier error, "hello", and the report that the failing interface could
    // not take "hello".
    ASSERT_TRUE(WaitUntil([&] { return LogMessages(fLogger).size() == 3; }));
    ASSERT_TRUE(SyncLogger(fLogger));
    EXPECT_EQ(LogMessages(fLogger),
              (std::vector<QString>{"Logging error (Recorder): disk on fire", "hello",
                                    "Logging error (Recorder): disk on fire"}));
    // "Info hello" being the last record shows that the second error report stayed in memory.
    EXPECT_EQ(working->Records().back(), "Info hello");
}

TEST_F(LoggerTest, LoadConfigMakesTheConfiguredInterfaces) {
    Start([&](TTestConfiguration& c) {
        c.Set("logging", "LogInterface0", "Type", "Recording");
        c.Set("logging", "LogInterface1", "Type", "Unknown");
        c.Set("logging", "LogInterface2", "Type", "Recording");
        c.Set("logging", "LogInterface2", "Enabled", "off");
    });
    // Must come before LoadConfig, which looks up the class by the configured type name.
    fInstance->GetFactory().RegisterClass<ILogInterface>(TRecordingLogInterface::ClassType().CreateAdapter(), 0);
    fLogger->LoadConfig();
    const ILogInterfaceListPtr list = fLogger->GetLogInterfaces();
    // Three interfaces are configured, but the one of unknown type is left out without a gap, so
    // LogInterface2 is found at index 1. Being disabled does not keep it out of the list; it only
    // gets no lines.
    ASSERT_EQ(list->GetCount(), 2);
    const auto enabled = std::dynamic_pointer_cast<TRecordingLogInterface>(list->GetItem(0));
    const auto disabled = std::dynamic_pointer_cast<TRecordingLogInterface>(list->GetItem(1));
    ASSERT_TRUE(enabled && disabled);
    fLogger->SystemLog(TLogCategory::lcStatus, "ready");
    ASSERT_TRUE(SyncLogger(fLogger));
    EXPECT_EQ(enabled->Records().back(), "Status ready");
    for (const QString& record : disabled->Records())
        EXPECT_NE(record, "Status ready");
}

} // namespace
