#include "modules/BassStreaming/IcecastEncoderConnection.h"
#include "modules/BassStreaming/ShoutcastEncoderConnection.h"

#include "Classes/FakePlaylistItem.h"
#include "Classes/FileData/HTTPClient.h"
#include "StreamingFixture.h"

#include <gtest/gtest.h>

namespace {

QString HttpGet(const QString& iURL, const QString& iUser = QString(), const QString& iPassword = QString()) {
    THTTPClient client(nullptr, false, 5000);
    if (!iUser.isEmpty())
        client.SetCredentials(iUser, iPassword);
    QByteArray body;
    try {
        client.Get(iURL, [&](const THTTPResponseInfo&, const char* iData, std::size_t iCount) {
            body.append(iData, qsizetype(iCount));
        });
    } catch (const Exception&) {
        return QString();
    }
    return QString::fromUtf8(body);
}

class CastConnectionTest : public StreamingFixture {
protected:
    bool StartServer() {
        fPort = FreePort();
        return fServer.Start(fPort);
    }
    std::shared_ptr<TIcecastEncoderConnection> AddIcecast(std::map<QString, QString> iValues = {}) {
        std::map<QString, QString> values = {{"Hostname", "127.0.0.1"},
                                             {"Port", QString::number(fPort)},
                                             {"Mount", "live"},
                                             {"Password", "sourcepw"},
                                             {"ConnectDelay", "5"},
                                             {"ReconnectDelay", "2"},
                                             {"FetchListenersInterval", "1"},
                                             {"Title", "Test Radio"}};
        for (const auto& [key, value] : iValues)
            values[key] = value;
        return AddConnection<TIcecastEncoderConnection>(values);
    }
    bool Connected(const IEncoderConnectionPtr& iConnection) {
        return iConnection->GetState() == TEncoderConnectionState::ecsConnected;
    }
    QString Status() { return HttpGet(QStringLiteral("http://127.0.0.1:%1/status-json.xsl").arg(fPort)); }
    void TearDown() override {
        StreamingFixture::TearDown();
        fServer.Stop();
    }

    QTemporaryDir fFolder;
    TIcecastServer fServer{fFolder.path()};
    int fPort = 0;
};

} // namespace

// How each kind addresses its server, where it reads its listeners and how it reads them:
// the mount gets its "/", no login is part of an address, a stream ID makes titles UTF-8,
// and a page without the count is an error that quotes the page.
TEST_F(CastConnectionTest, AddressesListenerPagesAndTheirParsing) {
    MakeEncoder();
    const auto icecast = AddConnection<TIcecastEncoderConnection>({{"Hostname", "radio.example"},
                                                                   {"Port", "8010"},
                                                                   {"Mount", "live"},
                                                                   {"Password", "pw"},
                                                                   {"User", ""}});
    EXPECT_EQ(icecast->GetServerAddress(), "radio.example:8010/live");
    EXPECT_EQ(icecast->GetCaption(), "Icecast - radio.example:8010/live");
    TListenersRequest request = icecast->GetListenersRequest();
    EXPECT_EQ(request.URL, "http://radio.example:8010/admin/listclients?mount=%2Flive");
    EXPECT_EQ(request.User, "source");
    EXPECT_EQ(request.Password, "pw");
    EXPECT_EQ(icecast->EncodeText(QString::fromUtf8("Caf\u00e9")), QByteArray("Caf\xe9"));
    EXPECT_EQ(icecast->ParseListeners("<icestats><source><LISTENERS>7</LISTENERS>"), 7);
    try {
        icecast->ParseListeners("<x/>");
        ADD_FAILURE() << "no count";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot find Listeners node in XML: <x/>");
    }
    const auto empty = AddConnection<TIcecastEncoderConnection>({{"Hostname", "h"}, {"Port", "1"}});
    EXPECT_EQ(empty->GetServerAddress(), "h:1/");

    const auto shoutcast = AddConnection<TShoutcastEncoderConnection>(
        {{"Hostname", "sc.example"}, {"Port", "8000"}, {"Password", "secret&x"}, {"StreamID", "2"}});
    EXPECT_EQ(shoutcast->GetServerAddress(), "sc.example:8000,2");
    request = shoutcast->GetListenersRequest();
    EXPECT_EQ(request.URL, "http://sc.example:8000/admin.cgi?mode=viewxml&sid=2");
    EXPECT_FALSE(request.URL.contains("secret"));
    EXPECT_EQ(request.Password, "secret&x");
    EXPECT_EQ(shoutcast->EncodeText(QString::fromUtf8("Caf\u00e9")), QByteArray("Caf\xc3\xa9"));
    EXPECT_EQ(shoutcast->ParseListeners("<SHOUTCASTSERVER><CurrentListeners>12</CurrentListeners>"), 12);
    EXPECT_EQ(shoutcast->GetAllowedAudioFormats(),
              (TBassStreamingFormats{TBassStreamingFormat::sfMP3, TBassStreamingFormat::sfCustom}));
    const auto plain = AddConnection<TShoutcastEncoderConnection>({{"Hostname", "sc"}, {"Port", "80"}});
    EXPECT_EQ(plain->GetServerAddress(), "sc:80");
    EXPECT_EQ(plain->EncodeText(QString::fromUtf8("Caf\u00e9")), QByteArray("Caf\xe9"));
    // A 0 s interval from the configuration would spin.
    EXPECT_EQ(TBaseShoutcastEncoderConnection::ClampedSeconds(0), 1);
    EXPECT_EQ(TBaseShoutcastEncoderConnection::ClampedSeconds(7), 7);
}

// Against a real icecast2: the source connects, the title reaches the status page, and a
// listener on the mount is counted from the server's list of clients.
TEST_F(CastConnectionTest, IcecastTakesTheStreamShowsTheTitleAndCountsTheListener) {
    if (!StartServer())
        SKIP_OR_FAIL_ON_CI("icecast2 does not start: " + fServer.Output().toStdString());
    MakeEncoder();
    TLogWatcher log(fInstance);
    const auto connection = AddIcecast();
    fEncoder->Connect(false);
    ASSERT_TRUE(RenderUntil([&] { return Connected(connection); }, 30, 4))
        << LogTexts(log).join('\n').toStdString();
    // The connection is connected before it logs so.
    EXPECT_TRUE(RenderUntil(
        [&] {
            return Logged(log,
                          QStringLiteral("Encoder established connection to 127.0.0.1:%1/live").arg(fPort));
        },
        30, 4));

    fEncoder->GetConnections()->SetStreamTitle(QStringLiteral("The Artist - The Song"), true);
    int pass = 0;
    QString status;
    EXPECT_TRUE(RenderUntil(
        [&] {
            if (++pass % 10 == 0)
                status = Status();
            return status.contains("The Artist - The Song");
        },
        30, 4))
        << status.toStdString();
    EXPECT_TRUE(status.contains("\"server_name\":\"Test Radio\"")) << status.toStdString();

    {
        TStreamReader listener(fPort, "/live");
        EXPECT_TRUE(RenderUntil([&] { return connection->GetListeners() == 1; }, 30, 4));
        EXPECT_EQ(fEncoder->GetListeners(), 1);
        EXPECT_GT(listener.Received(), 0u);
    }
    EXPECT_TRUE(RenderUntil([&] { return connection->GetListeners() == 0; }, 30, 4));
    fEncoder->Disconnect();
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsDisconnected);
    log.SettledLines();
    EXPECT_TRUE(Logged(log, QStringLiteral("Encoder disconnected from 127.0.0.1:%1/live").arg(fPort)));
}

// The server goes away and comes back: the loss is logged at once, and the next attempt
// comes ReconnectDelay (2 s) later, not that plus ConnectDelay (5 s).
TEST_F(CastConnectionTest, AServerRestartIsLoggedAndReconnectedAfterTheReconnectDelay) {
    if (!StartServer())
        SKIP_OR_FAIL_ON_CI("icecast2 does not start: " + fServer.Output().toStdString());
    MakeEncoder();
    const auto connection = AddIcecast();
    fEncoder->Connect(false);
    ASSERT_TRUE(RenderUntil([&] { return Connected(connection); }, 30, 4));
    TLogWatcher log(fInstance);
    fServer.Stop();
    ASSERT_TRUE(fServer.Start(fPort));
    const QString lost = "Lost encoder connection: error code 0. Reconnect in 2 seconds.";
    // The server's own output says whether it still runs (it once stopped answering here in a
    // run of the whole suite, and passed on its own after).
    ASSERT_TRUE(RenderUntil([&] { return Logged(log, lost) && Connected(connection); }, 60, 4))
        << LogTexts(log).join('\n').toStdString() << "\nserver: " << fServer.Output().toStdString();
    qint64 lostAt = -1, connectingAt = -1;
    for (const IBaseMessagePtr& line : log.fLines.Messages()) {
        const QString text = line->GetData(1).toString();
        if (text == lost && lostAt < 0)
            lostAt = line->GetCreated().toMSecsSinceEpoch();
        else if (lostAt >= 0 && connectingAt < 0 && text.startsWith("Encoder connecting to"))
            connectingAt = line->GetCreated().toMSecsSinceEpoch();
    }
    ASSERT_GE(connectingAt, 0);
    EXPECT_GE(connectingAt - lostAt, 1900);
    EXPECT_LT(connectingAt - lostAt, 4500);
    EXPECT_TRUE(RenderUntil(
        [&] {
            return Logged(log,
                          QStringLiteral("Encoder established connection to 127.0.0.1:%1/live").arg(fPort));
        },
        30, 4));
    // The stream is on the server again.
    TStreamReader listener(fPort, "/live");
    EXPECT_TRUE(RenderUntil([&] { return listener.Received() > 10000; }, 30, 4));
}

// Without streaming the connection only counts listeners: it is connected at once, and a
// wrong password for the listener page is a warning with the count 0.
TEST_F(CastConnectionTest, NoStreamingConnectsWithoutASourceAndStillFetchesTheCount) {
    if (!StartServer())
        SKIP_OR_FAIL_ON_CI("icecast2 does not start: " + fServer.Output().toStdString());
    MakeEncoder();
    TLogWatcher log(fInstance);
    const auto connection = AddIcecast({{"NoStreaming", "on"}, {"Password", "wrong"}});
    fEncoder->Connect(false);
    ASSERT_TRUE(RenderUntil([&] { return Connected(connection); }, 30, 4));
    EXPECT_TRUE(RenderUntil(
        [&] {
            return Logged(log,
                          QStringLiteral("Error fetching listener data for 127.0.0.1:%1/live").arg(fPort));
        },
        30, 4))
        << LogTexts(log).join('\n').toStdString();
    EXPECT_EQ(connection->GetListeners(), 0);
    EXPECT_FALSE(Logged(log, "Encoder connecting to"));
    EXPECT_FALSE(LogTexts(log).join('\n').contains("wrong"));
}

// With a title delay of 2 s the title of a music item reaches the server 2 s after its
// start; a jingle, not among the included types, changes nothing.
TEST_F(CastConnectionTest, ItemTitlesGoToTheServerAfterTheirDelayAndOnlyForIncludedTypes) {
    if (!StartServer())
        SKIP_OR_FAIL_ON_CI("icecast2 does not start: " + fServer.Output().toStdString());
    MakeEncoder();
    const auto connection = AddIcecast({{"TitleUpdateDelay", "2"}, {"IncludeItemTypes", "Music"}});
    fEncoder->Connect(false);
    ASSERT_TRUE(RenderUntil([&] { return Connected(connection); }, 30, 4));
    // Off air nothing is logged (the default of the global options), titles included.
    fInstance->SetOnAir(true);
    auto jingle = CreateObject<TFakePlaylistItem>(fInstance);
    jingle->SetArtist("Station");
    jingle->SetTitle("Jingle");
    jingle->SetItemType(TPlaylistItemType::pitJingle);
    auto music = CreateObject<TFakePlaylistItem>(fInstance);
    music->SetArtist("The Artist");
    music->SetTitle("Delayed Song");
    fEncoder->GetConnections()->ItemStarted(jingle, 0);
    const auto started = std::chrono::steady_clock::now();
    fEncoder->GetConnections()->ItemStarted(music, 0);
    QString status;
    bool jingleSeen = false;
    int pass = 0;
    EXPECT_TRUE(RenderUntil(
        [&] {
            if (++pass % 5 == 0) {
                status = Status();
                jingleSeen = jingleSeen || status.contains("Station - Jingle");
            }
            return status.contains("The Artist - Delayed Song");
        },
        30, 4))
        << status.toStdString();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
    EXPECT_FALSE(jingleSeen);
}

namespace {

// A streaming server that takes source connections and answers each only when told to,
// then reads what comes until the source closes.
class THeldSourceServer {
public:
    THeldSourceServer() {
        fListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        listen(fListener, 4);
        fThread = std::thread([this] { Run(); });
    }
    ~THeldSourceServer() {
        fStop.store(true);
        Release();
        shutdown(fListener, SHUT_RDWR);
        close(fListener);
        fThread.join();
    }
    int Port() const { return fPort; }
    void Release() {
        std::lock_guard lock(fLock);
        fReleased = true;
        fWake.notify_all();
    }
    bool RequestSeen() const { return fRequests.load() > 0; }
    bool SourceClosed() const { return fClosed.load(); }

private:
    void Run() {
        while (!fStop.load()) {
            const int client = accept(fListener, nullptr, nullptr);
            if (client < 0)
                return;
            timeval timeout{0, 100000};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n") && !fStop.load()) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n == 0)
                    break;
                if (n > 0)
                    request.append(buffer, n);
            }
            fRequests.fetch_add(1);
            {
                std::unique_lock lock(fLock);
                fWake.wait(lock, [&] { return fReleased; });
            }
            const QByteArray answer = "HTTP/1.0 200 OK\r\n\r\n";
            send(client, answer.constData(), std::size_t(answer.size()), MSG_NOSIGNAL);
            while (!fStop.load()) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n == 0)
                    break;
            }
            close(client);
            fClosed.store(true);
        }
    }

    int fListener = -1;
    int fPort = 0;
    std::thread fThread;
    std::mutex fLock;
    std::condition_variable fWake;
    bool fReleased = false;
    std::atomic<bool> fStop{false};
    std::atomic<int> fRequests{0};
    std::atomic<bool> fClosed{false};
};

} // namespace

// A deactivation while a connect attempt waits for the server wins: when the server then
// takes the source, the attempt lets it go, and the connection stays disconnected.
TEST_F(CastConnectionTest, ADeactivationDuringTheConnectAttemptLeavesNothingRunning) {
    THeldSourceServer server;
    fPort = server.Port();
    MakeEncoder();
    TLogWatcher log(fInstance);
    const auto connection = AddIcecast({{"ConnectDelay", "30"}});
    fEncoder->Connect(false);
    ASSERT_TRUE(RenderUntil([&] { return server.RequestSeen(); }, 30, 4));
    fEncoder->Disconnect();
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsDisconnected);
    server.Release();
    EXPECT_TRUE(RenderUntil([&] { return server.SourceClosed(); }, 30, 4));
    EXPECT_EQ(connection->GetState(), TEncoderConnectionState::ecsDisconnected);
    log.SettledLines();
    EXPECT_FALSE(Logged(log, "Encoder established connection")) << LogTexts(log).join('\n').toStdString();
    // The server took the source: it was the attempt that let it go.
    EXPECT_TRUE(Logged(log, "Encoder connecting to"));
    EXPECT_FALSE(Logged(log, "Error connecting to streaming server"))
        << LogTexts(log).join('\n').toStdString();
}
