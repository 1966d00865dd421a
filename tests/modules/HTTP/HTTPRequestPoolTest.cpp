/*
 * Drives log interfaces against a loopback server to check the threads that carry their requests.
 * The failure test runs four kinds of interface through three sorts of trouble and reads the
 * outcome from the system log. The pool tests hold requests inside the server's answer function,
 * where atomics shared with the test count them, and compare that with the named threads listed
 * under /proc, which binds them to Linux. A held request keeps its thread busy, and this is how
 * the tests fill the pool before they look at its bounds.
 */
#include "modules/HTTP/HTTPLogInterface.h"
#include "modules/HTTP/StreamingLogInterface.h"
#include "modules/HTTP/TuneInLogInterface.h"

#include "Classes/FreeTestPort.h"
#include "HTTPTestSupport.h"

#include <QDir>

namespace {

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    return FreeTestPort();
}

// The threads of the process named as the request threads.
int RequestThreadCount() {
    int count = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A thread may end between the listing and the open; the open then fails and the thread is
        // not counted. The kernel ends the name with a line break, hence trimmed(), and keeps at
        // most 15 characters, enough for the 11 of this name.
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "HTTPRequest")
            ++count;
    }
    return count;
}

// Failures are told by a short read time-out.
class HTTPRequestFailureTest : public THTTPFixture {
protected:
    QByteArray MainConfig() const override {
        return "[Options]\r\nNoLoggingOffAir=off\r\nHTTPTimeout=1500\r\n";
    }
};

// The secrets of the four kinds as their requests carry them.
const QStringList cSecretForms{"pw-GET-1", "s3cr3t&pass", "s3cr3t%26pass", "ice-Pass", "partner-Key-9"};

// Three rounds with four log interfaces give 12 failures, four for each cause: no connection, a
// 403 answer and a read time-out.
TEST_F(HTTPRequestFailureTest, AServerThatIsNotThereOrSilentOrRefusingGivesOneFailureLineWithoutAnySecret) {
    // The refusing server repeats the request line in its status line, as error pages do.
    const TAnswer refusing = [](const TLoopbackHTTPServer::TRequest& iRequest,
                                TLoopbackHTTPServer::TConnection& ioConnection) {
        ioConnection.Send("HTTP/1.1 403 Forbidden " + iRequest.Path + "\r\nContent-Length: 0\r\n\r\n");
    };
    // The pause has to outlast the fixture's read time-out, or the connection would end for
    // another reason than the one counted below.
    const TAnswer silent = [](const TLoopbackHTTPServer::TRequest&,
                              TLoopbackHTTPServer::TConnection& ioConnection) { ioConnection.Pause(20000); };
    // The answer of the first round is a filler, as nothing sent to the closed port reaches
    // fServer.
    const std::pair<QString, TAnswer> rounds[] = {
        {QStringLiteral("http://127.0.0.1:%1").arg(ClosedPort()), refusing},
        {URL("/refuse"), refusing},
        {URL("/silent"), silent},
    };
    for (const auto& [base, answer] : rounds) {
        SetAnswer(answer);
        const std::vector<ILogInterfacePtr> logs{
            Make<THTTPGetLogInterface>({"BaseURL=" + base + "/log?pass=old", "User=dj", "Password=pw-GET-1",
                                        "Param0=key", "Value0=s3cr3t&pass"}),
            Make<TShoutcastLogInterface>({"URL=" + base, "Password=s3cr3t&pass", "LogFormat=%b"}),
            Make<TIcecast2LogInterface>({"URL=" + base, "User=source", "Password=ice-Pass", "LogFormat=%b"}),
            Make<TTuneInLogInterface>({"ServiceURL=" + base, "PartnerID=p", "PartnerKey=partner-Key-9"})};
        // Lines of earlier rounds stay in the log, so the wait is for four more than before: up to
        // 4, then 8, then 12. It also keeps the interfaces of a round alive until their failures
        // are logged.
        const std::size_t before = LogLinesWith("HTTP call failed").size();
        for (const auto& log : logs)
            log->StartLog(MakeItem(fInstance, "Song"), 0, "u1");
        ASSERT_TRUE(WaitForLogLines("HTTP call failed", before + logs.size())) << base.toStdString();
    }
    const std::vector<QString> failures = LogLinesWith("HTTP call failed");
    ASSERT_EQ(failures.size(), 12u) << "one line per request";
    for (const QString& line : failures) {
        EXPECT_TRUE(line.startsWith("HTTP call failed: 127.0.0.1:")) << line.toStdString();
        // A password with "&" can show up as typed or percent-encoded as "%26", so both spellings
        // are searched, in either letter case.
        for (const QString& secret : cSecretForms)
            EXPECT_FALSE(line.contains(secret, Qt::CaseInsensitive)) << line.toStdString();
    }
    const auto count = [&](const char* iText) {
        return std::count_if(failures.begin(), failures.end(),
                             [&](const QString& iLine) { return iLine.contains(iText); });
    };
    EXPECT_EQ(count("Couldn't connect"), 4);
    EXPECT_EQ(count("403 Forbidden"), 4);
    EXPECT_EQ(count("Operation too slow"), 4) << "the read time-out";
    // The same search over the whole system log, since a secret could also stand in a line that
    // does not report a failed call.
    for (const QString& line : LogMessages(fInstance->GetLogger()))
        for (const QString& secret : cSecretForms)
            EXPECT_FALSE(line.contains(secret, Qt::CaseInsensitive)) << line.toStdString();
}

// A server whose requests wait until the test lets them go.
class HTTPRequestPoolTest : public THTTPFixture {
protected:
    QByteArray MainConfig() const override {
        // The time-out is long so that requests held by the server do not fail while a test is
        // still counting them.
        return "[Options]\r\nNoLoggingOffAir=off\r\nHTTPTimeout=60000\r\n";
    }
    void SetUp() override {
        // The base set-up comes first because it creates the instance that Make needs below.
        THTTPFixture::SetUp();
        SetAnswer(
            [this](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& ioConnection) {
                const int inFlight = ++fInFlight;
                int seen = fMaxInFlight.load();
                // Raises the maximum without losing a higher value from another thread. With
                // inFlight 3 and seen 2, a thread that stores 4 in between makes the exchange fail
                // and seen become 4; 3 is not above 4, so the loop ends.
                while (inFlight > seen && !fMaxInFlight.compare_exchange_weak(seen, inFlight)) {
                }
                // A false from Pause ends the hold even while fRelease is unset; the shutdown test
                // never sets it.
                while (!fRelease.load())
                    if (!ioConnection.Pause(20))
                        break;
                // Counted down before the answer goes out. The other way round, the client's
                // thread could send its next request while the old one still counted, and
                // fMaxInFlight could pass the thread count.
                --fInFlight;
                ioConnection.Send(OkResponse());
            });
        fLog = Make<THTTPGetLogInterface>({"BaseURL=" + URL("/hold"), "Param0=t", "Value0=%b"});
    }
    // StartLog must not wait for the answer: the tests call this while the server holds earlier
    // requests.
    void StartItems(int iCount) {
        for (int i = 0; i < iCount; ++i)
            fLog->StartLog(MakeItem(fInstance, QStringLiteral("Item%1").arg(i)), 0, "u");
    }

    std::atomic<int> fInFlight{0};
    std::atomic<int> fMaxInFlight{0};
    std::atomic<bool> fRelease{false};
    std::shared_ptr<THTTPGetLogInterface> fLog;
};

TEST_F(HTTPRequestPoolTest, RequestsRunSideBySideOnABoundedNumberOfThreads) {
    // One thread has served a request and waits for the next.
    fRelease = true;
    StartItems(1);
    ASSERT_TRUE(fServer.WaitForRequests(1));
    // Starts the main part from a known state: one idle thread. Ten requests must then bring up
    // further threads instead of queueing behind that one.
    ASSERT_TRUE(WaitUntil([&] { return fInFlight.load() == 0 && RequestThreadCount() == 1; }));
    fRelease = false;
    fMaxInFlight = 0;
    StartItems(10);
    // Can be reached only while cThreadCount is at most the ten requests just started.
    ASSERT_TRUE(WaitUntil([&] { return fInFlight.load() == THTTPRequestPool::cThreadCount; }))
        << "requests given one after the other wait for none before them";
    EXPECT_EQ(RequestThreadCount(), THTTPRequestPool::cThreadCount);
    fRelease = true;
    // One request from the warm-up and ten from the second batch.
    ASSERT_TRUE(fServer.WaitForRequests(11));
    EXPECT_LE(fMaxInFlight.load(), THTTPRequestPool::cThreadCount);
    EXPECT_EQ(RequestThreadCount(), THTTPRequestPool::cThreadCount)
        << "the threads are kept for the next requests";
    EXPECT_TRUE(WaitUntil([&] { return fInFlight.load() == 0; }));
    EXPECT_TRUE(LogLinesWith("HTTP call failed").empty());
}

// The server never answers and the read time-out is a minute: the module's end aborts
// the running requests, drops the waiting ones and joins its threads at once.
TEST_F(HTTPRequestPoolTest, TheModulesEndJoinsItsThreadsAndDropsWhatWaitsBeyondTheBound) {
    const int running = THTTPRequestPool::cThreadCount;
    StartItems(running);
    ASSERT_TRUE(WaitUntil([&] { return fInFlight.load() == running; }));
    // All threads are held by now, so these can only wait. With the bound of 256 named in the
    // message, 257 are started: 256 find a place and the last is dropped with one line. A change
    // of cMaxWaiting needs the texts below changed too.
    StartItems(THTTPRequestPool::cMaxWaiting + 1);
    ASSERT_TRUE(WaitForLogLines("dropped: 256 requests are waiting already"));
    EXPECT_EQ(LogLinesWith("dropped: 256 requests are waiting already").size(), 1u);

    const auto start = std::chrono::steady_clock::now();
    fInstance->Finalize();
    // Ten seconds lie well below the read time-out, so waiting for the held requests to time out
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(RequestThreadCount(), 0);
    EXPECT_EQ(LogLinesWith("256 HTTP requests were dropped at shutdown").size(), 1u);
    // Aborted requests are logged one by one, the waiting ones together in the single line above.
    // The server has seen the running ones alone.
    EXPECT_EQ(LogLinesWith("HTTP call failed: 127.0.0.1:").size(), std::size_t(running));
    EXPECT_EQ(fServer.Requests().size(), std::size_t(running));
    fLog.reset();
    // TearDown finalizes the instance only if the pointer is set, so the reset keeps it from
    // finalizing a second time.
    fInstance.reset();
}

} // namespace
