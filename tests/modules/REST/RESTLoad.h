#pragma once

#include "modules/TCPRemote/SocketFixtures.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// What a REST server did under many clients that ask one after the other, each request on a
// connection of its own.
struct TRESTLoadResult {
    std::size_t Requests = 0;
    std::size_t Failures = 0;
    double P50Milliseconds = 0;
    double P99Milliseconds = 0;
    double MaxMilliseconds = 0;
    // Resident memory after the first quarter of the run and at its end.
    double EarlyResidentMB = 0;
    double FinalResidentMB = 0;
};

inline double ResidentMB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// iClients threads for iDuration: GETs of /status/onair with iLogin, and every tenth
// request a POST of a command to /execute. Every answer must be a 200 with its body.
inline TRESTLoadResult RunRESTLoad(int iPort, const QByteArray& iLogin, int iClients,
                                   std::chrono::milliseconds iDuration) {
    using TClock = std::chrono::steady_clock;
    const auto start = TClock::now();
    const auto end = start + iDuration;
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(iClients));
    std::atomic<std::size_t> failures{0};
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
                latencies[std::size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(TClock::now() - sent).count());
                if (!ok)
                    ++failures;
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
    std::vector<double> all;
    for (const auto& list : latencies)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    result.Requests = all.size();
    result.Failures = failures.load();
    if (!all.empty()) {
        result.P50Milliseconds = all[all.size() / 2];
        result.P99Milliseconds = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        result.MaxMilliseconds = all.back();
    }
    return result;
}
