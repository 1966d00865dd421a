/*
 * Checks the command texts that BuildCommandList makes from the numbers of playlists, players and
 * cart players. All tests but the last feed it fixed numbers through a small IEngineInfo and
 * search the resulting list for texts that must or must not be there, for their number and for
 * their order. The last one asks an instance for its list, so that the numbers come from the
 * configuration.
 */
#include "Classes/Instance/CommandVocabulary.h"

#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// Holds one entry per playlist, whose value is that playlist's number of players. Indexes count
// from zero although the commands count from one, and at() throws on an index beyond the playlists
// instead of reading past the end.
class TFixedEngineInfo : public IEngineInfo {
public:
    TFixedEngineInfo(std::vector<int> iPlayers, int iCarts) : fPlayers(std::move(iPlayers)), fCarts(iCarts) {}
    int GetPlaybackControlCount() override { return static_cast<int>(fPlayers.size()); }
    int GetPlayerCount(int iIndex) override { return fPlayers.at(static_cast<std::size_t>(iIndex)); }
    int GetCartPlayerCount() override { return fCarts; }
    void SetCartPlayerCount(int iValue) override { fCarts = iValue; }

private:
    std::vector<int> fPlayers;
    int fCarts;
};

// Builds the list and copies it into a QStringList, whose contains, filter and indexOf the tests
// use. {1, 3} with 0 means one player in playlist 1, three in playlist 2 and no cart players.
QStringList Commands(std::vector<int> iPlayers, int iCarts) {
    TFixedEngineInfo info(std::move(iPlayers), iCarts);
    const IStringsPtr list = BuildCommandList(info, nullptr);
    QStringList result;
    for (int i = 0; i < list->GetCount(); ++i)
        result << list->GetItem(i);
    return result;
}

} // namespace

TEST(CommandVocabulary, OnePlaylistWithTwoPlayersAndNoCarts) {
    const QStringList list = Commands({2}, 0);
    for (const char* expected : {"PLAYER 1-1 START", "PLAYER 1-2 START", "PLAYER 1-2 PFL ON/OFF", "PLAYER 1-1 VOLUME",
                                 "PLAYLIST 1 SWAP 1 2", "AUTOMATION 1 FORCENEXT", "PFL CUEIN PLUS",
                                 "PFL ANCHOR DELETE", "EXTRAPFL SAVE KMD", "ON/OFF AIR", "ALL PLAYERS STOP",
                                 "PLAYLIST 1 OPTION LiveBacktiming ON/OFF", "PLAYER 1-2 OPTION LoopAudio ON",
                                 "PLAYER 1-2 OPTION ResetHook OFF", "PLAYLIST 1 MIXEDITOR NEXT"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(expected))) << expected;
    // Without cart players even the commands for the cartwall as a whole are left out, not just
    // the numbered ones.
    for (const QString& command : list)
        EXPECT_FALSE(command.startsWith(QStringLiteral("CARTWALL"))) << command.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("PLAYER 1-1 NONE")));
    EXPECT_FALSE(list.contains(QStringLiteral("PLAYLIST 1 OPTION AllowAutomation ON")));
    EXPECT_FALSE(list.contains(QStringLiteral("PLAYER 1-3 START")));
    // Every player option, each with three states, for each of the two players.
    EXPECT_EQ(list.filter(QStringLiteral(" OPTION ")).filter(QStringLiteral("PLAYER ")).size(), 2 * 21 * 3);
    // One playlist with 13 options in three states gives 39 commands; the 21 options of two
    // players give 126 above. A new option changes these numbers as well as the key lists further
    // down.
    EXPECT_EQ(list.filter(QStringLiteral("PLAYLIST 1 OPTION ")).size(), 13 * 3);
    QStringList unique = list;
    // removeDuplicates alters the list and returns how many entries it took out, hence the copy
    // and the zero.
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(CommandVocabulary, SwapsFollowThePlayerCounts) {
    // Each pair of players appears once, the lower number first: three players give 1 2, 1 3 and 2
    // 3, and a single player has nobody to swap with. Since filter keeps the order, the comparison
    // covers the sorting too.
    const QStringList list = Commands({1, 3}, 0);
    EXPECT_TRUE(list.filter(QStringLiteral("PLAYLIST 1 SWAP")).isEmpty());
    EXPECT_EQ(list.filter(QStringLiteral("PLAYLIST 2 SWAP")),
              (QStringList{"PLAYLIST 2 SWAP 1 2", "PLAYLIST 2 SWAP 1 3", "PLAYLIST 2 SWAP 2 3"}));
}

TEST(CommandVocabulary, CartwallCommandsOnlyWithCartPlayers) {
    const QStringList list = Commands({2}, 2);
    for (const char* expected : {"CARTWALL MODE PFL IF OFF AIR", "CARTWALL SHOW/HIDE", "CARTWALL 1 CLICK",
                                 "CARTWALL 2 START/FADEOUT", "CARTWALL 2 VOLUME"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(list.contains(QStringLiteral("CARTWALL 3 CLICK")));
    // The blank after the number limits the match to cart player 1; a number such as 10 would not
    // match.
    EXPECT_EQ(list.filter(QStringLiteral("CARTWALL 1 ")).size(), 13);
}

TEST(CommandVocabulary, SortedNaturally) {
    // Ten playlists are the fewest that bring in a number of two digits. Compared as plain text,
    // "10" would come before "2"; in natural order the digits count as a number.
    const QStringList list = Commands(std::vector<int>(10, 2), 0);
    EXPECT_LT(list.indexOf(QStringLiteral("PLAYLIST 2 NEXT")), list.indexOf(QStringLiteral("PLAYLIST 10 NEXT")));
    EXPECT_LT(list.indexOf(QStringLiteral("PLAYER 9-1 START")), list.indexOf(QStringLiteral("PLAYER 10-1 START")));
}

TEST(CommandVocabulary, NaturalOrderIgnoresCase) {
    const QStringList list = Commands({2}, 0);
    // The names part after "Auto", at "m" against "S". By character code the capital S would come
    // first; with case ignored, m precedes s.
    EXPECT_LT(list.indexOf(QStringLiteral("PLAYLIST 1 OPTION AutomationSinglePlayer ON")),
              list.indexOf(QStringLiteral("PLAYLIST 1 OPTION AutoSaveEvents ON")));
    EXPECT_LT(list.indexOf(QStringLiteral("PLAYER 1-1 OPTION AutoFadeOut ON")),
              list.indexOf(QStringLiteral("PLAYER 1-1 OPTION AutoLoad ON")));
}

// The option keys as the commands name them; a key spelt otherwise in the program is missing here.
TEST(CommandVocabulary, EveryOptionKeyOfThePlayersAndPlaylists) {
    const QStringList playerKeys = {"AutoLoad",
                                    "AutoLoadOnDemand",
                                    "AutoLoadSingle",
                                    "AutoUnloadSTOP",
                                    "AutoUnloadEOF",
                                    "AutoStopOnEOF",
                                    "AutoReleasePause",
                                    "AutoPFLOff",
                                    "AutoStopPFL",
                                    "AutoFadeOut",
                                    "UseInAutomation",
                                    "HistoryOnClose",
                                    "HistoryOnCloseLoaded",
                                    "Logging",
                                    "IndependentPFL",
                                    "PFLOutputPlayback",
                                    "IndependentPFLEndMon",
                                    "LoopAudio",
                                    "HookMode",
                                    "ResetLoop",
                                    "ResetHook"};
    const QStringList playlistKeys = {"AutomationSinglePlayer",
                                      "CleanUpHistory",
                                      "CleanUpHistoryTop",
                                      "CleanUpNonPlayables",
                                      "SaveEvents",
                                      "AutoSaveEvents",
                                      "UseRecycleBin",
                                      "AutoUnpackEmbeddedPlaylists",
                                      "UnpackEmbeddedPlaylistsDummy",
                                      "HandleFixedTime",
                                      "FixedTimeWaitHard",
                                      "FixedTimeWaitSoft",
                                      "LiveBacktiming"};
    // Every key is combined with all three states, for one player and one playlist: 34 keys give
    // 102 commands.
    QStringList expected;
    for (const QString& key : playerKeys)
        for (const char* state : {"ON", "OFF", "ON/OFF"})
            expected << QStringLiteral("PLAYER 1-1 OPTION %1 %2").arg(key, QLatin1String(state));
    for (const QString& key : playlistKeys)
        for (const char* state : {"ON", "OFF", "ON/OFF"})
            expected << QStringLiteral("PLAYLIST 1 OPTION %1 %2").arg(key, QLatin1String(state));
    const QStringList list = Commands({1}, 0);
    // This takes in the options of players and playlists alike, so a key too many fails as surely
    // as a missing one. Both sides are then sorted the same way, because the list's natural order
    // differs from that of sort().
    QStringList options = list.filter(QStringLiteral(" OPTION "));
    options.sort();
    expected.sort();
    EXPECT_EQ(options, expected);
}

TEST(CommandVocabulary, InstanceCountsComeFromTheConfiguration) {
    auto config = std::make_shared<TTestConfiguration>();
    config->Set("Ondalis", "General", "PlaylistCount", "2");
    // The configuration's sections count from zero: Playlist1 is the second playlist, which gets
    // three players and thus the swap 2 3. The first has no section of its own and falls back to
    // two players, so it has 1 2 but not 1 3.
    config->Set("Ondalis", "Playlist1", "PlayerCount", "3");
    config->Set("Ondalis", "Cartwall", "Enabled", "off");
    auto instance = MakeTestInstance(config);
    const IStringsPtr list = instance->GetCommandList();
    EXPECT_GE(list->IndexOf(QStringLiteral("PLAYLIST 1 SWAP 1 2")), 0);
    EXPECT_LT(list->IndexOf(QStringLiteral("PLAYLIST 1 SWAP 1 3")), 0);
    EXPECT_GE(list->IndexOf(QStringLiteral("PLAYLIST 2 SWAP 2 3")), 0);
    EXPECT_LT(list->IndexOf(QStringLiteral("CARTWALL SHOW")), 0);
    EXPECT_EQ(instance->GetEngineInfo()->GetCartPlayerCount(), 0);

    // Changed after the instance was made, and the count follows. PlayerCountX alone is not the
    // total: 4 gives 8 cart players.
    config->Set("Ondalis", "Cartwall", "Enabled", "on");
    config->Set("Ondalis", "Cartwall", "PlayerCountX", "4");
    EXPECT_EQ(instance->GetEngineInfo()->GetCartPlayerCount(), 8);
}
