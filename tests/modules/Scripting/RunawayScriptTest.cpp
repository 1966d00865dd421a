#include "ScriptingFixture.h"

#include "modules/BassAudio/Mixing/BassNoAudioMixer.h"

namespace {

class RunawayScriptTest : public ScriptingFixture {};

// Background scripts that never end or grow without end are each stopped within the time
// limit or the memory bound (which counts bytes) with a line in the system log, while the
// no-audio output, in real time, renders every period on time.
TEST_F(RunawayScriptTest, RunawayBackgroundScriptsAreStoppedWhileTheOutputPlaysOn) {
    struct TCase {
        const char* fName;
        const char* fDeclarations;
        const char* fBody;
        const char* fError;
    };
    const TCase cases[] = {
        {"loop", "", "while True do ;", "Time limit of 2000 ms exceeded"},
        {"recursion", "procedure R; begin R; end;\n", "R;", "limit"},
        // A native that waits ends its wait at the limit.
        {"sleep", "", "while True do Sleep(100000);", "Time limit of 2000 ms exceeded"},
        // Steps that each copy 2 MB, so many that no machine ends them within the limit (a
        // copy that stays in the cache takes some 50 microseconds).
        {"costly", "var s, t: string; i: Integer;\n",
         "SetLength(s, 2000000); for i := 0 to 1000000 do t := s + 'x';", "Time limit of 2000 ms exceeded"},
        {"string", "var s: string;\n", "s := 'x'; while True do s := s + s;", "Out of string memory"},
        {"array", "var a: array of string; s: string; i: Integer;\n",
         "SetLength(s, 2000000); SetLength(a, 1000); for i := 0 to 999 do a[i] := s + IntToStr(i);",
         "Out of memory"},
    };
    QStringList files;
    for (const TCase& c : cases)
        files << WriteScript(QString::fromLatin1(c.fName) + ".kxs",
                             QString::fromLatin1(c.fDeclarations) +
                                 "procedure OnExecuteCommand(iCommand: string);\n"
                                 "begin if iCommand = 'GO' then begin " +
                                 QString::fromLatin1(c.fBody) +
                                 " end; end;\n"
                                 "procedure OnRuntimeDataChange(iKey, iValue: string);\n"
                                 "begin if iKey = 'probe' then SystemLog('alive " +
                                 QString::fromLatin1(c.fName) + "'); end;\n");
    // A limit that the growing ones, even on a machine whose cores are busy, do not reach before
    // their memory bound.
    Create("playout", files, {{"TimeLimit", "2000"}, {"MemoryLimit", "64"}});
    fInstance->Startup();
    for (const QString& file : files)
        ASSERT_TRUE(WaitForLog("Loaded background script " + file));

    // The output as the program makes it for "NOAUDIO", on its real-time clock.
    const auto output = CreateObject<TBassNoAudioMixer>(fInstance, 500, 10, TNullClock::ncRealTime);
    ASSERT_TRUE(WaitUntil([&] { return output->FramesRendered() > 44100 / 2; }));
    const std::uint64_t missedBefore = output->MissedPeriods();
    const std::uint64_t framesBefore = output->FramesRendered();

    const auto start = std::chrono::steady_clock::now();
    Execute("GO");
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[std::size_t(i)].fName);
        const QString prefix = "in background script " + files[i];
        ASSERT_TRUE(WaitForLog(prefix, 1, 30s));
        const auto took = std::chrono::steady_clock::now() - start;
        const QString line = Log(prefix)[0];
        EXPECT_TRUE(line.contains(QString::fromLatin1(cases[std::size_t(i)].fError))) << line.toStdString();
        EXPECT_TRUE(line.startsWith("Runtime error")) << line.toStdString();
        // The limit plus a step, with room for every core busy and a sanitizer's pace: a script
        // that is not stopped would run on for ever.
        EXPECT_LT(took, 2000ms + 20s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const std::uint64_t missedWhileTheyRan = output->MissedPeriods() - missedBefore;
    EXPECT_GE(double(output->FramesRendered() - framesBefore), 0.9 * 44100 * seconds);
    // The same span of output with the scripts stopped: a machine whose every core is busy
    // makes a real-time output miss a period now and then whatever runs, and the scripts
    // must not add to that beyond the odd period that their own spinning threads take from
    // the output's on such a machine (one that held what the output needs would make it miss
    // every period while it ran, a hundred a second). On a machine that is not busy both are
    // none.
    // (A warning in the log says when the output's thread did not get real-time priority.)
    const std::uint64_t controlFrom = output->FramesRendered();
    const std::uint64_t missedBeforeControl = output->MissedPeriods();
    ASSERT_TRUE(WaitUntil([&] { return double(output->FramesRendered() - controlFrom) >= 44100 * seconds; },
                          std::chrono::seconds(120)));
    const std::uint64_t missedWithout = output->MissedPeriods() - missedBeforeControl;
    const double periodsWhileTheyRan = seconds * 1000 / 10;
    EXPECT_LE(double(missedWhileTheyRan), 2.0 * double(missedWithout) + 2 + periodsWhileTheyRan / 20)
        << missedWhileTheyRan << " missed while the scripts ran, " << missedWithout << " without them\n"
        << Log("margin").join("\n").toStdString();

    // Each script is still loaded and answers the next message.
    fInstance->SetRuntimeData("probe", "1");
    for (const TCase& c : cases)
        EXPECT_TRUE(WaitForLog("alive " + QString::fromLatin1(c.fName))) << c.fName;
}

} // namespace
