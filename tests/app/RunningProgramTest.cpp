#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/OndalisScript.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/DirectoryBrowserForm.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "Platform/Sound/Library/SoundLog.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Actions/BaseStringAction.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include "GUI/GUITestSupport.h"
#include "ProgramRun.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The program as scripts/run.sh starts it, inside the test: the bootstrap with the program's
// module list on a fresh root folder, up to its playout window (offscreen) and down again.
class RunningProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fTemp.isValid());
        fRoot = fTemp.path() + QStringLiteral("/root/");
        ASSERT_TRUE(QDir().mkpath(fRoot + QStringLiteral("config")));
    }

    void WriteFile(const QString& iName, const QByteArray& iBytes) {
        QFile file(iName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << iName.toStdString();
        file.write(iBytes);
    }
    void WriteConfig(const QString& iCategory, const QString& iText) {
        WriteFile(fRoot + QStringLiteral("config/") + iCategory + QStringLiteral(".ini"), iText.toUtf8());
    }
    // A second of silence, 44100 Hz stereo 16 bit.
    QString WriteWav(const QString& iName) {
        const QString name = fRoot + iName;
        WriteFile(name, TWavHeader::Build(false, 2, 44100, 44100 * 4) + QByteArray(44100 * 4, '\0'));
        return name;
    }
    QString WriteM3U(const QString& iName, const QStringList& iFiles) {
        WriteFile(
            iName,
            (QStringLiteral("#EXTM3U\n") + iFiles.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return iName;
    }
    static QStringList FileLines(const QString& iName) {
        QFile file(iName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Runs the program (RunProgram) and notes its questions on closing in fQuestions.
    int Run(const std::function<void(TAutoMainForm&)>& iWhileUp) {
        bool shown = false;
        const int status = RunProgram(fRoot, iWhileUp, fQuestions, shown);
        EXPECT_TRUE(shown) << "the playout window came up";
        return status;
    }

    // Loads the list into the first playlist and has the automation play it.
    static void PlayInAutomation(TAutoMainForm& iForm, const QString& iList) {
        const IInstanceDataPtr instance = iForm.GetInstance();
        const IRemoteControllerPtr remote = instance->GetRemoteController();
        remote->ExecuteCommand(QStringLiteral("PLAYLIST 1 LOAD ") + iList);
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return Logged(instance->GetLogger(), QStringLiteral("Loaded ") + iList); }));
        remote->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
        remote->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));
    }
    static QStringList Titles(TAutoMainForm& iForm, int iPlaylist) {
        const auto playlist =
            std::dynamic_pointer_cast<IPlaylist>(iForm.GetEngine()->GetPlaybackControl(iPlaylist));
        if (!playlist)
            return {QStringLiteral("<no playlist>")};
        QStringList titles;
        TUpdateObject::TReadLocker lock(*playlist);
        for (int i = 0; i < playlist->GetCount(); ++i)
            titles << playlist->GetItem(i)->GetTitle();
        return titles;
    }
    static bool Logged(const ILoggerPtr& iLogger, const QString& iText) {
        const ILogEntryListPtr entries = iLogger->GetEntries();
        TUpdateObject::TReadLocker lock(*entries);
        for (int i = 0; i < entries->GetCount(); ++i)
            if (entries->GetItem(i)->GetMessage() == iText)
                return true;
        return false;
    }
    static QStringList Messages(const ILoggerPtr& iLogger) {
        QStringList messages;
        const ILogEntryListPtr entries = iLogger->GetEntries();
        TUpdateObject::TReadLocker lock(*entries);
        for (int i = 0; i < entries->GetCount(); ++i)
            messages << entries->GetItem(i)->GetMessage();
        return messages;
    }

    QTemporaryDir fTemp;
    QString fRoot;
    QStringList fQuestions;
};

// The text commands and the actions that read files reach the file import that the modules
// register, not a stand-in of a test.
TEST_F(RunningProgramTest, PlaylistFileCommandsAndActionsPutTheRowsInThePlaylist) {
    const QString a = WriteWav(QStringLiteral("Alpha.wav"));
    const QString b = WriteWav(QStringLiteral("Bravo.wav"));
    const QString c = WriteWav(QStringLiteral("Charlie.wav"));
    const QString list = WriteM3U(fRoot + QStringLiteral("show.m3u"), {a, b});
    ASSERT_TRUE(QDir().mkpath(fTemp.path() + QStringLiteral("/outside")));
    const QString outside = WriteM3U(fTemp.path() + QStringLiteral("/outside/other.m3u"), {c});

    const int status = Run([&](TAutoMainForm& iForm) {
        const IInstanceDataPtr instance = iForm.GetInstance();
        const ILoggerPtr logger = instance->GetLogger();
        const IRemoteControllerPtr remote = instance->GetRemoteController();
        const auto execute = [&](const QString& iCommand, const QString& iLine) {
            remote->ExecuteCommand(iCommand);
            EXPECT_TRUE(ProcessEventsUntil([&] { return Logged(logger, iLine); })) << iLine.toStdString();
        };

        execute(QStringLiteral("PLAYLIST 1 LOAD ") + list, QStringLiteral("Loaded ") + list);
        EXPECT_EQ(Titles(iForm, 0), (QStringList{"Alpha", "Bravo"}));
        execute(QStringLiteral("PLAYLIST 1 APPEND ") + list, QStringLiteral("Appended ") + list);
        execute(QStringLiteral("PLAYLIST 1 ADDFILE ") + c, QStringLiteral("Added ") + c);
        EXPECT_EQ(Titles(iForm, 0), (QStringList{"Alpha", "Bravo", "Alpha", "Bravo", "Charlie"}));

        // Outside the root folder and the configured folders: refused, and the playlist stays.
        execute(QStringLiteral("PLAYLIST 1 APPEND ") + outside,
                QStringLiteral("Refused file %1 of a command: ").arg(outside) +
                    QStringLiteral("outside the allowed folders"));
        EXPECT_EQ(Titles(iForm, 0).size(), 5);

        // What an event list or a standard action list runs: the action class registered by
        // the modules, on the first playlist.
        IActionPtr action;
        for (const IFactoryClassPtr& actionClass : instance->GetFactory().GetClasses<IAction>())
            if (actionClass->GetClassID() == QLatin1String("AppendPlaylist"))
                action = std::dynamic_pointer_cast<IAction>(actionClass->CreateInstance(instance));
        ASSERT_NE(action, nullptr);
        std::dynamic_pointer_cast<IBaseStringAction>(action)->SetData(list);
        action->SetPlaylist(0);
        EXPECT_NO_THROW(action->Execute(0, 0));
        EXPECT_EQ(Titles(iForm, 0).mid(5), (QStringList{"Alpha", "Bravo"}));

        EXPECT_EQ(iForm.windowTitle().count(QStringLiteral("VELMAR CORAVEL")), 1)
            << iForm.windowTitle().toStdString();
        // The platform appends the application's display name to every window title.
        EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(QStringLiteral("VELMAR CORAVEL")));
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(fQuestions.size(), 1) << "the edited desktop asks to be saved";
    EXPECT_TRUE(fQuestions[0].contains(QStringLiteral("Desktop has been modified")))
        << fQuestions[0].toStdString();
}

// A script on the running program reads the playlists of its engine and hands commands and
// log lines to the program's own services, as the core module's script plug-in gives them.
TEST_F(RunningProgramTest, ScriptsReadThePlaylistsAndReachTheCommandsAndTheLog) {
    const QString a = WriteWav(QStringLiteral("Alpha.wav"));
    const QString b = WriteWav(QStringLiteral("Bravo.wav"));
    const QString list = WriteM3U(fRoot + QStringLiteral("show.m3u"), {a, b});
    const int status = Run([&](TAutoMainForm& iForm) {
        const IInstanceDataPtr instance = iForm.GetInstance();
        const ILoggerPtr logger = instance->GetLogger();
        instance->GetRemoteController()->ExecuteCommand(QStringLiteral("PLAYLIST 1 LOAD ") + list);
        ASSERT_TRUE(ProcessEventsUntil([&] { return Logged(logger, QStringLiteral("Loaded ") + list); }));
        instance->SetRuntimeData(QStringLiteral("file"), a);
        auto script = TOndalisScript::Create(instance);
        script->Script() = QStringList{
            "var p: IPlaybackControl; i: integer; s, m: string; d: IInlineData;",
            "begin",
            "  p := Playlist(0);",
            "  for i := 0 to p.GetCount - 1 do s := s + p.GetItem(i).GetTitle + ';';",
            "  if not SelectPlaylist(-1) then s := s + 'False';",
            "  if not AlbumArtService.ExtractArtwork(GetRuntimeData('file'), m, d) then s := s + 'NoArt';",
            "  SystemLog('Script: ' + s + ' ' + IntToHex(255, 4));",
            "  ExecuteCommand('PLAYLIST 1 ADDFILE ' + GetRuntimeData('file'));",
            "end."};
        script->Compile();
        script->Execute();
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return Logged(logger, QStringLiteral("Script: Alpha;Bravo;FalseNoArt 00FF"));
        })) << Messages(logger).join('\n').toStdString();
        EXPECT_TRUE(ProcessEventsUntil([&] { return Logged(logger, QStringLiteral("Added ") + a); }));
        EXPECT_EQ(Titles(iForm, 0), (QStringList{"Alpha", "Bravo", "Alpha"}));
    });
    EXPECT_EQ(status, 0);
}

// The configured log files hold what the program logged, from its first line (before the
// playout window switches the log interfaces on) to its last before the shutdown, a report
// of the sound layer among them.
TEST_F(RunningProgramTest, TheLogFilesHoldEveryLineFromTheStartToTheShutdown) {
    WriteConfig(QStringLiteral("Ondalis"), QStringLiteral("[Options]\r\nNoLoggingOffAir=off\r\n"
                                                          "[SystemLogFile]\r\nFilename=%1own.log\r\n")
                                               .arg(fRoot));
    WriteConfig(QStringLiteral("logging"),
                QStringLiteral("[LogInterface0]\r\nType=SystemLogFile\r\nFilename=%1system.log\r\n\r\n"
                               "[LogInterface1]\r\nType=File\r\nFilename=%1plays.log\r\n"
                               "StartFormat=start %b\r\nStopFormat=stop %b\r\n")
                    .arg(fRoot));
    const QString song = WriteWav(QStringLiteral("Song.wav"));
    const QString list = WriteM3U(fRoot + QStringLiteral("one.m3u"), {song});

    QStringList logged;
    const int status = Run([&](TAutoMainForm& iForm) {
        const IInstanceDataPtr instance = iForm.GetInstance();
        const ILoggerPtr logger = instance->GetLogger();
        const IRemoteControllerPtr remote = instance->GetRemoteController();
        ReportSoundFailure(QStringLiteral("The sound layer lived through a test"));
        remote->ExecuteCommand(QStringLiteral("PLAYLIST 1 LOAD ") + list);
        ASSERT_TRUE(ProcessEventsUntil([&] { return Logged(logger, QStringLiteral("Loaded ") + list); }));
        remote->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
        remote->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return Messages(logger).indexOf(QRegularExpression(QStringLiteral("Start: .*Song.*"))) >= 0;
        })) << Messages(logger).join(QLatin1Char('\n')).toStdString();
        // Records reported right before the window closes.
        const auto encore = CreateObject<TFilePlaylistItem>(instance);
        encore->SetTitle(QStringLiteral("Encore"));
        logger->StartLog(encore, QStringLiteral("NOAUDIO"), 0, QStringLiteral("encore"));
        logger->StopLog(encore, QStringLiteral("NOAUDIO"), 0, QStringLiteral("encore"), 1);
        for (int i = 0; i < 50; ++i)
            logger->SystemLog(TLogCategory::lcWarning, QStringLiteral("last words %1").arg(i));
        logged = Messages(logger);
    });
    EXPECT_EQ(status, 0);

    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.contains(QStringLiteral("The sound layer lived through a test")));
    for (const QString& file : {QStringLiteral("system.log"), QStringLiteral("own.log")}) {
        SCOPED_TRACE(file.toStdString());
        const QStringList lines = FileLines(fRoot + file);
        // Each line of the file ends with the message after the time and the category.
        int at = 0;
        for (const QString& message : logged) {
            while (at < lines.size() && !lines[at].endsWith(QLatin1Char('\t') + message))
                ++at;
            EXPECT_LT(at, lines.size()) << "missing or out of order: " << message.toStdString();
        }
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().contains(QStringLiteral("is starting"))) << lines.first().toStdString();
    }
    // The song still plays when the window closes: its stop comes with the shutdown.
    const QStringList plays = FileLines(fRoot + QStringLiteral("plays.log"));
    EXPECT_EQ(plays.mid(0, 3), (QStringList{"start Song", "start Encore", "stop Encore"}));
}

// Automation plays a playlist of two short songs through to its end on the no-audio output,
// and the play log holds each start and each stop in order.
TEST_F(RunningProgramTest, AutomationPlaysShortSongsToTheirEndIntoThePlayLog) {
    WriteConfig(QStringLiteral("Ondalis"), QStringLiteral("[Options]\r\nNoLoggingOffAir=off\r\n"));
    WriteConfig(QStringLiteral("logging"),
                QStringLiteral("[LogInterface0]\r\nType=File\r\nFilename=%1plays.log\r\n"
                               "StartFormat=start %b\r\nStopFormat=stop %b\r\n")
                    .arg(fRoot));
    const QString list =
        WriteM3U(fRoot + QStringLiteral("two.m3u"),
                 {WriteWav(QStringLiteral("First.wav")), WriteWav(QStringLiteral("Second.wav"))});
    const QString plays = fRoot + QStringLiteral("plays.log");
    const QStringList expected{"start First", "stop First", "start Second", "stop Second"};

    const int status = Run([&](TAutoMainForm& iForm) {
        const ILoggerPtr logger = iForm.GetInstance()->GetLogger();
        ASSERT_NO_FATAL_FAILURE(PlayInAutomation(iForm, list));
        EXPECT_TRUE(ProcessEventsUntil([&] { return FileLines(plays) == expected; }, 60000))
            << FileLines(plays).join(QLatin1Char('|')).toStdString() << "\n"
            << Messages(logger).join(QLatin1Char('\n')).toStdString();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileLines(plays), expected);
}

// While the automation plays, AUTO blinks; once the playlist ran empty nothing plays, and it
// stays lit, so that a glance at the bar finds the mode whenever it falls.
TEST_F(RunningProgramTest, AutoStaysLitOnceThePlaylistRanEmpty) {
    const QString list = WriteM3U(fRoot + QStringLiteral("one.m3u"), {WriteWav(QStringLiteral("Only.wav"))});
    const int status = Run([&](TAutoMainForm& iForm) {
        const ILoggerPtr logger = iForm.GetInstance()->GetLogger();
        ASSERT_NO_FATAL_FAILURE(PlayInAutomation(iForm, list));
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return Logged(logger, QStringLiteral("Playlist 0 ran empty.")); }, 30000));
        TPlaybackForm* form = iForm.GetPlaybackForm(0);
        // Two blinks' worth of half seconds.
        for (int i = 0; i < 16; ++i) {
            ProcessEventsUntil([] { return false; }, 130);
            EXPECT_TRUE(form->IsButtonActive(TControlBarButton::cbbAuto)) << i;
            EXPECT_FALSE(form->IsButtonActive(TControlBarButton::cbbAssist)) << i;
        }
    });
    EXPECT_EQ(status, 0);
}

// A desktop that only was loaded (the standard template, with players loading its items) and
// is closed untouched asks nothing.
TEST_F(RunningProgramTest, AnUntouchedDesktopClosesWithoutAQuestion) {
    const QString a = WriteWav(QStringLiteral("Alpha.wav"));
    const QString b = WriteWav(QStringLiteral("Bravo.wav"));
    WriteFile(fRoot + QStringLiteral("standard.kxt"),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Ondalis Version=\"5\">\n"
                             "  <PlaybackControl>\n    <Playlist>\n"
                             "      <PlaylistItem Class=\"File\"><Title>Alpha</Title><Duration>1</Duration>"
                             "<Filename>%1</Filename></PlaylistItem>\n"
                             "      <PlaylistItem Class=\"File\"><Title>Bravo</Title><Duration>1</Duration>"
                             "<Filename>%2</Filename></PlaylistItem>\n"
                             "    </Playlist>\n  </PlaybackControl>\n</Ondalis>\n")
                  .arg(a, b)
                  .toUtf8());
    const int status = Run([&](TAutoMainForm& iForm) {
        EXPECT_EQ(Titles(iForm, 0), (QStringList{"Alpha", "Bravo"}));
        const IPlaybackControlPtr control = iForm.GetEngine()->GetPlaybackControl(0);
        ASSERT_GT(control->GetPlayerCount(), 0);
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return control->GetPlayer(0)->GetState() == TPlayerState::psLoaded;
        })) << "the first player loads the first item";
        EXPECT_FALSE(iForm.GetEngine()->GetModified());
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fQuestions, QStringList());
}

// A fresh root folder without a template: the empty desktop of the first start is closed
// untouched, and nothing asks.
TEST_F(RunningProgramTest, TheEmptyDesktopOfAFreshRootFolderClosesWithoutAQuestion) {
    const int status = Run([&](TAutoMainForm& iForm) { EXPECT_FALSE(iForm.GetEngine()->GetModified()); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fQuestions, QStringList());
}

// A fresh station's first look at its browser panel: the first click on the arrow of "Add"
// opens the menu of browser kinds, and a folder of MP3, Ogg, FLAC and WAV files lists them all.
TEST_F(RunningProgramTest, AFreshStationsBrowserPanelOffersItsKindsAndListsEveryAudioFile) {
    const QString music = fTemp.path() + QStringLiteral("/music/");
    ASSERT_TRUE(QDir().mkpath(music));
    for (const char* name : {"a.mp3", "b.ogg", "c.flac", "d.wav", "cover.jpg"})
        WriteFile(music + QString::fromLatin1(name), "x");
    const int status = Run([&](TAutoMainForm& iForm) {
        TBaseBrowserHostForm* host = iForm.GetBrowserForm();
        ASSERT_NE(host, nullptr) << "no browser panel";
        auto* add = host->findChild<QToolButton*>(QStringLiteral("tbAdd"));
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(ProcessEventsUntil([&] { return add->isVisible(); }, 5000)) << "no Add button";
        QString shown = QStringLiteral("no menu");
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu == host->GetAddMenu() && !menu->actions().isEmpty()
                            ? menu->actions().first()->text()
                            : QStringLiteral("another menu");
                menu->close();
            }
        });
        poll.start(5);
        // The operator's press and release on the arrow, as the window system delivers them.
        const QPointF arrow(add->width() - 3, add->height() / 2.0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, arrow, add->mapToGlobal(arrow), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(add, &click);
        }
        EXPECT_TRUE(ProcessEventsUntil([&] { return shown != QLatin1String("no menu"); }, 5000));
        EXPECT_EQ(shown, "Folder");

        const std::unique_ptr<TDirectoryBrowserForm> browser(
            CreateInstanceForm<TDirectoryBrowserForm>(nullptr, iForm.GetInstance(), QString(), music));
        ASSERT_TRUE(ProcessEventsUntil([&] { return browser->IsLoaded(); }));
        QStringList rows;
        QAbstractItemModel* model = browser->GetVirtualTree()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            rows << model->index(i, 0).data().toString();
        EXPECT_EQ(rows, (QStringList{"a.mp3", "b.ogg", "c.flac", "d.wav"}));
    });
    EXPECT_EQ(status, 0);
}

} // namespace
