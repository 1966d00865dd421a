#include "ScriptingFixture.h"

#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "modules/Scripting/NotificationScript.h"

#include <QThread>

namespace {

class BackgroundScriptTest : public ScriptingFixture {};

// Scripts load when the playout starts, never in another run mode, and never before the start.
TEST_F(BackgroundScriptTest, ScriptsLoadOnlyWhenThePlayoutStartsAndRunTheirOnLoad) {
    for (const QString& mode : {QStringLiteral("playout"), QStringLiteral("db")}) {
        SCOPED_TRACE(mode.toStdString());
        const QString file =
            WriteScript("load.kxs", "procedure OnLoad; begin SetRuntimeData('loaded', 'yes'); end;\n"
                                    "procedure OnUnload; begin SystemLog('unloaded'); end;\n");
        Create(mode, {file});
        INotificationScriptListPtr scripts = fModule->GetNotificationScripts();
        ASSERT_EQ(scripts->GetCount(), 1);
        auto script = std::dynamic_pointer_cast<TNotificationScript>(scripts->GetConfigObject(0));
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->GetFilename(), file);
        ASSERT_TRUE(WaitForDelivery(fInstance));
        EXPECT_FALSE(script->IsLoaded()) << "loaded before the start";
        fInstance->Startup();
        if (mode == QLatin1String("playout")) {
            EXPECT_TRUE(WaitForData("loaded", "yes"));
            EXPECT_TRUE(WaitForLog("Loaded background script " + file));
            EXPECT_TRUE(script->IsLoaded());
            fInstance->Shutdown();
            EXPECT_TRUE(WaitForLog("unloaded"));
            EXPECT_TRUE(WaitUntil([&] { return !script->IsLoaded(); }));
        } else {
            // The start reaches the list on the dispatch thread, and a load would be posted from
            // there to the script's own thread: once both have passed, nothing was loaded.
            ASSERT_TRUE(WaitForDelivery(fInstance));
            ASSERT_TRUE(WaitForDelivery(fInstance));
            EXPECT_FALSE(script->IsLoaded());
            EXPECT_EQ(Data("loaded"), QString());
            EXPECT_TRUE(Log("Loaded background script").isEmpty());
        }
        // What the test holds goes before the instance ends.
        script.reset();
        scripts.reset();
        TearDown();
    }
}

// What loading fails at is logged with the file, and the playout goes on.
TEST_F(BackgroundScriptTest, ALoadFailureIsLoggedWithTheFileAndTheReason) {
    const QString broken = WriteScript("broken.kxs", "procedure OnLoad; begin SystemLog(; end;");
    const QString missing = ScriptFolder() + "/missing.kxs";
    Create("playout", {broken, missing, QString()});
    fInstance->Startup();
    EXPECT_TRUE(WaitForLog("Error loading background script " + broken + ": [Error]"));
    EXPECT_TRUE(WaitForLog("Error loading background script " + missing + ": Cannot open file"));
    EXPECT_TRUE(WaitForLog("Error loading background script : File name is not specified"));
}

// The events of one script: a player's start from an ordinary player only, a timer that ticks
// until it is switched off, and a failing procedure that costs its own message only.
TEST_F(BackgroundScriptTest, EventsTimerAndAFailingHandler) {
    const QString file = WriteScript(
        "events.kxs", "var ticks: Integer;\n"
                      "procedure OnPlayerStart(iPlaylist, iPlayer: Integer; iItem: IPlaylistItem);\n"
                      "begin SetRuntimeData('start', GetRuntimeData('start') + IntToStr(iPlaylist) + '-' + "
                      "IntToStr(iPlayer) + ';'); end;\n"
                      "procedure OnExecuteCommand(iCommand: string);\n"
                      "begin\n"
                      "  if iCommand = 'TIMER ON' then EnableTimer(100);\n"
                      "  if iCommand = 'RAISE' then RaiseException('boom');\n"
                      "  if iCommand = 'MARK' then SetRuntimeData('mark', 'seen');\n"
                      "end;\n"
                      "procedure OnTimer;\n"
                      "begin\n"
                      "  ticks := ticks + 1; SetRuntimeData('ticks', IntToStr(ticks));\n"
                      "  if ticks = 5 then DisableTimer;\n"
                      "end;\n");
    Create("playout", {file});
    fInstance->Startup();
    ASSERT_TRUE(WaitForLog("Loaded background script " + file));

    Broadcast("PLAYERCONTROL_START", {1, 0, 3, QVariant()});
    Broadcast("PLAYERCONTROL_START", {0, 2, 1, QVariant()});
    Execute("RAISE");
    Execute("MARK");
    ASSERT_TRUE(WaitForData("mark", "seen"));
    EXPECT_EQ(Data("start"), "2-1;") << "a pre-listen player's start is no event";
    const QString failure = "Runtime error \"boom\" in background script " + file;
    ASSERT_TRUE(WaitForLog(failure));
    // The log's lines arrive in order: once a later one is there, a second failure would be too.
    fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo, QStringLiteral("later line"));
    ASSERT_TRUE(WaitForLog("later line"));
    const QStringList failures = Log(failure);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("handling message: EXECUTE")) << failures[0].toStdString();

    const auto start = std::chrono::steady_clock::now();
    Execute("TIMER ON");
    ASSERT_TRUE(WaitForData("ticks", "5"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 450ms) << "five ticks 100 ms apart";
    // Switched off: six more intervals pass without a tick.
    QThread::msleep(600);
    EXPECT_EQ(Data("ticks"), "5");
}

// In debug mode a failing procedure also leaves a bug report with its exception.
TEST_F(BackgroundScriptTest, AFailingHandlerSavesABugReportInDebugMode) {
    const QString file =
        WriteScript("failing.kxs", "procedure OnExecuteCommand(iCommand: string);\n"
                                   "begin if iCommand = 'RAISE' then RaiseException('boom'); end;\n");
    Create("playout", {file});
    TGlobalOptions options;
    options.Include(TGlobalOption::goDebugMode);
    fInstance->SetOptions(options);
    fInstance->Startup();
    ASSERT_TRUE(WaitForLog("Loaded background script " + file));
    Execute("RAISE");
    ASSERT_TRUE(WaitForLog("Bug report saved as " + GetBugReportFilename(fInstance)));
    // The line is logged before the report is written.
    EXPECT_TRUE(WaitUntil(
        [&] {
            QFile report(GetBugReportFilename(fInstance));
            return report.open(QIODevice::ReadOnly) && report.readAll().contains("boom");
        },
        std::chrono::seconds(60)));
}

// A script whose file changes while it works unloads the old one and loads the new one.
TEST_F(BackgroundScriptTest, ANewFileNameRestartsTheScript) {
    const QString first =
        WriteScript("first.kxs", "procedure OnUnload; begin SystemLog('first unloaded'); end;");
    const QString second =
        WriteScript("second.kxs", "procedure OnLoad; begin SystemLog('second loaded'); end;");
    Create("playout", {first});
    fInstance->Startup();
    ASSERT_TRUE(WaitForLog("Loaded background script " + first));
    const auto script =
        std::dynamic_pointer_cast<INotificationScript>(fModule->GetNotificationScripts()->GetConfigObject(0));
    script->SetFilename(second);
    EXPECT_TRUE(WaitForLog("first unloaded"));
    EXPECT_TRUE(WaitForLog("second loaded"));
}

} // namespace
