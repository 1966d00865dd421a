#include "modules/DBServer/DBServerMainForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Instance/Startup.h"
#include "Classes/TestInstance.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/Schema/DBMaintenance.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/FileAction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "GUI/GUITestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "TargetPaths.h"
#include <csignal>
#include <functional>

namespace {

constexpr int cStartTimeoutMs = 60000;
// What a service manager grants a stop before it kills.
constexpr int cStopTimeoutMs = 10000;

// The program itself on a root folder of its own, as a service manager runs it: offscreen,
// stopped by a signal.
class ProgramStopTest : public testing::Test {
protected:
    void SetUp() override { NewRoot(QStringLiteral("root")); }

    void TearDown() override {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }

    // A fresh root folder, whose system log goes to a file.
    void NewRoot(const QString& iName) {
        ASSERT_TRUE(fTemp.isValid());
        fRoot = fTemp.path() + QLatin1Char('/') + iName + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(fRoot + QStringLiteral("config")));
        WriteFile(fRoot + QStringLiteral("config/Ondalis.ini"),
                  QStringLiteral("[SystemLogFile]\r\nFilename=%1system.log\r\n").arg(fRoot).toUtf8());
    }

    static void WriteFile(const QString& iName, const QByteArray& iBytes) {
        QFile file(iName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << iName.toStdString();
        file.write(iBytes);
    }
    static QString Read(const QString& iName) {
        QFile file(iName);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString Log() const { return Read(fRoot + QStringLiteral("system.log")); }

    // A desktop with its file, which the start-up actions change: a second of silence goes
    // into the first playlist.
    QString PrepareChangedDesktop() {
        const QString desktop = fRoot + QStringLiteral("show.kxd");
        WriteFile(desktop, "<?xml version=\"1.0\"?>\n<Ondalis Version=\"5\"/>\n");
        const QString song = fRoot + QStringLiteral("Song.wav");
        WriteFile(song, TWavHeader::Build(false, 2, 44100, 44100 * 4) + QByteArray(44100 * 4, '\0'));
        auto instance = MakeTestInstance();
        {
            const auto actions = CreateObject<TActionList>(instance);
            const auto insert = CreateObject<TInsertFileAction>(instance);
            insert->SetData(song);
            actions->Add(insert);
            actions->SaveToFile(fRoot + QStringLiteral("config/StartupActions.kxa"));
        }
        ReleaseInstance(instance);
        return desktop;
    }

    void Start(const QStringList& iArguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program's own temporary files (its single-instance socket, which a program ended
        // at once leaves behind) stay in the test's folder.
        environment.insert(QStringLiteral("TMPDIR"), fTemp.path());
        fProcess.setProcessEnvironment(environment);
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        fProcess.start(ONDALIS_PROGRAM, QStringList{QStringLiteral("-rootfolder"), fRoot} + iArguments);
        ASSERT_TRUE(fProcess.waitForStarted());
    }

    // Waits, while the program runs, until iReady holds.
    bool WaitUntil(const std::function<bool()>& iReady) {
        QElapsedTimer timer;
        timer.start();
        while (!iReady()) {
            if (fProcess.state() == QProcess::NotRunning || timer.elapsed() > cStartTimeoutMs)
                return false;
            fProcess.waitForFinished(50);
        }
        return true;
    }

    // Whether the program has the file open (the database modes have logged in then, and their
    // window comes up before their event loop runs).
    bool HasOpen(const QString& iFile) const {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(fProcess.processId()));
        for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System))
            if (descriptor.symLinkTarget() == QFileInfo(iFile).canonicalFilePath())
                return true;
        return false;
    }

    // Sends the signals and returns how long the program took to end; -1 when it did not end.
    qint64 Stop(const std::vector<int>& iSignals) {
        QElapsedTimer timer;
        timer.start();
        for (const int signal : iSignals)
            ::kill(pid_t(fProcess.processId()), signal);
        if (!fProcess.waitForFinished(cStopTimeoutMs))
            return -1;
        fOutput = QString::fromLocal8Bit(fProcess.readAll());
        return timer.elapsed();
    }

    // A database file of the current schema, the one database of the configuration.
    QString PrepareDatabase() {
        const QString database = fRoot + QStringLiteral("music.kxdb");
        const QString id = SetupDatabaseFile(database);
        WriteFile(fRoot + QStringLiteral("config/database.ini"),
                  QStringLiteral("[Database0]\r\nType=OndalisDBLite\r\nDatabaseID=%1\r\nFilename=%2\r\n")
                      .arg(id, database)
                      .toUtf8());
        return database;
    }

    QTemporaryDir fTemp;
    QString fRoot;
    QProcess fProcess;
    QString fOutput;
};

// Each signal closes the playout as its window's close would, but without a question: the
// changed desktop goes to its file, the window's place, the event list and the log lines of
// the shutdown are written.
TEST_F(ProgramStopTest, ATerminationSignalClosesThePlayoutAndKeepsWhatACloseKeeps) {
    for (const auto& [signal, name] :
         {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        NewRoot(QString::fromLatin1(name));
        const QString desktop = PrepareChangedDesktop();
        Start({QStringLiteral("-mode"), QStringLiteral("playout"), QStringLiteral("-o"), desktop});
        ASSERT_TRUE(WaitUntil([&] { return Log().contains(QStringLiteral("Startup complete")); }))
            << Log().toStdString();

        const qint64 took = Stop({signal});
        ASSERT_GE(took, 0) << "still running after 10 s";
        EXPECT_EQ(fProcess.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(fProcess.exitCode(), 0) << fOutput.toStdString();
        EXPECT_TRUE(Read(desktop).contains(QStringLiteral("Song.wav"))) << Read(desktop).toStdString();
        const QString positions = Read(fRoot + QStringLiteral("config/position.ini"));
        EXPECT_TRUE(positions.contains(QStringLiteral("Width="))) << positions.toStdString();
        EXPECT_TRUE(QFileInfo::exists(fRoot + QStringLiteral("standard0.kxe")));
        const QString log = Log();
        EXPECT_TRUE(log.contains(QStringLiteral("%1 received: the program closes.").arg(QLatin1String(name))))
            << log.toStdString();
        EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("Desktop saved to ") + desktop))
            << log.toStdString();
    }
}

// A second signal meets the shutdown of the first and ends the program there: a shutdown that
// hangs cannot keep the machine from going down.
TEST_F(ProgramStopTest, ASecondSignalDuringTheShutdownEndsTheProgramAtOnce) {
    Start({QStringLiteral("-mode"), QStringLiteral("playout")});
    ASSERT_TRUE(WaitUntil([&] { return Log().contains(QStringLiteral("Startup complete")); }))
        << Log().toStdString();
    ASSERT_GE(Stop({SIGTERM, SIGINT}), 0);
    EXPECT_EQ(fProcess.exitStatus(), QProcess::NormalExit);
    // A shutdown that ran to its end exits with 0: this one was ended by the second signal (how
    // far it had come by then, a file written or not, is the machine's timing).
    EXPECT_TRUE(fProcess.exitCode() == 128 + SIGTERM || fProcess.exitCode() == 128 + SIGINT)
        << fProcess.exitCode() << " " << fOutput.toStdString();
}

// The database modes close their window on a signal the same way and end promptly: the
// database window keeps its place.
TEST_F(ProgramStopTest, TheDatabaseModesCloseOnASignalAndEndPromptly) {
    for (const char* mode : {"db", "dbserver"}) {
        SCOPED_TRACE(mode);
        NewRoot(QString::fromLatin1(mode));
        const QString database = PrepareDatabase();
        Start({QStringLiteral("-mode"), QString::fromLatin1(mode)});
        ASSERT_TRUE(WaitUntil([&] { return HasOpen(database); }))
            << fProcess.readAll().toStdString() << Log().toStdString();

        const qint64 took = Stop({SIGTERM});
        ASSERT_GE(took, 0) << "still running after 10 s";
        EXPECT_LT(took, 3000) << "the shutdown waited for something";
        EXPECT_EQ(fProcess.exitCode(), 0) << fOutput.toStdString();
        EXPECT_TRUE(Log().contains(QStringLiteral("SIGTERM received: the program closes.")))
            << Log().toStdString();
        if (QLatin1String(mode) == QLatin1String("db")) {
            EXPECT_TRUE(
                Read(fRoot + QStringLiteral("config/position.ini")).contains(QStringLiteral("[DBMain]")));
        }
    }
}

// The database modes end promptly when the operator closes their window (the server's after
// its question), as the program runs them; their window is open a while first.
TEST_F(ProgramStopTest, TheDatabaseModesEndPromptlyWhenTheirWindowIsClosed) {
    for (const char* mode : {"db", "dbserver"}) {
        SCOPED_TRACE(mode);
        NewRoot(QStringLiteral("closed-") + QString::fromLatin1(mode));
        PrepareDatabase();
        QElapsedTimer sinceClose;
        QElapsedTimer open;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible() || QApplication::activeModalWidget() ||
                    (!dynamic_cast<TDBMainForm*>(window) && !dynamic_cast<TDBServerMainForm*>(window)))
                    continue;
                if (!open.isValid())
                    open.start();
                if (open.elapsed() < 2000 || sinceClose.isValid())
                    return;
                sinceClose.start();
                window->close();
                return;
            }
        });
        watch.start(10);
        TModalScript answers({[](QWidget* iDialog) {
            if (auto* yes = FindChildWithText<QPushButton>(iDialog, QStringLiteral("Yes")))
                yes->click();
        }});
        EXPECT_EQ(RunBootstrap({QStringLiteral("-rootfolder"), fRoot, QStringLiteral("-mode"),
                                QString::fromLatin1(mode)},
                               ProgramModules()),
                  0);
        ASSERT_TRUE(sinceClose.isValid()) << "the window came up";
        EXPECT_LT(sinceClose.elapsed(), 3000) << "the end waited for something";
    }
}

} // namespace
