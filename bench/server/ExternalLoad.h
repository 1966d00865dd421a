#pragma once

#include "BenchSpread.h"
#include "Classes/PeakMemory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Load made by a client program in a process of its own, so that the client's work is not
// counted against the server it measures: wrk (Debian's) for HTTP, PGReadLoad of this build
// for PostgreSQL. Either is asked for the same figures.
struct TLoadFigures {
    double RequestsPerSecond = 0;
    double P50Milliseconds = 0;
    double P99Milliseconds = 0;
    // The slowest request: one stall of the server is hidden by the percentiles.
    double MaxMilliseconds = 0;
    double Requests = 0;
    // Answers that were not 2xx or 3xx, connections that broke and requests that timed out.
    double Failures = 0;
    // Why there are no figures; empty when the run went through.
    QString Error;
};

// The load program's own settings: the same for a server and its peer, so that the two are
// measured alike. Each of the rounds loads the server once and then its peer once.
struct TLoadShape {
    int Connections = 200;
    int Threads = 4;
    int Seconds = 10;
    int Rounds = 3;
};

inline TLoadFigures LoadError(const QString& iError) {
    TLoadFigures figures;
    figures.Error = iError;
    return figures;
}

inline int LoadSetting(const char* iName, int iDefault) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(iName, &ok);
    return ok && value > 0 ? value : iDefault;
}

// The shape from ONDALIS_PEER_LOAD_CONNECTIONS, _THREADS, _SECONDS and _ROUNDS, where they
// are set.
inline TLoadShape LoadShapeFromEnvironment(int iConnections) {
    return {LoadSetting("ONDALIS_PEER_LOAD_CONNECTIONS", iConnections),
            LoadSetting("ONDALIS_PEER_LOAD_THREADS", 4), LoadSetting("ONDALIS_PEER_LOAD_SECONDS", 10),
            LoadSetting("ONDALIS_PEER_LOAD_ROUNDS", 3)};
}

// Runs iProgram to its end (the load's length and a minute more); its standard output, or
// the reason in oError.
inline QString RunLoadProgram(const QString& iProgram, const QStringList& iArguments, int iSeconds,
                              QString& oError) {
    if (QStandardPaths::findExecutable(iProgram).isEmpty()) {
        oError = iProgram + QStringLiteral(" is not installed (scripts/setup-deps.sh installs it)");
        return {};
    }
    QProcess process;
    process.start(iProgram, iArguments);
    if (!process.waitForFinished((iSeconds + 60) * 1000)) {
        process.kill();
        process.waitForFinished();
        oError = iProgram + QStringLiteral(" did not finish");
        return {};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        oError = iProgram + QStringLiteral(" failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError()) + output.right(2000);
    return output;
}

// A duration as wrk prints it ("512.00us", "1.20ms", "2.00s", "1.00m"), in milliseconds.
inline double WrkMilliseconds(const QString& iValue, const QString& iUnit) {
    const double value = iValue.toDouble();
    if (iUnit == QLatin1String("us"))
        return value / 1000;
    if (iUnit == QLatin1String("s"))
        return value * 1000;
    if (iUnit == QLatin1String("m"))
        return value * 60000;
    if (iUnit == QLatin1String("h"))
        return value * 3600000;
    return value;
}

// wrk for iShape against iURL, over keep-alive connections; iScript (Lua) writes the
// requests when it is not empty. It is written into iFolder.
inline TLoadFigures RunWrk(const QString& iURL, const TLoadShape& iShape, const QString& iScript,
                           const QString& iFolder) {
    QStringList arguments{QStringLiteral("-t"),        QString::number(iShape.Threads),
                          QStringLiteral("-c"),        QString::number(iShape.Connections),
                          QStringLiteral("-d"),        QStringLiteral("%1s").arg(iShape.Seconds),
                          QStringLiteral("--timeout"), QStringLiteral("10s"),
                          QStringLiteral("--latency")};
    if (!iScript.isEmpty()) {
        const QString file = iFolder + QStringLiteral("/requests.lua");
        QFile script(file);
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return LoadError(QStringLiteral("cannot write ") + file);
        script.write(iScript.toUtf8());
        script.close();
        arguments << QStringLiteral("-s") << file;
    }
    arguments << iURL;
    TLoadFigures figures;
    const QString output = RunLoadProgram(QStringLiteral("wrk"), arguments, iShape.Seconds, figures.Error);
    if (!figures.Error.isEmpty())
        return figures;
    const auto number = [&](const QString& iPattern) {
        const QRegularExpressionMatch match = QRegularExpression(iPattern).match(output);
        return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
    };
    const auto percentile = [&](const QString& iShare) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\\n\\s*%1%\\s+([0-9.]+)(us|ms|s|m|h)\\b").arg(iShare))
                .match(output);
        return match.hasMatch() ? WrkMilliseconds(match.captured(1), match.captured(2)) : -1.0;
    };
    figures.RequestsPerSecond = number(QStringLiteral("Requests/sec:\\s+([0-9.]+)"));
    figures.Requests = number(QStringLiteral("(\\d+) requests in "));
    figures.P50Milliseconds = percentile(QStringLiteral("50"));
    figures.P99Milliseconds = percentile(QStringLiteral("99"));
    // "Latency   avg   stdev   max   +/- stdev" of the thread statistics.
    const QRegularExpressionMatch latency =
        QRegularExpression(
            QStringLiteral("\\n\\s*Latency\\s+[0-9.]+[a-z]+\\s+[0-9.]+[a-z]+\\s+([0-9.]+)(us|ms|s|m|h)\\s"))
            .match(output);
    figures.MaxMilliseconds =
        latency.hasMatch() ? WrkMilliseconds(latency.captured(1), latency.captured(2)) : -1;
    if (figures.RequestsPerSecond < 0 || figures.Requests < 0 || figures.P50Milliseconds < 0 ||
        figures.P99Milliseconds < 0 || figures.MaxMilliseconds < 0) {
        figures.Error = QStringLiteral("wrk's figures are not in its output: ") + output;
        return figures;
    }
    figures.Failures = std::max(0.0, number(QStringLiteral("Non-2xx or 3xx responses:\\s+(\\d+)")));
    const QRegularExpressionMatch sockets =
        QRegularExpression(
            QStringLiteral("Socket errors: connect (\\d+), read (\\d+), write (\\d+), timeout (\\d+)"))
            .match(output);
    for (int i = 1; sockets.hasMatch() && i <= 4; ++i)
        figures.Failures += sockets.captured(i).toDouble();
    return figures;
}

// PGReadLoad (a program of this build) for iShape against database iDatabase on
// 127.0.0.1:iPort as user iUser: iRequests take turns on each connection, each request one or
// more statements (split by ";\n") in which $1 is an ID drawn from iFirst..iLast.
inline TLoadFigures RunPGReadLoad(const QString& iProgram, int iPort, const QString& iDatabase,
                                  const QString& iUser, const TLoadShape& iShape, qint64 iFirst, qint64 iLast,
                                  const QStringList& iRequests) {
    QStringList arguments{QStringLiteral("--port"),        QString::number(iPort),
                          QStringLiteral("--database"),    iDatabase,
                          QStringLiteral("--user"),        iUser,
                          QStringLiteral("--connections"), QString::number(iShape.Connections),
                          QStringLiteral("--threads"),     QString::number(iShape.Threads),
                          QStringLiteral("--seconds"),     QString::number(iShape.Seconds),
                          QStringLiteral("--first"),       QString::number(iFirst),
                          QStringLiteral("--last"),        QString::number(iLast)};
    for (const QString& request : iRequests)
        arguments << QStringLiteral("--request") << request;
    TLoadFigures figures;
    const QString output = RunLoadProgram(iProgram, arguments, iShape.Seconds, figures.Error);
    if (!figures.Error.isEmpty())
        return figures;
    const QRegularExpressionMatch line =
        QRegularExpression(
            QStringLiteral("requests (\\d+) failures (\\d+) seconds ([0-9.]+) p50_ms ([0-9.]+) "
                           "p99_ms ([0-9.]+) max_ms ([0-9.]+)"))
            .match(output);
    if (!line.hasMatch() || line.captured(3).toDouble() <= 0)
        return LoadError(QStringLiteral("the figures are not in its output: ") + output);
    figures.Requests = line.captured(1).toDouble();
    figures.Failures = line.captured(2).toDouble();
    figures.RequestsPerSecond = figures.Requests / line.captured(3).toDouble();
    figures.P50Milliseconds = line.captured(4).toDouble();
    figures.P99Milliseconds = line.captured(5).toDouble();
    figures.MaxMilliseconds = line.captured(6).toDouble();
    return figures;
}

// The rounds of a server and its peer, and the server's memory after the first of its loads
// and after the last: a server that runs for weeks must not grow with the requests it served.
// The benchmark's process holds the server and nothing else of weight (its clients and the peer
// run in processes of their own), so its resident memory is the server's.
struct TLoadRounds {
    std::vector<TLoadFigures> Ours;
    std::vector<TLoadFigures> Peer;
    double FirstRoundMegabytes = 0;
    double FinalMegabytes = 0;
    // The first round's error, of either side; empty when every round went through.
    QString Error;
};

// iFigures of a side in round iRound (from 1) as a line.
inline void PrintLoad(const char* iName, int iRound, const TLoadFigures& iFigures) {
    std::fprintf(stderr,
                 "round %d, %s: %.0f requests a second, p50 %.3f ms, p99 %.3f ms, max %.3f ms, %.0f of %.0f "
                 "failed\n",
                 iRound, iName, iFigures.RequestsPerSecond, iFigures.P50Milliseconds,
                 iFigures.P99Milliseconds, iFigures.MaxMilliseconds, iFigures.Failures, iFigures.Requests);
}

// iShape's rounds, each iOurs and then iPeer: taking turns spreads a slow spell of the machine
// over both sides instead of on the one that ran in it. Stops at the first error.
inline TLoadRounds RunLoadRounds(const TLoadShape& iShape, const char* iOursName, const char* iPeerName,
                                 const std::function<TLoadFigures()>& iOurs,
                                 const std::function<TLoadFigures()>& iPeer) {
    TLoadRounds rounds;
    for (int round = 1; round <= iShape.Rounds; ++round) {
        for (const bool ours : {true, false}) {
            const TLoadFigures figures = ours ? iOurs() : iPeer();
            if (!figures.Error.isEmpty()) {
                rounds.Error = figures.Error;
                return rounds;
            }
            PrintLoad(ours ? iOursName : iPeerName, round, figures);
            (ours ? rounds.Ours : rounds.Peer).push_back(figures);
            if (ours && round == 1)
                rounds.FirstRoundMegabytes = ResidentMiB();
        }
    }
    rounds.FinalMegabytes = ResidentMiB();
    return rounds;
}

// Of a side's rounds: the median requests a second and the failures of all rounds.
struct TLoadSide {
    double MedianRequestsPerSecond = 0;
    double Failures = 0;
};

// A side's rounds as the counters "<iName>_rps", "_p50_ms" and "_p99_ms", each with "_min",
// "_median" and "_max" over the rounds, "_max_ms" the slowest request of all rounds and
// "_failures" the failures of all.
inline TLoadSide ReportLoadSide(benchmark::State& ioState, const char* iName,
                                const std::vector<TLoadFigures>& iRounds) {
    const std::string name(iName);
    std::vector<double> rps, p50, p99;
    double slowest = 0, failures = 0;
    for (const TLoadFigures& figures : iRounds) {
        rps.push_back(figures.RequestsPerSecond);
        p50.push_back(figures.P50Milliseconds);
        p99.push_back(figures.P99Milliseconds);
        slowest = std::max(slowest, figures.MaxMilliseconds);
        failures += figures.Failures;
    }
    ReportSpread(ioState, name + "_rps", rps);
    ReportSpread(ioState, name + "_p50_ms", p50);
    ReportSpread(ioState, name + "_p99_ms", p99);
    ioState.counters[name + "_max_ms"] = slowest;
    ioState.counters[name + "_failures"] = failures;
    return {rps.empty() ? 0 : Median(rps), failures};
}

// Both sides of iRounds, the server's memory ("rss_first_round_MB", "rss_final_MB") and
// "ratio", the median requests a second of the server over the peer's, whose target is at
// least iTarget without a failure of the server in any round ("within_target").
inline void ReportLoadRounds(benchmark::State& ioState, const TLoadRounds& iRounds, const char* iOursName,
                             const char* iPeerName, double iTarget) {
    const TLoadSide ours = ReportLoadSide(ioState, iOursName, iRounds.Ours);
    const double peer = ReportLoadSide(ioState, iPeerName, iRounds.Peer).MedianRequestsPerSecond;
    const double ratio = peer > 0 ? ours.MedianRequestsPerSecond / peer : 0;
    const bool met = ratio >= iTarget && ours.Failures == 0;
    ioState.counters["rounds"] = double(iRounds.Ours.size());
    ioState.counters["rss_first_round_MB"] = iRounds.FirstRoundMegabytes;
    ioState.counters["rss_final_MB"] = iRounds.FinalMegabytes;
    ioState.counters["ratio"] = ratio;
    ioState.counters["within_target"] = met ? 1 : 0;
    std::fprintf(stderr,
                 "%s / %s, median requests a second: %.3f (target at least %.2f without failures): %s; %s's "
                 "memory %.1f MB after the first round, %.1f MB at the end\n",
                 iOursName, iPeerName, ratio, iTarget, met ? "met" : "not met", iOursName,
                 iRounds.FirstRoundMegabytes, iRounds.FinalMegabytes);
}
