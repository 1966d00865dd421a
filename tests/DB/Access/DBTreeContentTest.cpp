/*
 * Fills a database tree from a small SQLite database, one node at a time, and checks the captions,
 * order and data of the nodes each expansion adds. The fixture stores four items and puts a root
 * node into a recording tree; Expand then hands a node's recorded data back to the connection and
 * answers the children added. A child can be looked up only after its parent was expanded, so the
 * tests walk down from the root. Expand clears the recorded requests first, so what a test reads
 * from them belongs to the last expansion.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Instance/StandardAttribute.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A tree that keeps the nodes it is given.
class TRecordingTree : public IDatabaseTree {
public:
    TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase,
                              TDatabaseTreeNodeType iNodeType, const QString& iCaption, bool iExpectChildren,
                              TTimeValue iDuration, const QString& iData, const QString& iData2,
                              qint32 iSubType) override {
        // Counting up before use makes the first node 1, which leaves 0 free as the root's parent
        // and as the answer for "no such child".
        const TDatabaseTreeNode node = ++fLast;
        // The values follow the field order of TDatabaseNodeData, where the duration comes before
        // the expect-children flag, unlike in the parameters.
        fNodes[node] = {iDatabase, iNodeType, iCaption, iDuration, iExpectChildren, iData, iData2, iSubType};
        fChildren[iParent].push_back(node);
        return node;
    }
    // A node that was never added, such as the 0 from a failed Child lookup, makes at() throw, so
    // a wrong caption ends the test here.
    TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode iNode) override { return fNodes.at(iNode); }
    QString GetCaptionOfNode(TDatabaseTreeNode iNode) override { return fNodes.at(iNode).Caption; }

    // A node without children gives an empty list. The list is a copy, so it stays valid while
    // later expansions add nodes.
    std::vector<TDatabaseTreeNode> Children(TDatabaseTreeNode iNode) { return fChildren[iNode]; }
    // Keeps the order in which the nodes were added, so comparing the list checks the sorting too.
    QStringList Captions(TDatabaseTreeNode iNode) {
        QStringList result;
        for (TDatabaseTreeNode child : Children(iNode))
            result << fNodes.at(child).Caption;
        return result;
    }
    // The child with the caption; 0 when there is none.
    TDatabaseTreeNode Child(TDatabaseTreeNode iNode, const QString& iCaption) {
        for (TDatabaseTreeNode child : Children(iNode))
            if (fNodes.at(child).Caption == iCaption)
                return child;
        return 0;
    }

    std::map<TDatabaseTreeNode, TDatabaseNodeData> fNodes;
    std::map<TDatabaseTreeNode, std::vector<TDatabaseTreeNode>> fChildren;
    TDatabaseTreeNode fLast = 0;
};

class DBTreeContentTest : public LiteConnectionFixture {
protected:
    // The instance exists since the fixture was constructed, so the attribute can be added before
    // the base SetUp connects. Store needs the connection and has to come after it.
    void SetUp() override {
        auto recorded = CreateObject<TStandardAttribute>(fInstance);
        recorded->SetName("Recorded");
        recorded->SetKind(TAttributeKind::akDate);
        fInstance->GetStandardAttributes()->Add(recorded);
        LiteConnectionFixture::SetUp();
        // Song lies in folder 12 and the other three in no folder. Anon has no artist, and the
        // recording date of Loose is not a date.
        Store("Song", "Band", TPlaylistItemType::pitMusic, "12", "2015-03-14");
        Store("Other", "Band", TPlaylistItemType::pitMusic, "", "2015-03-20");
        Store("Anon", "", TPlaylistItemType::pitJingle, "", "2016-01-01");
        Store("Loose", "Solo", TPlaylistItemType::pitNews, "", "some day");
        fRootData.Database = fConnection;
        fRoot = fTree->AddNode(0, fConnection, TDatabaseTreeNodeType::ntRoot, "Database", true, 0, "", "", 0);
    }
    // The nodes hold the database.
    void TearDown() override {
        fTree.reset();
        fRootData = {};
        // The attribute holds the instance that holds it.
        fInstance->GetStandardAttributes()->Clear();
        // Comes last because it drops the connection and releases the instance, which the tree's
        // nodes and the attribute would otherwise still hold.
        LiteConnectionFixture::TearDown();
    }
    // The folder is given as its ID in text form; an empty one leaves the item among the unsorted.
    void Store(const QString& iTitle, const QString& iArtist, TPlaylistItemType iType, const QString& iFolder,
               const QString& iRecorded) {
        // Only the path is set; no file is created there.
        auto item = LooseFileItem(iTitle, fStorage + "/" + iTitle + ".mp3");
        item->SetArtist(iArtist);
        item->SetItemType(iType);
        item->GetAttributes()->Add("Recorded=" + iRecorded);
        fConnection->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, iFolder);
    }
    // Expands the node and answers its children's captions.
    QStringList Expand(TDatabaseTreeNode iNode) {
        fConnection->ClearRequests();
        // The recording tree appends and never removes, so a test should expand a node once.
        fConnection->FillDatabaseTree(fTree, iNode, fTree->GetDataOfNode(iNode));
        return fTree->Captions(iNode);
    }

    std::shared_ptr<TRecordingTree> fTree = std::make_shared<TRecordingTree>();
    TDatabaseNodeData fRootData;
    TDatabaseTreeNode fRoot = 0;
};

TEST_F(DBTreeContentTest, TheRootFoldersAndArtistsListWhatTheDatabaseHolds) {
    EXPECT_EQ(Expand(fRoot), (QStringList{"Folders", "Artists", "Types", "Attributes"}));
    // The four branches are fixed, so listing them asks nothing of the database.
    EXPECT_TRUE(fConnection->Requests().empty());

    const TDatabaseTreeNode folders = fTree->Child(fRoot, "Folders");
    EXPECT_EQ(Expand(folders), (QStringList{"Jingles", "Unsorted"}));
    const TDatabaseTreeNode unsorted = fTree->Child(folders, "Unsorted");
    // Items in a folder are captioned "artist - title" and sorted by that text. The missing artist
    // of Anon leaves a leading space, which sorts before the letters.
    EXPECT_EQ(Expand(unsorted), (QStringList{" - Anon", "Band - Other", "Solo - Loose"}));
    ASSERT_EQ(fConnection->Requests().size(), 1u) << "no folder request for the unsorted items";
    EXPECT_EQ(fConnection->Requests()[0].Parameters, "folder=unsorted");
    const TDatabaseTreeNode jingles = fTree->Child(folders, "Jingles");
    EXPECT_EQ(Expand(jingles), QStringList{"Band - Song"});
    const TDatabaseNodeData song = fTree->GetDataOfNode(fTree->Children(jingles)[0]);
    EXPECT_EQ(song.NodeType, TDatabaseTreeNodeType::ntItem);
    EXPECT_FALSE(song.ExpectChildren);
    // The duration that LooseFileItem gives every item.
    EXPECT_EQ(song.Duration, 120);
    EXPECT_EQ(song.Database, IDatabasePtr(fConnection));

    const TDatabaseTreeNode artists = fTree->Child(fRoot, "Artists");
    EXPECT_EQ(Expand(artists), (QStringList{"(not set)", "Band", "Solo"}));
    EXPECT_EQ(Expand(fTree->Child(artists, "(not set)")), QStringList{"Anon"});
    // "(not set)" is just a caption; the request carries the empty artist itself.
    EXPECT_EQ(fConnection->Requests()[0].Parameters, "artist=");
    // Below an artist the caption is the title alone, and Other comes before Song although it was
    // stored later.
    EXPECT_EQ(Expand(fTree->Child(artists, "Band")), (QStringList{"Other", "Song"}));
}

TEST_F(DBTreeContentTest, TypesListEveryKindButUnknownAndHoldTheirItems) {
    Expand(fRoot);
    const TDatabaseTreeNode types = fTree->Child(fRoot, "Types");
    const QStringList captions = Expand(types);
    // Types are listed whether or not an item has them: the stored items use just Music, Jingle
    // and News.
    EXPECT_EQ(captions.size(), 31);
    EXPECT_FALSE(captions.contains("(not set)"));
    // The types are not sorted by caption, or Jingle would come before Music.
    EXPECT_EQ(captions.first(), "Music");
    EXPECT_EQ(fTree->GetDataOfNode(fTree->Children(types)[0]).Data, "Music");
    EXPECT_EQ(Expand(fTree->Child(types, "Jingle")), QStringList{" - Anon"});
}

TEST_F(DBTreeContentTest, DateAttributesGroupAsYearMonthAndDay) {
    Expand(fRoot);
    const TDatabaseTreeNode attributes = fTree->Child(fRoot, "Attributes");
    EXPECT_EQ(Expand(attributes), QStringList{"Recorded"});
    const TDatabaseTreeNode recorded = fTree->Child(attributes, "Recorded");
    // A value that is no date stands beside the years.
    EXPECT_EQ(Expand(recorded), (QStringList{"2015", "2016", "some day"}));
    const TDatabaseTreeNode year = fTree->Child(recorded, "2015");
    EXPECT_EQ(fTree->GetDataOfNode(year).NodeType, TDatabaseTreeNodeType::ntAttributeRange);
    // Data2 holds the start that the values in the range share. Expanding the year sends it as the
    // prefix, which finds 2015-03-14 and 2015-03-20 but not 2016-01-01.
    EXPECT_EQ(fTree->GetDataOfNode(year).Data2, "2015-");
    // Both dates of 2015 fall in March, so they share one month node.
    EXPECT_EQ(Expand(year), QStringList{"2015-03"});
    EXPECT_EQ(fConnection->Requests()[0].Parameters, "attribute=Recorded&prefix=2015-");
    const TDatabaseTreeNode month = fTree->Child(year, "2015-03");
    EXPECT_EQ(Expand(month), (QStringList{"2015-03-14", "2015-03-20"}));
    const TDatabaseTreeNode day = fTree->Child(month, "2015-03-20");
    // A full day is a value and no longer a range, so expanding it lists items instead of further
    // groups.
    EXPECT_EQ(fTree->GetDataOfNode(day).NodeType, TDatabaseTreeNodeType::ntAttributeValue);
    EXPECT_EQ(Expand(day), QStringList{"Band - Other"});
    // Text that is no date has no month or day level; its items hang directly below it.
    EXPECT_EQ(Expand(fTree->Child(recorded, "some day")), QStringList{"Solo - Loose"});
}

TEST_F(DBTreeContentTest, ADisconnectedDatabaseAddsNothing) {
    fConnection->SetActive(false);
    EXPECT_THROW(fConnection->FillDatabaseTree(fTree, fRoot, fTree->GetDataOfNode(fRoot)), Exception);
    // The exception comes before the first node is added, so the tree is left with the root alone.
    EXPECT_TRUE(fTree->Children(fRoot).empty());
}

} // namespace
