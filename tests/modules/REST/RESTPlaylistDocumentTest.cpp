#include "Playlist/REST/PlaylistReadRESTPlugin.h"

#include "Classes/FakeEngine.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playout/PlaybackControlFixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TDateTime TenOClock() {
    return EncodeDateTime(QDate(2026, 12, 29), QTime(10, 0));
}

class RESTPlaylistDocumentTest : public PlaybackControlFixture {
protected:
    void TearDown() override {
        if (fEngine) {
            auto lock = fInstance->LockClients();
            fInstance->GetClients()->Remove(std::static_pointer_cast<IInterface>(fEngine));
        }
        fEngine.reset();
        fFirst.reset();
        fSecond.reset();
        PlaybackControlFixture::TearDown();
    }
    // Two entries: the first played at 10:00:00, the second loaded in player 0.
    void MakeTwoEntries() {
        Set(QStringLiteral("PlayerCount"), QStringLiteral("1"));
        Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off"));
        Make();
        {
            // The players see the first entry only once it is played.
            TUpdateObject::TUpdateLocker lock(*fControl);
            fFirst = AddSong(QStringLiteral("First Song"), 10, 0.1);
            fFirst->SetArtist(QStringLiteral("Ünïcode Ärtist"));
            fControl->GetMetadata(0)->SetStartTime(TStartTimeType::sttReal, TenOClock());
            fControl->GetMetadata(0)->SetState(TPlaylistItemState::pisHistory);
            fSecond = AddSong(QStringLiteral("Second <Song> & \"more\""), 75.5, 0.1);
        }
        // The free player loads the next entry by itself.
        ASSERT_TRUE(WaitUntil([&] {
            TPlaybackState state = TPlaybackState::pbsNone;
            int player = -1;
            TTimeValue position = -1;
            fControl->GetItemPlaybackState(1, state, player, position);
            return state == TPlaybackState::pbsBuffered && player == 0;
        }));
        fEngine = std::make_shared<TFakeEngineOf<TPlaybackControl>>();
        fEngine->fControls = {fControl};
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->AddStrong(std::static_pointer_cast<IInterface>(fEngine));
    }
    int PlaylistVersion() {
        const IActivePlaylistPtr control = fControl;
        return control->GetUpdateState();
    }
    // The golden text with iVersion as the playlist's version (its current one by default).
    QString Fill(QString iGolden, int iVersion = -1) {
        const IActivePlaylistPtr control = fControl;
        iGolden.replace("$PV", QString::number(iVersion >= 0 ? iVersion : control->GetUpdateState()));
        iGolden.replace("$ID1", ObjectIDToHex(fFirst->GetObjectID()));
        iGolden.replace("$ID2", ObjectIDToHex(fSecond->GetObjectID()));
        iGolden.replace("$V1", QString::number(fFirst->GetUpdateState()));
        iGolden.replace("$V2", QString::number(fSecond->GetUpdateState()));
        iGolden.replace("$T1", FormatDateTime("tt", TenOClock()));
        iGolden.replace("$T2", FormatDateTime("tt", control->GetStartTime(1, TStartTimeType::sttCalculated)));
        return iGolden;
    }
    TRESTResponse Get(const QString& iDocument, TDataType iType) {
        const auto plugin = CreateObject<TPlaylistReadRESTPlugin>(fInstance);
        TRESTRequest request;
        request.Document = iDocument;
        request.BaseDocument = iDocument.section('.', 0, 0);
        request.Parameters = std::make_shared<TStringsAdapter>();
        request.PreferredDataType = iType;
        TRESTResponse response;
        plugin->HandleGET(request, response);
        return response;
    }

    std::shared_ptr<TLevelSongItem> fFirst, fSecond;
    std::shared_ptr<TFakeEngineOf<TPlaybackControl>> fEngine;
};

TEST_F(RESTPlaylistDocumentTest, TheTwoEntryPlaylistReadsAsItsGoldenJSONAndXML) {
    MakeTwoEntries();
    // A document carries the playlist's version as it was read, which the player that loads
    // the second entry may still move on: one from before the request to after it.
    const int before = PlaylistVersion();
    const TRESTResponse json = Get("/playlist/0/content.json", TDataType::dtJSON);
    const int after = PlaylistVersion();
    ASSERT_TRUE(json.Handled);
    EXPECT_EQ(json.ContentType, "application/json");
    EXPECT_EQ(json.CharSet, "UTF-8");
    const int jsonVersion =
        QRegularExpression(QStringLiteral("\"Version\": (\\d+)")).match(json.Data).captured(1).toInt();
    EXPECT_GE(jsonVersion, before);
    EXPECT_LE(jsonVersion, after);
    EXPECT_EQ(json.Data, Fill(R"({
  "Version": $PV,
  "Items": [
    {
      "ID": "$ID1",
      "Version": "$V1",
      "Title": "First Song",
      "Artist": "\u00dcn\u00efcode \u00c4rtist",
      "State": "played",
      "Time": "$T1"
    },
    {
      "ID": "$ID2",
      "Version": "$V2",
      "Title": "Second <Song> & \"more\"",
      "Artist": "",
      "State": "buffered",
      "Time": "$T2",
      "PlaybackPosition": "00:00:00.000",
      "PlaybackEnd": "00:01:15.500",
      "DisplayEnd": "00:01:15.500"
    }
  ]
})",
                              jsonVersion));

    for (const TDataType type : {TDataType::dtXML, TDataType::dtNone}) {
        const int xmlBefore = PlaylistVersion();
        const TRESTResponse xml = Get("/playlist/0/content", type);
        const int xmlAfter = PlaylistVersion();
        ASSERT_TRUE(xml.Handled);
        EXPECT_EQ(xml.ContentType, "application/xml");
        EXPECT_EQ(xml.CharSet, "UTF-8");
        const ISXMLDocumentPtr document = CreateXMLDocFromXML(xml.Data);
        const ISXMLNodePtr root = document->GetDocumentElement();
        ASSERT_EQ(root->GetNodeName(), "Playlist");
        const int xmlVersion = root->GetAttribute("Version").toInt();
        EXPECT_GE(xmlVersion, xmlBefore);
        EXPECT_LE(xmlVersion, xmlAfter);
        const ISXMLNodeListPtr entries = root->GetChildNodes();
        ASSERT_EQ(entries->GetCount(), 2);
        // Each entry is the item's stored element with the playback attributes on it.
        struct TExpected {
            std::shared_ptr<TLevelSongItem> Item;
            QStringList Attributes;
        };
        const std::vector<TExpected> expected = {
            {fFirst, {"Version=$V1", "State=played", "Time=$T1"}},
            {fSecond,
             {"Version=$V2", "State=buffered", "Time=$T2", "Player=0", "PlaybackPosition=0.000",
              "PlaybackEnd=75.500", "DisplayEnd=75.500"}},
        };
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const ISXMLNodePtr entry = entries->GetItem(i);
            const ISXMLDocumentPtr alone = CreateXMLDoc();
            alone->SetDocumentElement(expected[std::size_t(i)].Item->SaveAsXML(alone, 0));
            EXPECT_EQ(entry->GetNodeName(), alone->GetDocumentElement()->GetNodeName());
            for (const QString& pair : expected[std::size_t(i)].Attributes) {
                const QString name = pair.section('=', 0, 0);
                EXPECT_EQ(entry->GetAttribute(name), Fill(pair.section('=', 1))) << name.toStdString();
            }
            EXPECT_EQ(entry->HasAttribute("Player"), i == 1);
            EXPECT_EQ(entry->HasAttribute("PlaybackPosition"), i == 1);
            EXPECT_TRUE(entry->GetXML(false).contains(i == 0 ? "First Song" : "Second &lt;Song&gt; &amp;"))
                << entry->GetXML(false).toStdString();
        }
    }
    // Another number names no playlist in playback: the plug-in raises (500 at the server).
    EXPECT_THROW(Get("/playlist/1/content", TDataType::dtNone), EMessage);
    EXPECT_THROW(Get("/playlist/99999999999/content", TDataType::dtNone), EMessage);
    EXPECT_FALSE(Get("/playlist/x/content", TDataType::dtNone).Handled);
}

TEST_F(RESTPlaylistDocumentTest, AnEmptyPlaylistAndAnEntryInNoPlayerOrExcludedFromTiming) {
    Set(QStringLiteral("PlayerCount"), QStringLiteral("1"));
    Make();
    const IActivePlaylistPtr control = fControl;
    EXPECT_EQ(TBaseRESTPlugin::PlaylistToJSON(control).dump(),
              "{\"Version\":" + std::to_string(control->GetUpdateState()) + ",\"Items\":[]}");
    const ISXMLDocumentPtr document = CreateXMLDoc();
    const ISXMLNodePtr empty = TBaseRESTPlugin::PlaylistToXML(control, document);
    EXPECT_EQ(empty->GetChildNodes()->GetCount(), 0);
    EXPECT_TRUE(empty->HasAttribute("Version"));

    const auto loaded = AddSong(QStringLiteral("Loaded"), 10, 0.1);
    const auto waiting = AddSong(QStringLiteral("Waiting"), 10, 0.1);
    ASSERT_TRUE(WaitUntil([&] { return fControl->GetPlayerOfItem(loaded) == 0; }));
    TRESTJSON entry = TBaseRESTPlugin::PlaylistItemToJSON(control, 1);
    EXPECT_EQ(entry["State"], "none");
    EXPECT_FALSE(entry.contains("PlaybackPosition"));
    EXPECT_FALSE(entry["Time"].get<std::string>().empty());
    waiting->SetTiming(TTiming::timExcluded);
    entry = TBaseRESTPlugin::PlaylistItemToJSON(control, 1);
    EXPECT_EQ(entry["Time"], "");
    const ISXMLNodePtr node = TBaseRESTPlugin::PlaylistItemToXML(control, 1, document);
    EXPECT_TRUE(node->HasAttribute("Time"));
    EXPECT_EQ(node->GetAttribute("Time"), "");
    EXPECT_FALSE(node->HasAttribute("Player"));

    TRESTResponse response;
    TBaseRESTPlugin::SetBooleanResponse(response, true, "text/plain");
    EXPECT_EQ(response.Data, "1");
    TBaseRESTPlugin::SetBooleanResponse(response, false, "text/plain");
    EXPECT_EQ(response.Data, "0");
}

} // namespace
