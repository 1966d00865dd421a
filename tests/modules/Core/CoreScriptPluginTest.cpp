/*
 * Runs short scripts against an instance with the Core module and checks what they can read and do
 * there: playlists, databases, conversions, files, logging and remote commands. The fixture sets
 * up the instance and an automation scene for each test. A script leaves its result under a key of
 * the instance's run-time data, and the test reads it back through Data after Run has returned.
 * That data belongs to the instance and not to the script, so it outlives the script, and a later
 * script can overwrite the same key.
 */
#include "modules/Core/CoreScriptPlugin.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Scripting/OndalisScript.h"
#include "modules/Core/CoreModule.h"

#include "Classes/FakeDatabase.h"
#include "Classes/TestInstance.h"
#include "modules/ModuleTestSupport.h"
#include "Playlist/AutomationControlFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

// An instance with the core module, whose engine has two playlists: "Playlist 0" with the
// entries "A", "B", "C", and an empty "Playlist 1". Scripts hand their results back as
// run-time data.
class CoreScriptPluginTest : public testing::Test {
protected:
    // The scene takes the instance when it is constructed, so it sits in an optional and is filled
    // here once the instance exists.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fInstance = InstanceWithModule<TCoreModule>(fRoot.path(), QStringLiteral("Core"));
        fScene.emplace(fInstance);
        fScene->FillControl(0);
    }
    // The reverse of SetUp: the scene lets go of its objects first, while the instance they work
    // with has not been finalized yet.
    void TearDown() override {
        fScene->Release();
        fInstance->Finalize();
    }

    // Splits the text at line feeds, because a script holds its source as a list of lines, then
    // compiles and executes it. Exceptions from either step pass through to the caller, which the
    // last test relies on. A caller that ignores the returned pointer destroys the script at the
    // end of that statement.
    std::shared_ptr<TOndalisScript> Run(const QString& iText) {
        auto script = TOndalisScript::Create(fScene->Instance);
        script->Script() = iText.split(QLatin1Char('\n'));
        script->Compile();
        script->Execute();
        return script;
    }
    QString Data(const QString& iKey) { return fScene->Instance->GetRuntimeData(iKey); }

    // Members are destroyed in reverse order, so the directory declared first is removed last,
    // after the scene and the instance.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::optional<TAutomationScene> fScene;
};

// With two playlists the valid indexes are 0 and 1. The script tries -1 and PlaylistCount, which
// is 2, as the nearest values outside that range, and reads the selection again afterwards to see
// that playlist 1 is still chosen.
TEST_F(CoreScriptPluginTest, ScriptsReadThePlaylistsOfTheEngineAndKeepTheirSelection) {
    Run(QStringLiteral(
        "var p: IPlaybackControl; i: integer; s: string;\n"
        "begin\n"
        "  p := Playlist(0);\n"
        "  for i := 0 to p.GetCount - 1 do s := s + p.GetItem(i).GetTitle + ';';\n"
        "  SetRuntimeData('titles', s);\n"
        "  SetRuntimeData('count', IntToStr(PlaylistCount));\n"
        "  SetRuntimeData('first', CurrentPlaylist.GetTitle + '/' + CurrentPlaybackControl.GetTitle);\n"
        "  if SelectPlaylist(1) then SetRuntimeData('select1', 'True');\n"
        "  if not SelectPlaylist(-1) then SetRuntimeData('selectMinus1', 'False');\n"
        "  if not SelectPlaylist(PlaylistCount) then SetRuntimeData('selectCount', 'False');\n"
        "  SetRuntimeData('selected', CurrentPlaylist.GetTitle + '/' + CurrentPlaybackControl.GetTitle);\n"
        "  if PlaybackControl(1) = CurrentPlaybackControl then SetRuntimeData('same', '1');\n"
        "end."));
    EXPECT_EQ(Data("titles"), "A;B;C;");
    EXPECT_EQ(Data("count"), "2");
    EXPECT_EQ(Data("first"), "Playlist 0/Playlist 0") << "no selection: playback control 0";
    EXPECT_EQ(Data("select1"), "True");
    EXPECT_EQ(Data("selectMinus1"), "False");
    EXPECT_EQ(Data("selectCount"), "False");
    EXPECT_EQ(Data("selected"), "Playlist 1/Playlist 1") << "a refused selection keeps the earlier one";
    EXPECT_EQ(Data("same"), "1");
}

TEST_F(CoreScriptPluginTest, ADatabaseSelectionIsAnIndexIntoTheDatabaseList) {
    std::vector<std::shared_ptr<TFakeDatabase>> databases;
    // Three databases make 0 to 2 the valid indexes, so the 3 and the -1 in the script lie just
    // outside.
    for (int i = 0; i < 3; ++i) {
        databases.push_back(CreateObject<TFakeDatabase>(fScene->Instance));
        fScene->Instance->GetDatabases()->Add(databases.back());
    }
    // The result grows by one word for each condition that holds, so a missing word in the answer
    // tells which step went wrong.
    Run(QStringLiteral(
        "var s: string;\n"
        "begin\n"
        "  s := IntToStr(DatabaseCount);\n"
        "  if CurrentDatabase = Database(0) then s := s + ' first';\n"
        "  if SelectDatabase(2) and (CurrentDatabase = Database(2)) then s := s + ' third';\n"
        "  if not SelectDatabase(3) and not SelectDatabase(-1) and (CurrentDatabase = Database(2)) then\n"
        "    s := s + ' kept';\n"
        "  SetRuntimeData('out', s);\n"
        "end."));
    EXPECT_EQ(Data("out"), "3 first third kept");
    // Takes the fakes out of the list again before TearDown finalizes the instance.
    fScene->Instance->GetDatabases()->Clear();
}

// An out parameter of an interface method is a var parameter of the script.
TEST_F(CoreScriptPluginTest, InterfaceMethodsHandTheirOutParametersBack) {
    // An empty file is enough here: the script needs its date and its name, not its content.
    const QString song = fRoot.filePath("song.wav");
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    std::dynamic_pointer_cast<IFilePlaylistItem>(fScene->Control(0).GetItem(0))->SetFilename(song);
    // The variable t starts at 0, so the condition can hold only if GetFileDate writes a value
    // back. Day 40000 of a TDateTime is 6 July 2009, and the file was made a moment ago.
    Run(QStringLiteral("var t: TDateTime; f: IFilePlaylistItem; u: IUnknown;\n"
                       "begin\n"
                       "  t := 0;\n"
                       "  u := Playlist(0).GetItem(0);\n"
                       "  f := u as IFilePlaylistItem;\n"
                       "  if f.GetFileDate(t) and (t > 40000) then SetRuntimeData('out', f.GetFilename);\n"
                       "end."));
    EXPECT_EQ(Data("out"), song);
}

TEST_F(CoreScriptPluginTest, ScriptsLogAndExecuteCommandsThroughTheRemoteController) {
    TMessageRecorder executed;
    IMessageDispatcher& dispatcher = fScene->Instance->GetMessageDispatcher();
    // The handler records "EXECUTE" messages and ignores whatever else the controller sends, so
    // the count awaited below is not disturbed.
    const TMessageHandle queue = dispatcher.CreateQueue(
        [&](const IBaseMessagePtr& iMessage) {
            if (iMessage->GetMessageType() == "EXECUTE")
                executed.Record(iMessage);
        },
        false);
    fScene->Instance->GetRemoteController()->AddObserver(queue);
    Run(QStringLiteral("begin\n"
                       "  SystemLog('Hello from a script');\n"
                       "  ExecuteCommand('PLAYLIST 1 NEXT;ALL PLAYERS STOP');\n"
                       "  ShowMessage('Hello');\n"
                       "end."));
    // Three messages are due: the first command text splits at its semicolon into two, and
    // ShowMessage arrives as a "SHOWMESSAGE" command carrying its text. Waiting for all three
    // comes before reading the list, as the messages come through a queue.
    ASSERT_TRUE(executed.WaitFor(3));
    std::vector<QString> commands;
    for (const IBaseMessagePtr& message : executed.Messages())
        commands.push_back(message->GetData(0).toString());
    EXPECT_EQ(commands, (std::vector<QString>{"PLAYLIST 1 NEXT", "ALL PLAYERS STOP", "SHOWMESSAGE Hello"}));
    // The controller forgets the queue before the queue is deleted, so it does not keep a handle
    // to a queue that is gone.
    fScene->Instance->GetRemoteController()->RemoveObserver(queue);
    dispatcher.DeleteQueue(queue);

    // The logger takes its lines on a thread of its own, after the dispatcher delivered them.
    std::dynamic_pointer_cast<TLogger>(fScene->Instance->GetLogger())->Flush();
    const ILogEntryListPtr entries = fScene->Instance->GetLogger()->GetEntries();
    bool logged = false;
    for (int i = 0; i < entries->GetCount(); ++i) {
        const ILogEntryPtr entry = entries->GetItem(i);
        // The log may hold other entries too, so one entry that matches in both text and category
        // is enough.
        logged |=
            entry->GetMessage() == "Hello from a script" && entry->GetCategory() == TLogCategory::lcInfo;
    }
    EXPECT_TRUE(logged);
}

TEST_F(CoreScriptPluginTest, ConversionsAnswerWhatScriptsHaveAlwaysSeen) {
    struct TCase {
        const char* Expression;
        const char* Expected;
    };
    // SetRuntimeData is given a string, so numeric results are wrapped in IntToStr or FloatToStr.
    // The second argument of IntToHex is a minimum width: 255 gives "00FF" at width 4 but keeps
    // both digits at width 1, and -1 shows all 64 bits. Day 44199 is a Sunday and still in week
    // 53, while the Monday after it opens week 1. The logarithm round trip is rounded because
    // floating point may miss 8 slightly.
    const TCase cases[] = {
        {"IntToHex(255, 4)", "00FF"},
        {"IntToHex(255, 1)", "FF"},
        {"IntToHex(-1, 2)", "FFFFFFFFFFFFFFFF"},
        {"FloatToStr(SecondsToTimeValue(1.5))", "1.5"},
        {"FloatToStr(TimeValueToSeconds(2.25))", "2.25"},
        {"IntToStr(ISOWeek(44199))", "53"}, // Sunday 3 January 2021
        {"IntToStr(ISOWeek(44200))", "1"},
        {"ExtractFileName('/music/jingles/top.mp3')", "top.mp3"},
        {"URLEncode('a b&c')", "a%20b%26c"},
        {"IntToStr(Round(Exp(Ln(8.0))))", "8"},
        {"IntToStr(DefaultPlayerControlOptions)", "31"},
        {"IntToStr(ntCustom)", "128"},
        {"ccMain", "Ondalis"},
        {"IntToStr(Random(1))", "0"},
    };
    for (const TCase& c : cases) {
        Run(QStringLiteral("begin SetRuntimeData('out', %1); end.").arg(QLatin1String(c.Expression)));
        EXPECT_EQ(Data("out"), QLatin1String(c.Expected)) << c.Expression;
    }
}

TEST_F(CoreScriptPluginTest, FileFunctionsAnswerFalseWhereTheyFail) {
    const QString source = fRoot.filePath("source.txt");
    const QString target = fRoot.filePath("target.txt");
    // Each QFile closes at the end of its pass, so both texts are on disk before the script
    // starts.
    for (const auto& [path, text] : {std::pair{source, "new"}, std::pair{target, "old"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Handing the paths over as run-time data spares quoting them inside the script text.
    fScene->Instance->SetRuntimeData("source", source);
    fScene->Instance->SetRuntimeData("target", target);
    fScene->Instance->SetRuntimeData("missing", fRoot.filePath("missing.txt"));
    Run(QStringLiteral(
        "var t: TDateTime; s, d, m: string;\n"
        "function B(iValue: boolean): string; begin if iValue then Result := 'T' else Result := 'F'; end;\n"
        "begin\n"
        "  s := GetRuntimeData('source'); d := GetRuntimeData('target'); m := GetRuntimeData('missing');\n"
        "  SetRuntimeData('out', B(CopyFile(s, d, False)) + B(FileExists(s)) + B(FileExists(m)) +\n"
        "    B(FileAge(m, t)) + B(FileAge(s, t) and (t > 40000)) + B(MoveFile(m, d)) + B(DeleteFile(m)) +\n"
        "    B(CopyFile(s, d, True)));\n"
        "end."));
    // One letter per call, in the order of the script: the copy onto an existing target is refused
    // (F), the source exists (T), the missing file does not (F) and has no age (F), the source's
    // age is recent (T), moving and deleting the missing file fail (F, F), and the copy that may
    // overwrite succeeds (T).
    EXPECT_EQ(Data("out"), "FTFFTFFT");
    QFile copied(target);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new") << "the second copy overwrote";
}

// The playlist given to Create replaces only what CurrentPlaylist answers. CurrentPlaybackControl
// still leads to control 0 of the engine, hence the two different titles.
TEST_F(CoreScriptPluginTest, AScriptForAPlaylistSeesItAsItsCurrentPlaylist) {
    auto playlist = CreateObject<TPlaylist>(fScene->Instance, true);
    playlist->SetTitle(QStringLiteral("Own"));
    auto script = TOndalisScript::Create(fScene->Instance, playlist);
    script->Script() = QStringList{"var p: IPlaylist; begin p := CurrentPlaylist; SetRuntimeData('out', "
                                   "p.GetTitle + '/' + CurrentPlaybackControl.GetTitle); end."};
    script->Compile();
    script->Execute();
    EXPECT_EQ(Data("out"), "Own/Playlist 0");
}

TEST_F(CoreScriptPluginTest, AMissingModuleOrEngineFailsTheScriptWithItsReason) {
    {
        // The engine is removed under the client lock, and the block ends the lock before any
        // script runs.
        auto lock = fScene->Instance->LockClients();
        fScene->Instance->GetClients()->Remove(fScene->Engine);
    }
    for (const char* text : {"begin PlaylistCount; end.", "begin RunScript('x.kxs'); end.",
                             "begin if AlbumArtService = nil then SystemLog('none'); end."}) {
        try {
            Run(QString::fromLatin1(text));
            // Reached only if Run did not throw. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining texts are still tried.
            ADD_FAILURE() << text << " ran";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().startsWith("Runtime error")) << error.Message().toStdString();
        }
    }
}

} // namespace
