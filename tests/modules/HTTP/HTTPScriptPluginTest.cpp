/*
 * Runs small scripts that call the HTTP functions and compares what the loopback server received
 * with what the script got back. Addresses and texts enter a script as quoted literals, and
 * results leave it through the instance's runtime data, since each run makes a new script object.
 * The waiting functions have their answer when the run ends, so those tests look at the requests
 * straight away. The asynchronous ones need explicit waits for the requests and for the lines in
 * the system log.
 */
#include "modules/HTTP/HTTPScriptPlugin.h"
#include "Classes/Scripting/OndalisScript.h"

#include "HTTPTestSupport.h"

namespace {

class HTTPScriptPluginTest : public THTTPFixture {
protected:
    QByteArray MainConfig() const override { return "[Options]\r\nHTTPTimeout=1500\r\n"; }
    // Compiles and executes on the calling thread. Errors are not caught here, so ErrorOf around a
    // call can pick up the failure of the script.
    void Run(const QString& iText) {
        auto script = TOndalisScript::Create(fInstance);
        script->Script() = iText.split(QLatin1Char('\n'));
        script->Compile();
        script->Execute();
    }
    QString Data(const QString& iKey) { return fInstance->GetRuntimeData(iKey); }
    // A script literal of the text.
    static QString Literal(const QString& iText) {
        // A quote inside a script literal is written twice: it's becomes 'it''s'. Without this a
        // quote in an address would end the literal early.
        return u'\'' + QString(iText).replace(u'\'', "''") + u'\'';
    }
};

// Scripts write addresses in plain text: path and query are encoded, escapes written into
// them included, and the answer comes back as the function's result.
TEST_F(HTTPScriptPluginTest, HTTPGetEncodesThePlainAddressAndReturnsTheAnswer) {
    SetAnswer([](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& ioConnection) {
        ioConnection.Send(OkResponse(QByteArray("caf\xC3\xA9 answer")));
    });
    const QString url = URL("/a b/p+q?x=1 2&y=%20&z=\"<>\"") + QString::fromUtf8("\xC3\xA9&w=a+b/c?d#frag");
    Run("begin SetRuntimeData('r', HTTPGet(" + Literal(url) + ")); end.");
    ASSERT_EQ(fServer.Requests().size(), 1u);
    // The plus of the path becomes %2B while the one in the query stays. The typed %20 becomes
    // %2520, because its percent sign is taken as plain text. The separators & and =, the slash
    // and the second question mark remain in the query, and #frag is not sent.
    EXPECT_EQ(fServer.Requests()[0].TargetBytes(),
              "/a%20b/p%2Bq?x=1%202&y=%2520&z=%22%3C%3E%22%C3%A9&w=a+b/c?d");
    EXPECT_EQ(Data("r"), QString::fromUtf8("caf\xC3\xA9 answer"));
}

// The two functions treat their input differently. HTTPPost encodes the blank in its address and
// turns each line of the text into a form field, and the closing line break adds no empty field.
// HTTPPostRaw leaves the address alone: %41 is not turned into A, and %20 is not encoded again.
TEST_F(HTTPScriptPluginTest, HTTPPostSendsTheLinesAsAFormAndTheRawPostSendsTheAddressAsWritten) {
    Run("begin\n"
        "  SetRuntimeData('form', HTTPPost(" +
        Literal(URL("/form?q=a b")) +
        ", 'a=1'#13#10'b=x y'#13#10));\n"
        "  SetRuntimeData('raw', HTTPPostRaw(" +
        Literal(URL("/raw%20x?q=%41&r=a+b")) + ", 'text/xml', " +
        Literal(QString::fromUtf8("<t>\xC3\xA9\xE2\x82\xAC\xC5\x82</t>")) +
        "));\n"
        "end.");
    const auto requests = fServer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].TargetBytes(), "/form?q=a%20b");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].BodyBytes(), "a=1&b=x+y");
    EXPECT_EQ(requests[1].TargetBytes(), "/raw%20x?q=%41&r=a+b");
    EXPECT_EQ(requests[1].Header("Content-Type"), "text/xml");
    // The accented e becomes the byte E9 and the euro sign 80. The Polish l with a stroke has no
    // place in the code page and turns into a question mark.
    EXPECT_EQ(requests[1].BodyBytes(), QByteArray("<t>\xE9\x80?</t>")) << "in the 8-bit code page";
    EXPECT_EQ(Data("form"), "OK");
    EXPECT_EQ(Data("raw"), "OK");
}

TEST_F(HTTPScriptPluginTest, TheUserInformationOfAnAddressTravelsAsCredentials) {
    SetAnswer(
        [](const TLoopbackHTTPServer::TRequest& iRequest, TLoopbackHTTPServer::TConnection& ioConnection) {
            if (!iRequest.Head.contains("Authorization:"))
                ioConnection.Send("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
                                  "Content-Length: 0\r\n\r\n");
            else
                ioConnection.Send(OkResponse());
        });
    // The "@" of the password is written %40, as a bare one would end the user information. It is
    // decoded before use, so the header carries dj:s@cret.
    const QString url = URL("/auth").replace(QLatin1String("http://"), QLatin1String("http://dj:s%40cret@"));
    Run("begin SetRuntimeData('r', HTTPGet(" + Literal(url) + ")); end.");
    // The first request goes out without credentials and meets the 401; the second repeats it with
    // them. That is why the header is read from index 1.
    ASSERT_EQ(fServer.Requests().size(), 2u);
    EXPECT_EQ(fServer.Requests()[1].Header("Authorization"), "Basic " + QByteArray("dj:s@cret").toBase64());
    EXPECT_EQ(Data("r"), "OK");
}

// A raw address is sent as written, and a blank cannot stand in a request line: the client
// refuses the address instead of sending a request that no server could read.
TEST_F(HTTPScriptPluginTest, ARawPostToAnAddressWithABlankFailsWithoutARequest) {
    const QString error =
        ErrorOf([&] { Run("begin HTTPPostRaw(" + Literal(URL("/raw x")) + ", 'text/plain', 'd'); end."); });
    EXPECT_TRUE(error.contains("URL using bad/illegal format")) << error.toStdString();
    // The blank that HTTPGet would encode as %20 stops the raw call before anything reaches the
    // server.
    EXPECT_EQ(fServer.RequestCount(), 0);
}

// A waiting function raises the failure into the script, without the address's secrets.
TEST_F(HTTPScriptPluginTest, AFailedWaitingRequestIsARuntimeErrorOfTheScriptWithoutSecrets) {
    SetAnswer(
        [](const TLoopbackHTTPServer::TRequest& iRequest, TLoopbackHTTPServer::TConnection& ioConnection) {
            // The status text repeats the request's path, so the error message is tested with text
            // from the server as well as with the address.
            ioConnection.Send("HTTP/1.1 500 Cannot use " + iRequest.Path + "\r\nContent-Length: 0\r\n\r\n");
        });
    const QString url =
        URL("/fail?token=tok-77&x=1").replace(QLatin1String("http://"), QLatin1String("http://dj:pw-99@"));
    const QString error =
        ErrorOf([&] { Run("begin HTTPGet(" + Literal(url) + "); SetRuntimeData('r', 'on'); end."); });
    EXPECT_TRUE(error.startsWith("Runtime error")) << error.toStdString();
    EXPECT_TRUE(error.contains("500")) << error.toStdString();
    EXPECT_FALSE(error.contains("tok-77")) << error.toStdString();
    EXPECT_FALSE(error.contains("pw-99")) << error.toStdString();
    // The error ends the script at HTTPGet, so the statement behind it never stores 'on'.
    EXPECT_EQ(Data("r"), "");
}

// The script goes on while the server still holds the request; a failure reaches only the
// system log.
TEST_F(HTTPScriptPluginTest, TheAsyncFunctionsReturnAtOnceAndLeaveFailuresToTheSystemLog) {
    std::atomic<bool> scriptDone{false};
    std::atomic<bool> answeredAfterTheScript{false};
    SetAnswer([&](const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection& ioConnection) {
        // Runs on the server's side and holds the answer until the test has seen the script
        // return. A function that waited for its answer would keep Run from returning, and this
        // wait would run into its time limit.
        answeredAfterTheScript = WaitUntil([&] { return scriptDone.load(); });
        ioConnection.Send("HTTP/1.1 503 Busy\r\nContent-Length: 0\r\n\r\n");
    });
    Run("begin\n"
        "  HTTPPostRawAsync(" +
        Literal(URL("/raw?key=k-55")) +
        ", 'text/plain', 'data');\n"
        "  HTTPGetAsync(" +
        Literal(URL("/get?a=b c")) +
        ");\n"
        "  HTTPPostAsync(" +
        Literal(URL("/post")) +
        ", 'a=1');\n"
        "  SetRuntimeData('r', 'done');\n"
        "end.");
    EXPECT_EQ(Data("r"), "done");
    scriptDone = true;
    ASSERT_TRUE(fServer.WaitForRequests(3));
    // A failure line follows the answer to its request. Once three are there, the handlers are
    // through with the two local flags they hold by reference.
    ASSERT_TRUE(WaitForLogLines("HTTP call failed", 3));
    EXPECT_TRUE(answeredAfterTheScript.load());
    QList<QByteArray> targets;
    for (const auto& request : fServer.Requests())
        targets << request.TargetBytes();
    // The requests run side by side and may arrive in another order than the script started them,
    // so they are sorted before the comparison.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (QList<QByteArray>{"/get?a=b%20c", "/post", "/raw?key=k-55"}));
    for (const QString& line : LogLinesWith("HTTP call failed")) {
        EXPECT_TRUE(line.contains("503 Busy")) << line.toStdString();
        EXPECT_FALSE(line.contains("k-55")) << line.toStdString();
    }
}

} // namespace
