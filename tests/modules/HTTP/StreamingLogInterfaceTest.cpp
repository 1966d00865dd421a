/*
 * Runs the Shoutcast, Icecast2, TuneIn and plain HTTP GET log interfaces against a loopback server
 * and compares the request targets it receives, still percent-encoded, with the expected text. A
 * test builds an interface from "Key=value" lines, starts a playlist item on it and reads the
 * request back from fServer. Requests arrive asynchronously, so a test has to wait for the number
 * it expects before it looks at them. The expected strings fix the parameter order as well as the
 * escaping, so reordering a query in an interface breaks these tests.
 */
#include "modules/HTTP/StreamingLogInterface.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "modules/HTTP/HTTPLogInterface.h"
#include "modules/HTTP/TuneInLogInterface.h"

#include "HTTPTestSupport.h"

namespace {

class StreamingLogInterfaceTest : public THTTPFixture {
protected:
    // Starts the item and returns the target of the newest request. This relies on a start causing
    // one request at once: with a login retry the first of the two could be returned, and with a
    // title delay the wait could run out.
    QByteArray SentTarget(const ILogInterfacePtr& iLog, const IPlaylistItemPtr& iItem) {
        // Counted before the start, because the request may already have arrived when StartLog
        // returns.
        const std::size_t before = fServer.Requests().size();
        iLog->StartLog(iItem, 0, "u1");
        EXPECT_TRUE(fServer.WaitForRequests(before + 1));
        const auto requests = fServer.Requests();
        // When nothing arrived, the placeholder makes the caller's comparison fail with readable
        // text, and back() is not called on an empty list.
        return requests.size() > before ? requests.back().TargetBytes() : QByteArray("<none>");
    }
};

TEST_F(StreamingLogInterfaceTest, ShoutcastGetsTheTitleAndPasswordInTheAdministrationQuery) {
    const auto log =
        Make<TShoutcastLogInterface>({"URL=" + URL(""), "Password=pa ss&1", "LogFormat=%a - %b"});
    // "%a - %b" with artist "Band" and title "Song" gives "Band - Song". The "&" of the password
    // has to travel as %26, or it would end the pass parameter and start a new one.
    EXPECT_EQ(SentTarget(log, MakeItem(fInstance, "Song", TPlaylistItemType::pitMusic, "Band")),
              "/admin.cgi?mode=updinfo&pass=pa%20ss%261&song=Band%20-%20Song");
    EXPECT_EQ(log->GetCaption(), "Shoutcast - " + URL(""));
}

TEST_F(StreamingLogInterfaceTest, Icecast2GetsTheMountWithItsSlashAndTheTitleInUTF8) {
    // The é is sent as its two UTF-8 bytes C3 A9, matching the charset parameter, and the slash of
    // the mount is escaped as %2F.
    const QByteArray query = "?charset=UTF-8&mode=updinfo&mount=%2Flive&song=Band%20-%20Caf%C3%A9";
    struct Case {
        QString URL;
        const char* Mount;
        QByteArray Target;
    };
    // "live" and "/live" name the same mount, as a missing leading slash is added, and an empty
    // mount becomes just "/". The base URL is not normalised: one that ends in a slash yields a
    // path that starts with two.
    const Case cases[] = {
        {URL(""), "live", "/admin/metadata" + query},
        {URL(""), "/live", "/admin/metadata" + query},
        {URL("/"), "live", "//admin/metadata" + query},
        {URL(""), "", "/admin/metadata?charset=UTF-8&mode=updinfo&mount=%2F&song=Band%20-%20Caf%C3%A9"},
    };
    const auto item =
        MakeItem(fInstance, QString::fromUtf8("Caf\xC3\xA9"), TPlaylistItemType::pitMusic, "Band");
    for (const Case& c : cases) {
        const auto log = Make<TIcecast2LogInterface>(
            {"URL=" + c.URL, QStringLiteral("Mount=") + c.Mount, "LogFormat=%a - %b"});
        EXPECT_EQ(SentTarget(log, item), c.Target) << c.URL.toStdString() << " " << c.Mount;
    }
}

TEST_F(StreamingLogInterfaceTest, Icecast2AuthenticatesWithItsUserAndPassword) {
    // The server refuses a request without credentials and accepts one that has them, so a single
    // StartLog leads to two requests: the challenged one and its repetition.
    SetAnswer(
        [](const TLoopbackHTTPServer::TRequest& iRequest, TLoopbackHTTPServer::TConnection& ioConnection) {
            if (!iRequest.Head.contains("Authorization:"))
                ioConnection.Send(
                    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Icecast2 Server\"\r\n"
                    "Content-Length: 0\r\n\r\n");
            else
                ioConnection.Send(OkResponse("<iceresponse><return>1</return></iceresponse>"));
        });
    const auto log = Make<TIcecast2LogInterface>(
        {"URL=" + URL(""), "Mount=live", "User=admin", "Password=hack me", "LogFormat=%b"});
    log->StartLog(MakeItem(fInstance, "Song"), 0, "u1");
    // Has to be an ASSERT, since the next check indexes the second request.
    ASSERT_TRUE(fServer.WaitForRequests(2));
    EXPECT_EQ(fServer.Requests()[1].Header("Authorization"),
              "Basic " + QByteArray("admin:hack me").toBase64());
    // The 401 is part of the login exchange and must not be logged as a failed call once the
    // repetition succeeds.
    EXPECT_TRUE(LogLinesWith("HTTP call failed").empty());
}

TEST_F(StreamingLogInterfaceTest, TuneInGetsTheItemsDataAndMarksAnythingButMusicAsCommercial) {
    const auto log = Make<TTuneInLogInterface>(
        {"ServiceURL=" + URL(""), "PartnerID=P1", "PartnerKey=k&y", "StationID=s42"});
    const auto song =
        MakeItem(fInstance, QString::fromUtf8("Caf\xC3\xA9"), TPlaylistItemType::pitMusic, "A&B");
    song->fAttributes->SetValue("Album", "Best Of");
    EXPECT_EQ(
        SentTarget(log, song),
        "/Playing.ashx?partnerId=P1&partnerKey=k%26y&id=s42&title=Caf%C3%A9&artist=A%26B&album=Best%20Of");
    // A jingle without artist and album still sends both parameters, with empty values, and adds
    // commercial=true. The music item above has no commercial parameter at all.
    EXPECT_EQ(SentTarget(log, MakeItem(fInstance, "Station ID", TPlaylistItemType::pitJingle)),
              "/Playing.ashx?partnerId=P1&partnerKey=k%26y&id=s42&title=Station%20ID&artist=&album=&"
              "commercial=true");

    const IConfigValuesPtr config = log->GetConfig();
    EXPECT_EQ(config->ReadPassword("PartnerKey", ""), "k&y");
    EXPECT_NE(config->ReadString("PartnerKey", ""), "k&y") << "the key is stored as a password";
    // An interface that was never configured already reports the default service address, so a
    // configuration without ServiceURL has somewhere to send to.
    EXPECT_EQ(CreateObject<TTuneInLogInterface>(IInstanceDataPtr(fInstance))
                  ->GetConfig()
                  ->ReadString("ServiceURL", ""),
              "https://air.radiotime.com");
}

TEST_F(StreamingLogInterfaceTest, StopsSendNoTitle) {
    // None of the three is given a password, mount or station, as only the titles matter here.
    const std::vector<ILogInterfacePtr> logs{Make<TShoutcastLogInterface>({"URL=" + URL(""), "LogFormat=%b"}),
                                             Make<TIcecast2LogInterface>({"URL=" + URL(""), "LogFormat=%b"}),
                                             Make<TTuneInLogInterface>({"ServiceURL=" + URL("")})};
    for (const auto& log : logs) {
        // The stop and the system line come before the start, so a request caused by either would
        // normally be among the first three and fail the title checks below: neither text contains
        // "Started".
        log->StopLog(MakeItem(fInstance, "Stopped"), 0, "u1", 10);
        log->SystemLog(TLogCategory::lcError, "a system line");
        log->StartLog(MakeItem(fInstance, "Started"), 0, "u2");
    }
    ASSERT_TRUE(fServer.WaitForRequests(3));
    for (const auto& request : fServer.Requests()) {
        EXPECT_TRUE(request.TargetBytes().contains("Started")) << request.Target;
        EXPECT_FALSE(request.TargetBytes().contains("Stopped")) << request.Target;
    }
}

// Quotes, "&", characters in and out of the 8-bit code page, a character outside the
// basic plane and a title of more than 10 KB: each service reads back what it is meant to.
TEST_F(StreamingLogInterfaceTest, AwkwardTitlesArriveAsEachServiceReadsThem) {
    // In order: quotes and "&", an en dash, é, ł, the euro sign, an emoji outside the basic plane
    // and a bare percent sign.
    QString title = QString::fromUtf8(
        "Say \"Hi\" & Bye \xE2\x80\x93 Caf\xC3\xA9 \xC5\x82 \xE2\x82\xAC \xF0\x9F\x98\x80 100%");
    // The running number makes the parts differ, so a stretch that was lost, doubled or swapped on
    // the way shows up in the comparison of the whole title.
    for (int i = 0; title.size() < 10500; ++i)
        title += QStringLiteral(" part %1 of a long medley +/#[]<>").arg(i);
    const auto item = MakeItem(fInstance, title, TPlaylistItemType::pitMusic);

    const QByteArray shoutcast =
        SentTarget(Make<TShoutcastLogInterface>({"URL=" + URL(""), "Password=pw", "LogFormat=%b"}), item);
    // The 8-bit code page has the en dash (96), é (E9) and the euro sign (80), but not ł, which
    // becomes "?". The prefix ends before the emoji; its replacement is covered by the comparison
    // with StringToAnsi below.
    EXPECT_TRUE(shoutcast.startsWith(
        "/admin.cgi?mode=updinfo&pass=pw&song=Say%20%22Hi%22%20%26%20Bye%20%96%20Caf%E9%20?"
        "%20%80%20"))
        << shoutcast.left(120).toStdString();
    EXPECT_EQ(QueryValue(shoutcast, "song"), StringToAnsi(title));

    const QByteArray icecast =
        SentTarget(Make<TIcecast2LogInterface>({"URL=" + URL(""), "Mount=m", "LogFormat=%b"}), item);
    // UTF-8 loses nothing: ł is C5 82 and the emoji four bytes. The title's own "%" must become
    // %25, or the server would take it for the start of an escape.
    EXPECT_TRUE(
        icecast.contains("&song=Say%20%22Hi%22%20%26%20Bye%20%E2%80%93%20Caf%C3%A9%20%C5%82%20%E2%82%AC%20"
                         "%F0%9F%98%80%20100%25%20part%200"))
        << icecast.left(200).toStdString();
    EXPECT_EQ(QString::fromUtf8(QueryValue(icecast, "song")), title);

    const QByteArray tuneIn = SentTarget(Make<TTuneInLogInterface>({"ServiceURL=" + URL("")}), item);
    EXPECT_EQ(QString::fromUtf8(QueryValue(tuneIn, "title")), title);

    const QByteArray get = SentTarget(
        Make<THTTPGetLogInterface>({"BaseURL=" + URL("/log"), "UTF8Encoding=on", "Param0=t", "Value0=%b"}),
        item);
    // The value is taken from behind "t=" to the end of the target, which works because t is the
    // sole parameter configured.
    EXPECT_EQ(QString::fromUtf8(FormDecoded(get.mid(get.indexOf("t=") + 2))), title);

    // Every byte that is not plainly allowed travels escaped.
    for (const QByteArray& target : {shoutcast, icecast, tuneIn, get})
        for (const char c : target)
            EXPECT_TRUE(QByteArray("%&=?/+-._~!$'(),;:@*").contains(c) ||
                        std::isalnum(static_cast<unsigned char>(c)))
                << "raw byte " << int(static_cast<unsigned char>(c));
}

// Each start posts its own title update, due the delay after it: two items that start 5 s
// apart have their titles sent 10 s after each start, in start order.
TEST_F(StreamingLogInterfaceTest, ADelayedTitleUpdateKeepsTheOrderAndSpacingOfTheStarts) {
    using namespace std::chrono;
    const auto log = Make<TShoutcastLogInterface>({"URL=" + URL(""), "LogFormat=%b", "TitleUpdateDelay=10"});
    // Taken before StartLog, so the measured span includes the whole delay. A time taken
    // afterwards could make a correct delay look shorter than 10 s.
    const auto firstStart = steady_clock::now();
    log->StartLog(MakeItem(fInstance, "First"), 0, "u1");
    // The second item starts 5 s into the first one's delay.
    std::this_thread::sleep_for(seconds(5));
    const auto secondStart = steady_clock::now();
    log->StartLog(MakeItem(fInstance, "Second"), 0, "u2");
    EXPECT_EQ(fServer.Requests().size(), 0u) << "nothing before the delay";
    // The second title is due about 15 s after the first start; the rest of the 40 s is slack for
    // a slow machine.
    ASSERT_TRUE(fServer.WaitForRequests(2, seconds(40)));
    const auto requests = fServer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].TargetBytes().endsWith("song=First"));
    EXPECT_TRUE(requests[1].TargetBytes().endsWith("song=Second"));
    EXPECT_GE(requests[0].Arrival - firstStart, seconds(10));
    EXPECT_GE(requests[1].Arrival - secondStart, seconds(10));
    // The upper bound is loose: 20 s beyond the due time.
    EXPECT_LT(requests[0].Arrival - firstStart, seconds(30));
}

} // namespace
