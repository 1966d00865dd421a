// The interpreter against Debian's lua5.4 on the same algorithm, in the same run: ten
// million loop passes of integer and string work (a number's text, its length, its first
// character, arithmetic and bit operations). Both print their totals, which must agree.
// Target: "ratio" (the interpreter's time over Lua's) at most 3.

#include "Platform/Script/ScriptEngine.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

namespace {

using TClock = std::chrono::steady_clock;

// Remainders 0 to 999 each come up 10000 times, and 111 of them begin with 7 (7, 70 to 79, 700 to
// 799), so count ends at 1110000.
const char* const cScript = R"(
var
  i, total, count: Integer;
  s: string;
begin
  total := 0;
  count := 0;
  for i := 1 to 10000000 do
  begin
    s := IntToStr(i mod 1000);
    total := total + Length(s) + (i xor (i shr 3)) mod 7;
    if Copy(s, 1, 1) = '7' then
      Inc(count);
  end;
  Print(IntToStr(total) + ' ' + IntToStr(count));
end.
)";

// Must stay in step with cScript, down to the single space between the totals, because the outputs
// are compared as text.
const char* const cLua = R"(
local total, count = 0, 0
for i = 1, 10000000 do
  local s = tostring(i % 1000)
  total = total + #s + (i ~ (i >> 3)) % 7
  if s:sub(1, 1) == '7' then
    count = count + 1
  end
end
print(total .. ' ' .. count)
)";

double Seconds(TClock::duration iDuration) {
    return std::chrono::duration<double>(iDuration).count();
}

QString RunScript(TClock::duration& oTime) {
    TScriptEngine engine;
    QString printed;
    // The callback writes to a local of this function and keeps only the last text printed; the
    // script prints once, at its end.
    engine.SetDeclarationHook([&] {
        engine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                           [&](TScriptCall& ioCall) { printed = ioCall.String(0); });
    });
    TScriptLimits limits;
    limits.fMaxDuration = std::chrono::minutes(5);
    engine.SetLimits(limits);
    // Compilation is timed too, since Lua's time includes starting its process and parsing the
    // file.
    const TClock::time_point start = TClock::now();
    if (!engine.Compile(QString::fromLatin1(cScript)))
        throw std::runtime_error(engine.Messages().join(QLatin1Char('\n')).toStdString());
    // A run that stops before Print leaves the result empty, which the benchmark rejects.
    engine.Execute();
    oTime = TClock::now() - start;
    return printed;
}

QString RunLua(const QString& iFile, TClock::duration& oTime) {
    QProcess lua;
    const TClock::time_point start = TClock::now();
    lua.start(QStringLiteral("lua5.4"), {iFile});
    // The wait also fails when the program cannot be started. The exit code means something only
    // after a normal exit, so that is tested first.
    if (!lua.waitForFinished(300000) || lua.exitStatus() != QProcess::NormalExit || lua.exitCode() != 0)
        throw std::runtime_error("lua5.4 failed (scripts/setup-deps.sh installs it)");
    oTime = TClock::now() - start;
    // Lua's print ends the line and the script's Print does not; untrimmed, equal totals would
    // differ.
    return QString::fromUtf8(lua.readAllStandardOutput()).trimmed();
}

void BM_ScriptLoopAgainstLua(benchmark::State& state) {
    QTemporaryDir folder;
    const QString luaFile = folder.filePath(QStringLiteral("loop.lua"));
    {
        // The file closes with this block, so its buffered text is on disk before Lua reads it.
        QFile file(luaFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(cLua) < 0)
            throw std::runtime_error("cannot write the Lua script");
    }
    TClock::duration script{}, lua{};
    for (auto _ : state) {
        TClock::duration scriptOnce{}, luaOnce{};
        const QString ours = RunScript(scriptOnce);
        const QString theirs = RunLua(luaFile, luaOnce);
        // Two empty outputs would be equal, hence the second test.
        if (ours != theirs || ours.isEmpty())
            throw std::runtime_error(
                QStringLiteral("results differ: %1 / %2").arg(ours, theirs).toStdString());
        script += scriptOnce;
        lua += luaOnce;
        state.SetIterationTime(Seconds(scriptOnce));
    }
    state.counters["script_s"] = Seconds(script) / double(state.iterations());
    state.counters["lua_s"] = Seconds(lua) / double(state.iterations());
    // Sums over the same passes, so their number cancels out: 9 s against 3 s gives 3.
    state.counters["ratio"] = Seconds(script) / Seconds(lua);
}
BENCHMARK(BM_ScriptLoopAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
