#include "ScriptingFixture.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "modules/RecordingDatabaseTree.h"
#include "modules/Scripting/ScriptDatabase.h"
#include "Playlist/Model/Playlist.h"

namespace {

// The script database with a connect cycle of 50 ms instead of 5 s.
class TQuickScriptDatabase : public TScriptDatabase {
public:
    explicit TQuickScriptDatabase(IInstanceDataPtr iInstance) : TScriptDatabase(std::move(iInstance)) {
        SetConnectInterval(50);
    }
};

class ScriptDatabaseTest : public ScriptingFixture {
protected:
    void TearDown() override {
        if (fDatabase)
            fDatabase->SetActive(false);
        fDatabase.reset();
        ScriptingFixture::TearDown();
    }
    void Connect(const QString& iText) {
        fFile = WriteScript("db.kxs", iText);
        fDatabase = CreateObject<TQuickScriptDatabase>(fInstance);
        fDatabase->SetFilename(fFile);
        fDatabase->SetActive(true);
        ASSERT_TRUE(WaitUntil([&] { return fDatabase->GetState() == TDatabaseState::dsConnected; }));
    }
    QString fFile;
    std::shared_ptr<TScriptDatabase> fDatabase;
};

const char* const cScript =
    "procedure Connect; begin SetRuntimeData('connects', GetRuntimeData('connects') + 'c'); end;\n"
    "procedure Disconnect; begin SetRuntimeData('disconnects', GetRuntimeData('disconnects') + 'd'); end;\n"
    "function ConnectionAlive: Boolean; begin Result := GetRuntimeData('alive') <> 'no'; end;\n"
    "procedure SearchItems(iSearch: string; iPlaylist: IPlaylist);\n"
    "var i: Integer; item: IPlaylistItem;\n"
    "begin\n"
    "  for i := 1 to 3 do begin\n"
    "    item := Factory.CreateContainerPlaylistItem;\n"
    "    item.SetTitle(iSearch + IntToStr(i));\n"
    "    iPlaylist.Add(item);\n"
    "  end;\n"
    "end;\n"
    "begin SetRuntimeData('mains', GetRuntimeData('mains') + 'm'); end.\n";

// A search delivers what the script found, each item tagged with the database; an operation
// that the script lacks but needs says which procedure is missing.
TEST_F(ScriptDatabaseTest, ASearchDeliversTheScriptsItemsTaggedWithTheDatabase) {
    Create("db");
    Connect(QString::fromLatin1(cScript));
    EXPECT_EQ(fDatabase->GetCaption(), "Script (" + fFile + ")");
    EXPECT_EQ(Data("mains"), "m");
    EXPECT_EQ(Data("connects"), "c");
    const IPlaylistPtr result = CreateObject<TPlaylist>(fInstance, false);
    const IDatabaseSearchHandlerPtr handler = fDatabase->SearchItems("hit", {}, result);
    EXPECT_FALSE(handler->IsActive());
    ASSERT_EQ(result->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(result->GetItem(i)->GetTitle(), "hit" + QString::number(i + 1));
        EXPECT_EQ(result->GetItem(i)->GetDatabase(), "script:" + fFile);
    }
    try {
        fDatabase->CreatePlaylistItem("7");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Missing function or procedure: CreatePlaylistItem");
    }
}

// The browser's tree asks the script for a node's children with the node's data; the script
// adds them with the tree's AddNode, under the node it was given, as nodes of its database.
TEST_F(ScriptDatabaseTest, TheScriptFillsTheBrowsersTreeWithTheNodesItAdds) {
    Create("db");
    Connect("procedure FillDatabaseTree(iTree: IDatabaseTree; iParent: Cardinal; iDatabase: IDatabase;\n"
            "  iNodeType: TDatabaseTreeNodeType; iCaption: string; iDuration: TTimeValue;\n"
            "  iExpectChildren: Boolean; iData: string);\n"
            "begin\n"
            "  if iNodeType <> ntRoot then Exit;\n"
            "  iTree.AddNode(iParent, iDatabase, ntFolder, iCaption + ' / ' + iData + ' / ' +\n"
            "    FloatToStr(iDuration), True, 0, 'jingles', '', 0);\n"
            "  if iExpectChildren then iTree.AddNode(iParent, iDatabase, ntFolder, 'second', False, 0, '', "
            "'', 0);\n"
            "end;\n"
            "begin end.\n");
    TRecordingDatabaseTree tree;
    const TDatabaseTreeNode root = tree.AddNode(0, fDatabase, TDatabaseTreeNodeType::ntRoot, "Scripted", true,
                                                1.5, "top", "not passed", 7);
    EXPECT_EQ(tree.Captions(root), QStringList({"Scripted / top / 1.5", "second"}));
    const TDatabaseNodeData first = tree.GetDataOfNode(tree.Child(root, "Scripted / top / 1.5"));
    EXPECT_EQ(first.Database, IDatabasePtr(fDatabase));
    EXPECT_EQ(first.NodeType, TDatabaseTreeNodeType::ntFolder);
    EXPECT_EQ(first.Data, "jingles");
    EXPECT_TRUE(first.ExpectChildren);
    EXPECT_TRUE(tree.Captions(tree.Child(root, "second")).isEmpty()) << "a folder node has no children here";
}

// A liveness check that answers False makes the database connect again: a new script runs its
// main block and "Connect"; the old one is not told to disconnect.
TEST_F(ScriptDatabaseTest, ConnectionAliveFalseMakesItConnectAgain) {
    Create("db");
    Connect(QString::fromLatin1(cScript));
    fInstance->SetRuntimeData("alive", "no");
    ASSERT_TRUE(WaitForData("connects", "cc"));
    fInstance->SetRuntimeData("alive", "yes");
    EXPECT_TRUE(Data("mains").startsWith("mm"));
    EXPECT_EQ(Data("disconnects"), QString());
    EXPECT_TRUE(WaitForLog("Lost connection to Script (" + fFile + ")"));
    fDatabase->SetActive(false);
    EXPECT_EQ(Data("disconnects"), "d");
}

// A script that does not compile is logged and tried again.
TEST_F(ScriptDatabaseTest, AScriptThatDoesNotCompileIsLoggedAndTriedAgain) {
    Create("db");
    fFile = WriteScript("db.kxs", "procedure Connect; begin");
    fDatabase = CreateObject<TQuickScriptDatabase>(fInstance);
    fDatabase->SetFilename(fFile);
    fDatabase->SetActive(true);
    EXPECT_TRUE(WaitForLog("Error compiling database script " + fFile + ": ", 2));
    EXPECT_NE(fDatabase->GetState(), TDatabaseState::dsConnected);
}

} // namespace
