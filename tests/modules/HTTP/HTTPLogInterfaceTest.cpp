/*
 * Runs the GET and POST log interfaces against a loopback server and compares the requests that
 * arrive, byte for byte, with what the configuration lines ask for. A test makes an interface from
 * such lines, calls StartLog or StopLog with an item, waits until the server has counted the
 * request and only then reads it. The last test sends nothing and checks the defaults, the saved
 * form and the copy of the configuration.
 */
#include "modules/HTTP/HTTPLogInterface.h"
#include "modules/HTTP/HTTPAddress.h"

#include "HTTPTestSupport.h"

namespace {

class HTTPLogInterfaceTest : public THTTPFixture {};

TEST_F(HTTPLogInterfaceTest, AGetSendsTheExpandedValuesInTheQueryEncodedByTheUTF8SwitchAndDropsTheBaseQuery) {
    struct Case {
        const char* Switch;
        QByteArray Target;
    };
    // The switch changes more than the character set. On, a space becomes a plus sign and é the
    // UTF-8 pair C3 A9; off, a space becomes %20 and é the Latin-1 byte E9. The old=1 of the base
    // URL appears in neither.
    const Case cases[] = {
        {"on", "/log.php?song=A+B%26C&now=Say+%22Hi%22+caf%C3%A9&id=u1"},
        {"off", "/log.php?song=A%20B%26C&now=Say%20%22Hi%22%20caf%E9&id=u1"},
    };
    const auto item = MakeItem(fInstance, QString::fromUtf8("Say \"Hi\" caf\xC3\xA9"));
    for (const Case& c : cases) {
        const auto log = Make<THTTPGetLogInterface>(
            {"BaseURL=" + URL("/log.php?old=1"), QStringLiteral("UTF8Encoding=") + c.Switch, "Param0=song",
             "Value0=A B&C", "Param1=now", "Value1=%b", "Param2=id", "Value2=%g"});
        // The server keeps the requests of earlier cases, so the wait is for one more than before;
        // a fixed count would be met at once in the second case and back() could give the old
        // request.
        const std::size_t before = fServer.Requests().size();
        log->StartLog(item, 0, "u1");
        ASSERT_TRUE(fServer.WaitForRequests(before + 1)) << c.Switch;
        const auto request = fServer.Requests().back();
        EXPECT_EQ(request.Method, "GET");
        EXPECT_EQ(request.TargetBytes(), c.Target) << c.Switch;
    }
}

TEST_F(HTTPLogInterfaceTest, AGetWithoutParametersHasNoQueryAtAll) {
    const auto log = Make<THTTPGetLogInterface>({"BaseURL=" + URL("/now?station=1")});
    log->StartLog(MakeItem(fInstance, "Song"), 0, "u1");
    ASSERT_TRUE(fServer.WaitForRequests(1));
    EXPECT_EQ(fServer.Requests().front().TargetBytes(), "/now");
    // The dropped query is reported once, by the server's host alone.
    log->StartLog(MakeItem(fInstance, "Next"), 0, "u2");
    ASSERT_TRUE(fServer.WaitForRequests(2));
    const std::vector<QString> lines = LogLinesWith("the query written in its base URL is not sent");
    // Two requests were sent without the query, yet there is one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front().contains(THTTPAddress::Parse(URL("/")).Authority()))
        << lines.front().toStdString();
    EXPECT_FALSE(lines.front().contains("station=1")) << lines.front().toStdString();
}

// The values were percent-encoded before the client form-encoded the body, so a server
// that decodes the form once reads them with their escapes, as peers of older versions
// expect. The switch sends them once encoded, so that the server reads the text itself.
TEST_F(HTTPLogInterfaceTest, APostKeepsTheBaseQueryAndSendsEachValueTwiceEncodedUnlessToldToEncodeOnce) {
    const QString title = QString::fromUtf8("Caf\xC3\xA9 & Bar");
    struct Case {
        QStringList Switches;
        QByteArray Body;
        QByteArray Song; // as the server decodes it once
        QByteArray Title;
    };
    // In the default case "A B&C" first becomes A%20B%26C, then each percent sign is encoded
    // again, giving A%2520B%2526C. The é travels as Latin-1 there, since a configuration without
    // the UTF8Encoding key counts as off: E9, then %E9, then %25E9.
    const Case cases[] = {
        {{}, "song=A%2520B%2526C&t=Caf%25E9%2520%2526%2520Bar", "A%20B%26C", "Caf%E9%20%26%20Bar"},
        {{"EncodeOnce=on", "UTF8Encoding=on"}, "song=A+B%26C&t=Caf%C3%A9+%26+Bar", "A B&C", title.toUtf8()},
        {{"EncodeOnce=on", "UTF8Encoding=off"}, "song=A+B%26C&t=Caf%E9+%26+Bar", "A B&C", "Caf\xE9 & Bar"},
    };
    for (const Case& c : cases) {
        const auto log =
            Make<THTTPPostLogInterface>(QStringList{"BaseURL=" + URL("/post.php?station=7"), "Param0=song",
                                                    "Value0=A B&C", "Param1=t", "Value1=%b"} +
                                        c.Switches);
        const std::size_t before = fServer.Requests().size();
        log->StartLog(MakeItem(fInstance, title), 0, "u1");
        ASSERT_TRUE(fServer.WaitForRequests(before + 1));
        const auto request = fServer.Requests().back();
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.TargetBytes(), "/post.php?station=7");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.BodyBytes(), c.Body) << c.Switches.join(' ').toStdString();
        const QList<QByteArray> fields = request.BodyBytes().split('&');
        ASSERT_EQ(fields.size(), 2);
        // Skips the five characters of "song="; the line below skips the two of "t=".
        EXPECT_EQ(FormDecoded(fields[0].mid(5)), c.Song);
        EXPECT_EQ(FormDecoded(fields[1].mid(2)), c.Title);
    }
}

// The server asks for credentials; the client answers with the configured user, never
// with the user information written into the base URL.
TEST_F(HTTPLogInterfaceTest, TheUserAndPasswordTravelAsTheRequestsCredentials) {
    SetAnswer(
        [](const TLoopbackHTTPServer::TRequest& iRequest, TLoopbackHTTPServer::TConnection& ioConnection) {
            // A request without credentials gets the challenge, and one that has them is accepted,
            // so each log call leads to two requests.
            if (!iRequest.Head.contains("Authorization:"))
                ioConnection.Send("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"log\"\r\n"
                                  "Content-Length: 0\r\n\r\n");
            else
                ioConnection.Send(OkResponse());
        });
    // Plants other credentials in the base URL, so that the check of the Authorization header
    // shows which pair was used.
    const QString base = URL("/log").replace(QLatin1String("http://"), QLatin1String("http://old:stale@"));
    for (const char* kind : {"GET", "POST"}) {
        const QStringList lines{"BaseURL=" + base, "User=dj", "Password=p@ss:w0rd", "Param0=t", "Value0=%b"};
        // Both branches are cast to the common interface because a conditional expression needs
        // one type for its two results.
        const auto log = QByteArray(kind) == "GET"
                             ? std::static_pointer_cast<ILogInterface>(Make<THTTPGetLogInterface>(lines))
                             : std::static_pointer_cast<ILogInterface>(Make<THTTPPostLogInterface>(lines));
        const std::size_t before = fServer.Requests().size();
        log->StartLog(MakeItem(fInstance, "Song"), 0, "u1");
        ASSERT_TRUE(fServer.WaitForRequests(before + 2)) << kind;
        const auto requests = fServer.Requests();
        EXPECT_EQ(requests[before].Header("Authorization"), "") << "credentials wait for the challenge";
        // Basic credentials are user and password joined by a colon, in Base64. The user ends at
        // the first colon, so the one inside this password does no harm.
        EXPECT_EQ(requests[before + 1].Header("Authorization"),
                  "Basic " + QByteArray("dj:p@ss:w0rd").toBase64());
        EXPECT_EQ(requests[before + 1].Method, kind);
    }
    EXPECT_TRUE(LogLinesWith("HTTP call failed").empty());
}

TEST_F(HTTPLogInterfaceTest, StopsAreSentOnlyWhenAskedForAndCarryThePlayedDuration) {
    // OnStart is on by default and has to be switched off here, or the two StartLog calls would
    // send requests as well.
    const auto log = Make<THTTPGetLogInterface>({"BaseURL=" + URL("/log"), "OnStart=off", "OnStop=on",
                                                 "Param0=t", "Value0=%b", "Param1=d", "Value1=%e"});
    log->StartLog(MakeItem(fInstance, "First"), 0, "u1");
    log->StopLog(MakeItem(fInstance, "First"), 0, "u1", 182.5);
    log->StartLog(MakeItem(fInstance, "Second"), 0, "u2");
    log->StopLog(MakeItem(fInstance, "Second"), 0, "u2", 3);
    ASSERT_TRUE(fServer.WaitForRequests(2));
    QList<QByteArray> targets;
    for (const auto& request : fServer.Requests())
        targets << request.TargetBytes();
    // Sorted so that the comparison does not depend on the order in which the two requests
    // arrived.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (QList<QByteArray>{"/log?t=First&d=182.5", "/log?t=Second&d=3"}));
}

TEST_F(HTTPLogInterfaceTest, TheConfigurationKeepsItsKeysAndTheParametersUpToTheFirstEmptyName) {
    // No configuration is set on this object, so it shows the defaults of a new interface, unlike
    // the next one, which is made from lines that lack the UTF8Encoding key.
    const auto fresh = CreateObject<THTTPGetLogInterface>(IInstanceDataPtr(fInstance));
    EXPECT_TRUE(fresh->GetUTF8Encoding()) << "a new interface starts with UTF-8";
    EXPECT_TRUE(fresh->GetOnStart());
    EXPECT_FALSE(fresh->GetOnStop());
    EXPECT_FALSE(fresh->GetEncodeOnce());

    const auto old = Make<THTTPPostLogInterface>({"BaseURL=http://example.org/p", "Password=secret"});
    EXPECT_FALSE(old->GetUTF8Encoding()) << "a section written before the switch existed";
    EXPECT_EQ(old->GetCaption(), "HTTP POST - http://example.org/p");

    fresh->SetBaseURL("http://example.org/g");
    fresh->SetPassword("secret");
    fresh->GetParameters()->AddValue("a", "%b");
    // An empty name ends the list: the pair after it is lost too, although it has a name, and only
    // a=%b comes back below.
    fresh->GetParameters()->AddValue("", "lost");
    fresh->GetParameters()->AddValue("c", "also lost");
    const IConfigValuesPtr config = fresh->GetConfig();
    EXPECT_EQ(config->ReadString("Param0", ""), "a");
    EXPECT_EQ(config->ReadString("Value0", ""), "%b");
    EXPECT_EQ(config->ReadString("UTF8Encoding", ""), "on");
    // ReadString gives the password as it is stored, ReadPassword turns that back into the text
    // that was set.
    EXPECT_NE(config->ReadString("Password", ""), "secret") << "never in clear";
    EXPECT_EQ(config->ReadPassword("Password", ""), "secret");
    const auto again = CreateObject<THTTPGetLogInterface>(IInstanceDataPtr(fInstance));
    again->SetConfig(config);
    EXPECT_EQ(Lines(again->GetParameters()), QStringList{"a=%b"});
    EXPECT_EQ(again->GetPassword(), "secret");
    EXPECT_TRUE(again->GetUTF8Encoding());
    EXPECT_EQ(again->GetCaption(), "HTTP GET - http://example.org/g");
    // What the settings edit is a copy with lists of its own.
    const auto copy = std::dynamic_pointer_cast<THTTPGetLogInterface>(again->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Lines(copy->GetParameters()), QStringList{"a=%b"});
    // With a shared list, an edit to the copy would change the original's parameters at once.
    EXPECT_NE(copy->GetParameters(), again->GetParameters());
    EXPECT_EQ(copy->GetPassword(), "secret");
}

} // namespace
