/*
 * Checks lists of cue markers from three sides: reading them from cue sheets and XML, telling
 * observers or an owner of changes, and writing cue sheet lines. The sheet tests write their text
 * to a temporary file and load it into a fresh list, then compare the markers. Change messages are
 * delivered asynchronously, so the tests that count them wait for delivery before they look at the
 * result.
 */
#include "Playlist/Cues/CueData.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CueDataTest : public testing::Test {
protected:
    void SetUp() override {
        // The track class is the only one registered here; a test that needs another marker class
        // creates it directly with CreateObject.
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
    }
    QString WriteSheet(const QByteArray& iText) {
        // The counter gives each sheet of a test its own file: sheet1.cue, sheet2.cue and so on.
        const QString name = fFolder.filePath(QStringLiteral("sheet%1.cue").arg(++fFiles));
        QFile file(name);
        // Opened without the Text flag, so line ends and the byte order mark reach the file
        // exactly as the test wrote them. The file is closed when the function returns, before the
        // caller loads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText);
        return name;
    }
    std::shared_ptr<TCueData> NewCueData() { return CreateObject<TCueData>(fInstance, false); }
    static ITrackCueDataItemPtr Track(const ICueDataPtr& iList, int iIndex) {
        auto track = std::dynamic_pointer_cast<ITrackCueDataItem>(iList->GetItem(iIndex));
        // A marker of another class is recorded as a failure and comes back as null.
        EXPECT_TRUE(track != nullptr);
        return track;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    QTemporaryDir fFolder;
    int fFiles = 0;
};

TEST_F(CueDataTest, CueSheetTracksBecomeTrackMarkers) {
    const auto list = NewCueData();
    list->LoadFromCueSheet(WriteSheet("\xEF\xBB\xBF"
                                      "REM GENRE Pop\r\n"
                                      "PERFORMER \"Disc Artist\"\r\n"
                                      "TITLE \"Disc Title\"\r\n"
                                      "FILE \"mix.wav\" WAVE\r\n"
                                      "  TRACK 01 AUDIO\r\n"
                                      "    PERFORMER \"First\"\r\n"
                                      "    REM FILENAME \"/music/first.mp3\"\r\n"
                                      "    REM ID \"4711\"\r\n"
                                      "    INDEX 01 00:00:00\r\n"
                                      "  TRACK 02 MODE1/2352\r\n"
                                      "    TITLE \"Data\"\r\n"
                                      "  TRACK 03 AUDIO\r\n"
                                      "    TITLE \"Second\"\r\n"
                                      "    INDEX 00 03:58:00\r\n"
                                      "    INDEX 01 04:00:37\r\n"
                                      "    INDEX 02 05:00:00\r\n"
                                      "  TRACK 04 AUDIO\r\n"
                                      "    INDEX 01 75:01:74\r\n"));
    // Four TRACK lines give three markers, for tracks 01, 03 and 04, because track 02 is not
    // AUDIO.
    ASSERT_EQ(list->GetCount(), 3);
    const ITrackCueDataItemPtr first = Track(list, 0);
    // The data track starts no marker: its title lands on the audio track before it.
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Data"));
    EXPECT_EQ(first->GetArtist(), QStringLiteral("First"));
    EXPECT_EQ(first->GetFilename(), QStringLiteral("/music/first.mp3"));
    EXPECT_EQ(first->GetDatabaseID(), QStringLiteral("4711"));
    EXPECT_DOUBLE_EQ(first->GetPosition(), 0);
    EXPECT_EQ(Track(list, 1)->GetTitle(), QStringLiteral("Second"));
    // Positions are minutes, seconds and frames of 1/75 second: 04:00:37 is 240 + 37/75, about
    // 240.493 seconds. INDEX 01 alone counts; 00 and 02 of the same track are passed over.
    EXPECT_DOUBLE_EQ(Track(list, 1)->GetPosition(), 240 + 37.0 / 75);
    EXPECT_EQ(Track(list, 1)->GetArtist(), QString()); // the disc's performer is not the track's
    // Minutes may exceed 59, as there is no field for hours: 75:01:74 is 4500 + 1 + 74/75 seconds.
    EXPECT_DOUBLE_EQ(Track(list, 2)->GetPosition(), 75 * 60 + 1 + 74.0 / 75);

    // Quotes are taken up to the last one, unchanged; the text is read as UTF-8 after its mark.
    const auto quoted = NewCueData();
    // This sheet has no INDEX line, yet a marker is expected: the TRACK line creates it. It also
    // ends its lines with a bare line feed, where the sheet above uses carriage return and line
    // feed.
    quoted->LoadFromCueSheet(
        WriteSheet("\xEF\xBB\xBF  TRACK 01 AUDIO\n    TITLE \"Caf\xC3\xA9 \"Live\"\"\n"));
    EXPECT_EQ(Track(quoted, 0)->GetTitle(), QStringLiteral("Caf\u00E9 \"Live\""));
}

TEST_F(CueDataTest, TrackLinesAtTheMarginAreIgnored) {
    const auto list = NewCueData();
    // Indentation tells the lines of a track from those of the disc. Without its two leading
    // spaces the TRACK line starts no marker, and the title and index after it have none to go to.
    list->LoadFromCueSheet(
        WriteSheet("FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"x\"\nINDEX 01 00:10:00\n"));
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(CueDataTest, ALoadReplacesTheMarkersWithOneChangeOrFailsWithoutTouchingThem) {
    const auto list = NewCueData();
    // Both markers go in before the observer is added, so that the recorder sees the effect of the
    // loads alone.
    list->Add(CreateObject<TTrackCueDataItem>(fInstance, 1.0));
    list->Add(CreateObject<TTrackCueDataItem>(fInstance, 2.0));
    TMessageRecorder received;
    // Declared after the recorder that its handler refers to, so the queue is destroyed first and
    // cannot call into a recorder that is gone.
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TCueObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) { received.Record(m); });
    list->AddObserver(observer.GetHandle());

    EXPECT_THROW(list->LoadFromCueSheet(fFolder.filePath(QStringLiteral("missing.cue"))), Exception);
    EXPECT_EQ(list->GetCount(), 2);

    list->LoadFromCueSheet(WriteSheet("  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    // One message covers the removal of two markers and the arrival of a new one; the failed load
    // before it sent none.
    EXPECT_EQ(received.Types(), std::vector<QString>{QStringLiteral("LIST_CHANGE")});
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_DOUBLE_EQ(list->GetItem(0)->GetPosition(), 1);
}

TEST_F(CueDataTest, ParameterTextsAndDescription) {
    struct {
        const char* Artist;
        const char* Title;
        const char* Parameters;
    } const cases[] = {{"A", "T", "A - T"}, {"A", "", "A"}, {"", "T", "T"}, {"", "", ""}};
    for (const auto& c : cases) {
        const auto track = CreateObject<TTrackCueDataItem>(fInstance);
        track->SetArtist(QString::fromUtf8(c.Artist));
        track->SetTitle(QString::fromUtf8(c.Title));
        EXPECT_EQ(track->GetParameters(), QString::fromUtf8(c.Parameters)) << c.Artist << "/" << c.Title;
    }
    const auto track = CreateObject<TTrackCueDataItem>(fInstance, 12.3456);
    EXPECT_EQ(track->GetDescription(), QStringLiteral("Track Marker"));
    EXPECT_EQ(TTrackCueDataItem::ClassType().GetClassTypeDescription(), QStringLiteral("Cue data item"));
    EXPECT_DOUBLE_EQ(track->GetPosition(), 12.3456); // not rounded
    EXPECT_EQ(CreateObject<TEOFWarningCueDataItem>(fInstance)->GetParameters(), QString());
}

TEST_F(CueDataTest, TrackMarkersRoundTripAndLegacyMarkersAreLeftOut) {
    const auto list = NewCueData();
    const auto track = CreateObject<TTrackCueDataItem>(fInstance, 61.5);
    track->SetTitle(QStringLiteral("Song"));
    track->SetDatabaseID(QStringLiteral("42"));
    list->Add(track);
    const QString xml = list->GetXML(false);
    // The position is written with three decimals, and the artist and filename, which were not
    // set, get no element.
    EXPECT_EQ(xml,
              QStringLiteral("<CueData><CueDataItem Class=\"Track\" Position=\"61.500\"><Title>Song</Title>"
                             "<DatabaseID>42</DatabaseID></CueDataItem></CueData>"));

    const auto loaded = NewCueData();
    loaded->LoadFromXML(
        CreateXMLDocFromXML(
            QStringLiteral("<CueData><CueDataItem Class=\"Marker\" Type=\"FadeOut\" Position=\"3.000\"/>"
                           "<CueDataItem Class=\"Track\" Position=\"61.500\"><Title>Song</Title>"
                           "<DatabaseID>42</DatabaseID></CueDataItem></CueData>"))
            ->GetDocumentElement());
    // The entry of class "Marker" is dropped without an error, and the track after it is still
    // read.
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetXML(false), xml);

    const auto fromStorage = NewCueData();
    // The same content has to survive the storage form as well, so the result is compared with the
    // XML of the original list.
    fromStorage->Load(list->Save(0));
    EXPECT_EQ(fromStorage->GetXML(false), xml);
}

// The counter is atomic because a change of a marker reaches the owner through message delivery,
// which can run on another thread than the test.
struct TCountingOwner : ICueDataOwner {
    void CueDataChange() override { ++fChanges; }
    std::atomic<int> fChanges{0};
};

TEST_F(CueDataTest, EmbeddedCueDataTellsItsOwnerOfEveryChange) {
    // Declared before the list, which is given a plain pointer to it, so the owner is destroyed
    // after the list.
    TCountingOwner owner;
    const IMutexPtr ownerLock = TMutex::New();
    const auto list = CreateObject<TEmbeddedCueData>(fInstance, &owner, ownerLock);
    EXPECT_EQ(list->GetMutex(), ownerLock);
    const auto track = CreateObject<TTrackCueDataItem>(fInstance);
    list->Add(track);
    // Adding a marker tells the owner within the call, so no wait is needed; a change inside a
    // marker arrives as a message and has to be waited for.
    EXPECT_EQ(owner.fChanges, 1);
    track->SetTitle(QStringLiteral("New"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(owner.fChanges, 2);

    // Copies are plain lists, bound to no item.
    const auto copy = std::dynamic_pointer_cast<TEmbeddedCueData>(list->Clone());
    EXPECT_EQ(copy, nullptr);

    list->ReleaseOwner();
    track->SetTitle(QStringLiteral("Newer"));
    // The wait gives a wrongly forwarded change the time to arrive; without it the count of 2
    // would prove nothing.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(owner.fChanges, 2);
}

TEST(CueSheetLines, AreWrittenExactly) {
    // Only the name after the last separator is written, for slashes and backslashes alike, and
    // the file type follows the extension.
    EXPECT_EQ(CueSheetFileLine(QStringLiteral("/audio/Show Mix.wav")),
              QStringLiteral("FILE \"Show Mix.wav\" WAVE"));
    EXPECT_EQ(CueSheetFileLine(QStringLiteral("C:\\audio\\show.mp3")),
              QStringLiteral("FILE \"show.mp3\" MP3"));
    // 75.5 seconds are 1 minute, 15 seconds and 0.5 * 75 = 37.5 frames; the fraction of a frame is
    // cut off, which gives 01:15:37.
    EXPECT_EQ(
        CueSheetTrackLines(1, QStringLiteral("Song"), QStringLiteral("Band"), 75.5),
        (QStringList{QStringLiteral("  TRACK 01 AUDIO"), QStringLiteral("    TITLE \"Song\""),
                     QStringLiteral("    PERFORMER \"Band\""), QStringLiteral("    INDEX 01 01:15:37")}));
    EXPECT_EQ(CueSheetTrackLines(2, QStringLiteral("a \"b\""), QString(), 3720).at(0),
              QStringLiteral("  TRACK 02 AUDIO"));
    // Inner quotes are written unchanged, which suits the reader: it takes a text up to the last
    // quote of the line.
    EXPECT_EQ(CueSheetTrackLines(2, QStringLiteral("a \"b\""), QString(), 3720).at(1),
              QStringLiteral("    TITLE \"a \"b\"\""));
    // INDEX is still the fourth line although title and performer are empty, so their lines are
    // not left out. 3720 seconds are 62 minutes and are not split into hours.
    EXPECT_EQ(CueSheetTrackLines(2, QString(), QString(), 3720).at(3),
              QStringLiteral("    INDEX 01 62:00:00"));
}

} // namespace
