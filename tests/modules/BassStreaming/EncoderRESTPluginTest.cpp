#include "app/ModuleOrder.h"
#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Object/Exceptions.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "StreamingFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

void WriteText(const QString& iFile, const QByteArray& iText) {
    QFile file(iFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iText);
}

// The program with its real module list, three connections that stay off the network (two
// enabled, one not) and a REST server on 127.0.0.1 that lets anonymous callers in and knows
// the account "studio".
class EncoderRESTPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        fPort = FreePort();
        WriteText(fRoot.path() + "/config/remote.ini",
                  QStringLiteral("[Remote0]\r\nType=REST\r\nPort=%1\r\nBindAddress=127.0.0.1\r\n"
                                 "AnonymousAccess=on\r\nUser0=studio\r\nPassword0=%2\r\n")
                      .arg(fPort)
                      .arg(RESTPasswordDigest("studio", "secret"))
                      .toUtf8());
        WriteText(fRoot.path() + "/config/encoder.ini",
                  "[Connection0]\r\nType=Icecast\r\nHostname=radio.example\r\nPort=8010\r\nMount=live\r\n"
                  "[Connection1]\r\nType=Shoutcast\r\nHostname=sc.example\r\nPort=8000\r\nEnabled=off\r\n"
                  "[Connection2]\r\nType=Icecast\r\nHostname=other.example\r\nPort=8020\r\nMount=b\r\n");
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        fInstance->GetRemoteController()->SetActive(true);
    }
    void TearDown() override {
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    // The body of a 2xx answer; any other answer raises with its status line.
    QByteArray Call(const QByteArray& iMethod, const QByteArray& iPath, const QByteArray& iBody = {},
                    bool iLogin = true) {
        THTTPClient client(nullptr, false, 60000);
        THTTPCall call;
        call.Method = iMethod;
        call.URL = "http://127.0.0.1:" + QByteArray::number(fPort) + iPath;
        if (iLogin) {
            call.User = "studio";
            call.Password = "secret";
        }
        call.Body = iBody;
        if (iMethod == "POST")
            call.ContentType = "application/x-www-form-urlencoded";
        return client.Send(call);
    }
    QString Refusal(const QByteArray& iMethod, const QByteArray& iPath, const QByteArray& iBody = {},
                    bool iLogin = true) {
        try {
            Call(iMethod, iPath, iBody, iLogin);
        } catch (const Exception& error) {
            return error.Message();
        }
        return "answered";
    }

    QTemporaryDir fRoot;
    int fPort = 0;
    std::shared_ptr<TOndalisInstance> fInstance;
};

} // namespace

// Every GET path with its answer: the summary as JSON, the single values as text, paths with
// an extension or an appendix as the patterns take them, and a position outside the list as
// the server's error rather than an empty answer.
TEST_F(EncoderRESTPluginTest, TheEncoderAndEachConnectionAreReadOverTheServer) {
    const nlohmann::json summary = nlohmann::json::parse(Call("GET", "/encoder/summary").toStdString());
    EXPECT_EQ(summary, nlohmann::json::parse(R"({"Connections":[
                  {"Name":"Icecast - radio.example:8010/live","Enabled":true,"Connected":false,"Listeners":0},
                  {"Name":"Shoutcast - sc.example:8000","Enabled":false,"Connected":false,"Listeners":0},
                  {"Name":"Icecast - other.example:8020/b","Enabled":true,"Connected":false,"Listeners":0}],
                  "Connected":false,"Listeners":0})"));
    const struct {
        QByteArray Path;
        QByteArray Answer;
    } cases[] = {
        {"/encoder/connected", "0"},
        {"/encoder/listeners", "0"},
        {"/encoder/connection/1/name", "Shoutcast - sc.example:8000"},
        {"/encoder/connection/1/enabled", "0"},
        {"/encoder/connection/2/enabled", "1"},
        {"/encoder/connection/0/connected", "0"},
        {"/encoder/connection/0/listenersX", "0"},
    };
    for (const auto& [path, answer] : cases)
        EXPECT_EQ(Call("GET", path), answer) << path.toStdString();
    const nlohmann::json one =
        nlohmann::json::parse(Call("GET", "/encoder/connection/2/summary.json").toStdString());
    EXPECT_EQ(one["Name"], "Icecast - other.example:8020/b");
    EXPECT_EQ(Refusal("GET", "/encoder/summary.json"), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(Refusal("GET", "/encoder/connection/5/name"), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(Refusal("GET", "/encoder/connection/99999999999999999999/name"),
              "HTTP/1.1 500 Internal Server Error");

    const auto encoder = FindModule<IBassStreamingModule>(fInstance, true)->GetEncoder();
    encoder->Connect(false);
    EXPECT_EQ(Call("GET", "/encoder/connected"), "1");
    encoder->Disconnect();
}

// Setting the public title needs a login: an anonymous caller, let in to read, is asked for
// one, and a client that has one gives it then.
TEST_F(EncoderRESTPluginTest, OnlyALoggedInCallerSetsTheStreamTitle) {
    EXPECT_EQ(Call("GET", "/encoder/listeners", {}, false), "0");
    EXPECT_EQ(Refusal("POST", "/encoder/streamtitle", "title=Spam", false), "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(Call("POST", "/encoder/streamtitle", "title=Artist%20-%20Song&immediately=1"), "ok");
    EXPECT_EQ(Refusal("POST", "/encoder/other", "title=x"), "HTTP/1.1 404 Not Found");
}
