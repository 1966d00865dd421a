/*
 * Exercises the client half of the database protocol: how parameters, paths and dates are written,
 * how server answers become results or errors, and which addresses a client builds. The fixture
 * owns a small HTTP server on its own thread, whose one handler picks the answer by path. Serve
 * must run before Backend or Get, as both build their address from the port it stores. A test that
 * never calls Serve has no listener and works on properties alone.
 */
#include "modules/DBClient/DBClientBackend.h"
#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/TestSupport.h"

#include <httplib.h>

#include "Classes/FileData/CurlTransfer.h"

#include <QBuffer>
#include <QUrl>

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(DBServerProtocol, ParametersAreFormEncodedUniqueAndWithoutEmptyValues) {
    struct TCase {
        QStringList Lines;
        QString Station;
        QByteArray Query;
    };
    // In the fourth case the second a replaces the first, b is dropped for its empty value, and
    // the station argument 3 replaces the 9 in the list. Without a station argument the station
    // line goes too, so the fifth query is empty. A line splits at its first equals sign: in the
    // last case v=w is the value.
    const std::vector<TCase> cases = {
        {{"a=b c"}, "1", "a=b+c&station=1"},
        {{"q=x&y=z", "n=ü€"}, "", "q=x%26y%3Dz&n=%C3%BC%E2%82%AC"},
        {{"keep=!'()*-._~", "slash=a/b%"}, "2", "keep=!'()*-._~&slash=a%2Fb%25&station=2"},
        {{"a=1", "b=", "a=2", "station=9"}, "3", "a=2&station=3"},
        {{"station=9"}, "", ""},
        {{"name with space=v=w"}, "", "name+with+space=v%3Dw"},
    };
    for (const TCase& c : cases) {
        auto lines = std::make_shared<TStringsAdapter>();
        for (const QString& line : c.Lines)
            lines->Add(line);
        EXPECT_EQ(DBQueryString(lines, c.Station), c.Query) << c.Lines.join("|").toStdString();
    }
    EXPECT_EQ(DBEncodeStoragePath("Music\\a.mp3"), QString::fromLatin1(QByteArray("Music/a.mp3").toBase64()));
    const QDateTime time(QDate(2025, 2, 3), QTime(4, 5, 6));
    EXPECT_EQ(DBFileDateText(time), "2025-02-03T04:05:06");
    EXPECT_EQ(DBFileDateFromText(DBFileDateText(time)), time);
    // The time part is required: a bare date gives an invalid value, not midnight.
    EXPECT_FALSE(DBFileDateFromText("2025-02-03").isValid());
}

// The upload itself, without the connected check around it.
class TOpenClient : public TDBClientDatabase {
    ONDALIS_OBJECT(TOpenClient, TDBClientDatabase)
public:
    using TDBClientDatabase::DoUploadFile;
    using TDBClientDatabase::TDBClientDatabase;
};

class DBClientTest : public ::testing::Test {
protected:
    // The order matters: stop lets listen_after_bind return, without which join would wait for
    // ever. The thread is joinable only after Serve, and one left joinable would end the process
    // when destroyed.
    void TearDown() override {
        fServer.stop();
        if (fListener.joinable())
            fListener.join();
        ReleaseInstance(fInstance);
    }
    // A server on 127.0.0.1 that answers everything with the handler.
    void Serve(httplib::Server::Handler iHandler) {
        fServer.Get(".*", iHandler);
        fServer.Post(".*", iHandler);
        fServer.Delete(".*", iHandler);
        // Binding happens in the calling thread, so fPort is known before the listener starts. The
        // wait below keeps a test from sending requests before the server runs.
        fPort = fServer.bind_to_any_port("127.0.0.1");
        fListener = std::thread([this] { fServer.listen_after_bind(); });
        ASSERT_TRUE(WaitUntil([&] { return fServer.is_running(); }));
    }
    // Each call makes a new backend with /db as its base path, so the handler compares /db/v15/
    // where a test asks for /v15/.
    std::shared_ptr<TDBClientBackend> Backend() {
        return CreateObject<TDBClientBackend>(fInstance, QString("http://127.0.0.1:%1/db").arg(fPort), "u",
                                              "p");
    }
    QString Get(const QString& iPath) {
        return ErrorOf([&] {
            Backend()->ProcessRequest("GET", iPath, "1", TDBUserLevel::ulAdmin, nullptr, nullptr, nullptr,
                                      nullptr);
        });
    }

    // fInstance is built from the path of fDir and so has to be declared after it.
    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance = MakeServerInstance(fDir.path());
    httplib::Server fServer;
    std::thread fListener;
    int fPort = 0;
};

TEST_F(DBClientTest, TheClientRefusesAnotherVersionAnAnswerThatIsNoJSONAndAnyErrorStatus) {
    Serve([](const httplib::Request& iRequest, httplib::Response& oResponse) {
        const std::string& path = iRequest.path;
        if (path == "/db/v15/") {
            // Only this answer carries a version header; an answer without one is accepted, as
            // /noversion/ shows.
            oResponse.set_header(cDBServerProtocolHeader, "15");
            oResponse.set_content("{}", "application/json");
        } else if (path == "/db/noversion/") {
            oResponse.set_content(R"({"a": "\u00fc"})", "application/json");
        } else if (path == "/db/proxy/") {
            oResponse.set_content("<html>Please log in</html>", "text/html");
        } else if (path == "/db/empty/") {
            oResponse.set_content("", "application/json");
        } else if (path == "/db/files/") {
            oResponse.set_content("", "text/plain");
        } else if (path == "/db/permissions/") {
            oResponse.set_content(R"({"UserLevel":"Sorcerer"})", "application/json");
        } else {
            oResponse.status = 403;
            oResponse.set_content("You must be Manager to perform this operation", "text/plain");
        }
    });
    EXPECT_EQ(Get("/v15/"), "Invalid protocol version, need 14, got 15");
    EXPECT_EQ(Get("/noversion/"), "(no error)");
    // The login page comes with status 200, so the status alone does not show that something else
    // answered.
    EXPECT_TRUE(Get("/proxy/").startsWith("Invalid answer from the database server"))
        << Get("/proxy/").toStdString();
    EXPECT_EQ(Get("/empty/"), "(no error)");
    EXPECT_EQ(Get("/gate/"), "You must be Manager to perform this operation (HTTP/1.1 403 Forbidden)");
    // The permissions answer holds the unknown level Sorcerer, and the expected result is Manager
    // rather than an error.
    EXPECT_EQ(Backend()->GetUserLevel(), TDBUserLevel::ulManager);
    EXPECT_EQ(ErrorOf([&] {
                  Backend()->ProcessRequest("PATCH", "/x/", "", TDBUserLevel::ulAdmin, nullptr, nullptr,
                                            nullptr, nullptr);
              }),
              "Invalid method: PATCH");
    // Serve registers no handler for PUT, so the error here comes from the server's own refusal.
    EXPECT_NE(ErrorOf([&] {
                  Backend()->ProcessRequest("PUT", "/x/", "", TDBUserLevel::ulAdmin, nullptr, nullptr,
                                            nullptr, nullptr);
              }),
              "(no error)");

    // An upload whose answer is empty.
    auto client = CreateObject<TOpenClient>(fInstance);
    client->SetHost("127.0.0.1");
    client->SetPort(fPort);
    QByteArray data = "bytes";
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    // The handler answers /db/files/ with status 200 and no body: a success status alone does not
    // make an upload succeed.
    EXPECT_EQ(ErrorOf([&] {
                  client->DoUploadFile(stream, 0, nullptr, "1", "a.mp3", "", "", TDBOverwritePolicy::opRename,
                                       nullptr);
              }),
              "Invalid upload reply");
}

TEST_F(DBClientTest, ANewClientIsPlainHTTPOnPort8840AndResolvesOnlyItsOwnDatabasesNames) {
    const auto client = CreateObject<TDBClientDatabase>(fInstance);
    EXPECT_EQ(client->GetPort(), 8840);
    EXPECT_EQ(client->GetHost(), "");
    EXPECT_FALSE(client->GetUseSSL());
    EXPECT_EQ(client->GetDBCapabilities(),
              (TDBCapabilities{TDBCapability::dbcLoginCredentials, TDBCapability::dbcStorageRedirection}));
    client->SetHost("studio.example");
    // The ID must be compared as plain text. Read as a regular expression, its plus would keep it
    // from matching itself, and its dot would accept the x in the second case below.
    client->SetDatabaseID("{A1.B2+C3}");
    client->SetUser("dj");
    // At sign, colon and slash separate the parts of an address, so the password has to be escaped
    // for the host to read as studio.example still.
    client->SetPassword("p@ss:w/rd");
    struct TCase {
        QString Name;
        bool Resolves;
        QString Path;
    };
    const std::vector<TCase> cases = {
        {"dbserver:{A1.B2+C3}:3:Music\\a.mp3", true, "/db/files/3/" + DBEncodeStoragePath("Music/a.mp3")},
        {"dbserver:{A1xB2+C3}:3:Music\\a.mp3", false, ""},
        {"dbserver:{other}:3:Music\\a.mp3", false, ""},
        {"C:\\Music\\a.mp3", false, ""},
    };
    for (const TCase& c : cases) {
        QString url;
        EXPECT_EQ(client->ResolveDBUrl(c.Name, url), c.Resolves) << c.Name.toStdString();
        if (!c.Resolves)
            continue;
        const QUrl parsed(url);
        EXPECT_EQ(parsed.scheme(), "http");
        EXPECT_EQ(parsed.host(), "studio.example");
        EXPECT_EQ(parsed.port(), 8840);
        EXPECT_EQ(parsed.path(QUrl::FullyEncoded), c.Path);
        EXPECT_EQ(parsed.userName(), "dj");
        EXPECT_EQ(parsed.password(), "p@ss:w/rd");
        EXPECT_EQ(URLWithoutPassword(url).contains("p@ss"), false);
    }
    client->SetUseSSL(true);
    QString url;
    ASSERT_TRUE(client->ResolveDBUrl("dbserver:{A1.B2+C3}:3:a.mp3", url));
    EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();
    EXPECT_EQ(QUrl(url).port(), 8840);
    EXPECT_EQ(ErrorOf([&] { client->DeleteFile("dbserver:{A1.B2+C3}:3:a.mp3"); }), "Not connected.");
}

} // namespace
