/*
 * Checks which starts and stops reported to the instance's logger reach the database as play log
 * requests, and with what content. Logging is asynchronous, so the tests never read the requests
 * straight after Start or Stop: they send a marker entry through the same path and take what
 * arrived before it. Clock and on-air state are fixed in SetUp, which makes the expected JSON
 * exact.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Config/GlobalOptions.h"
#include "Classes/Logging/Logger.h"

#include <gtest/gtest.h>

namespace {

class DBPlayLogTest : public LiteConnectionFixture {
protected:
    void SetUp() override {
        LiteConnectionFixture::SetUp();
        // The item is saved first because only a stored one has a database ID. The requests this
        // causes are cleared at the end of SetUp.
        fOwn = fConnection->SavePlaylistItemEx(LooseFileItem("Own", fStorage + "/own.mp3"),
                                               {TDBSaveOption::soAddItem}, "");
        fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 3, 2), QTime(14, 20, 5)); });
        fInstance->SetOnAir(true);
        fConnection->ClearRequests();
    }
    void TearDown() override {
        // Lets go of the item before the base class takes down the connection and the instance it
        // came from.
        fOwn.reset();
        LiteConnectionFixture::TearDown();
    }
    void Start(const IPlaylistItemPtr& iItem, const QString& iPlayback) {
        fInstance->GetLogger()->StartLog(iItem, "device", 0, iPlayback);
    }
    void Stop(const IPlaylistItemPtr& iItem, const QString& iPlayback) {
        fInstance->GetLogger()->StopLog(iItem, "device", 0, iPlayback, 61.5);
    }
    // The play log requests, once the marker's start has arrived: the log messages reach
    // the connection in order.
    QStringList PlayLogRequests() {
        // The marker must itself be logged, so whatever suppresses logging has to be switched back
        // before this method is called. Otherwise the wait runs into its timeout.
        Start(fOwn, "marker");
        QStringList result;
        EXPECT_TRUE(WaitUntil([&] {
            // The condition runs repeatedly and rebuilds the list from scratch, or entries would
            // appear once per attempt.
            result.clear();
            for (const TPassedRequest& request : fConnection->Requests())
                if (request.URL.startsWith("/playlistlog/"))
                    result << request.URL.mid(13) + " " + request.Document;
            return !result.isEmpty() && result.last().contains("marker");
        }));
        // Drops the marker. The check matters after a timeout, when the list can be empty.
        if (!result.isEmpty())
            result.removeLast();
        // The next call in the same test then sees only newer entries.
        fConnection->ClearRequests();
        return result;
    }

    IPlaylistItemPtr fOwn;
};

TEST_F(DBPlayLogTest, StartsAndStopsOfTheDatabasesOwnItemsBecomePlayLogEntries) {
    Start(fOwn, "p1");
    Stop(fOwn, "p1");
    const QString id = fOwn->GetDatabaseID();
    EXPECT_EQ(
        PlayLogRequests(),
        (QStringList{QString(R"(start {"Item":"%1","Time":"2026-03-02T14:20:05","Studio":"%2","Station":"1",)"
                             R"("PlaybackID":"p1"})")
                         .arg(id, fInstance->GetName()),
                     QString(R"(stop {"Item":"%1","PlaybackID":"p1","Duration":61.5})").arg(id)}));
    const IStringsPtr filter = StringsOf({});
    // Reads the entry back through the connection as well, so the test covers what was stored and
    // not just what was sent.
    filter->Add("item=" + id);
    const IPersistentStoragePtr log =
        fConnection->ProcessRequest("GET", "/playlistlog/", nullptr, filter, nullptr);
    EXPECT_TRUE(log->AsJSon(false, false).contains("p1")) << log->AsJSon(false, false).toStdString();
}

TEST_F(DBPlayLogTest, ForeignUnloggedAndOffAirItemsAreLeftOut) {
    const auto foreign = LooseFileItem("Foreign", "/x.mp3");
    foreign->SetDatabase("OndalisDB:{other}");
    // It has the same ID as the database's own item, so only the database name tells the two
    // apart.
    foreign->SetDatabaseID(fOwn->GetDatabaseID());
    const auto unlogged = std::dynamic_pointer_cast<IPlaylistItem>(fOwn->Clone());
    unlogged->SetOptions({TPlaylistItemOption::pioNoLogging});
    Start(foreign, "f");
    Stop(foreign, "f");
    Start(unlogged, "u");
    Stop(unlogged, "u");
    EXPECT_EQ(PlayLogRequests(), QStringList{});

    // Off air with the option: the start stays out, the stop is still logged.
    TGlobalOptions options = fInstance->GetOptions();
    options.Include(TGlobalOption::goNoLoggingOffAir);
    fInstance->SetOptions(options);
    fInstance->SetOnAir(false);
    Start(fOwn, "off");
    Stop(fOwn, "off");
    // Handled in the dispatcher's thread, before the switches change back.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    // Both switches go back before PlayLogRequests, whose marker is a start and would be left out
    // too.
    fInstance->SetOptions({});
    fInstance->SetOnAir(true);
    const QStringList offAir = PlayLogRequests();
    ASSERT_EQ(offAir.size(), 1);
    EXPECT_TRUE(offAir[0].startsWith("stop ") && offAir[0].contains("\"off\"")) << offAir[0].toStdString();

    fConnection->SetOptions({TDBOption::dboDisableInternalLogging});
    Start(fOwn, "disabled");
    Stop(fOwn, "disabled");
    // Logging is handled later than the call, so the option has to stay set until both messages
    // were delivered.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    fConnection->SetOptions({});
    EXPECT_EQ(PlayLogRequests(), QStringList{});
}

TEST_F(DBPlayLogTest, AFailingEntryIsLoggedAndTheNextOneGoesOut) {
    fConnection->FailRequest("POST /playlistlog/start");
    Start(fOwn, "lost");
    EXPECT_TRUE(WaitForLogLine(fInstance, "Error writing log entry into database " +
                                              fConnection->GetCaption() + ": the database refuses"));
    fConnection->FailRequest(QString());
    Stop(fOwn, "next");
    const QStringList requests = PlayLogRequests();
    // The refused start is recorded too and comes first, which puts the stop at index 1.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[1].startsWith("stop ") && requests[1].contains("\"next\""))
        << requests[1].toStdString();
}

} // namespace
