/*
 * Runs the playlist comparer over pairs of short letter strings and checks which entries come out,
 * in what order and with what status. The fixture turns each string into a playlist and the result
 * back into text such as "A= B- C=", so a case reads as one line. A second test looks behind the
 * text at the items and the hash that an entry carries.
 */
#include "GUI/Browsers/PlaylistComparer.h"

#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include "BrowserFixtures.h"

namespace {

class PlaylistComparerTest : public TBrowserFixture {
protected:
    // One file item per letter, named by it: the same letter is the same item.
    IPlaylistPtr Letters(const QString& iLetters) {
        const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
        for (const QChar letter : iLetters) {
            const auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetFilename(QString(letter));
            playlist->Add(item);
        }
        return playlist;
    }
    // "A=" normal, "A+" added, "A-" deleted, "A>" moved, in the comparer's order.
    QString Result(TPlaylistComparer& iComparer) {
        // The status value is the index here, so the marks must stay in the order of the enum: 0
        // normal, 1 added, 2 deleted, 3 moved.
        static const char cMarks[] = {'=', '+', '-', '>'};
        QStringList entries;
        for (int i = 0; i < iComparer.GetCount(); ++i) {
            const auto entry = iComparer.DoGetPlaylistComparerItemMetadata(i);
            entries << iComparer.GetItem(i)->GetSummary() +
                           QLatin1Char(cMarks[int(entry->GetCompareStatus())]);
        }
        return entries.join(QLatin1Char(' '));
    }
};

TEST_F(PlaylistComparerTest, TheComparisonMarksEachEntryInTheMergedOrder) {
    struct TCase {
        const char* Left;
        const char* Right;
        const char* Expected;
    };
    // From "ABC" to "BCA", B and C keep their relative order and A is reported once, where the
    // right side has it. Duplicates pair off one to one: "AA" against "A" leaves the second A
    // deleted.
    for (const TCase& c :
         {TCase{"", "", ""}, TCase{"", "AB", "A+ B+"}, TCase{"AB", "", "A- B-"},
          TCase{"ABC", "AC", "A= B- C="}, TCase{"ABC", "AXC", "A= B- X+ C="}, TCase{"ABC", "BCA", "B= C= A>"},
          TCase{"AB", "BA", "B= A>"}, TCase{"ABC", "CAB", "C> A= B="}, TCase{"ABCD", "DCBA", "D= C> B> A>"},
          TCase{"AA", "A", "A= A-"}}) {
        SCOPED_TRACE(std::string(c.Left) + "/" + c.Right);
        const auto comparer = CreateObject<TPlaylistComparer>(fInstance);
        comparer->Compare(Letters(c.Left), Letters(c.Right));
        EXPECT_EQ(Result(*comparer), c.Expected);
    }
}

TEST_F(PlaylistComparerTest, AMovedEntryCarriesBothSidesAndTheHashIsTheCrcOfTheSummary) {
    const IPlaylistPtr left = Letters("ABC");
    const IPlaylistPtr right = Letters("BCA");
    const auto comparer = CreateObject<TPlaylistComparer>(fInstance);
    comparer->Compare(left, right);
    ASSERT_EQ(comparer->GetCount(), 3);
    // Entry 2 is the A of "B= C= A>": first on the left, last on the right.
    const auto moved = comparer->DoGetPlaylistComparerItemMetadata(2);
    EXPECT_EQ(moved->GetLeftItem(), left->GetItem(0));
    EXPECT_EQ(moved->GetRightItem(), right->GetItem(2));
    EXPECT_EQ(comparer->GetItem(2), right->GetItem(2));
    // The CRC-32 of "A" in UTF-16 little-endian (0x41 0x00).
    EXPECT_EQ(moved->GetCompareHash(), 0xA8BB6CBBu);

    // A dummy titled as a file is named otherwise: it is another item.
    const auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
    dummy->SetTitle("A");
    const IPlaylistPtr dummies = CreateObject<TPlaylist>(fInstance);
    dummies->Add(dummy);
    // The same comparer is used again; a count of 2, not 5, shows that the earlier three entries
    // are replaced.
    comparer->Compare(Letters("A"), dummies);
    EXPECT_EQ(comparer->GetCount(), 2);
    EXPECT_EQ(comparer->DoGetPlaylistComparerItemMetadata(0)->GetCompareStatus(), TCompareStatus::csDeleted);
}

} // namespace
