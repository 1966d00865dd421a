/*
 * Drives TDBPlaylistGenerator through PickFromFolder, which hands out single items, and
 * GenerateSinglePlaylist, which builds a whole hour from a saved template. A test first fills the
 * fixture's maps, folders and templates, then makes a generator, and then compares titles, item
 * classes or log lines. The generator asks the scripted backend for its data, so what it should
 * see has to be in place before it runs. Random choices are checked over a row of seeds: the test
 * collects what came up and compares the set or its size. Tests that read the log do so after the
 * generator has been destroyed.
 */
#include "DB/Generation/GeneratorFixtures.h"

#include "DB/Templates/DBTransitionRule.h"

#include "Playlist/Items/InfiniteSilencePlaylistItem.h"

#include <QDir>
#include <QRegularExpression>

#include <set>

namespace {

// Dates count in days, so an hour is 1/24. With the slot at 07:00, 1 gives 06:00 and -1 gives
// 08:00, a use that lies after the slot.
QString HoursBefore(int iHours) {
    return DateTimeToISO(true, cGeneratorSlot - iHours / 24.0);
}

// The one value of the log line "<iPrefix><value>".
QString LogValue(const QStringList& iLog, const QString& iPrefix) {
    // The first matching line wins, so a test that makes several generators gets the right value
    // only because each of them starts the log anew.
    for (const QString& line : iLog)
        if (line.startsWith(iPrefix))
            return line.mid(iPrefix.size());
    // A missing line gives a text that names the prefix, so the comparison fails with a readable
    // message and can't be taken for an empty value.
    return QStringLiteral("<no line %1>").arg(iPrefix);
}

using TMode = TDBMusicBlockMode;

} // namespace

TEST_F(GeneratorTest, ArtistTextsSplitIntoUpperCaseNamesAndGroupsShareTheirKeys) {
    // Names are matched without regard to case, so "Bob" and "bob" are one artist. Group members
    // are split like artist texts: "Dee / Dee" and "Dee" add up to three names.
    fConfig["ArtistGroups"] = R"([["Ann", "Bob"], ["bob", "Cid"], ["Dee / Dee", "Dee"]])";
    auto generator = NewGenerator();
    // A slash or semicolon splits with or without blanks around it, but "and" and "&" only as
    // separate words: "Sandy" and "Band&Friends" stay whole. The é of "élan" stays lower case
    // while the other letters are raised, so the keys are not full Unicode upper case.
    const struct {
        const char* Artist;
        QStringList Names;
    } splits[] = {
        {"Tom and Jerry", {"TOM", "JERRY"}},
        {"AC/DC", {"AC", "DC"}},
        {"A / B; C", {"A", "B", "C"}},
        {"Simon & Garfunkel", {"SIMON", "GARFUNKEL"}},
        {"Queen feat. Bowie", {"QUEEN", "BOWIE"}},
        {"Sandy", {"SANDY"}},
        {"Band&Friends", {"BAND&FRIENDS"}},
        {"élan", {"éLAN"}},
    };
    for (const auto& split : splits)
        EXPECT_EQ(generator->SplitArtist(QString::fromUtf8(split.Artist)), split.Names) << split.Artist;

    // Bob is in two groups: the first group's list takes the second's names; Cid keeps the
    // second group's own. Dee named three times in one group is one member, not a conflict.
    EXPECT_EQ(generator->ExpandArtistGroups({"ann"}), QStringList({"ANN", "BOB", "BOB", "CID"}));
    // Cid is only in the second group, so the list doesn't reach over Bob into the first one and
    // ANN is missing here.
    EXPECT_EQ(generator->ExpandArtistGroups({"Cid"}), QStringList({"BOB", "CID"}));
    EXPECT_EQ(generator->ExpandArtistGroups({"Dee"}), QStringList({"DEE", "DEE", "DEE"}));
    // An artist in no group comes back as its own upper-case name, and an empty name is dropped.
    EXPECT_EQ(generator->ExpandArtistGroups({"Eve", ""}), QStringList({"EVE"}));
    generator.reset(); // the log is complete once the generator is gone
    const QStringList log = LogLines();
    // count compares whole lines, so the text has to match exactly. The filter below looks for
    // "Warning" anywhere in a line and proves that neither Dee nor Cid caused a second one.
    EXPECT_EQ(log.count(QStringLiteral("Warning: Artist BOB appears in multiple artist groups")), 1);
    EXPECT_EQ(log.filter(QStringLiteral("Warning")).size(), 1) << log.join('\n').toStdString();
}

TEST_F(GeneratorTest, SeparationSettingsFallBackToTheirDefaults) {
    // Covers the ways a setting can miss: "five" is no number and gives 2, the track penalty isn't
    // set at all, so the backend answers null and it becomes 2, and groups that don't parse count
    // as no groups. "7" shows that a readable value still gets through.
    fConfig["ArtistSeparation"] = "five";
    fConfig["TitleSeparation"] = "7";
    fConfig["ArtistGroups"] = "not json";
    const auto generator = NewGenerator();
    EXPECT_EQ(generator->GetArtistSeparation(), 2);
    EXPECT_EQ(generator->GetTitleSeparation(), 7);
    EXPECT_EQ(generator->GetTrackSeparationPenalty(), 2);
    EXPECT_EQ(generator->ExpandArtistGroups({"Ann"}), QStringList({"ANN"}));
}

TEST_F(GeneratorTest, AnArtistPlayedShortOfItsSeparationCostsItsPenaltyPerHour) {
    fConfig["ArtistSeparation"] = "2";
    fConfig["ArtistSeparationPenalty"] = "1";
    AddItem({"1", "5", "Pat", "Song"});
    // The penalty is the missing hours times the penalty per hour, never below 0. With a
    // separation of 2 and 1 per hour, a use 1 hour before costs (2 - 1) * 1 = 1, one at the slot
    // itself costs 2, and one an hour after it costs 2 - (-1) = 3. At exactly 2 hours nothing is
    // due.
    const struct {
        int HoursBefore;
        const char* Penalty;
    } cases[] = {{1, "1"}, {2, "0"}, {3, "0"}, {0, "2"}, {-1, "3"}};
    for (const auto& c : cases) {
        fArtistUses = {{"Pat", HoursBefore(c.HoursBefore)}};
        auto generator = NewGenerator();
        IPlaylistItemPtr item, opener, closer;
        // The folder holds a single item, so it is picked whatever its penalty; a penalty ranks
        // the candidates but doesn't rule them out.
        ASSERT_TRUE(generator->PickFromFolder("5", false, TPlaylistItemType::pitUnknown, nullptr,
                                              cGeneratorSlot, item, opener, closer));
        generator.reset();
        const QStringList log = LogLines();
        EXPECT_EQ(LogValue(log, "Artist separation for \"PAT\" is "), QString::number(c.HoursBefore));
        EXPECT_EQ(LogValue(log, "Overall penalty is "), c.Penalty) << c.HoursBefore << " hours before";
        EXPECT_EQ(item->GetTitle(), "Song");
    }
}

TEST_F(GeneratorTest, AmongManyUnplayedItemsTheWalkStopsAtTheCheckCountAndFavoursTheFront) {
    // No last uses are set, so all 200 items have penalty 0 and nothing but the check count can
    // end the walk early. The log line shows it: the walk ended at i=33 with 33 equal candidates.
    AddItems("5", "S", 200);
    std::set<int> places;
    for (quint32 seed = 1; seed <= 40; ++seed) {
        auto generator = NewGenerator(seed);
        IPlaylistItemPtr item, opener, closer;
        ASSERT_TRUE(generator->PickFromFolder("5", false, TPlaylistItemType::pitUnknown, nullptr,
                                              cGeneratorSlot, item, opener, closer));
        generator.reset();
        const QStringList log = LogLines();
        ASSERT_TRUE(log.contains("Check count reached"));
        ASSERT_TRUE(log.contains("End of search, i=33, Count=200, minPenalty=0, minPenaltyListCount=33"));
        // The folder in the order it was walked: "<ID>  <title>  Last use: never".
        const int listed = int(log.indexOf("Items in this folder:")) + 2;
        // The heading is followed by one more line before the items, hence the + 2 above. place
        // stays -1 when the picked ID isn't listed, which the first check below catches.
        int place = -1;
        for (int i = 0; i < 200; ++i)
            if (log[listed + i].section(' ', 0, 0) == item->GetDatabaseID())
                place = i;
        EXPECT_GE(place, 0);
        EXPECT_LT(place, 9);
        places.insert(place);
    }
    // All 33 candidates are equal in penalty, yet the picks stay within places 0 to 8. More than
    // two different places over 40 seeds show that the choice isn't simply the first item.
    EXPECT_GT(places.size(), 2U) << "the choice is random among the first nine";
}

TEST_F(GeneratorTest, PicksFilterByTypeRestrictionsAndAttributes) {
    // The jingle has no Genre at all, and the third item spells the name "genre", so the "Pop"
    // results also prove that attribute names ignore case.
    AddItem({"1", "5", "A", "Jingle", 10, TPlaylistItemType::pitJingle});
    AddItem({"2", "5", "B", "Rock", 180, TPlaylistItemType::pitMusic, {{"Genre", "Rock"}}});
    AddItem({"3", "5", "C", "Pop", 180, TPlaylistItemType::pitMusic, {{"genre", "Pop"}}});
    // "=" wants the exact value, "=!" any other and "=~" a part of it: "o" is in both Pop and
    // Rock. With nothing after the sign, "=~" matches no item, its negation "=!~" matches all
    // three, and "=" matches the item without the attribute.
    const struct {
        TPlaylistItemType Type;
        QStringList Attributes;
        QString Titles;
    } cases[] = {
        {TPlaylistItemType::pitJingle, {}, "Jingle"},
        {TPlaylistItemType::pitMusic, {"Genre=Rock"}, "Rock"},
        {TPlaylistItemType::pitMusic, {"Genre=!Rock"}, "Pop"},
        {TPlaylistItemType::pitUnknown, {"Genre=~o"}, "Pop Rock"},
        {TPlaylistItemType::pitUnknown, {"Genre=!~"}, "Jingle Pop Rock"},
        {TPlaylistItemType::pitUnknown, {"Genre=~"}, ""},
        {TPlaylistItemType::pitUnknown, {"Genre="}, "Jingle"},
    };
    for (const auto& c : cases) {
        const IStringsPtr attributes = std::make_shared<TStringsAdapter>();
        for (const QString& line : c.Attributes)
            attributes->Add(line);
        // One pick shows only one title, so twelve seeds collect what the filter lets through. The
        // set sorts the titles, which is why the table lists them alphabetically.
        std::set<QString> picked;
        for (quint32 seed = 1; seed <= 12; ++seed) {
            const auto generator = NewGenerator(seed);
            IPlaylistItemPtr item, opener, closer;
            // A pick that finds nothing returns false but still fills item, with an entry whose
            // title gives the reason. That makes reading the title valid in both branches.
            if (generator->PickFromFolder("5", false, c.Type, attributes, cGeneratorSlot, item, opener,
                                          closer))
                picked.insert(item->GetTitle());
            else
                EXPECT_EQ(item->GetTitle(), "Did not find any item that matches all filters.");
        }
        EXPECT_EQ(QStringList(picked.begin(), picked.end()).join(' '), c.Titles)
            << c.Attributes.join(',').toStdString();
    }
    const auto generator = NewGenerator();
    IPlaylistItemPtr item, opener, closer;
    // Folder "9" was never added to the fixture, so this covers an unknown folder, as opposed to
    // one whose items are all filtered out.
    EXPECT_FALSE(generator->PickFromFolder("9", false, TPlaylistItemType::pitUnknown, nullptr, cGeneratorSlot,
                                           item, opener, closer));
    EXPECT_TRUE(std::dynamic_pointer_cast<IErrorPlaylistItem>(item));
}

TEST_F(GeneratorTest, ARecursivePickTakesTheSubfoldersAndEachFolderHandsOutItsOpener) {
    AddFolder("1");
    AddFolder("2", "1");
    AddItems("1", "A", 1);
    AddItems("2", "B", 1);
    AddItem({"O", "9", "", "Opener", 5, TPlaylistItemType::pitJingle});
    // Has to follow AddFolder, which answers the same request with an empty configuration. Folder
    // 2 keeps the empty one.
    fBackend->Answer("GET /folders/1/config/", R"({"Opener":"O"})");
    std::set<QString> recursive, own;
    for (quint32 seed = 1; seed <= 8; ++seed) {
        const auto generator = NewGenerator(seed);
        IPlaylistItemPtr item, opener, closer;
        for (int pick = 0; pick < 3; ++pick) {
            ASSERT_TRUE(generator->PickFromFolder("1", true, TPlaylistItemType::pitUnknown, nullptr, 0, item,
                                                  opener, closer));
            recursive.insert(item->GetTitle());
            // The opener belongs to the folder that was asked for: it is there even when the
            // recursive pick takes B1 from folder 2, which has no opener of its own.
            ASSERT_TRUE(opener);
            EXPECT_EQ(opener->GetTitle(), "Opener");
            EXPECT_FALSE(closer);
            ASSERT_TRUE(generator->PickFromFolder("1", false, TPlaylistItemType::pitUnknown, nullptr, 0, item,
                                                  opener, closer));
            own.insert(item->GetTitle());
        }
    }
    EXPECT_EQ(recursive, std::set<QString>({"A1", "B1"}));
    EXPECT_EQ(own, std::set<QString>({"A1"}));
    // Each folder once per generator and recursion flag, its subfolder with the recursive one.
    EXPECT_EQ(fBackend->Calls("GET /folders/1/items/"), 16);
    // Each of the eight generators makes six picks, but asks for folder 1 only once per flag: 8 *
    // 2 = 16 requests. Folder 2 is read for the recursive flag alone, which makes 8.
    EXPECT_EQ(fBackend->Calls("GET /folders/2/items/"), 8);
}

TEST_F(GeneratorTest, ARandomFillBetweenTheHourMarkersFillsTheHourAndTheMarkersGo) {
    AddItems("5", "S", 40, 300);
    const auto fill = NewTemplateItem<TRandomFillDBTemplateItem>();
    fill->SetFolder("5");
    // The target grows to 3600 + 60 = 3660 seconds. Twelve songs of 300 seconds reach 3600 and
    // fall short, so a thirteenth goes in and the fill ends at 3900.
    fill->SetField("ExtraDuration", 60.0);
    PutTemplate("1", {fill});
    const auto generator = NewGenerator();
    IStringsPtr warnings;
    const IPlaylistPtr hour =
        generator->GenerateSinglePlaylist("1", QString(), cGeneratorSlot, 3600, warnings);
    // Five-minute songs up to the next hour plus one minute: thirteen of them.
    EXPECT_EQ(hour->GetCount(), 13) << Titles(hour).join(", ").toStdString();
    for (int i = 0; i < hour->GetCount(); ++i) {
        // The songs of the fixture are dummy items too, so the class alone doesn't tell a marker;
        // only a dummy that isn't music counts as one.
        EXPECT_FALSE(std::dynamic_pointer_cast<IDummyPlaylistItem>(hour->GetItem(i)) &&
                     hour->GetItem(i)->GetItemType() != TPlaylistItemType::pitMusic)
            << "a marker is left at " << i;
        EXPECT_FALSE(std::dynamic_pointer_cast<IErrorPlaylistItem>(hour->GetItem(i)));
    }
    const QStringList titles = Titles(hour);
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), 13) << "no song twice";
}

TEST_F(GeneratorTest, AFillThatCannotReachItsTargetGivesUpAfter240Picks) {
    // Items of length 0 never bring the fill closer to its target. Three items also have to repeat
    // many times, so repetition doesn't end the fill either.
    AddItems("5", "S", 3, 0);
    const auto fill = NewTemplateItem<TRandomFillDBTemplateItem>();
    fill->SetFolder("5");
    PutTemplate("1", {fill});
    const auto generator = NewGenerator();
    IStringsPtr warnings;
    const IPlaylistPtr hour =
        generator->GenerateSinglePlaylist("1", QString(), cGeneratorSlot, 3600, warnings);
    // 240 picks plus the error row, which is therefore at index 240. The error count of 1 shows
    // that the picks before it are ordinary items.
    ASSERT_EQ(hour->GetCount(), 241);
    EXPECT_EQ(hour->GetItem(240)->GetTitle(), "Fill limit reached, giving up");
    EXPECT_TRUE(std::dynamic_pointer_cast<IErrorPlaylistItem>(hour->GetItem(240)));
    EXPECT_EQ(hour->GetErrorCount(), 1);
}

// A new station's template that fills from a folder still empty: one error row that names
// the folder, not one per pick up to the fill limit.
TEST_F(GeneratorTest, AFillFromAnEmptyFolderGivesOneErrorThatSaysWhy) {
    // Called directly because AddItem would put something in. The folder is known and answers with
    // an empty item list.
    AddFolder("7");
    const auto fill = NewTemplateItem<TRandomFillDBTemplateItem>();
    fill->SetFolder("7");
    PutTemplate("1", {fill});
    IStringsPtr warnings;
    const IPlaylistPtr hour =
        NewGenerator()->GenerateSinglePlaylist("1", QString(), cGeneratorSlot, 3600, warnings);
    ASSERT_EQ(hour->GetCount(), 1) << Titles(hour).join(", ").toStdString();
    EXPECT_TRUE(std::dynamic_pointer_cast<IErrorPlaylistItem>(hour->GetItem(0)));
    EXPECT_TRUE(hour->GetItem(0)->GetTitle().contains("(7) is empty."))
        << hour->GetItem(0)->GetTitle().toStdString();
}

TEST_F(GeneratorTest, AFillStopsOnceItHoldsAnItemWithoutAKnownEnd) {
    AddItem({"L", "5", "", "Live"});
    const auto live = CreateObject<TInfiniteSilencePlaylistItem>(fInstance);
    live->SetTitle("Live");
    // AddItem has stored a dummy under "L", so this has to come after it to replace the object.
    // The folder list still names the item as before.
    fDB->Put("L", live);
    const auto fill = NewTemplateItem<TRandomFillDBTemplateItem>();
    fill->SetFolder("5");
    PutTemplate("1", {fill});
    IStringsPtr warnings;
    // The folder could go on delivering "Live" up to the fill limit; a single title shows that the
    // fill stopped after the first pick.
    EXPECT_EQ(Titles(NewGenerator()->GenerateSinglePlaylist("1", QString(), cGeneratorSlot, 3600, warnings)),
              QStringList({"Live"}));
}

// Block 1 of music template "m" holds the specific items S1 to S<entries> in this mode.
class MusicBlockTest : public GeneratorTest {
protected:
    // Each call adds S1 to S<entries> to folder "5" again, so a test that calls it repeatedly
    // clears fItems first. The entries name their items by database ID, which AddItems makes equal
    // to the title.
    std::shared_ptr<TDBMusicTemplate> MusicTemplate(TMode iMode, int iEntries,
                                                    TDBMusicSource iSource = TDBMusicSource::dmsInternal) {
        AddItems("5", "S", iEntries);
        auto music = CreateObject<TDBMusicTemplate>(fInstance);
        music->SetField("Name", "Songs");
        const IDBMusicBlockConfigPtr block = music->GetBlockConfig(1);
        block->SetField("Mode", int(iMode));
        block->SetField("Source", int(iSource));
        for (int i = 1; i <= iEntries; ++i) {
            const auto entry = CreateObject<TDBMusicBlockConfigItem>(fInstance);
            entry->SetField("Mode", int(TDBMusicBlockConfigItemMode::bcimSpecificItem));
            entry->SetField("Item", QStringLiteral("S%1").arg(i));
            block->Add(entry);
        }
        return music;
    }
    template <class T>
    IDBTemplateItemPtr Music() {
        return NewTemplateItem<T>();
    }
    // Expects music template "m" to be put before the call. Each call makes a new generator, so a
    // block starts again at its first entry, and since that generator is gone on return, the log
    // can be read right away.
    QString Hour(const std::vector<IDBTemplateItemPtr>& iPositions, quint32 iSeed = 1) {
        PutTemplate("1", iPositions);
        const auto generator = NewGenerator(iSeed);
        IStringsPtr warnings;
        return Titles(generator->GenerateSinglePlaylist("1", "m", cGeneratorSlot, 3600, warnings)).join(", ");
    }
};

TEST_F(MusicBlockTest, EachModeTakesItsEntriesInItsOrder) {
    using One = TMusicOneSongDBTemplateItem;
    using Block = TMusicBlockDBTemplateItem;
    const QString usedUp = "Music template \"Songs\", block 1, has no items left.";
    const QString incompatible =
        "Mode \"Random\" and \"Music block\" are not compatible. Use \"Fill with music\" instead.";
    // Four one-song positions share three entries: without repeat the fourth reports the used-up
    // block, with repeat it starts over at S1. As a music block, the first position takes all
    // three and the second adds nothing, not even an error. The Random mode gives one error row
    // for each position.
    const struct {
        TMode Mode;
        bool Block;
        QString Expected;
    } cases[] = {
        {TMode::mbmExact, false, "S1, S2, S3, " + usedUp},
        {TMode::mbmExactRepeat, false, "S1, S2, S3, S1"},
        {TMode::mbmOrderRandom, false, "S1, S2, S3, " + usedUp},
        {TMode::mbmOrderRandomRepeat, false, "S1, S2, S3, S1"},
        {TMode::mbmExact, true, "S1, S2, S3"},
        {TMode::mbmOrderRandomRepeat, true, "S1, S2, S3"},
        {TMode::mbmRandom, true, incompatible + ", " + incompatible},
    };
    for (const auto& c : cases) {
        // Otherwise the items of the previous round would stay in the list and folder "5" would
        // name S1 to S3 twice.
        fItems.clear();
        PutMusicTemplate("m", MusicTemplate(c.Mode, 3));
        const std::vector<IDBTemplateItemPtr> positions =
            c.Block ? std::vector<IDBTemplateItemPtr>{Music<Block>(), Music<Block>()}
                    : std::vector<IDBTemplateItemPtr>{Music<One>(), Music<One>(), Music<One>(), Music<One>()};
        EXPECT_EQ(Hour(positions), c.Expected) << TEnum<TMode>::ToKey(c.Mode).toStdString();
    }
    // Random one-song picks take every entry once per cycle.
    fItems.clear();
    PutMusicTemplate("m", MusicTemplate(TMode::mbmRandom, 3));
    const QStringList songs = Hour({Music<One>(), Music<One>(), Music<One>()}).split(", ");
    EXPECT_EQ(QSet<QString>(songs.begin(), songs.end()), QSet<QString>({"S1", "S2", "S3"}));
}

TEST_F(MusicBlockTest, AMusicFillOnAnOrderedRandomBlockPlacesItsPicksInEntryOrder) {
    PutMusicTemplate("m", MusicTemplate(TMode::mbmOrderRandom, 10));
    const auto fill = Music<TMusicFillDBTemplateItem>();
    fill->SetInfinite(false);
    // Room for exactly three songs of 180 seconds out of ten entries, which leaves the generator a
    // real choice.
    fill->SetDuration(3 * 180);
    std::set<QString> orders;
    for (quint32 seed = 1; seed <= 8; ++seed) {
        const QStringList songs = Hour({fill}, seed).split(", ");
        ASSERT_EQ(songs.size(), 3);
        QStringList sorted = songs;
        // Compares the numbers behind the "S". Sorted as text, S10 would come before S2 and a
        // correct order would fail.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& iA, const QString& iB) { return iA.mid(1).toInt() < iB.mid(1).toInt(); });
        EXPECT_EQ(songs, sorted);
        orders.insert(songs.join(','));
    }
    EXPECT_GT(orders.size(), 1U) << "the picks are random";
}

TEST_F(MusicBlockTest, ATransitionRuleGoesBeforeEveryThirdFifthAndSeventhSong) {
    const auto music = MusicTemplate(TMode::mbmExact, 7);
    // The only item of its folder, so the rule has to hand out the same jingle three times.
    AddItem({"J1", "7", "", "Jingle", 5, TPlaylistItemType::pitJingle});
    const auto rule = CreateObject<TDBTransitionRule>(fInstance);
    rule->SetField("MusicItemCount", 2);
    rule->SetField("Folder", "7");
    music->GetTransitionRules()->Add(rule);
    // The template is saved to JSON here, so the rule has to be added before. With a count of 2
    // the jingle follows S2, S4 and S6, and none stands before S1 or after S7.
    PutMusicTemplate("m", music);
    EXPECT_EQ(Hour({Music<TMusicBlockDBTemplateItem>()}),
              "S1, S2, Jingle, S3, S4, Jingle, S5, S6, Jingle, S7");
}

TEST_F(MusicBlockTest, AHybridBlockWithoutItsFileFallsBackToItsEntries) {
    const auto music = MusicTemplate(TMode::mbmExact, 2, TDBMusicSource::dmsHybrid);
    music->SetField("SourceFolder", fDir.path());
    // "%2B" becomes the block number in two digits, so block 1 looks for missing-01.m3u, the name
    // that the log line below must contain.
    music->SetField("FilenameFormat", "missing-%2B.m3u");
    music->SetField("FileFormat", "CallImport");
    PutMusicTemplate("m", music);
    EXPECT_EQ(Hour({Music<TMusicBlockDBTemplateItem>()}), "S1, S2");
    const QStringList log = LogLines();
    EXPECT_TRUE(log.contains("File not found: " + QDir(fDir.path()).filePath("missing-01.m3u")));
    EXPECT_TRUE(log.contains("Fallback to internal scheduling"));
}

TEST_F(MusicBlockTest, AnExternalBlockReadsOnlyFilesInsideItsFolder) {
    QDir(fDir.path()).mkdir("import");
    // Both files exist, so the second half of the test can fail only over where the file lies and
    // not because it is missing.
    for (const char* name : {"import/block-01.m3u", "outside-01.m3u"}) {
        QFile file(fDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto music = MusicTemplate(TMode::mbmExact, 1, TDBMusicSource::dmsExternal);
    music->SetField("SourceFolder", fDir.filePath("import"));
    music->SetField("FileFormat", "CallImport");
    music->SetField("FilenameFormat", "block-%2B.m3u");
    PutMusicTemplate("m", music);
    // Two positions give a single row: the second block finds nothing left to add. S1 doesn't show
    // up, so an external block leaves its own entries alone.
    EXPECT_EQ(Hour({Music<TMusicBlockDBTemplateItem>(), Music<TMusicBlockDBTemplateItem>()}),
              "block-01.m3u #1 hour 7 block 1 Automatic() Automatic()");
    // Seen from "import", this leads up to outside-01.m3u in the parent folder. The backend
    // answers with the saved text, so the changed template has to be put again.
    music->SetField("FilenameFormat", "../outside-%2B.m3u");
    PutMusicTemplate("m", music);
    const QString hour = Hour({Music<TMusicOneSongDBTemplateItem>()});
    EXPECT_TRUE(hour.startsWith("Import file \"")) << hour.toStdString();
    EXPECT_TRUE(hour.contains("lies outside its folder")) << hour.toStdString();
}

TEST_F(GeneratorTest, TheSameSeedGivesTheSameDay) {
    fConfig["ArtistGroups"] = R"([["S artist 1", "S artist 2"]])";
    AddItems("5", "S", 60, 200);
    // Five jingles have to repeat within 24 hours, so the separation check at the end looks only
    // at titles that start with "S".
    AddItems("6", "J", 5, 10, TPlaylistItemType::pitJingle);
    const auto jingle = NewTemplateItem<TRandomDBTemplateItem>();
    jingle->SetFolder("6");
    const auto fill = NewTemplateItem<TRandomFillDBTemplateItem>();
    // About 18 songs of 200 seconds fill an hour, so three hours use about 54 of the 60. With far
    // fewer songs the separation of 3 hours couldn't be kept.
    fill->SetFolder("5");
    PutTemplate("1", {jingle, fill});
    const auto day = [&](quint32 iSeed) {
        // One generator makes the whole day. The fixture's last uses stay empty, so only what this
        // generator remembers of earlier hours can keep a song out of the next one.
        const auto generator = NewGenerator(iSeed);
        QStringList hours;
        for (int h = 0; h < 24; ++h) {
            IStringsPtr warnings;
            hours << Titles(generator->GenerateSinglePlaylist("1", QString(), cGeneratorSlot + h / 24.0, 3600,
                                                              warnings))
                         .join(",");
        }
        return hours;
    };
    const QStringList first = day(7);
    EXPECT_EQ(day(7), first);
    // Without this check, a generator that ignored its seed would pass the comparison above.
    EXPECT_NE(day(8), first);
    // Consecutive hours keep a song apart for its separation (3 hours).
    for (int h = 1; h < 24; ++h)
        for (const QString& song : first[h].split(','))
            EXPECT_TRUE(!song.startsWith('S') || !first[h - 1].split(',').contains(song))
                << song.toStdString() << " in hour " << h;
}
