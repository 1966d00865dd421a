/*
 * Tests starting up at two levels. The first tests call the startup functions in this process with
 * stub window classes and modules; the later ones run the built program as a child process and
 * judge it by its exit code and merged output. Most child runs pass a mode without a window so
 * that the program ends by itself. Temporary root folders keep the tests apart, and in two of them
 * this process holds the lock that a running instance would hold.
 */
#include "Classes/Instance/Startup.h"
#include "Classes/Instance/SingleInstanceLock.h"
#include "Classes/Instance/SingleInstanceServer.h"
#include "Classes/Object/Factory.h"

#include "Classes/Instance/Module.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#if defined(ONDALIS_MIMALLOC)
#include <mimalloc.h>

#include <cstdlib>
#endif
#include "TargetPaths.h"

namespace {

// Shares the class ID "playout" with the class below, so that the order of registration has to
// decide between them.
class TFirstPlayoutWindow : public TInstanceObject {
    ONDALIS_OBJECT(TFirstPlayoutWindow, TInstanceObject, ClassIDAttribute("playout"))
public:
    using TInstanceObject::TInstanceObject;
};
class TSecondPlayoutWindow : public TInstanceObject {
    ONDALIS_OBJECT(TSecondPlayoutWindow, TInstanceObject, ClassIDAttribute("playout"))
public:
    using TInstanceObject::TInstanceObject;
};

// Records which window class ran, and with which arguments.
class TRecordingWindowClass : public TFactoryClassAdapter, public IMainWindowClass {
public:
    // Keeps a reference to the caller's list, which must therefore still exist whenever Run is
    // called.
    TRecordingWindowClass(const TInstanceObjectClass& iClass, QStringList& oRuns)
        : TFactoryClassAdapter(iClass), fRuns(oRuns) {}
    void Run(const IInstanceDataPtr&, const IStringsPtr& iArguments) override {
        // One entry per run, such as "TSecondPlayoutWindow 1" for a run with one argument.
        fRuns << fClass.ClassName() + QLatin1Char(' ') + QString::number(iArguments->GetCount());
    }

private:
    QStringList& fRuns;
};

// This and the two modules below add nothing to their base but an interface, which is what sets
// them apart when a default mode is chosen.
class TLayoutModule : public TBaseModule, public virtual ILayoutSkinModule {
    ONDALIS_OBJECT(TLayoutModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};
class TPlayModule : public TBaseModule, public virtual IPlayoutModule {
    ONDALIS_OBJECT(TPlayModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};
class TLiteModule : public TBaseModule, public virtual IDBLiteModule {
    ONDALIS_OBJECT(TLiteModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
};

// An exit code of -1 means that the program did not finish, and -2 that it ended abnormally. Both
// lie outside the codes 0 and 1 that the tests expect.
struct TRun {
    int exitCode = -1;
    QString output;
};

// Runs the program to its end and collects what it wrote. It blocks this thread without serving
// events, so it does not suit a test in which this process has to answer the program.
TRun RunProgram(const QStringList& iArguments,
                const QProcessEnvironment& iEnvironment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(iEnvironment);
    // Puts standard error and standard output into one stream, so a message is found whichever of
    // the two it went to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ONDALIS_PROGRAM, iArguments);
    TRun run;
    // Also false when the program could not be started, so that case returns -1 as well, with
    // empty output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed.
        process.waitForFinished();
        return run;
    }
    // QProcess gives a meaningful exit code just for a normal exit, hence the check of the status
    // first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

} // namespace

// An empty word and "layout" both count as playout. The comparison is case-sensitive, so "Playout"
// is unknown.
TEST(Startup, RunModeFromTheModeWord) {
    const std::pair<const char*, TRunMode> cases[] = {
        {"", TRunMode::rmPlayout},        {"playout", TRunMode::rmPlayout}, {"layout", TRunMode::rmPlayout},
        {"db", TRunMode::rmDatabase},     {"config", TRunMode::rmConfig},   {"tag", TRunMode::rmTagging},
        {"dbserver", TRunMode::rmDBServer}, {"designer", TRunMode::rmUnknown}, {"vt", TRunMode::rmUnknown},
        {"dbimporter", TRunMode::rmUnknown}, {"Playout", TRunMode::rmUnknown}};
    for (const auto& [mode, expected] : cases)
        EXPECT_EQ(RunModeFromMode(QString::fromLatin1(mode)), expected) << mode;
}

// Both classes match the mode, and the one registered later runs, so a later registration can
// replace an earlier window.
TEST(Startup, TheLastMainWindowClassOfTheModeRuns) {
    auto instance = MakeTestInstance();
    QStringList runs;
    IFactory& factory = instance->GetFactory();
    factory.RegisterClass<IMainWindowClass>(
        std::make_shared<TRecordingWindowClass>(TFirstPlayoutWindow::ClassType(), runs), 0);
    factory.RegisterClass<IMainWindowClass>(
        std::make_shared<TRecordingWindowClass>(TSecondPlayoutWindow::ClassType(), runs), 0);
    auto arguments = factory.CreateStrings();
    arguments->Add(QStringLiteral("show.kxp"));

    EXPECT_TRUE(RunMainWindowClass(instance, QStringLiteral("playout"), arguments));
    EXPECT_EQ(runs, QStringList{QStringLiteral("TSecondPlayoutWindow 1")});
    // Neither a word in the wrong case nor an empty one finds a window; both calls return false
    // and leave the record of runs as it was.
    EXPECT_FALSE(RunMainWindowClass(instance, QStringLiteral("Playout"), arguments));
    EXPECT_FALSE(RunMainWindowClass(instance, QString(), arguments));
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(ModeNotAvailableText(QStringLiteral("Playout")),
              QStringLiteral("Mode \"Playout\" is not available in this version or edition."));
}

// "layout" needs both the layout module and a layout.ini in the config folder. Without the file,
// or without that module, playout is chosen; the DBLite module alone gives "db", and no modules at
// all give an empty word.
TEST(Startup, DefaultModeFollowsTheLoadedModules) {
    struct TCase {
        TModuleConstructors modules;
        bool layoutFile;
        const char* expected;
    };
    const TCase cases[] = {
        {{{"LayoutSkin", CreateModule<TLayoutModule>}, {"Playout", CreateModule<TPlayModule>}}, true, "layout"},
        {{{"LayoutSkin", CreateModule<TLayoutModule>}, {"Playout", CreateModule<TPlayModule>}}, false, "playout"},
        {{{"Playout", CreateModule<TPlayModule>}}, true, "playout"},
        {{{"DBLite", CreateModule<TLiteModule>}}, false, "db"},
        {{}, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.expected);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("config"));
        if (c.layoutFile) {
            QFile layout(root.path() + QStringLiteral("/config/layout.ini"));
            // Opening for writing creates the file. It stays empty, so its presence alone makes
            // the difference.
            ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        }
        auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), c.modules);
        instance->Initialize();
        EXPECT_EQ(ChooseDefaultMode(*instance), QString::fromLatin1(c.expected));
        // Choosing a default does not change the instance: it was made with an empty mode word and
        // stays in playout mode even in the row that chooses "db".
        EXPECT_EQ(instance->GetRunMode(), TRunMode::rmPlayout);
        instance->Finalize();
    }
}

// The arguments after the root folder are mode, icon text and instance name, in that order; icon
// text and name are both strings and easily swapped.
TEST(Startup, InstanceNameAndIconTextFallBackToTheConfiguration) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    QFile ini(root.path() + QStringLiteral("/config/Ondalis.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Instance]\nName=Studio A\nIconText=A\n");
    // Closing writes out the buffered text, which has to be on disk before the instance reads its
    // configuration.
    ini.close();
    auto configured =
        CreateInstanceData<TOndalisInstance>(root.path(), QStringLiteral("db"), QString(), QString(), TModuleConstructors{});
    EXPECT_EQ(configured->GetInstanceName(), QStringLiteral("Studio A"));
    EXPECT_EQ(configured->GetIconText(), QStringLiteral("A"));
    EXPECT_EQ(configured->GetRunMode(), TRunMode::rmDatabase);
    // The configuration file still says "Studio A" and "A", so these results show that given
    // values win over it.
    auto given = CreateInstanceData<TOndalisInstance>(root.path(), QString(), QStringLiteral("B"),
                                                      QStringLiteral("Studio B"), TModuleConstructors{});
    EXPECT_EQ(given->GetInstanceName(), QStringLiteral("Studio B"));
    EXPECT_EQ(given->GetIconText(), QStringLiteral("B"));
}

TEST(Startup, ProgramWithoutAMainWindowExitsCleanly) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Neither "new" nor "root" exists yet; the program has to create the whole path, including the
    // config folder checked at the end.
    const QString root = temp.path() + QStringLiteral("/new/root");

    // A mode word that no module registers: the mode has no window.
    TRun run = RunProgram(
        {QStringLiteral("-mode"), QStringLiteral("nowindow"), QStringLiteral("-rootfolder"), root});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(
        run.output.contains(QStringLiteral("Mode \"nowindow\" is not available in this version or edition.")))
        << run.output.toStdString();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/config")).isDir());
}

// The lock is held by this process while the program is started as another one. A lock belongs to
// the pair of folder and instance name, so the last run succeeds under the name "Other" although
// the folder is still taken.
TEST(Startup, ProgramRefusesASecondInstanceOnTheSameRootFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    TSingleInstanceLock running(root.path() + QLatin1Char('/'), QStringLiteral("Studio"));
    ASSERT_TRUE(running.TryLock());
    TSingleInstanceLock second(root.path(), QStringLiteral("Studio"));
    EXPECT_FALSE(second.TryLock()) << "the same folder, written without the trailing delimiter";

    TRun run = RunProgram({QStringLiteral("-rootfolder"), root.path(), QStringLiteral("-instancename"),
                           QStringLiteral("Studio")});
    // No server listens for this folder here, unlike in the next test, and the start ends with an
    // error and a message.
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("already running"))) << run.output.toStdString();

    // Another name on the same folder is another instance.
    run = RunProgram({QStringLiteral("-mode"), QStringLiteral("nowindow"), QStringLiteral("-rootfolder"),
                      root.path(), QStringLiteral("-instancename"), QStringLiteral("Other")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// The counterpart of the refusal above: with a server that answers, the second start counts as a
// success and says nothing about a running instance.
TEST(Startup, ASecondStartOnTheFolderOfARunningPlayoutBringsItForwardAndEnds) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // What a running playout holds: the instance's lock and the main window's server.
    TSingleInstanceLock running(root.path() + QLatin1Char('/'), QString());
    ASSERT_TRUE(running.TryLock());
    int activations = 0;
    TSingleInstanceServer server([&] { ++activations; });
    // Has to listen before the program starts, or the second start could find nobody to answer.
    ASSERT_TRUE(server.Listen(MainWindowClassName(root.path())));

    // The folder in other letters and with its delimiter names the same playout; the test
    // serves while the second start waits for the answer.
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(ONDALIS_PROGRAM, {QStringLiteral("-rootfolder"), root.path() + QLatin1Char('/')});
    QElapsedTimer timer;
    timer.start();
    // The server answers from this thread's event loop. A blocking wait for the process would keep
    // it from answering, so events are processed in short slices until the program ends or a
    // minute is over.
    while (second.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The exit code below means something just for a process that has ended.
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    const QString output = QString::fromLocal8Bit(second.readAll());
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(output.contains(QStringLiteral("already running"))) << output.toStdString();
}

// Starts the program with its real window, waits until the log reports the end of the startup,
// kills it and then searches its output for messages of the sound libraries.
TEST(Startup, TheSoundLibrariesKeepTheirSearchForDevicesOffTheTerminal) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    const QString log = root.filePath(QStringLiteral("system.log"));
    {
        // The inner block destroys the file object, which closes the file, so the setting is on
        // disk before the program starts.
        QFile ini(root.filePath(QStringLiteral("config/Ondalis.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SystemLogFile]\nFilename=" + log.toUtf8() + "\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets Qt create the window without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program is killed below: what it keeps in the temporary folder (its single-instance
    // socket) stays in the test's.
    environment.insert(QStringLiteral("TMPDIR"), root.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(ONDALIS_PROGRAM, {QStringLiteral("-rootfolder"), root.path() + QLatin1Char('/')});
    ASSERT_TRUE(program.waitForStarted());
    // Every output and input has been looked for once the window is up.
    const auto started = [&] {
        // Opens the log anew on each call; until the program has created it, opening fails and the
        // answer is false.
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Startup complete");
    };
    QElapsedTimer timer;
    timer.start();
    // Ends when the startup is logged, when the program exits or after two minutes. Waiting for
    // output serves as the pause between checks and keeps reading the pipe, so the program does
    // not stall on a full one.
    while (!started() && program.state() == QProcess::Running && timer.elapsed() < 120000)
        program.waitForReadyRead(100);
    // Asked again because the loop can end for other reasons than a finished startup. It is kept
    // in a variable so that the program is killed before an assertion can leave the test.
    const bool up = started();
    program.kill();
    program.waitForFinished();
    const QString output = QString::fromLocal8Bit(program.readAll());
    // Comes first because the absence of messages proves nothing if the program did not get as far
    // as looking for devices.
    ASSERT_TRUE(up) << output.toStdString();
    for (const char* noise : {"ALSA lib", "jack server", "Cannot connect to server", "JackShm"})
        EXPECT_FALSE(output.contains(QLatin1String(noise))) << output.toStdString();
}

// Without these three variables Qt is told neither a platform nor a display, even if the tests
// themselves run on a desktop.
TEST(Startup, ProgramWithoutADisplaySaysSoAndExits) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const TRun run = RunProgram({QStringLiteral("-rootfolder"), root.path()}, environment);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    // The program's own message has to be the very first output, and Qt's platform messages must
    // not appear anywhere in it.
    EXPECT_TRUE(run.output.startsWith(QStringLiteral("No graphical display was found")))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("qt.qpa"))) << run.output.toStdString();
}

#if defined(ONDALIS_MIMALLOC)
// Checks this process directly, by asking mimalloc whether a block from calloc is its own, and the
// program indirectly, by the options that mimalloc prints in verbose mode.
TEST(Startup, TheProgramAndItsTestsAllocateThroughMimalloc) {
    // Linked, not preloaded: what the C library's allocation would give comes from mimalloc,
    // here and in the program, which says so when asked to talk about its allocator.
    void* block = std::calloc(1, 24);
    EXPECT_TRUE(mi_is_in_heap_region(block));
    std::free(block);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MIMALLOC_VERBOSE"), QStringLiteral("1"));
    const TRun run = RunProgram({QStringLiteral("-mode"), QStringLiteral("nowindow"),
                                 QStringLiteral("-rootfolder"), temp.path() + QStringLiteral("/root")},
                                environment);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("mimalloc: option 'verbose': 1")))
        << run.output.toStdString();
}
#endif

// A regular file stands where a parent folder is needed. Creating a folder below it fails for
// every user, whereas missing permissions would not stop an administrator.
TEST(Startup, ProgramReportsARootFolderThatCannotBeMade) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QFile blocker(temp.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TRun run = RunProgram({QStringLiteral("-rootfolder"), blocker.fileName() + QStringLiteral("/root")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QStringLiteral("Fatal: Unable to create root folder"))) << run.output.toStdString();
}

// The tested switch comes before -mode. If it swallowed the next argument or ended the program
// early, the message about the mode "nowindow" would not appear.
TEST(Startup, ProgramPassesHelpAndUnknownSwitchesOnAndSaysWhatItDid) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* argument : {"--help", "-help", "--no-such-switch"}) {
        SCOPED_TRACE(argument);
        // -1: it did not end within a minute; -2: it crashed.
        const TRun run = RunProgram({QString::fromLatin1(argument), QStringLiteral("-mode"),
                                     QStringLiteral("nowindow"), QStringLiteral("-rootfolder"), root.path()});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(
            QStringLiteral("Mode \"nowindow\" is not available in this version or edition.")))
            << run.output.toStdString();
    }
}
