#include "modules/REST/RESTClient.h"

#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Object/Exceptions.h"
#include "modules/ModuleTestSupport.h"
#include "modules/REST/RESTActions.h"
#include "modules/REST/RESTFixtures.h"
#include "modules/REST/RESTModule.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The instance that sends: the REST module alone, whose queue runs the "RPC" commands.
class TSender {
public:
    TSender() : fInstance(InstanceWithModule<TRESTModule>(fFolder.path(), QStringLiteral("REST"))) {}
    ~TSender() {
        fLog.reset();
        fCommands.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(20))) << "something still holds the sending instance";
    }
    TSender(const TSender&) = delete;
    TSender& operator=(const TSender&) = delete;

    void Execute(const QString& iCommand) { fInstance->GetRemoteController()->ExecuteCommand(iCommand); }
    QString Log() {
        QStringList texts;
        for (const IBaseMessagePtr& m : fLog->SettledLines())
            texts << m->GetData(1).toString();
        return texts.join('\n');
    }

    QTemporaryDir fFolder;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::unique_ptr<TLogWatcher> fLog = std::make_unique<TLogWatcher>(fInstance);
    std::unique_ptr<TCommandRecorder> fCommands = std::make_unique<TCommandRecorder>(fInstance);
};

QString ServerURL(int iPort, const QString& iUserInfo = QStringLiteral("studio:secret@")) {
    return "http://" + iUserInfo + QStringLiteral("127.0.0.1:%1").arg(iPort);
}

// The command reaches the other instance in order; what follows a ";" runs here, and words
// that are not exactly "RPC <URL> <command>" are left alone.
TEST(RESTClient, RPCReachesASecondInstanceInOrderAndOnlyItsOwnCommand) {
    TRESTFixture receiver;
    receiver.AddServer();
    TSender sender;
    const QString url = ServerURL(receiver.fPort);
    sender.Execute("RPC " + url + " PLAYER 1-1 START;PLAYER 1-2 START");
    sender.Execute("rpc " + url + " LOWER");
    sender.Execute("RPC " + url);
    for (int i = 1; i <= 5; ++i)
        sender.Execute(QStringLiteral("RPC %1 C%2").arg(url).arg(i));
    ASSERT_TRUE(receiver.fCommands.WaitFor(6));
    EXPECT_EQ(receiver.fCommands.Settled(), (QStringList{"PLAYER 1-1 START", "C1", "C2", "C3", "C4", "C5"}));
    EXPECT_TRUE(sender.fCommands->Settled().contains("PLAYER 1-2 START"));
}

// A refused login ends in the error log, without the password; so does a server that
// answers with a redirect, which is not followed.
TEST(RESTClient, AFailedRPCIsLoggedWithoutTheCredentialsAndRedirectsAreNotFollowed) {
    TRESTFixture receiver;
    receiver.AddServer();
    TSender sender;
    sender.Execute("RPC " + ServerURL(receiver.fPort, QStringLiteral("studio:hunter2@")) + " ON AIR");
    const QString expected =
        QStringLiteral("Error executing REST command to http://127.0.0.1:%1: HTTP/1.1 401")
            .arg(receiver.fPort);
    ASSERT_TRUE(WaitUntil([&] { return sender.Log().contains(expected); })) << sender.Log().toStdString();
    EXPECT_FALSE(sender.Log().contains("hunter2"));
    EXPECT_FALSE(sender.Log().contains("studio:"));

    TTestListener redirector;
    std::thread answer([&] {
        TTestConnection connection = redirector.Accept();
        connection.ReadUntil("\r\n\r\n");
        connection.Send(QStringLiteral("HTTP/1.1 302 Found\r\nLocation: %1/execute\r\nContent-Length: 0\r\n"
                                       "Connection: close\r\n\r\n")
                            .arg(ServerURL(receiver.fPort))
                            .toUtf8());
    });
    try {
        RESTExecuteCommand(sender.fInstance, ServerURL(redirector.Port()), QStringLiteral("ON AIR"));
        ADD_FAILURE() << "a redirect counted as success";
    } catch (const EMessage& error) {
        EXPECT_TRUE(error.Message().contains("302")) << error.Message().toStdString();
        EXPECT_FALSE(error.Message().contains("secret"));
    }
    answer.join();
    EXPECT_EQ(receiver.fCommands.Settled(), QStringList());
    EXPECT_THROW(RESTExecuteCommand(sender.fInstance, "ftp://127.0.0.1:21", "X"), EMessage);
}

// While one RPC waits for a peer that does not answer, the other commands of the instance
// go on: the request runs on the module's queue, not on the dispatcher's thread.
TEST(RESTClient, ASlowPeerHoldsUpNeitherTheDispatcherNorOtherCommands) {
    TSender sender;
    auto stalled = std::make_unique<TTestListener>();
    sender.Execute(QStringLiteral("RPC http://127.0.0.1:%1 SLOW").arg(stalled->Port()));
    const TTestConnection held = stalled->Accept();
    ASSERT_TRUE(held.IsValid());
    sender.Execute(QStringLiteral("ON AIR"));
    ASSERT_TRUE(sender.fCommands->WaitFor(2, std::chrono::seconds(5)));
    EXPECT_TRUE(WaitUntil([&] { return sender.fInstance->GetOnAir(); }, std::chrono::seconds(5)));
}

TEST(RESTClient, TheActionSendsItsExpandedCommandWithItsCredentials) {
    TRESTFixture receiver;
    receiver.AddServer();
    const auto action = CreateObject<TRESTExecuteCommandAction>(receiver.fInstance);
    action->SetHostname(QStringLiteral("127.0.0.1"));
    action->SetPort(receiver.fPort);
    action->SetUser(QStringLiteral("studio"));
    action->SetPassword(QStringLiteral("secret"));
    action->SetCommand(QStringLiteral("PLAYER 1-1 START"));
    action->Execute(-1, 0);
    ASSERT_TRUE(receiver.fCommands.WaitFor(1));
    EXPECT_EQ(receiver.fCommands.Settled(), QStringList{"PLAYER 1-1 START"});

    action->SetPassword(QStringLiteral("wrong"));
    EXPECT_THROW(action->Execute(-1, 0), EMessage);
    action->SetHostname(QString());
    EXPECT_THROW(action->Execute(-1, 0), EMessage);
    // The password is kept only in the configuration's password form.
    const ISXMLDocumentPtr document = CreateXMLDoc();
    document->SetDocumentElement(action->SaveAsXML(document, 0));
    EXPECT_FALSE(document->GetXML(false).contains("wrong"));
}

// With a certificate the server speaks TLS only.
TEST(RESTClient, TheServerServesHTTPSWithItsCertificate) {
    QTemporaryDir folder;
    QString error;
    const QStringList tls = TLSSettings(folder.path(), error);
    ASSERT_FALSE(tls.isEmpty()) << error.toStdString();

    TRESTFixture receiver;
    const auto remote = receiver.AddServer(tls);
    ASSERT_TRUE(remote->GetActive());
    THTTPClient client(receiver.fInstance, true);
    client.SetVerifyTLS(false);
    THTTPCall call;
    call.Method = "POST";
    call.URL = QStringLiteral("https://127.0.0.1:%1/execute").arg(receiver.fPort).toUtf8();
    call.User = QStringLiteral("studio");
    call.Password = QStringLiteral("secret");
    call.Body = "command=ON%20AIR";
    call.ContentType = "application/x-www-form-urlencoded";
    EXPECT_EQ(client.Send(call), "ok");
    ASSERT_TRUE(receiver.fCommands.WaitFor(1));
    EXPECT_EQ(receiver.fCommands.Settled(), QStringList{"ON AIR"});
    // Plain HTTP gets no answer, and a certificate that is not trusted is refused.
    EXPECT_EQ(receiver.Get("/status/onair").Status, 0);
    EXPECT_THROW(RESTExecuteCommand(receiver.fInstance,
                                    QStringLiteral("https://studio:secret@127.0.0.1:%1").arg(receiver.fPort),
                                    "X"),
                 EMessage);

    const auto broken = CreateObject<TRESTRemote>(receiver.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : {QStringLiteral("Port=%1").arg(FreeLoopbackPort()), QStringLiteral("HTTPS=on"),
                                "CertificateFile=" + folder.filePath("none.pem")})
        values->Add(line);
    broken->SetConfig(values);
    broken->SetActive(true);
    EXPECT_FALSE(broken->GetActive());
}

} // namespace
