/*
 * Drives the playback engine's desktop operations (save, load, new) against real files and checks
 * both what ends up in memory and what ends up on disk. Each test writes its settings, calls
 * Make() to build the engine from them, fills playlists through Control() or loads a file, and
 * then reads the saved XML back with its own parser call. Settings must come before Make(), and
 * checks of the modified flag must come after WaitForDelivery(), because the flag follows posted
 * messages. The plug-in class stands in for a contributor to the desktop file, and the fixture's
 * helpers build pages and hand-made desktops.
 */
#include "Playout/PlaybackEngineFixtures.h"

#include "Classes/Storage/XMLDocument.h"
#include "Playlist/GoldenFiles.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Cartwall/CartwallControl.h"
#include "TargetPaths.h"

namespace {

// A plug-in that keeps one element of its own, "Browsers", and notes what it was asked.
class TNotingPlugin : public IEngineDesktopPlugin {
public:
    // A desktop without a "Browsers" element is noted as "load " with nothing after it; one
    // written by SaveDesktopContents() below is noted as "load 1".
    void LoadDesktopContents(const ISXMLNodePtr& iXML) override {
        const ISXMLNodePtr mine = iXML->SelectNode(QStringLiteral("Browsers"));
        fCalls << QStringLiteral("load ") +
                      (mine ? mine->GetAttribute(QStringLiteral("ActivePage")) : QString());
    }
    // Appends its element directly to the parent it is given, so in a saved file "Browsers"
    // appears among the root's children, where ChildNames() can see its place in the order.
    void SaveDesktopContents(const ISXMLDocumentPtr& iDocument, const ISXMLNodePtr& iParentNode,
                             bool iAsTemplate) override {
        fCalls << (iAsTemplate ? QStringLiteral("save template") : QStringLiteral("save"));
        const ISXMLNodePtr element = iDocument->CreateElement(QStringLiteral("Browsers"));
        element->SetAttribute(QStringLiteral("ActivePage"), QStringLiteral("1"));
        iParentNode->AppendChild(element);
    }
    void ClearDesktopContents() override { fCalls << QStringLiteral("clear"); }
    QStringList fCalls;
};

class DesktopFileTest : public PlaybackEngineFixture {
protected:
    // Playlists without players and prebuffering: what a desktop holds stays exactly as it
    // was put there, with no player loading (and flagging) its items meanwhile.
    void Quiet() {
        // Has to run before Make(), as every test that uses it does. The count is text because
        // settings are stored as strings.
        for (int i = 0; i < 3; ++i) {
            SetPlaylist(i, QStringLiteral("PlayerCount"), QStringLiteral("0"));
            SetPlaylist(i, QStringLiteral("PrebufferCount"), QStringLiteral("0"));
        }
    }
    // Adds a page with one cart to the cartwall and returns the full name of its file. The page is
    // written to disk before it gets its filename and joins the list, so the name a desktop refers
    // to belongs to a page file that exists when the desktop is loaded again.
    QString SavedPage(const QString& iName, const QString& iCartTitle) {
        const ICartwallControlPtr cartwall = fEngine->GetCartwallControl();
        const ICartwallPageControlPtr page = cartwall->CreatePage();
        const auto cart = CreateObject<TAudioCartwallItem>(
            fInstance, FileItem(iCartTitle, Path(iCartTitle + QStringLiteral(".wav")), 1));
        page->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        const QString name = Path(iName);
        page->GetXMLDoc()->SaveToFile(name, true);
        page->SetFilename(name);
        cartwall->GetPages()->Add(page);
        return name;
    }
    // Names of the root's direct children in document order, read back from disk rather than from
    // the engine, so a test can check both which parts were written and their sequence.
    QStringList ChildNames(const QString& iFile) {
        const ISXMLDocumentPtr document = CreateXMLDocFromFile(iFile);
        const ISXMLNodeListPtr children = document->GetDocumentElement()->GetChildNodes();
        QStringList names;
        for (int i = 0; i < children->GetCount(); ++i)
            names << children->GetItem(i)->GetNodeName();
        return names;
    }
    // A desktop file of one "PlaybackControl" element per list of titles.
    QString WriteDesktop(const QString& iName, const std::vector<QStringList>& iPlaylists) {
        // Builds the file by hand, without the engine, so it can hold more playlists than the
        // engine has and carries no events, cartwall pages or version. The items point to
        // "<title>.wav", which is not created here: a test whose players load the items must write
        // those files itself.
        const ISXMLDocumentPtr document = CreateXMLDoc();
        document->SetDocumentElement(document->CreateElement(QStringLiteral("Ondalis")));
        for (const QStringList& titles : iPlaylists) {
            const auto playlist = CreateObject<TPlaylist>(fInstance);
            for (const QString& title : titles)
                playlist->Add(FileItem(title, Path(title + QStringLiteral(".wav")), 1));
            const ISXMLNodePtr element = document->CreateElement(QStringLiteral("PlaybackControl"));
            element->AppendChild(playlist->SaveAsXML(document, 0));
            document->GetDocumentElement()->AppendChild(element);
        }
        document->SaveToFile(Path(iName), true);
        return Path(iName);
    }
    // The state belongs to the control's metadata for an item, not to the item, so it is looked up
    // through the control that holds the item.
    TPlaylistItemState StateOf(int iControl, int iIndex) {
        const std::shared_ptr<TPlaybackControl> control = Control(iControl);
        return control->GetMetadataOfItem(control->GetItem(iIndex))->GetState();
    }
};

TEST_F(DesktopFileTest, SaveLoadSaveIsByteIdentical) {
    UseEvents();
    Quiet();
    // Keeps the played item in the list; the test needs it there to see that its history state
    // survives the round trip.
    for (int i = 0; i < 2; ++i)
        SetPlaylist(i, QStringLiteral("CleanUpHistory"), QStringLiteral("off"));
    // Switched on for the first playlist alone. Both get an event below, so a missing EventList in
    // the second element can come only from this setting.
    SetPlaylist(0, QStringLiteral("SaveEvents"), QStringLiteral("on"));
    Make();
    const std::shared_ptr<TPlaybackControl> first = Control(0);
    const IPlaylistItemPtr played = FileItem(QStringLiteral("Played"), Path(QStringLiteral("played.wav")), 3);
    first->Add(played);
    first->Add(FileItem(QStringLiteral("Next"), Path(QStringLiteral("next.wav")), 4, 3.5));
    first->Add(FileItem(QStringLiteral("Last"), Path(QStringLiteral("last.wav")), 5));
    first->MoveToHistory(played);
    Control(1)->Add(FileItem(QStringLiteral("Other"), Path(QStringLiteral("other.wav")), 2));
    for (int i = 0; i < 2; ++i) {
        const auto event = CreateObject<TEventListItem>(fInstance);
        event->SetDescription(QStringLiteral("Event of playlist %1").arg(i));
        event->SetHour(QStringLiteral("12"));
        Control(i)->GetEventList()->Add(std::static_pointer_cast<IEventListItem>(event));
    }
    // The page without a file, made with the cartwall, is not stored.
    const QString pageA = SavedPage(QStringLiteral("a.kcp"), QStringLiteral("Cart A"));
    const QString pageB = SavedPage(QStringLiteral("b.kcp"), QStringLiteral("Cart B"));

    const QString once = Path(QStringLiteral("once.kxd"));
    fEngine->SaveDesktopAs(once);
    EXPECT_EQ(fEngine->GetDesktopFilename(), once);
    EXPECT_EQ(ChildNames(once), (QStringList{"PlaybackControl", "PlaybackControl", "CartwallPages"}));
    const ISXMLDocumentPtr saved = CreateXMLDocFromFile(once);
    // XPath positions start at 1: PlaybackControl[1] is Control(0) and PlaybackControl[2] is
    // Control(1).
    EXPECT_NE(saved->GetDocumentElement()->SelectNode(QStringLiteral("PlaybackControl[1]/EventList")),
              nullptr);
    EXPECT_EQ(saved->GetDocumentElement()->SelectNode(QStringLiteral("PlaybackControl[2]/EventList")),
              nullptr)
        << "the second playlist does not save its events";
    EXPECT_EQ(
        saved->GetDocumentElement()->SelectNodes(QStringLiteral("CartwallPages/CartwallPage"))->GetCount(),
        2);

    // Empties the engine first, so that the titles, states and pages found after the load must
    // have come from the file.
    fEngine->NewDesktop();
    ASSERT_EQ(first->GetCount(), 0);
    ASSERT_EQ(fEngine->GetDesktopFilename(), QString());
    // Cleared by hand so that the single event counted after the load is the one read from the
    // file and not one left over from before.
    first->GetEventList()->Clear();
    fEngine->LoadDesktop(once);
    EXPECT_EQ(Titles(0), (QStringList{"Played", "Next", "Last"}));
    EXPECT_EQ(StateOf(0, 0), TPlaylistItemState::pisHistory);
    EXPECT_EQ(Titles(1), QStringList{"Other"});
    ASSERT_EQ(first->GetEventList()->GetCount(), 1);
    EXPECT_EQ(first->GetEventList()->GetItem(0)->GetDescription(), QStringLiteral("Event of playlist 0"));
    const ICartwallPageControlListPtr pages = fEngine->GetCartwallControl()->GetPages();
    // The wall held three pages at the save: its own without a file, then a.kcp and b.kcp. Two
    // come back, in the order they were added.
    ASSERT_EQ(pages->GetCount(), 2);
    EXPECT_EQ(pages->GetItem(0)->GetFilename(), pageA);
    EXPECT_EQ(pages->GetItem(1)->GetFilename(), pageB);

    const QString twice = Path(QStringLiteral("twice.kxd"));
    fEngine->SaveDesktopAs(twice);
    // ByteDifference() gives an empty string for equal contents. Equality here means the load lost
    // nothing that a save writes, and that a save puts in nothing that varies from one run to the
    // next.
    EXPECT_EQ(ByteDifference(ReadFileBytes(twice), ReadFileBytes(once)), QString());
}

TEST_F(DesktopFileTest, ATemplateOfThreePlaylistsFillsTwoAndStaysUntitled) {
    Quiet();
    Set(QStringLiteral("Cartwall"), QStringLiteral("Enabled"), QStringLiteral("off"));
    Make();
    // Three lists meet two playlists: A1 and A2 go to the first, B1 to the second, and C1 has no
    // place to go. The upper-case extension checks that a template is recognised in that spelling
    // too.
    const QString file = WriteDesktop(QStringLiteral("Standard.KXT"), {{"A1", "A2"}, {"B1"}, {"C1"}});
    fEngine->LoadDesktop(file);
    EXPECT_EQ(Titles(0), (QStringList{"A1", "A2"}));
    EXPECT_EQ(Titles(1), QStringList{"B1"});
    // A template fills the desktop but does not become its file, so a plain save has no name to
    // write to and must throw, while SaveDesktopAs() still works.
    EXPECT_EQ(fEngine->GetDesktopFilename(), QString());
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_FALSE(fEngine->GetModified());
    try {
        fEngine->SaveDesktop();
        ADD_FAILURE() << "an untitled desktop was saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Desktop filename is not set."));
    }
    // Without a cartwall the desktop has no page list.
    const QString saved = Path(QStringLiteral("saved.kxd"));
    fEngine->SaveDesktopAs(saved);
    EXPECT_EQ(ChildNames(saved), (QStringList{"PlaybackControl", "PlaybackControl"}));
}

// A load that fails may have changed part of the desktop: saving must not write that mixture
// over the file that was open before.
TEST_F(DesktopFileTest, AFailedLoadLeavesTheDesktopUntitled) {
    Quiet();
    Make();
    const QString good = WriteDesktop(QStringLiteral("good.kxd"), {{"A"}});
    const QByteArray goodBytes = ReadFileBytes(good);
    const QString broken = Path(QStringLiteral("broken.kxd"));
    {
        // The inner scope closes the file, which puts its bytes on disk before the engine opens
        // it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Ondalis><PlaybackControl><Playlist>");
    }
    const QString missing = Path(QStringLiteral("missing.kxd"));
    // Two ways to fail: a file that opens but ends in the middle of its XML, and one that does not
    // exist. Each round loads the good desktop first, so that there is a filename to lose.
    for (const QString& bad : {broken, missing}) {
        SCOPED_TRACE(bad.toStdString());
        fEngine->LoadDesktop(good);
        ASSERT_EQ(fEngine->GetDesktopFilename(), good);
        try {
            fEngine->LoadDesktop(bad);
            ADD_FAILURE() << "the load did not fail";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error opening %1: ").arg(bad)))
                << e.Message().toStdString();
        }
        EXPECT_EQ(fEngine->GetDesktopFilename(), QString());
        // With the name gone, SaveDesktop() throws instead of writing to the good file; the byte
        // comparison after the loop confirms that.
        EXPECT_THROW(fEngine->SaveDesktop(), Exception);
    }
    EXPECT_EQ(ReadFileBytes(good), goodBytes) << "the good desktop was not overwritten";
}

// With the players of a fresh configuration, which load the desktop's first items into
// themselves after the load.
TEST_F(DesktopFileTest, TheModifiedFlagIsClearAfterTheLoadAndSetByTheNextEdit) {
    Make();
    // The files WriteDesktop() names for its items; without them the players could not reach
    // psLoaded.
    for (const char* title : {"A", "B", "C"})
        WriteWav(QString::fromLatin1(title) + QStringLiteral(".wav"), 1, 0.1);
    const QString file = WriteDesktop(QStringLiteral("desk.kxd"), {{"A", "B"}, {"C"}});
    // Set beforehand, so that a clear flag afterwards shows that the load reset it and not merely
    // that nothing had set it.
    fEngine->SetModified(true);
    fEngine->LoadDesktop(file);
    ASSERT_GT(Control(0)->GetPlayerCount(), 0);
    ASSERT_TRUE(WaitUntil([&] {
        return Control(0)->GetPlayer(0)->GetState() == TPlayerState::psLoaded &&
               Control(1)->GetPlayer(0)->GetState() == TPlayerState::psLoaded;
    })) << "the players load the first items";
    // The players' loading may have posted changes of its own; these must be handled before the
    // flag is read, or a late one would go unseen.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_FALSE(fEngine->GetModified()) << "neither the load nor its players' loading is an edit";
    // The edit under test. It reuses C.wav, so no fourth file is needed.
    Control(1)->Add(FileItem(QStringLiteral("D"), Path(QStringLiteral("C.wav")), 1));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_TRUE(fEngine->GetModified());
    // A player that is still loading holds on to its item.
    ASSERT_TRUE(WaitUntil([&] {
        const std::shared_ptr<TPlaybackControl> control = Control(1);
        for (int i = 0; i < control->GetPlayerCount(); ++i)
            if (control->GetPlayer(i)->GetState() == TPlayerState::psLoading)
                return false;
        return true;
    }));
    fEngine->NewDesktop();
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_FALSE(fEngine->GetModified());
    EXPECT_EQ(Titles(1), QStringList());
}

TEST_F(DesktopFileTest, PluginsKeepTheirPartAfterThePlaylistsAndTheCartwall) {
    Quiet();
    Make();
    const auto plugin = std::make_shared<TNotingPlugin>();
    fEngine->AddDesktopPlugin(plugin);
    // Added twice on purpose: the call list at the end holds one entry per operation, so a second
    // registration must not make the plug-in be asked twice.
    fEngine->AddDesktopPlugin(plugin);
    const QString desktop = Path(QStringLiteral("plugged.kxd"));
    const QString desktopTemplate = Path(QStringLiteral("plugged.kxt"));
    fEngine->SaveDesktopAs(desktop);
    fEngine->SaveDesktopAs(desktopTemplate);
    EXPECT_EQ(fEngine->GetDesktopFilename(), desktopTemplate) << "saving a template names it";
    EXPECT_EQ(ChildNames(desktop),
              (QStringList{"PlaybackControl", "PlaybackControl", "CartwallPages", "Browsers"}));
    const ISXMLNodePtr root = CreateXMLDocFromFile(desktop)->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), QStringLiteral("Ondalis"));
    EXPECT_EQ(root->GetAttribute(QStringLiteral("Version")), QStringLiteral("5"));
    EXPECT_FALSE(root->GetAttribute(QStringLiteral("ProgramVersion")).isEmpty());
    fEngine->LoadDesktop(desktop);
    fEngine->NewDesktop();
    fEngine->RemoveDesktopPlugin(plugin);
    fEngine->SaveDesktopAs(desktop);
    // One entry for each step: the .kxd save, the .kxt save as a template, the load with the
    // stored page "1", and NewDesktop() as "clear". The last save adds none, since the plug-in was
    // removed before it, and its file therefore has no "Browsers" element.
    EXPECT_EQ(plugin->fCalls, (QStringList{"save", "save template", "load 1", "clear"}));
    EXPECT_FALSE(ChildNames(desktop).contains(QStringLiteral("Browsers")));
}

// An older desktop keeps its carts in "CartWall" elements: each becomes a new page, when there
// is a cartwall.
TEST_F(DesktopFileTest, TheCartSetOfAnOlderDesktopBecomesAPage) {
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TSilencePlaylistItem::ClassType().CreateAdapter(),
                                                         0);
    Quiet();
    const QString old = Path(QStringLiteral("old.kxd"));
    // Works on a copy, so the shared test data stays untouched. QFile::copy() does not overwrite
    // and fails if the target exists.
    ASSERT_TRUE(QFile::copy(ONDALIS_TEST_DATA + QStringLiteral("/Legacy.KXC"), old));
    Make();
    const ICartwallPageControlListPtr pages = fEngine->GetCartwallControl()->GetPages();
    ASSERT_EQ(pages->GetCount(), 1);
    fEngine->LoadDesktop(old);
    // The cartwall's own page stays at index 0 and the old cart set is appended as index 1.
    ASSERT_EQ(pages->GetCount(), 2);
    EXPECT_EQ(pages->GetItem(1)->GetItems()->GetItem(0)->GetCaption(), QStringLiteral("A"));

    // The first engine is finalized and released before Make() builds another, because the
    // Cartwall setting has to be in place when the engine is made.
    fEngine->Finalize();
    ReleaseObject(fEngine, fInstance);
    Set(QStringLiteral("Cartwall"), QStringLiteral("Enabled"), QStringLiteral("off"));
    Make();
    fEngine->LoadDesktop(old);
    EXPECT_EQ(fEngine->GetCartwallControl(), nullptr);
    EXPECT_EQ(fEngine->GetDesktopFilename(), old) << "an older desktop without a cartwall loads too";
}

} // namespace
