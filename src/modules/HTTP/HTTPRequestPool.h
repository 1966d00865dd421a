#pragma once

#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "modules/HTTP/HTTPRequest.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class TSimpleThread;

// The fire-and-forget requests of one instance, on a bounded number of threads
// ("HTTPRequest"): a slow or dead server holds up neither the logger, nor the playout, nor
// a script, and a flood of requests cannot start threads without end. Requests given in
// quick succession run side by side and may reach their servers in either order.
class THTTPRequestPool {
public:
    static constexpr int cThreadCount = 4;
    // Requests waiting for a thread beyond this are dropped, with a line in the system log.
    static constexpr int cMaxWaiting = 256;

    explicit THTTPRequestPool(IInstanceDataPtr iInstance, int iThreadCount = cThreadCount,
                              int iMaxWaiting = cMaxWaiting);
    ~THTTPRequestPool();
    THTTPRequestPool(const THTTPRequestPool&) = delete;
    THTTPRequestPool& operator=(const THTTPRequestPool&) = delete;

    // From any thread; returns at once. Threads start as requests need them.
    void Submit(THTTPRequest iRequest);
    // Drops the waiting requests, aborts the running ones (they end within about a second)
    // and joins the threads; later requests are dropped. Lets the instance go.
    void Stop();

private:
    void Work();
    void Run(const THTTPRequest& iRequest);
    void LogError(const QString& iText);

    const int fThreadCount;
    const int fMaxWaiting;
    std::mutex fLock;
    std::condition_variable fWake;
    IInstanceDataPtr fInstance;
    bool fStopping = false;
    int fIdle = 0;
    std::deque<THTTPRequest> fWaiting;
    std::set<THTTPClient*> fRunning;
    std::vector<std::unique_ptr<TSimpleThread>> fThreads;
};
