// The interpreter against Debian's lua5.4 on the same programs, in the same run, in CPU time
// (the interpreter's thread; the Lua process's own, from its resource use): a loop of integer
// and string work, recursion, a sieve over an array, and appends to a string (Lua builds its
// string in a table, its way to append; the script appends to its variable). Both print
// their results, which must agree. Targets: "ratio" (the interpreter's CPU time over Lua's)
// at most 1.5; for the appends also "linearity", the time of 2,000,000 appends over four
// times that of 500,000 (1 when the cost of an append does not grow with the text). The
// look-ups search a sorted array of keys by halves in both (the language has no keyed
// table). The sieve's memory: the growth of this process's peak resident size while the
// script runs, against the growth of Lua's peak over that of an empty Lua program (both
// as the kernel counts them); target "memory_ratio" at most 1.5.
//
// Each runs 3 times. Printed beside the mean CPU times: their min, median and max over the runs,
// the interpreter's and Lua's; "ratio" is the mean of the interpreter's over the mean of Lua's.
// Beside the sieve's peaks (the larger of the runs', whose quotient is "memory_ratio"): the
// min, median and max of both.

#include "../BenchSpread.h"
#include "Platform/Script/ScriptEngine.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TProgram {
    const char* Script;
    const char* Lua;
};

const TProgram cLoop{R"(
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
)",
                     R"(
local total, count = 0, 0
for i = 1, 10000000 do
  local s = tostring(i % 1000)
  total = total + #s + (i ~ (i >> 3)) % 7
  if s:sub(1, 1) == '7' then
    count = count + 1
  end
end
print(total .. ' ' .. count)
)"};

const TProgram cRecursion{R"(
function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;
begin
  Print(IntToStr(Fib(30)));
end.
)",
                          R"(
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
print(fib(30))
)"};

const TProgram cSieve{R"(
var
  composite: array of Boolean;
  i, j, count, n: Integer;
begin
  n := 2000000;
  SetLength(composite, n + 1);
  count := 0;
  for i := 2 to n do
    if not composite[i] then
    begin
      Inc(count);
      j := i * i;
      while j <= n do
      begin
        composite[j] := True;
        j := j + i;
      end;
    end;
  Print(IntToStr(count));
end.
)",
                      R"(
local n = 2000000
local composite = {}
for i = 1, n do composite[i] = false end
local count = 0
for i = 2, n do
  if not composite[i] then
    count = count + 1
    local j = i * i
    while j <= n do
      composite[j] = true
      j = j + i
    end
  end
end
print(count)
)"};

const TProgram cLookup{R"(
var
  keys: array of string;
  values: array of Integer;
  i, lo, hi, mid, n, total, found: Integer;
  key, k: string;
begin
  n := 100000;
  SetLength(keys, n);
  SetLength(values, n);
  for i := 0 to n - 1 do
  begin
    keys[i] := IntToStr(100000 + i);
    values[i] := i * 3;
  end;
  total := 0;
  found := 0;
  for i := 1 to 1000000 do
  begin
    key := keys[(i * 7919) mod n];
    lo := 0;
    hi := n - 1;
    while lo <= hi do
    begin
      mid := (lo + hi) div 2;
      k := keys[mid];
      if k < key then
        lo := mid + 1
      else if k > key then
        hi := mid - 1
      else
      begin
        total := total + values[mid];
        Inc(found);
        break;
      end;
    end;
  end;
  Print(IntToStr(found) + ' ' + IntToStr(total));
end.
)",
                       R"(
local n = 100000
local keys, values = {}, {}
for i = 0, n - 1 do
  keys[i + 1] = tostring(100000 + i)
  values[i + 1] = i * 3
end
local total, found = 0, 0
for i = 1, 1000000 do
  local key = keys[(i * 7919) % n + 1]
  local lo, hi = 0, n - 1
  while lo <= hi do
    local mid = (lo + hi) // 2
    local k = keys[mid + 1]
    if k < key then
      lo = mid + 1
    elseif k > key then
      hi = mid - 1
    else
      total = total + values[mid + 1]
      found = found + 1
      break
    end
  end
end
print(found .. ' ' .. total)
)"};

QString AppendScript(int iCount) {
    return QStringLiteral(R"(
var
  s: string;
  i: Integer;
begin
  s := '';
  for i := 1 to %1 do
    s := s + 'x';
  Print(IntToStr(Length(s)));
end.
)")
        .arg(iCount);
}

const char* const cAppendLua = R"(
local parts = {}
for i = 1, 2000000 do
  parts[#parts + 1] = 'x'
end
print(#table.concat(parts))
)";

double ThreadCPUSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double ChildrenCPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QString RunScript(const QString& iText, double& oCPU) {
    TScriptEngine engine;
    QString printed;
    engine.SetDeclarationHook([&] {
        engine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                           [&](TScriptCall& ioCall) { printed = ioCall.String(0); });
    });
    TScriptLimits limits;
    limits.fMaxDuration = std::chrono::minutes(5);
    limits.fMaxArrayLength = qint64{4} * 1024 * 1024;
    engine.SetLimits(limits);
    const double start = ThreadCPUSeconds();
    if (!engine.Compile(iText))
        throw std::runtime_error(engine.Messages().join(QLatin1Char('\n')).toStdString());
    engine.Execute();
    oCPU = ThreadCPUSeconds() - start;
    return printed;
}

QString RunLua(const char* iText, double& oCPU) {
    QTemporaryDir folder;
    const QString luaFile = folder.filePath(QStringLiteral("program.lua"));
    QFile file(luaFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(iText) < 0)
        throw std::runtime_error("cannot write the Lua program");
    file.close();
    QProcess lua;
    const double start = ChildrenCPUSeconds();
    lua.start(QStringLiteral("lua5.4"), {luaFile});
    if (!lua.waitForFinished(300000) || lua.exitStatus() != QProcess::NormalExit || lua.exitCode() != 0)
        throw std::runtime_error("lua5.4 failed (scripts/setup-deps.sh installs it)");
    oCPU = ChildrenCPUSeconds() - start;
    return QString::fromUtf8(lua.readAllStandardOutput()).trimmed();
}

// A size of this process in KiB as the kernel counts it: "VmRSS:" the resident one now,
// "VmHWM:" its peak, which ResetPeakResident starts anew from the present size.
qint64 StatusKiB(const QByteArray& iField) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(iField))
            return line.mid(iField.size()).trimmed().split(' ').value(0).toLongLong();
    }
    throw std::runtime_error("no such field in /proc/self/status");
}

void ResetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        throw std::runtime_error("cannot reset the peak resident size");
}

// Lua's peak resident size in KiB for the program given on its command line (empty for none),
// from the resource use of that one child.
qint64 LuaPeakKiB(const char* iText) {
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start lua5.4");
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execlp("lua5.4", "lua5.4", "-e", iText, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("lua5.4 failed (scripts/setup-deps.sh installs it)");
    return usage.ru_maxrss;
}

// Runs both once per iteration; their CPU times give the counters.
void Compare(benchmark::State& state, const QString& iScript, const char* iLua) {
    std::vector<double> scripts, luas;
    double script = 0, lua = 0;
    for (auto _ : state) {
        double scriptOnce = 0, luaOnce = 0;
        const QString ours = RunScript(iScript, scriptOnce);
        const QString theirs = RunLua(iLua, luaOnce);
        if (ours != theirs || ours.isEmpty())
            throw std::runtime_error(
                QStringLiteral("results differ: %1 / %2").arg(ours, theirs).toStdString());
        script += scriptOnce;
        lua += luaOnce;
        scripts.push_back(scriptOnce);
        luas.push_back(luaOnce);
        state.SetIterationTime(scriptOnce);
    }
    state.counters["script_cpu_s"] = script / double(state.iterations());
    ReportSpreadBesideFloor(state, "script_cpu_s", scripts, "lua_cpu_s", luas);
    state.counters["within_target"] = script <= 1.5 * lua ? 1 : 0;
}

void BM_ScriptLoopAgainstLua(benchmark::State& state) {
    Compare(state, QString::fromLatin1(cLoop.Script), cLoop.Lua);
}
void BM_ScriptRecursionAgainstLua(benchmark::State& state) {
    Compare(state, QString::fromLatin1(cRecursion.Script), cRecursion.Lua);
}
void BM_ScriptSieveAgainstLua(benchmark::State& state) {
    Compare(state, QString::fromLatin1(cSieve.Script), cSieve.Lua);
}
void BM_ScriptLookupAgainstLua(benchmark::State& state) {
    Compare(state, QString::fromLatin1(cLookup.Script), cLookup.Lua);
}
void BM_ScriptSieveMemoryAgainstLua(benchmark::State& state) {
    qint64 script = 0, lua = 0;
    std::vector<double> scripts, luas;
    for (auto _ : state) {
        const qint64 before = StatusKiB("VmRSS:");
        ResetPeakResident();
        double cpu = 0;
        RunScript(QString::fromLatin1(cSieve.Script), cpu);
        const qint64 scriptOnce = StatusKiB("VmHWM:") - before;
        const qint64 luaOnce = LuaPeakKiB(cSieve.Lua) - LuaPeakKiB("");
        script = std::max(script, scriptOnce);
        lua = std::max(lua, luaOnce);
        scripts.push_back(double(scriptOnce));
        luas.push_back(double(luaOnce));
        state.SetIterationTime(cpu);
    }
    state.counters["script_peak_kib"] = double(script);
    state.counters["lua_peak_kib"] = double(lua);
    ReportSpread(state, "script_peak_kib", scripts);
    ReportSpread(state, "lua_peak_kib", luas);
    state.counters["memory_ratio"] = double(script) / double(lua);
    state.counters["within_target"] = double(script) <= 1.5 * double(lua) ? 1 : 0;
}
void BM_ScriptAppendsAgainstLua(benchmark::State& state) {
    Compare(state, AppendScript(2000000), cAppendLua);
    double quarter = 0, whole = 0;
    RunScript(AppendScript(500000), quarter);
    RunScript(AppendScript(2000000), whole);
    state.counters["linearity"] = whole / (4 * quarter);
}
BENCHMARK(BM_ScriptLoopAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptRecursionAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptSieveAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptLookupAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptSieveMemoryAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptAppendsAgainstLua)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
