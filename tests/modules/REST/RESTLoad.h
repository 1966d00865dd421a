#pragma once

#include "Classes/ResidentMemory.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// What a REST server did under many clients that ask one after the other, each request on a
// connection of its own.
struct TRESTLoadResult {
    std::size_t Requests = 0;
    std::size_t Failures = 0;
    // The commands posted to /execute that were answered "ok".
    std::size_t Executed = 0;
    double P50Milliseconds = 0;
    double P99Milliseconds = 0;
    double MaxMilliseconds = 0;
    // Resident memory after the first quarter of the run and at its end.
    double EarlyResidentMB = 0;
    double FinalResidentMB = 0;
};

// Latencies in bins 1 % wide from 10 µs to 100 s: a run's bookkeeping must not grow with its
// requests, or the memory it measures would be its own.
class TLatencyHistogram {
public:
    void Add(double iMilliseconds) {
        fMax = std::max(fMax, iMilliseconds);
        ++fCount;
        ++fBins[Bin(iMilliseconds)];
    }
    void Merge(const TLatencyHistogram& iOther) {
        for (std::size_t i = 0; i < cBins; ++i)
            fBins[i] += iOther.fBins[i];
        fCount += iOther.fCount;
        fMax = std::max(fMax, iOther.fMax);
    }
    std::size_t Count() const { return fCount; }
    double Max() const { return fMax; }
    // The upper edge of the bin that holds the fraction iShare of the latencies.
    double Percentile(double iShare) const {
        const auto rank = static_cast<std::size_t>(double(fCount) * iShare);
        std::size_t seen = 0;
        for (std::size_t i = 0; i < cBins; ++i) {
            seen += fBins[i];
            if (seen > rank)
                return std::min(fMax, cFirst * std::pow(cStep, double(i + 1)));
        }
        return fMax;
    }

private:
    static constexpr double cFirst = 0.01;
    static constexpr double cStep = 1.01;
    static constexpr std::size_t cBins = 1620;
    static std::size_t Bin(double iMilliseconds) {
        if (iMilliseconds <= cFirst)
            return 0;
        const auto bin = static_cast<std::size_t>(std::log(iMilliseconds / cFirst) / std::log(cStep));
        return std::min(bin, cBins - 1);
    }
    std::array<std::size_t, cBins> fBins{};
    std::size_t fCount = 0;
    double fMax = 0;
};

// iClients threads for iDuration: GETs of /status/onair with iLogin, and every tenth
// request a POST of a command to /execute. Every answer must be a 200 with its body.
inline TRESTLoadResult RunRESTLoad(int iPort, const QByteArray& iLogin, int iClients,
                                   std::chrono::milliseconds iDuration) {
    using TClock = std::chrono::steady_clock;
    const auto start = TClock::now();
    const auto end = start + iDuration;
    std::vector<TLatencyHistogram> latencies(static_cast<std::size_t>(iClients));
    std::atomic<std::size_t> failures{0};
    std::atomic<std::size_t> executed{0};
    std::atomic<bool> sampled{false};
    TRESTLoadResult result;
    std::vector<std::thread> clients;
    for (int c = 0; c < iClients; ++c) {
        clients.emplace_back([&, c] {
            for (int n = 0; TClock::now() < end; ++n) {
                const bool post = n % 10 == 9;
                QByteArray request =
                    post ? QByteArray("POST /execute HTTP/1.1\r\n") : "GET /status/onair HTTP/1.1\r\n";
                request += "Host: 127.0.0.1\r\nConnection: close\r\n" + iLogin;
                if (post)
                    request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 17\r\n\r\n"
                               "command=LOAD+TEST";
                else
                    request += "\r\n";
                const auto sent = TClock::now();
                TTestConnection connection;
                bool ok = connection.Connect(iPort) && connection.Send(request) && connection.WaitForClose();
                const QByteArray answer = connection.ReadFor(std::chrono::milliseconds(0));
                ok = ok && answer.startsWith("HTTP/1.1 200") &&
                     answer.endsWith(post ? "\r\n\r\nok" : "\r\n\r\n0");
                latencies[std::size_t(c)].Add(
                    std::chrono::duration<double, std::milli>(TClock::now() - sent).count());
                if (!ok)
                    ++failures;
                else if (post)
                    ++executed;
                if (c == 0 && !sampled && TClock::now() - start > iDuration / 4) {
                    sampled = true;
                    result.EarlyResidentMB = ResidentMB();
                }
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    result.FinalResidentMB = ResidentMB();
    TLatencyHistogram all;
    for (const TLatencyHistogram& each : latencies)
        all.Merge(each);
    result.Requests = all.Count();
    result.Failures = failures.load();
    result.Executed = executed.load();
    result.P50Milliseconds = all.Percentile(0.5);
    result.P99Milliseconds = all.Percentile(0.99);
    result.MaxMilliseconds = all.Max();
    return result;
}
