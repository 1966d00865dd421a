/*
 * Tests what an instance offers to the rest of the program: its clock, runtime data, remote
 * commands, asynchronous work, on-air and pre-listen state, settings, language and the services it
 * owns. Much of this happens on other threads, so the tests record messages, wait for the number
 * they expect and then let outstanding deliveries finish before they compare, which also brings
 * surplus messages to light. Several tests follow the end of an instance, checking through weak
 * references or its TInstanceEnd that nothing keeps it alive too long. The language test changes
 * state of the whole process and restores it through a scope object.
 */
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Instance/StandardActionLists.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/Runnable.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <clocale>
#include <future>
#include <map>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Notes on which thread, under which name and at which priority it runs, then records its own name
// as a message. The members are written before that message, so a test reads them only after
// waiting for it. The recorder is held by reference and has to outlive the work.
class TRecordingRunnable : public IRunnable {
public:
    TRecordingRunnable(TMessageRecorder& iRecorder, QString iName) : fRecorder(iRecorder), fName(iName) {}
    void Run() override {
        fThread = std::this_thread::get_id();
        // Linux thread names take at most 16 bytes with their NUL, so this buffer is large enough
        // for the call to succeed.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        fThreadName = QString::fromUtf8(name);
        // On Linux each thread has a nice value of its own: the process ID asks for that of the
        // main thread, the thread ID below for that of the current one.
        fProcessNice = getpriority(PRIO_PROCESS, id_t(getpid()));
        fNiceAboveProcess = getpriority(PRIO_PROCESS, id_t(gettid())) - fProcessNice;
        // Thrown before anything is recorded, so failing work leaves no message behind and shows
        // up only in the log.
        if (fName == "fail")
            throw EMessage("broken work");
        fRecorder.Record(Msg(fName.toUtf8().constData()));
    }
    TMessageRecorder& fRecorder;
    QString fName;
    std::thread::id fThread;
    QString fThreadName;
    // The thread's nice value above that of the process's main thread.
    int fNiceAboveProcess = 0;
    int fProcessNice = 0;
};

TEST(InstanceServices, NowIsTheClockPlusTheTimeCorrection) {
    auto instance = MakeTestInstance();
    // The time is read on both sides of the call, so the test needs no tolerance for the time that
    // passes in between.
    const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
    const TDateTime now = instance->FakeNow();
    const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTime());
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    instance->SetClock([] { return EncodeDateTime(QDate(2016, 3, 21), QTime(9, 5)); });
    // The correction is in seconds and is added to the clock: 9:05:00 with -90 gives 9:03:30.
    instance->SetTimeCorrection(-90);
    EXPECT_DOUBLE_EQ(instance->FakeNow(), EncodeDateTime(QDate(2016, 3, 21), QTime(9, 3, 30)));
}

TEST(InstanceServices, RuntimeDataByKey) {
    auto instance = MakeTestInstance();
    EXPECT_EQ(instance->GetRuntimeData("Show"), "");
    instance->SetRuntimeData("Show", "Morning");
    EXPECT_EQ(instance->GetRuntimeData("Show"), "Morning");
}

TEST(InstanceServices, CommandsAreTrimmedSplitAndAnnouncedOneByOne) {
    auto instance = MakeTestInstance();
    TMessageRecorder received;
    TDefaultMessageQueue queue(instance, "TCommandWatcher");
    queue.SetCatchAll(true);
    queue.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == "EXECUTE")
            received.Record(m);
    });
    // Splitting at the semicolons gives five pieces, three of which are blank and must not be
    // announced.
    instance->GetRemoteController()->ExecuteCommand("  PLAYER 1-1 START ;; ;PLAYLIST 1 NEXT;  ");
    ASSERT_TRUE(received.WaitFor(2));
    // Two messages are there already; this lets a surplus third one arrive before they are
    // counted.
    ASSERT_TRUE(WaitForDelivery(instance));
    const auto messages = received.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->GetData(0).toString(), "PLAYER 1-1 START");
    EXPECT_EQ(messages[1]->GetData(0).toString(), "PLAYLIST 1 NEXT");
}

TEST(InstanceServices, AsynchronousWorkRunsInOrderOnAnotherThreadAndFailuresAreLogged) {
    auto instance = MakeTestInstance();
    // Watching starts before the work is queued, so that the line about the failure cannot be
    // missed.
    TLogWatcher log(instance);
    TMessageRecorder done;
    auto first = std::make_shared<TRecordingRunnable>(done, "first");
    instance->ExecuteAsync(first);
    instance->ExecuteAsync(std::make_shared<TRecordingRunnable>(done, "fail"));
    instance->ExecuteAsync(std::make_shared<TRecordingRunnable>(done, "second"));
    // Three pieces were queued but only two record themselves. That "second" arrives shows the
    // thread carries on after an exception.
    ASSERT_TRUE(done.WaitFor(2));
    EXPECT_EQ(done.Types(), (std::vector<QString>{"first", "second"}));
    EXPECT_NE(first->fThread, std::this_thread::get_id());
    // "MessageThread " and the instance's class name, of which the kernel keeps 15 bytes.
    EXPECT_EQ(first->fThreadName, "MessageThread T");
    // The nice value ends at 19. In a process that already runs there, a further step down would
    // not show.
    if (first->fProcessNice <= 18) {
        EXPECT_EQ(first->fNiceAboveProcess, 1) << "one step below normal";
    }
    ASSERT_TRUE(log.fLines.WaitFor(1));
    EXPECT_EQ(log.fLines.Messages()[0]->GetData(1).toString(), "broken work");
}

// Holds the instance until it is told to go on; once the test has let go of its own
// reference, this one is the last, and it goes on the queue's thread.
class TLastHolder : public IRunnable {
public:
    TLastHolder(IInstanceDataPtr iInstance, std::shared_future<void> iGoOn,
                std::shared_ptr<std::promise<void>> iReleased)
        : fReleased{std::move(iReleased)}, fInstance(std::move(iInstance)), fGoOn(std::move(iGoOn)) {}
    void Run() override { fGoOn.wait(); }

private:
    // Reports its own destruction through the promise. It must not be copied: every copy would set
    // the promise when it goes, and a second set_value throws. The braces in the constructor build
    // it in place for that reason.
    struct TSignal {
        std::shared_ptr<std::promise<void>> fPromise;
        ~TSignal() { fPromise->set_value(); }
    };
    // Members are destroyed in reverse order, so the reference to the instance is dropped before
    // the signal is given. The test therefore finds the instance gone once its wait ends.
    TSignal fReleased; // the last member to go: after the instance
    IInstanceDataPtr fInstance;
    std::shared_future<void> fGoOn;
};

TEST(InstanceServices, TheInstanceMayGoWithTheLastPieceOfAsynchronousWork) {
    auto instance = MakeTestInstance();
    const std::weak_ptr<TInstanceData> watch = instance;
    std::promise<void> goOn;
    auto released = std::make_shared<std::promise<void>>();
    std::future<void> gone = released->get_future();
    // The work blocks on the future until the test has dropped its own reference. Without that the
    // work might finish first, and the instance would end on the test's thread instead.
    instance->ExecuteAsync(std::make_shared<TLastHolder>(instance, goOn.get_future().share(), released));
    instance.reset();
    EXPECT_FALSE(watch.expired()) << "the work holds the instance";
    goOn.set_value();
    // The instance's services go on the queue's thread, the queue itself among them; the
    // sanitizer builds see the queue's thread if it touches the queue afterwards.
    EXPECT_EQ(gone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(watch.expired());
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
    // The toggle takes the instance off air and ON AIR brings it back, so the state afterwards is
    // on air only if both commands ran, in this order.
    remotes->ExecuteCommand("ON/OFF AIR;ON AIR");
    ASSERT_TRUE(WaitForDelivery(instance));
    EXPECT_TRUE(instance->GetOnAir());
    remotes->ExecuteCommand("OFF AIR");
    ASSERT_TRUE(WaitForDelivery(instance));
    EXPECT_FALSE(instance->GetOnAir());

    // Just one of the three writes a line: the first has no text and the last is in lower case,
    // which is not recognised. The blanks before the text are dropped.
    remotes->ExecuteCommand("SYSTEMLOG;SYSTEMLOG    news at ten;systemlog quiet");
    ASSERT_TRUE(log.fLines.WaitFor(1));
    ASSERT_TRUE(WaitForDelivery(instance));
    // A line is logged while a command is being delivered. The second round lets whatever was
    // posted during the first arrive before the lines are counted.
    ASSERT_TRUE(WaitForDelivery(instance));
    const auto lines = log.fLines.Messages();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetData(1).toString(), "news at ten");
    instance->Finalize();
}

namespace {

// Stands for the playlist model's runner of the standard action lists.
class TRecordingActionLists : public IStandardActionLists {
public:
    // Called on the dispatcher's thread.
    void ExecuteAsync(const IInstanceDataPtr&, const QString& iKey) override {
        std::lock_guard lock(fLock);
        fKeys << iKey;
    }
    QStringList Keys() {
        // The test reads while the dispatcher's thread may still be adding keys, so it gets a copy
        // made under the lock.
        std::lock_guard lock(fLock);
        return fKeys;
    }

private:
    std::mutex fLock;
    QStringList fKeys;
};

// Records both effects of a switch, the notices to observers and the keys of the action lists that
// were started. The queue is declared last and thus destroyed first, while the recorder its
// handler writes to still exists.
struct TSwitchFixture {
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TRecordingActionLists> fLists = std::make_shared<TRecordingActionLists>();
    TMessageRecorder fNotices;
    TThreadMessageQueue fObserver{fInstance, QStringLiteral("TObserver")};
    TSwitchFixture() {
        // The client list is shared with other threads; the lock is held until the constructor
        // ends.
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->AddStrong(fLists);
        fObserver.SetOnMessage([this](const IBaseMessagePtr& m) { fNotices.Record(m); });
        fObserver.BeginObserve(fInstance);
    }
    // Observation ends before the members go, so the instance does not keep the handle of a
    // deleted queue.
    ~TSwitchFixture() { fObserver.EndObserve(fInstance); }
    // Every notice so far, once the instance's deliveries are through.
    std::vector<QString> Notices() {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fNotices.Types();
    }
};

} // namespace

TEST(InstanceServices, AnOnAirSwitchAnnouncesItselfAndRunsItsListOnlyOnAChange) {
    TSwitchFixture f;
    f.fInstance->Initialize();
    // The same command twice switches once.
    f.fInstance->GetRemoteController()->ExecuteCommand("ON AIR;ON AIR;OFF AIR;OFF AIR");
    // Four commands but two changes: the repeated ON AIR and OFF AIR find the state already
    // reached and stay silent.
    ASSERT_TRUE(f.fNotices.WaitFor(2));
    EXPECT_EQ(f.Notices(), (std::vector<QString>{"INSTANCE_ONAIRCHANGE", "INSTANCE_ONAIRCHANGE"}));
    // The notice carries the new state, so an observer can tell the two directions apart though
    // the type is the same.
    EXPECT_EQ(f.fNotices.Messages()[0]->GetData(0), QVariant(true));
    EXPECT_EQ(f.fNotices.Messages()[1]->GetData(0), QVariant(false));
    EXPECT_EQ(f.fLists->Keys(), (QStringList{"OnAir", "OffAir"}));
    // The toggle twice comes back to where it started, with a notice each time.
    f.fInstance->GetRemoteController()->ExecuteCommand("ON/OFF AIR;ON/OFF AIR");
    ASSERT_TRUE(f.fNotices.WaitFor(4));
    ASSERT_TRUE(WaitForDelivery(f.fInstance));
    EXPECT_FALSE(f.fInstance->GetOnAir());
    EXPECT_EQ(f.fLists->Keys(), (QStringList{"OnAir", "OffAir", "OnAir", "OffAir"}));
    f.fInstance->Finalize();
}

TEST(InstanceServices, PreListenCountsAnnounceOnlyTheStepsOntoOneAndZero) {
    TSwitchFixture f;
    std::vector<int> counts;
    // Up and down again are six steps, of which only 0 to 1 and 1 to 0 are announced. The steps
    // between 1 and 3 change the count and nothing else.
    for (int i = 0; i < 3; ++i)
        counts.push_back(f.fInstance->IncPFLCount());
    for (int i = 0; i < 3; ++i)
        counts.push_back(f.fInstance->DecPFLCount());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 1, 0}));
    ASSERT_TRUE(f.fNotices.WaitFor(2));
    EXPECT_EQ(f.Notices(), (std::vector<QString>{"INSTANCE_PFLON", "INSTANCE_PFLOFF"}));
    EXPECT_EQ(f.fLists->Keys(), (QStringList{"PFLOn", "PFLOff"}));

    // Unclamped: below zero is silent, and so is the way back up to zero.
    EXPECT_EQ(f.fInstance->DecPFLCount(), -1);
    // Zero reached from below is not an end of pre-listening, so no PFLOff follows. The next step,
    // from 0 to 1, announces itself as usual.
    EXPECT_EQ(f.fInstance->IncPFLCount(), 0);
    EXPECT_EQ(f.fInstance->IncPFLCount(), 1);
    // The external count has notices of its own and no lists.
    EXPECT_EQ(f.fInstance->IncExtPFLCount(), 1);
    EXPECT_EQ(f.fInstance->IncExtPFLCount(), 2);
    EXPECT_EQ(f.fInstance->DecExtPFLCount(), 1);
    EXPECT_EQ(f.fInstance->DecExtPFLCount(), 0);
    ASSERT_TRUE(f.fNotices.WaitFor(5));
    EXPECT_EQ(f.Notices(), (std::vector<QString>{"INSTANCE_PFLON", "INSTANCE_PFLOFF", "INSTANCE_PFLON",
                                                 "INSTANCE_EXTPFLON", "INSTANCE_EXTPFLOFF"}));
    EXPECT_EQ(f.fLists->Keys(), (QStringList{"PFLOn", "PFLOff", "PFLOn"}));
}

TEST(InstanceServices, AServiceReachesTheLiveInstanceWhichIsFreedWithItsUsersLastReference) {
    // One weak pointer is taken from the test's reference and the other from the one a service
    // hands out. Both have to expire, so neither way of holding the instance may keep it alive.
    std::weak_ptr<TInstanceData> users;
    std::weak_ptr<IInstanceData> asServicesHoldIt;
    {
        auto instance = MakeTestInstance();
        users = instance;
        const auto logger = std::dynamic_pointer_cast<TInstanceObject>(instance->GetLogger());
        ASSERT_NE(logger, nullptr);
        asServicesHoldIt = logger->GetInstance();
        // A service must see the very object its users hold, not a separate one that merely
        // forwards to it.
        EXPECT_EQ(asServicesHoldIt.lock().get(), static_cast<IInstanceData*>(instance.get()));

        // A queue made with a service's reference reports its handler's failure through
        // the instance, which it finds by a weak reference.
        TLogWatcher log(instance);
        // The handler always throws. The exception must not end the delivering thread but turn up
        // as a log line with its text.
        TDefaultMessageQueue queue(logger->GetInstance(), QStringLiteral("TRefusing"));
        queue.SetOnMessage([](const IBaseMessagePtr&) { throw EMessage("refused by the handler"); });
        instance->GetMessageDispatcher().PostMessage(queue.GetHandle(), Msg("PING"));
        ASSERT_TRUE(log.fLines.WaitFor(1));
        EXPECT_EQ(log.fLines.Messages()[0]->GetData(1).toString(), "refused by the handler");
    }
    EXPECT_TRUE(users.expired());
    EXPECT_TRUE(asServicesHoldIt.expired());
}

// An object that outlives the users' last reference (freed last by a delivery on the
// dispatcher's thread, after the services went) still stops observing the instance when it
// goes, and the instance it holds tells no one of anything any more.
TEST(InstanceServices, AnObjectThatOutlivesTheUsersStillLetsGoOfTheInstanceAsItsObserver) {
    using namespace std::chrono_literals;
    auto instance = MakeTestInstance();
    // Held separately from the instance, so it can still be asked after the last reference has
    // gone. Wait returns false while something holds the instance and true once it has ended.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    std::shared_ptr<TInstanceObject> outliving =
        std::dynamic_pointer_cast<TInstanceObject>(instance->GetLogger());
    ASSERT_NE(outliving, nullptr);
    TMessageRecorder heard;
    auto& dispatcher = instance->GetMessageDispatcher();
    const TMessageHandle handle =
        dispatcher.CreateQueue([&](const IBaseMessagePtr& m) { heard.Record(m); }, true);
    // This pointer holds the instance as well, which is why it has to be reset along with the
    // logger before the end can come.
    auto observed = std::dynamic_pointer_cast<IObservable>(outliving->GetInstance());
    ASSERT_NE(observed, nullptr);
    observed->AddObserver(handle);
    instance.reset();
    EXPECT_FALSE(end->Wait(0ms)) << "the object still holds the instance";
    // With the users gone these calls must still be harmless: adding has no effect, removing is
    // allowed and the object ID is the default one. An object that stops observing in its
    // destructor depends on this.
    observed->AddObserver(handle);
    observed->RemoveObserver(handle);
    EXPECT_EQ(observed->GetObjectID(), TObjectID());
    dispatcher.DeleteQueue(handle);
    EXPECT_TRUE(heard.Messages().empty());
    outliving.reset();
    observed.reset();
    EXPECT_TRUE(end->Wait(10s)) << "something still holds the instance";
}

TEST(InstanceServices, SettingsReadAtCreation) {
    struct TCase {
        QString endMon;
        TTimeValue seconds;
    };
    // Values of 1000 and more are milliseconds of older configurations, cut to whole seconds.
    for (const TCase& c : {TCase{"8", 8}, TCase{"2500", 2}, TCase{"999", 999}, TCase{"", 10}}) {
        SCOPED_TRACE(c.endMon.toStdString());
        auto config = std::make_shared<TTestConfiguration>();
        // An empty text in the table means that the key is left out altogether, which gives the
        // default of 10 seconds. 2500 is taken as milliseconds and gives 2, while 999 is still
        // below the limit and stays 999 seconds.
        if (!c.endMon.isEmpty())
            config->Set("Ondalis", "Options", "EndMonDuration", c.endMon);
        EXPECT_EQ(MakeTestInstance(config)->GetEndMonDuration(), c.seconds);
    }

    auto config = std::make_shared<TTestConfiguration>();
    config->Set("Ondalis", "Options", "StartOnAir", "off");
    config->Set("Ondalis", "Options", "DebugMode", "on");
    config->Set("Ondalis", "Options", "ImportArtwork", "true");
    // Also given in milliseconds, but unlike the end monitor's duration it keeps its fraction:
    // 2500 gives 2.5 seconds.
    config->Set("Ondalis", "Options", "FadeOutDuration", "2500");
    config->Set("Ondalis", "Options", "TempDir", "/var/tmp/ondalis");
    config->Set("Ondalis", "Options", "IconFolder", "/srv/icons");
    config->Set("Ondalis", "General", "Description", "Studio 2");
    config->Set("Ondalis", "EnabledFeatures", "Mixdown", "off");
    config->Set("Ondalis", "Regions", "Item1", "North");
    // There is no Item2, so reading stops after North and this entry is never reached. "Common" is
    // put in front without being configured.
    config->Set("Ondalis", "Regions", "Item3", "South");
    auto instance = MakeTestInstance(config);
    const TGlobalOptions options = instance->GetOptions();
    EXPECT_FALSE(options.Contains(TGlobalOption::goStartOnAir));
    EXPECT_TRUE(options.Contains(TGlobalOption::goDebugMode));
    EXPECT_TRUE(options.Contains(TGlobalOption::goNoLoggingOffAir)) << "a missing key keeps its default";
    EXPECT_FALSE(options.Contains(TGlobalOption::goCompat3x));
    const TFileImportOptions imports = instance->GetFileImportOptions();
    EXPECT_TRUE(imports.Contains(TFileImportOption::fioImportArtwork));
    EXPECT_TRUE(imports.Contains(TFileImportOption::fioImportTags));
    EXPECT_FALSE(imports.Contains(TFileImportOption::fioNormalize));
    const TOndalisFeatures features = instance->GetFeatures();
    EXPECT_FALSE(features.Contains(TOndalisFeature::mfMixdown));
    EXPECT_TRUE(features.Contains(TOndalisFeature::mfExtraPFL));
    EXPECT_FALSE(features.Contains(TOndalisFeature::mfDirectoryContextMenu));
    EXPECT_DOUBLE_EQ(instance->GetDefaultFadeDuration(), 2.5);
    EXPECT_EQ(instance->GetTempDir(), "/var/tmp/ondalis");
    // The name is made of the configured folder, a prefix, a GUID in braces and upper case, and
    // the ending as passed in, with its dot. The GUID keeps names from colliding.
    const QString tempFilename = instance->GetTempFilename(".wav");
    EXPECT_TRUE(
        QRegularExpression("^/var/tmp/ondalis/Ondalis-\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}\\.wav$")
            .match(tempFilename)
            .hasMatch())
        << tempFilename.toStdString();
    EXPECT_EQ(instance->GetIconFolder(), "/srv/icons");
    EXPECT_EQ(instance->GetDescription(), "Studio 2");
    EXPECT_EQ(instance->GetName(), GetComputerNameStr()) << "the name defaults to the computer's";
    EXPECT_EQ(Lines(instance->GetRegions()), (QStringList{"Common", "North"})) << "the regions end at the first gap";
}

// A gettext catalogue of the program's domain for iLanguage in iFolder, translating each
// key into its value (the binary form: the keys sorted, no hash table).
void WriteCatalogue(const QString& iFolder, const QString& iLanguage,
                    std::map<QByteArray, QByteArray> iTexts) {
    // The entry with the empty key is the catalogue's header, from which gettext learns the
    // character set. The map is taken by value so that this can be added, and it keeps the keys in
    // the sorted order that gettext's search needs.
    iTexts[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const quint32 count = quint32(iTexts.size());
    QByteArray tables;
    QByteArray strings;
    // The header is seven words of four bytes, 28 in all. Two tables follow with eight bytes per
    // text, a length and an offset each. With two texts the translations' table starts at 44 and
    // the strings at 60.
    const quint32 stringsStart = 28 + 16 * count;
    const auto word = [](QByteArray& ioBytes, quint32 iValue) {
        ioBytes.append(reinterpret_cast<const char*>(&iValue), 4);
    };
    QByteArray originals;
    QByteArray translations;
    // All the keys are laid down first and then all the values, each into its own table but into
    // one common run of strings.
    for (const bool original : {true, false})
        for (const auto& [key, value] : iTexts) {
            const QByteArray& text = original ? key : value;
            word(original ? originals : translations, quint32(text.size()));
            word(original ? originals : translations, stringsStart + quint32(strings.size()));
            // The offset above was taken before this line makes the strings grow. Each text ends
            // in a NUL that its stored length does not count.
            strings.append(text).append('\0');
        }
    QByteArray file;
    for (const quint32 value : {0x950412deU, 0U, count, 28U, 28 + 8 * count, 0U, stringsStart})
        word(file, value);
    file.append(originals).append(translations).append(strings);
    // A fatal assertion leaves only this function, which must return void for it to compile; the
    // calling test goes on.
    ASSERT_TRUE(QDir().mkpath(iFolder + "/" + iLanguage + "/LC_MESSAGES"));
    QFile out(iFolder + "/" + iLanguage + "/LC_MESSAGES/ondalis.mo");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
}

// Puts the texts back in the language and from the folder they had before.
class TTranslationScope {
public:
    explicit TTranslationScope(const QString& iFolder)
        : fFolder(TranslationFolder()), fLanguage(qgetenv("LANGUAGE")),
          fMessages(std::setlocale(LC_MESSAGES, nullptr)) {
        // The initialisers have saved the old state by now. The locale's name is copied there,
        // since a later setlocale may overwrite the string it returned.
        BindTranslationFolder(iFolder);
    }
    // The locale and the folder, set again, make gettext look its catalogues up anew.
    ~TTranslationScope() {
        // Null means that the variable was not set at all, as opposed to set but empty, so it is
        // removed again and not left behind empty.
        if (fLanguage.isNull())
            qunsetenv("LANGUAGE");
        else
            qputenv("LANGUAGE", fLanguage);
        std::setlocale(LC_MESSAGES, fMessages.constData());
        BindTranslationFolder(fFolder);
    }
    // A copy would restore the old state a second time, possibly in the middle of another test.
    TTranslationScope(const TTranslationScope&) = delete;
    TTranslationScope& operator=(const TTranslationScope&) = delete;

private:
    QString fFolder;
    QByteArray fLanguage;
    QByteArray fMessages;
};

TEST(InstanceServices, TheLanguageOfTheSettingsChoosesTheTexts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteCatalogue(folder.path(), "de", {{"Common", "Allgemein"}});
    WriteCatalogue(folder.path(), "fr", {{"Common", "Commun"}});
    // Declared after the folder and so destroyed before it: the old folder is bound again before
    // the temporary one is deleted.
    TTranslationScope scope(folder.path());
    // {Locale, the first region}: "en" has no catalogue and gives the program's own texts.
    for (const auto& [locale, common] :
         {std::pair{"de", "Allgemein"}, std::pair{"fr", "Commun"}, std::pair{"en", "Common"}}) {
        // "en" has to come last. It leaves the program's own texts in force, which the check after
        // the loop expects to find unchanged.
        SCOPED_TRACE(locale);
        auto config = std::make_shared<TTestConfiguration>();
        config->Set("gui", "General", "Locale", locale);
        EXPECT_EQ(Lines(MakeTestInstance(config)->GetRegions()), QStringList{common});
        // Translate knows no instance, so this shows that the language holds for the whole
        // process.
        EXPECT_EQ(Translate("Common"), common);
    }
    // No language set leaves the one chosen before.
    EXPECT_EQ(Lines(MakeTestInstance(std::make_shared<TTestConfiguration>())->GetRegions()),
              QStringList{"Common"});
}

TEST(InstanceServices, TheInstanceOwnsItsFileManagerAndSerialPortsAndTellsItsVersionAndClock) {
    auto config = std::make_shared<TTestConfiguration>();
    config->Set("Ondalis", "FileManagement", "MemoryFileLimit", "64");
    auto instance = MakeTestInstance(config);
    IFileManagerPtr files = instance->GetFileManager();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->GetMemoryFileLimit(), 64) << "made from the instance's settings";
    EXPECT_EQ(instance->GetFileManager(), files);
    ISerialPortManagerPtr ports = instance->GetSerialPortManager();
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(instance->GetSerialPortManager(), ports);
    EXPECT_EQ(instance->GetRecycleBin(), nullptr) << "no module has made one";

    // Starting at -1 shows that all four numbers were really filled in, since zero could be a
    // genuine part of a version.
    int major = -1, minor = -1, release = -1, build = -1;
    ASSERT_TRUE(GetExeVersion(major, minor, release, build));
    const TProductVersion version = instance->GetProductVersion();
    EXPECT_EQ(QList<int>({version.Major, version.Minor, version.Release, version.Build}),
              QList<int>({major, minor, release, build}));
    EXPECT_TRUE(version.BetaName.isEmpty());

    EXPECT_EQ(instance->GetTimeCorrection(), 0);
    instance->SetTimeCorrection(-90);
    EXPECT_EQ(instance->GetTimeCorrection(), -90);

    // The services go with the users' last reference to the instance.
    const std::weak_ptr<IFileManager> filesGone = std::exchange(files, nullptr);
    // exchange empties the test's own pointer, and the reference it returns dies with the
    // statement. Otherwise the test itself would keep the service alive and the pointer could not
    // expire.
    const std::weak_ptr<ISerialPortManager> portsGone = std::exchange(ports, nullptr);
    instance.reset();
    EXPECT_TRUE(filesGone.expired());
    EXPECT_TRUE(portsGone.expired());
}

TEST(InstanceServices, TheInstanceSaysItIsStarting) {
    auto instance = MakeTestInstance();
    const ILogEntryListPtr entries = instance->GetLogger()->GetEntries();
    // The logger keeps its lines on its own thread.
    ASSERT_TRUE(WaitUntil([&] { return entries->GetCount() >= 1; }));
    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersion(major, minor, release, build);
    // Entry 0 has to be this line, so nothing may be logged ahead of it. "unknown product" takes
    // the place of the product's name here.
    EXPECT_EQ(entries->GetItem(0)->GetMessage(), QStringLiteral("unknown product Version %1.%2.%3 Build %4 is starting...")
                                                     .arg(major)
                                                     .arg(minor)
                                                     .arg(release)
                                                     .arg(build));
}

TEST(InstanceServices, NameAndRuntimeDataAnnounceOnlyChanges) {
    TSwitchFixture f;
    f.fInstance->SetRuntimeData("Show", "Morning");
    f.fInstance->SetRuntimeData("Show", "Morning");
    f.fInstance->SetName("Studio");
    f.fInstance->SetName("Studio");
    f.fInstance->Startup();
    f.fInstance->Shutdown();
    // Six calls give four notices, because the second call of each pair sets the value that is
    // already there. Startup and Shutdown announce themselves without any such comparison of
    // values.
    ASSERT_TRUE(f.fNotices.WaitFor(4));
    EXPECT_EQ(f.Notices(), (std::vector<QString>{"RUNTIMEDATA_CHANGE", "INSTANCE_CHANGE", "INSTANCE_STARTUP",
                                                 "INSTANCE_SHUTDOWN"}));
    EXPECT_EQ(f.fNotices.Messages()[0]->GetData(1).toString(), "Morning");
    EXPECT_EQ(f.fInstance->GetName(), "Studio");
}
