#include "modules/DBClient/DBClientBackend.h"
#include "modules/DBClient/DBClientDatabaseConfigForm.h"
#include "modules/DBServer/DBServerFixtures.h"

#include "DB/Access/DBTools.h"

#include "Classes/FileData/CurlTransfer.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/TestSupport.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"

#include <httplib.h>

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A served SQLite database with storage 1 in "storage", a server slot on free ports of
// 127.0.0.1 with a manager and a DJ, and clients of it over plain HTTP or over HTTPS with
// a test certificate (the parameter).
class DBServerLoopbackTest : public ::testing::TestWithParam<bool> {
protected:
    // A fatal assertion or a skip in here keeps the test body from running, but GoogleTest still
    // calls TearDown afterwards.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fStorage = fDir.filePath("storage");
        ASSERT_TRUE(QDir().mkpath(fStorage + "/Music"));
        // fDatabaseID goes in empty and must be set by this call: Client() and the "dbserver:"
        // names of the tests are built from it later.
        fServed = ServeLiteDatabase(fInstance, fDir.path(), fStorage, fDatabaseID);

        // Over plain HTTP fCertificate stays as it was constructed, and Client() hands on its path
        // all the same.
        if (TLS()) {
            fCertificate = MakeTestCertificate(fDir.path());
            if (!fCertificate.Error.isEmpty())
                SKIP_OR_FAIL_ON_CI(fCertificate.Error.toStdString());
        }
        fSlot = StartSlot(
            fInstance, fServed, TLS() ? TDBServerMode::smHTTPS : TDBServerMode::smHTTP, fCertificate,
            [&](TDBServerSlot& ioSlot) {
                // Two levels are needed because the upload test expects a refusal for the DJ and
                // success for the manager. The ü in the DJ's password makes each login with it
                // cover credentials outside ASCII.
                AddServerUser(fInstance, ioSlot.GetUsers(), "manager", "m-secret", TDBUserLevel::ulManager);
                AddServerUser(fInstance, ioSlot.GetUsers(), "dj", "dj secret ü", TDBUserLevel::ulDJ);
            });
        // A start that fails is told in the slot's log, so the log becomes the failure message.
        ASSERT_TRUE(fSlot->IsRunning()) << fSlot->GetLog().join("\n").toStdString();
    }
    void TearDown() override {
        // Clients are disconnected and released while the slot they talk to still runs; the
        // instance they were created with outlives them.
        for (auto& client : fClients)
            client->SetActive(false);
        fClients.clear();
        StopServer(fSlot, fServed);
        ReleaseInstance(fInstance);
    }
    static bool TLS() { return GetParam(); }
    // The slot has one port for each scheme. Reading either needs fSlot, so this and all helpers
    // that build an address work only after SetUp has started the slot.
    int Port() { return TLS() ? fSlot->GetSSLPort() : fSlot->GetPort(); }
    // The routes lie below "/db", and the served database sees them without it: a request for
    // "/db/items/" is recorded as "/items/".
    QString BaseURL() { return QString("%1://127.0.0.1:%2/db").arg(TLS() ? "https" : "http").arg(Port()); }
    // Returns a client that is configured but not yet connected; a test that needs the connection
    // calls SetActiveSync itself. The copy kept in fClients lets TearDown deactivate it even when
    // an assertion ends the test early.
    std::shared_ptr<TDBClientDatabase> Client(const QString& iUser, const QString& iPassword) {
        auto client = CreateObject<TDBClientDatabase>(fInstance);
        client->SetHost("127.0.0.1");
        client->SetPort(Port());
        client->SetUseSSL(TLS());
        client->SetSSLCAFile(fCertificate.Certificate);
        client->SetDatabaseID(fDatabaseID);
        client->SetUser(iUser);
        client->SetPassword(iPassword);
        fClients.push_back(client);
        return client;
    }
    // A client of the library itself, for requests our client never sends.
    std::unique_ptr<httplib::Client> Raw(const QString& iUser = "manager",
                                         const QString& iPassword = "m-secret") {
        // The scheme in the address decides whether httplib speaks TLS. The test certificate must
        // then be given as the CA, or the handshake fails and the result is empty instead of
        // holding a status.
        auto raw = std::make_unique<httplib::Client>(
            QString("%1://127.0.0.1:%2").arg(TLS() ? "https" : "http").arg(Port()).toStdString());
        if (TLS())
            raw->set_ca_cert_path(fCertificate.Certificate.toStdString());
        // An empty user leaves out the Authorization header altogether instead of sending an empty
        // login.
        if (!iUser.isEmpty())
            raw->set_basic_auth(iUser.toStdString(), iPassword.toStdString());
        return raw;
    }
    // The body of a download of the address (its user information as the credentials).
    QByteArray Download(const QString& iURL) {
        TCurlTransfer transfer;
        transfer.SetURL(iURL);
        const QByteArray ca = fCertificate.Certificate.toLocal8Bit();
        if (TLS())
            curl_easy_setopt(transfer.Handle(), CURLOPT_CAINFO, ca.constData());
        // Without this option curl would treat a 4xx or 5xx answer as a success, and the server's
        // error text would be returned as if it were the file.
        curl_easy_setopt(transfer.Handle(), CURLOPT_FAILONERROR, 1L);
        QByteArray body;
        // The body arrives in pieces of any size, so each one is appended with its own length;
        // zero bytes inside it survive.
        transfer.SetSink(
            [&](const char* iData, std::size_t iCount) { body.append(iData, qsizetype(iCount)); });
        transfer.Perform();
        return body;
    }

    // fDir must stay declared before fInstance, whose initialiser already calls fDir.path().
    // Members are destroyed in reverse order, so the temporary folder also goes only after
    // everything declared below it.
    QTemporaryDir fDir;
    QString fStorage;
    QString fDatabaseID;
    TTestCertificate fCertificate;
    std::shared_ptr<TInstanceData> fInstance = MakeServerInstance(fDir.path());
    std::shared_ptr<TServedLite> fServed;
    std::shared_ptr<TDBServerSlot> fSlot;
    std::vector<std::shared_ptr<TDBClientDatabase>> fClients;
};

TEST_P(DBServerLoopbackTest, AClientConnectsAndItsParametersAndStationArriveUnchanged) {
    const auto client = Client("dj", "dj secret ü");
    client->SetStation("3");
    ASSERT_NO_THROW(client->SetActiveSync());
    EXPECT_EQ(client->GetState(), TDatabaseState::dsConnected);
    // The level the server grants this login.
    EXPECT_EQ(client->GetUserLevel(), TDBUserLevel::ulDJ);

    auto parameters = std::make_shared<TStringsAdapter>();
    // The value holds the characters that mean something in a query string. Sent unescaped, the &
    // would end the value after "rock " and the final + could be read as a space.
    parameters->Add("search=rock & roll = 100% Ünïcødé +");
    parameters->Add("empty=");
    parameters->Add("station=9");
    // Whether the route succeeds does not matter here, so the error text is dropped; the test
    // judges the request by what fServed recorded.
    ErrorOf([&] { client->ProcessRequest("GET", "/items/", nullptr, parameters, nullptr); });
    const std::vector<TServedRequest> served = fServed->Served();
    // This has to stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(served.empty());
    const TServedRequest& last = served.back();
    EXPECT_EQ(last.Method, "GET");
    EXPECT_EQ(last.URL, "/items/");
    // The connection's station takes the place of the caller's, and never reaches the routes
    // as a parameter; an empty value is not sent.
    EXPECT_EQ(last.Station, "3");
    EXPECT_EQ(last.Parameters, "search=rock & roll = 100% Ünïcødé +");
    // The server's own connection is not limited: the DJ's level holds.
    EXPECT_EQ(last.Level, TDBUserLevel::ulDJ);
}

// Requests borrow the server's backends, each with its database connection, instead of
// opening one each: one after another they share one, a refused request keeps it, and
// requests at once take one each, which are kept for the next ones.
TEST_P(DBServerLoopbackTest, RequestsShareTheServersDatabaseConnections) {
    const auto raw = Raw();
    // Taken before the first request of this test, so that backends made during SetUp do not
    // count.
    const int atStart = fServed->BackendsMade();
    // Every third request asks for a route that does not exist, so 10 of the 30 are refused with
    // some 4xx status: 404 / 100 gives 4 in integer division.
    for (int i = 0; i < 30; ++i) {
        const auto answer = i % 3 == 2 ? raw->Get("/db/no-such-route/") : raw->Get("/db/items/");
        ASSERT_TRUE(answer);
        if (i % 3 == 2)
            ASSERT_EQ(answer->status / 100, 4) << answer->body;
        else
            ASSERT_EQ(answer->status, 200) << answer->body;
    }
    // Exactly one new backend for all 30 requests: a second one would mean that a request, served
    // or refused, did not give its backend back for the next.
    EXPECT_EQ(fServed->BackendsMade(), atStart + 1);

    constexpr int cAtOnce = 6;
    // Starts six threads, each with its own httplib client sending 10 requests, and returns how
    // many were answered with 200. Failures are only counted, so one lost answer shows as 59
    // instead of 60.
    const auto burst = [&] {
        std::vector<std::thread> clients;
        std::atomic<int> ok{0};
        for (int c = 0; c < cAtOnce; ++c)
            clients.emplace_back([&] {
                const auto client = Raw();
                for (int i = 0; i < 10; ++i)
                    if (const auto answer = client->Get("/db/items/"); answer && answer->status == 200)
                        ++ok;
            });
        // All threads are joined before ok is read and goes out of scope, as they hold references
        // to it.
        for (std::thread& t : clients)
            t.join();
        return ok.load();
    };
    EXPECT_EQ(burst(), cAtOnce * 10);
    // An upper bound and not an exact count: depending on how the threads overlap, the six clients
    // may need fewer than six backends at once.
    EXPECT_LE(fServed->BackendsMade(), atStart + cAtOnce);
    EXPECT_EQ(burst(), cAtOnce * 10);
    // The same bound after a second burst shows reuse. If backends were dropped after the first
    // burst, new ones would push the count above atStart + 6.
    EXPECT_LE(fServed->BackendsMade(), atStart + cAtOnce);
}

TEST_P(DBServerLoopbackTest, TheVersionTheLoginAndThePathDecideBeforeAnyRequestRuns) {
    {
        // The listener takes its bind address only: another local address is refused.
        const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(Port()));
        address.sin_addr.s_addr = htonl(0x7F000002);
        EXPECT_NE(::connect(other, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(other);
    }
    {
        // One version below the server's 14. The login is valid, so the 400 can only come from the
        // version check.
        httplib::Headers headers{{cDBServerProtocolHeader, "13"}};
        const auto answer = Raw()->Get("/db/storages/", headers);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
        EXPECT_TRUE(QRegularExpression(
                        "^Invalid protocol version: Server \\(Ondalis \\d+\\.\\d+\\.\\d+ Build \\d+\\) "
                        "has 14, client wants 13$")
                        .match(QString::fromStdString(answer->body))
                        .hasMatch())
            << answer->body;
        // The refusal names the versions in its body only, while a served answer carries the
        // header.
        EXPECT_FALSE(answer->has_header(cDBServerProtocolHeader));
    }
    {
        // Without the header a request is served, and the answer names the version.
        const auto answer = Raw()->Get("/db/permissions/");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, R"({"UserLevel":"Manager"})");
        EXPECT_EQ(answer->get_header_value(cDBServerProtocolHeader), "14");
    }
    // The prefix has to match as a whole segment: "/dbx/items/" merely begins with the same
    // letters, and "/db" has no slash after it. Both get the same answer as a path with nothing in
    // common.
    for (const char* path : {"/dbx/items/", "/db", "/other"}) {
        const auto answer = Raw()->Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_EQ(answer->body, "404 - not found") << path;
    }
    {
        // The same path answers a GET above, so it is the method that is refused here, and with
        // 400 rather than 404.
        const auto answer = Raw()->Post("/db/permissions/", "{}", "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
        EXPECT_EQ(answer->body, "Invalid method");
    }
    // Last, as a refusal makes the peer wait before its next login is checked.
    {
        // The first half sends the wrong password through the program's own backend and checks
        // that the HTTP status line ends the error text; the second half repeats it with httplib
        // to see the status and header themselves. The ulAdmin level passed along does not help:
        // the login is refused first.
        const auto backend = CreateObject<TDBClientBackend>(fInstance, BaseURL(), "manager", "wrong",
                                                            TDBBackendOptions{}, fCertificate.Certificate);
        const QString error = ErrorOf([&] {
            backend->ProcessRequest("GET", "/storages/", "1", TDBUserLevel::ulAdmin, nullptr, nullptr,
                                    nullptr, nullptr);
        });
        EXPECT_TRUE(error.endsWith("(HTTP/1.1 401 Unauthorized)")) << error.toStdString();
        const auto answer = Raw("manager", "wrong")->Get("/db/storages/");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401);
        // The realm carries GetPort() in both modes. Over HTTPS that is not the port the client
        // connected to, which is GetSSLPort().
        EXPECT_EQ(answer->get_header_value("WWW-Authenticate"), QString("Basic realm=\"%1 at port %2\"")
                                                                    .arg(fInstance->GetProductName())
                                                                    .arg(fSlot->GetPort())
                                                                    .toStdString());
    }
}

TEST_P(DBServerLoopbackTest, StorageFilesDownloadByTheirResolvedAddressAndNeverFromOutsideTheStorage) {
    // The length is given because the text contains a zero byte: measured as a C string it would
    // end after 15 of its 22 bytes.
    const QByteArray bytes("ID3 some audio \0 bytes", 22);
    {
        QFile file(fStorage + "/Music/Ünï b+c.mp3");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The bytes must reach the disk before the time is set, otherwise the write on closing the
        // file would replace the modification time with the current one.
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)),
                                     QFileDevice::FileModificationTime));
    }
    const auto client = Client("dj", "dj secret ü");
    ASSERT_NO_THROW(client->SetActiveSync());
    // Names use backslashes, while the address expected below encodes the path with forward
    // slashes. The space, the + and the accents would each need escaping in a plain URL path.
    const QString name = "dbserver:" + fDatabaseID + ":1:Music\\Ünï b+c.mp3";

    QString url;
    ASSERT_TRUE(client->ResolveDBUrl(name, url));
    // The path travels as the Base64 of its UTF-8 bytes behind the storage ID. The login is cut
    // off before comparing and its user checked separately, but the full url goes to Download,
    // which needs the credentials in it.
    EXPECT_EQ(URLWithoutPassword(QUrl(url).adjusted(QUrl::RemoveUserInfo).toString()),
              BaseURL() + "/files/1/" +
                  QString::fromLatin1(QString("Music/Ünï b+c.mp3").toUtf8().toBase64()));
    EXPECT_EQ(QUrl(url).userName(), "dj");
    EXPECT_EQ(Download(url), bytes);
    QString other;
    // A name with another database's ID is reported as not resolvable by the return value, not by
    // an exception.
    EXPECT_FALSE(client->ResolveDBUrl("dbserver:{other}:1:Music\\a.mp3", other));

    TDateTime date = 0;
    ASSERT_TRUE(client->GetFileDate(name, date));
    EXPECT_EQ(DateTimeToQDateTime(date), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    // Asks for a file without the program's client, so that a test can send storage IDs and paths
    // as it likes.
    const auto get = [&](const QString& iStorage, const QString& iPath) {
        return Raw()->Get(
            ("/db/files/" + iStorage + "/" + QString::fromLatin1(iPath.toUtf8().toBase64())).toStdString());
    };
    {
        const auto answer = get("1", "Music/Ünï b+c.mp3");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        // The library's client decodes the header's escapes.
        EXPECT_TRUE(QString::fromStdString(answer->get_header_value("Content-Disposition"))
                        .startsWith("attachment; filename=\"Ünï b+c.mp3\"; filename*=UTF-8''"))
            << answer->get_header_value("Content-Disposition");
    }
    struct TCase {
        QString Storage, Path;
        int Status;
        QString Body; // a pattern
    };
    // In the second case the first ".." only cancels "Music" and the second one leaves the
    // storage; the third case does the same with backslashes. A file that is missing inside the
    // storage gives 404, while a path leading out of it or an unknown storage gives 400.
    const std::vector<TCase> cases = {
        // Refusals name none of the server's folders.
        {"1", "../music.kxdb", 400, "^Invalid filename$"},
        {"1", "Music/../../music.kxdb", 400, "^Invalid filename$"},
        {"1", "Music\\..\\..\\music.kxdb", 400, "^Invalid filename$"},
        {"1", "Music/missing.mp3", 404, "^File not found$"},
        {"7", "Music/a.mp3", 400, "^Invalid storage$"},
    };
    for (const TCase& c : cases) {
        const auto answer = get(c.Storage, c.Path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.Status) << c.Path.toStdString();
        EXPECT_TRUE(QRegularExpression(c.Body).match(QString::fromStdString(answer->body)).hasMatch())
            << c.Path.toStdString() << ": " << answer->body;
    }
    // A link inside the storage to a file outside it is refused too.
    ASSERT_TRUE(QFile::link(fDir.filePath("music.kxdb"), fStorage + "/Music/link.mp3"));
    // The link's own path has no ".." and lies within the storage, so only following it to its
    // target shows that it leads outside.
    const auto linked = get("1", "Music/link.mp3");
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->status, 400);
    EXPECT_EQ(linked->body, "Invalid filename");
    // The playout's way to the file: the file manager, which trusts the server's own
    // certificate as the client does.
    fInstance->GetDatabases()->Add(client);
    // An exception is turned into a test failure here, so that the client is still taken out of
    // the instance's database list below.
    try {
        const IFileDataPtr data = fInstance->GetFileManager()->CreateFileDataForFile(name);
        EXPECT_TRUE(data->WaitForCompletion(std::chrono::seconds(30)));
        QByteArray read(qsizetype(bytes.size()), '\0');
        EXPECT_EQ(data->GetSize(), bytes.size());
        EXPECT_EQ(data->Read(0, read.data(), int(read.size())), int(read.size()));
        EXPECT_EQ(read, bytes);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the file manager's download: " << e.what();
    }
    fInstance->GetDatabases()->Remove(client);
}

TEST_P(DBServerLoopbackTest, AnUploadNeedsAManagerAndPassesItsOverwritePolicy) {
    const QString source = fDir.filePath("source.mp3");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("uploaded audio");
    }
    const auto item = CreateObject<TFilePlaylistItem>(fInstance);
    item->SetTitle("Ünïcødé title");
    item->SetFilename(source);

    const auto dj = Client("dj", "dj secret ü");
    ASSERT_NO_THROW(dj->SetActiveSync());
    const QString refused = ErrorOf([&] {
        dj->UploadFile(source, item, "1", "New\\song.mp3", "", "", TDBOverwritePolicy::opSkip, nullptr);
    });
    EXPECT_EQ(refused, "You must be Manager to perform this operation (HTTP/1.1 403 Forbidden)");
    // The refusal came before the served database was asked to store anything, so no policy was
    // recorded.
    EXPECT_TRUE(fServed->Policies().empty());

    const auto manager = Client("manager", "m-secret");
    ASSERT_NO_THROW(manager->SetActiveSync());
    IFilePlaylistItemPtr stored;
    // SetUp made only the "Music" folder, so storing the file has to create "New" as well. The
    // name goes in with a backslash and comes back with a slash.
    ASSERT_NO_THROW(stored = manager->UploadFile(source, item, "1", "New\\song.mp3", "", "",
                                                 TDBOverwritePolicy::opSkip, nullptr));
    EXPECT_EQ(fServed->Policies(), std::vector<TDBOverwritePolicy>{TDBOverwritePolicy::opSkip});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetTitle(), "Ünïcødé title");
    // The studio names the stored file by the server's storage, not by the server's folder.
    EXPECT_EQ(stored->GetFilename(), "dbserver:" + fDatabaseID + ":1:New/song.mp3");
    // Storage files cannot be removed from a studio that reaches them through the server.
    EXPECT_EQ(ErrorOf([&] { manager->DeleteFile(stored->GetFilename()); }), "Not implemented.");
    QFile written(fStorage + "/New/song.mp3");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "uploaded audio");

    // A longer file (longer than what the sockets buffer): the progress follows what is sent,
    // to the whole body; a cancel while it is sent ends the upload before the server stores
    // anything.
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(12 * 1024 * 1024, 'a'));
    }
    // Records every position reported. CancelAt is the highest position that still lets the upload
    // go on; the default of -1 switches cancelling off.
    class TUploadProgress final : public TDummyProgressIndicator {
    public:
        std::int64_t CancelAt = -1;
        std::int64_t Max = 0;
        std::vector<std::int64_t> Positions;
        void SetMax(std::int64_t iValue) override { Max = iValue; }
        void SetPosition(std::int64_t iValue) override {
            Positions.push_back(iValue);
            // The comparison is strict: with CancelAt at 0 a report of position 0 passes, and the
            // first one above it cancels, so the upload is already under way by then.
            if (CancelAt >= 0 && iValue > CancelAt)
                Cancel();
        }
    };
    const auto progress = std::make_shared<TUploadProgress>();
    ASSERT_NO_THROW(
        manager->UploadFile(source, item, "1", "Long.mp3", "", "", TDBOverwritePolicy::opReplace, progress));
    // The maximum counts the whole request body. Besides the 12,582,912 bytes of the file that
    // includes the other form parts and their boundaries, hence greater and not equal.
    EXPECT_GT(progress->Max, 12 * 1024 * 1024);
    ASSERT_FALSE(progress->Positions.empty());
    EXPECT_EQ(progress->Positions.back(), progress->Max);
    // Repeated positions are allowed, a step backwards is not.
    EXPECT_TRUE(std::is_sorted(progress->Positions.begin(), progress->Positions.end()));
    const auto cancelling = std::make_shared<TUploadProgress>();
    cancelling->CancelAt = 0;
    // ErrorOf gives "(no error)" when nothing was thrown, so this asks for some error without
    // fixing its wording.
    EXPECT_NE(ErrorOf([&] {
                  manager->UploadFile(source, item, "1", "Cancelled.mp3", "", "",
                                      TDBOverwritePolicy::opReplace, cancelling);
              }),
              "(no error)");
    EXPECT_FALSE(QFile::exists(fStorage + "/Cancelled.mp3"));

    // Parts that are missing or empty.
    struct TCase {
        // Each part lists its name, content, file name and content type, in that order. Plain form
        // fields leave the last two empty.
        httplib::MultipartFormDataItems Parts;
        QString Body;
    };
    // Each case spoils one thing and keeps the parts checked before it valid, so the text in Body
    // tells which check refused it.
    const std::vector<TCase> cases = {
        {{{"storage", "1", "", ""}, {"filename", "x.mp3", "", ""}}, "No file data found"},
        {{{"file", "data", "x.mp3", "audio/mpeg"}, {"storage", "", "", ""}, {"filename", "x.mp3", "", ""}},
         "Storage was not specified"},
        {{{"file", "data", "x.mp3", "audio/mpeg"}, {"storage", "1", "", ""}}, "Filename was not specified"},
        // The storage's folder is named by its address only.
        {{{"file", "data", "x.mp3", "audio/mpeg"},
          {"storage", "1", "", ""},
          {"filename", "../../x.mp3", "", ""}},
         "is outside storage location " + StorageURLPrefix("1")},
        {{{"file", "data", "x.mp3", "audio/mpeg"},
          {"storage", "1", "", ""},
          {"filename", "a\rb.mp3", "", ""}},
         "Invalid character in file name"},
    };
    for (const TCase& c : cases) {
        const auto answer = Raw()->Post("/db/files/", c.Parts);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << c.Body.toStdString();
        EXPECT_TRUE(QString::fromStdString(answer->body).contains(c.Body)) << answer->body;
        // Error texts go to the client, so they must not reveal where the server keeps its files.
        EXPECT_FALSE(QString::fromStdString(answer->body).contains(fDir.path())) << answer->body;
    }
    // An ID that is no number is refused, not stored.
    for (const char* document : {R"({"Name":"x","Parent":"' OR '1'='1"})", R"({"Name":"x","Parent":"1x"})"}) {
        const auto answer = Raw()->Post("/db/folders/", document, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << document;
    }
    const auto folders = Raw()->Get("/db/folders/");
    ASSERT_TRUE(folders);
    // Both documents asked for a folder named "x"; its absence shows that neither was stored under
    // some fallback parent.
    EXPECT_FALSE(QString::fromStdString(folders->body).contains(R"("Name":"x")")) << folders->body;
}

TEST_P(DBServerLoopbackTest, EveryRequestLeavesOneAccessLogLineWithoutItsPassword) {
    const auto client = Client("dj", "dj secret ü");
    ASSERT_NO_THROW(client->SetActiveSync());
    // The log line may appear only after the client has its answer, so the test waits for it
    // instead of reading the log at once.
    ASSERT_TRUE(WaitUntil([&] { return !fSlot->GetLog().filter("/db/permissions/").isEmpty(); }));
    const QString line = fSlot->GetLog().filter("/db/permissions/").last();
    // The raw strings need the re delimiter because the pattern itself contains a closing bracket
    // followed by a quote, which would end a plain raw string.
    const QRegularExpression format(
        R"re(^127\.0\.0\.1 - "dj" \[\d{2}/(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)/\d{4}:\d{2}:\d{2}:\d{2} )re"
        R"re([+-]\d{4}\] "GET /db/permissions/ HTTP/1\.1" 200 - "-" "Mozilla/5\.0 \(compatible; VELMAR CORAVEL[^"]*\)"$)re");
    EXPECT_TRUE(format.match(line).hasMatch()) << line.toStdString();

    // A line shows the second it was written in, not one of an earlier line.
    const auto stamp = [](const QString& iLine) {
        return QRegularExpression(R"(\[[^\]]+\])").match(iLine).captured(0);
    };
    // Has the server's own formatter write a line with empty fields for the given second. The
    // expected stamp thus has the same layout and time zone as the logged ones.
    const auto stampAt = [&](qint64 iSecond) {
        return stamp(TDBServerSlot::AccessLogLine(
            QString(), QString(), QDateTime::fromSecsSinceEpoch(iSecond), QString(), 0, QString()));
    };
    // Waits until the clock has left the second in which the first line was logged. Only then
    // would a stamp reused from that line differ from the right one.
    ASSERT_TRUE(WaitUntil([&] { return stampAt(QDateTime::currentSecsSinceEpoch()) != stamp(line); },
                          std::chrono::seconds(5)));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    Raw("dj", "wrong password")->Get("/db/storages/");
    ASSERT_TRUE(WaitUntil([&] { return !fSlot->GetLog().filter(" 401 ").isEmpty(); }));
    QStringList seconds;
    // The exact second of the refusal is unknown, so each one from before the request until now is
    // accepted: sent in second 100 and seen in 102, the stamps of 100, 101 and 102 all pass.
    for (qint64 second = before; second <= QDateTime::currentSecsSinceEpoch(); ++second)
        seconds << stampAt(second);
    const QString refused = fSlot->GetLog().filter(" 401 ").last();
    EXPECT_TRUE(seconds.contains(stamp(refused))) << refused.toStdString();
    for (const QString& logged : fSlot->GetLog()) {
        // Searched without the ü, so that the password would be found however that letter was
        // encoded.
        EXPECT_FALSE(logged.contains("dj secret")) << logged.toStdString();
        EXPECT_FALSE(logged.contains("wrong password")) << logged.toStdString();
    }
}

// The client's settings dialog shows where the server is and tests the login as typed,
// before anything is saved; a port that is no number keeps the stored one.
TEST_P(DBServerLoopbackTest, TheClientsDialogTestsTheTypedLoginAtTheServerAndSavesTheServersAddress) {
    const auto client = Client("dj", "dj secret ü");
    const auto form = std::unique_ptr<TDBClientDatabaseConfigForm>(
        CreateInstanceForm<TDBClientDatabaseConfigForm>(nullptr, fInstance, nullptr, IInterfacePtr(client)));
    EXPECT_EQ(form->edHost->text(), "127.0.0.1");
    EXPECT_EQ(form->edPort->text(), QString::number(Port()));
    EXPECT_EQ(form->cbUseSSL->isChecked(), TLS());
    EXPECT_EQ(form->FormBaseURL(), BaseURL());
    const auto* connectionPage = form->gbDefaultLogin->parentWidget();
    ASSERT_NE(connectionPage->layout(), nullptr);
    EXPECT_EQ(connectionPage->layout()->indexOf(form->gbServer), 0) << "the server comes above the login";

    // Clicks the test button and returns the text of the message that follows. The script must
    // exist before the click, because a modal dialog holds up click() until it is closed; the
    // script reads the text and presses the first button.
    const auto testLogin = [&] {
        QString shown;
        TModalScript script({[&](QWidget* iWindow) {
            auto* message = dynamic_cast<TMessageForm*>(iWindow);
            ASSERT_NE(message, nullptr);
            shown = message->GetFormText();
            message->GetButtons().front()->click();
        }});
        form->btnTestLogin->click();
        // Exactly one dialog: none would leave shown empty, and the check for a missing "Login
        // OK." would then pass for the wrong reason.
        EXPECT_EQ(script.Done(), 1u);
        return shown;
    };
    EXPECT_TRUE(testLogin().contains("Login OK.")) << "the stored login";
    form->edPassword->setText("not the password");
    const QString refused = testLogin();
    EXPECT_FALSE(refused.contains("Login OK.")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("401")) << refused.toStdString();
    EXPECT_EQ(client->GetPassword(), "dj secret ü") << "nothing is saved by a test";

    form->edHost->setText("studio-db.local");
    form->edPort->setText("no port");
    form->cbUseSSL->setChecked(!TLS());
    form->Save();
    EXPECT_EQ(client->GetHost(), "studio-db.local");
    EXPECT_EQ(client->GetPort(), Port());
    EXPECT_EQ(client->GetUseSSL(), !TLS());
    // Spaces around the number are ignored, unlike letters, which keep the old port.
    form->edPort->setText(" 8841 ");
    form->Save();
    EXPECT_EQ(client->GetPort(), 8841);
    // The password typed for the failed login test is stored by Save like the other fields; a
    // failed test does not prevent saving.
    EXPECT_EQ(client->GetPassword(), "not the password");
}

// Runs each test twice, with false as HTTP and true as HTTPS, and puts the scheme in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Schemes, DBServerLoopbackTest, ::testing::Values(false, true),
                         [](const auto& iInfo) { return iInfo.param ? "HTTPS" : "HTTP"; });

} // namespace
