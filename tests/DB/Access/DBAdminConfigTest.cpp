/*
 * Drives TDBAdminConfig over a local database connection and checks both what it holds after a
 * load and which requests its edits send. The tests get their objects from Loaded(), which empties
 * the request log after loading, so a request found later comes from the test's own calls. To
 * prove that a value was stored, a test calls Loaded() again and reads it from a second object on
 * the same connection.
 */
#include "DB/Access/DBAdminConfig.h"
#include "DB/Access/LocalConnectionFixtures.h"

#include <gtest/gtest.h>

namespace {

class DBAdminConfigTest : public LiteConnectionFixture {
protected:
    void SetUp() override {
        LiteConnectionFixture::SetUp();
        // Registered before a test loads its config, so that the factory can supply
        // IStandardAttribute objects when stored definitions are read back.
        fInstance->GetFactory().RegisterClass<IStandardAttribute>(
            TStandardAttribute::ClassType().CreateAdapter(), 0);
    }
    std::unique_ptr<TDBAdminConfig> Loaded() {
        auto config = std::make_unique<TDBAdminConfig>(fInstance, fConnection);
        config->Load();
        fConnection->ClearRequests();
        return config;
    }
};

TEST_F(DBAdminConfigTest, AGapInTheSubPlaylistNamesStopsSavingAtTheFirstNameAfterIt) {
    auto config = Loaded();
    auto& subPlaylists = config->SubPlaylists();
    subPlaylists[0].Name = "Main";
    subPlaylists[1].Name = "News";
    subPlaylists[3].Name = "Ads";
    config->SetSubPlaylistsChanged();
    // The gap is counted from 1: indexes 0, 1 and 3 have names, so the hole at index 2 is reported
    // as 3, the number the error text shows too.
    EXPECT_EQ(config->SubPlaylistGap(), 3);
    try {
        config->Save();
        ADD_FAILURE() << "a gap was saved";
    } catch (const EMessage& e) {
        EXPECT_STREQ(e.what(), "You must specify a name for sub-playlist 3");
    }
    EXPECT_TRUE(fConnection->RequestTexts().isEmpty()) << "nothing is written before the check";

    subPlaylists[2].Name = "Jingles";
    subPlaylists[2].TargetDuration = 1800;
    // With index 2 filled and index 3 cleared, the names run from 0 to 2 without a hole. Empty
    // names after the last used one are no gap, so the save goes through.
    subPlaylists[3].Name.clear();
    EXPECT_TRUE(config->Save());
    auto reread = Loaded();
    EXPECT_EQ(reread->SubPlaylists()[2].Name, "Jingles");
    EXPECT_EQ(reread->SubPlaylists()[2].TargetDuration, 1800);
    EXPECT_EQ(reread->SubPlaylists()[3].Name, "");
    EXPECT_EQ(reread->SubPlaylistsDocument()->GetCount(), 3);
}

TEST_F(DBAdminConfigTest, RenamingAStationToItsOwnNameSendsNothing) {
    auto config = Loaded();
    ASSERT_GE(config->GetStations()->GetCount(), 1);
    const QString name = config->GetStations()->GetValueFromIndex(0);
    EXPECT_FALSE(config->RenameStation(0, name));
    EXPECT_TRUE(fConnection->RequestTexts().isEmpty());
    EXPECT_FALSE(config->CanRemoveStation()) << "the last station stays";

    EXPECT_TRUE(config->RenameStation(0, "Morning"));
    // The whole list is compared, so the rename is exactly one PUT, sent at once without a Save().
    // GetName() gives the station's ID for the path, GetValueFromIndex() its display name.
    EXPECT_EQ(fConnection->RequestTexts(),
              QStringList({"PUT /stations/" + config->GetStations()->GetName(0)}));
    const int added = config->AddStation();
    EXPECT_EQ(config->GetStations()->GetValueFromIndex(added), "New station");
    EXPECT_TRUE(config->CanRemoveStation());
    EXPECT_TRUE(Loaded()->GetStations()->GetValueFromIndex(0) == "Morning");
}

TEST_F(DBAdminConfigTest, AnEmptyDatabaseShowsTheDefaultsAndTheyAreWrittenBack) {
    auto config = Loaded();
    const TDBAdminSettings& s = config->Settings();
    EXPECT_EQ(std::vector<int>({s.TrackSeparation, s.TrackSeparationPenalty, s.ArtistSeparation,
                                s.ArtistSeparationPenalty, s.TitleSeparation, s.TitleSeparationPenalty}),
              std::vector<int>({3, 2, 2, 1, 3, 1}));
    EXPECT_EQ(s.ArtistGroups->GetCount(), 0);
    config->Settings().ArtistSeparation = 5;
    auto group = std::make_shared<TPersistentArray>();
    // The quotes inside the name must survive writing and parsing. The one group comes back as an
    // array within the outer array, with its quotes escaped.
    group->AddString("Ann \"A\" Smith");
    config->Settings().ArtistGroups->Add(group);
    EXPECT_FALSE(config->Save()) << "nothing that needs a restart";
    auto reread = Loaded();
    EXPECT_EQ(reread->Settings().ArtistSeparation, 5);
    EXPECT_EQ(reread->Settings().ArtistGroups->AsJSon(false, false), R"([["Ann \"A\" Smith"]])");
}

TEST_F(DBAdminConfigTest, AttributeDefinitionsAreWrittenOnlyWhenTheListChanged) {
    auto config = Loaded();
    auto genre = CreateObject<TStandardAttribute>(fInstance);
    genre->SetName("Genre");
    config->StandardAttributes()->Add(genre);
    EXPECT_TRUE(config->Save()) << "changed attributes need a restart";

    auto same = Loaded();
    EXPECT_EQ(same->StandardAttributes()->GetCount(), 1);
    EXPECT_FALSE(same->Save()) << "the list's own text is not written again";

    // The text breaks off inside a tag, so it cannot be parsed as XML. It is put in through the
    // connection, past the config object, which then has to leave it unchanged on Save().
    fConnection->SetConfigValue("StandardAttributes", "<StandardAttributes><StandardAttribute Name=\"Mood\"");
    auto damaged = Loaded();
    EXPECT_FALSE(damaged->Save());
    EXPECT_EQ(fConnection->GetConfigValue("StandardAttributes", ""),
              "<StandardAttributes><StandardAttribute Name=\"Mood\"")
        << "an OK that edited nothing keeps definitions it could not read";
}

} // namespace
