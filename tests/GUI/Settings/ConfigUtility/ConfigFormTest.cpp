/*
 * Drives a TConfigForm over a test instance and compares three views of the same settings: the
 * tree and its edit fields, the engine and device data that the instance hands out, and the values
 * in fConfig. Seeds have to be in fConfig, and pages in the factory, before Open(), because the
 * form reads both while it is built. A test then selects nodes by path, edits, and calls Save()
 * where the store is to be checked. Modal windows are answered by a TModalScript, which must exist
 * before the call that opens them, or that call would not return.
 */
#include "GUI/Settings/ConfigUtility/ConfigForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/GuardPassword.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ConfigUtility/UpgradeConfigPage.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/SystemLog/SystemLogTreeView.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Category of the display settings; names, counts and colours are in cMainCategory. A section such
// as Player0_1 can exist in both, so a check has to name the right category.
const QString cGUI = QStringLiteral("gui");

// Pages that the utility places by their paths and that note their saving in the store.
class TNotingPage : public TBaseConfigPageForm {
    ONDALIS_FORM(TNotingPage, TBaseConfigPageForm)
public:
    using TBaseConfigPageForm::TBaseConfigPageForm;
    // Leaves one key for the page's path, so the store alone tells which pages Save() reached. The
    // two pages that both show as "General" stay apart, as their paths differ.
    void SavePermanently() override {
        fInstance->GetConfig()->WriteOnOff(QStringLiteral("test"), QStringLiteral("Pages"), GetPath(), true);
    }
};

// Its path is the bare "General" without a group in front. It fills the first skeleton node of
// that name, wherever that node is in the tree.
class TGeneralTestPage : public TNotingPage {
    ONDALIS_CONFIG_PAGE(TGeneralTestPage, TNotingPage)
public:
    using TNotingPage::TNotingPage;
};
QString TGeneralTestPage::ClassGetPath() {
    return JoinPath({"General"});
}

// Asks for the place that TGeneralTestPage has already taken when it is registered earlier, so the
// two compete for one node.
class TSecondGeneralTestPage : public TNotingPage {
    ONDALIS_CONFIG_PAGE(TSecondGeneralTestPage, TNotingPage)
public:
    using TNotingPage::TNotingPage;
};
QString TSecondGeneralTestPage::ClassGetPath() {
    return JoinPath({"Cartwall", "General"});
}

class TFavoritesTestPage : public TNotingPage {
    ONDALIS_CONFIG_PAGE(TFavoritesTestPage, TNotingPage)
public:
    using TNotingPage::TNotingPage;
};
QString TFavoritesTestPage::ClassGetPath() {
    // JoinPath() puts a backslash between the segments. The result, Cartwall\Favorites, is the key
    // in the store and also the form that Node() splits.
    return JoinPath({"Cartwall", "Favorites"});
}

// Holds one store, one instance on it and the form under test. Store and instance outlive the
// form, so a test can close the form and look at what stayed, or open another one on the same
// data.
class ConfigFormTest : public ::testing::Test {
protected:
    // The form works on the instance and supplies its engine information while it lives, so it has
    // to be gone before Finalize().
    void TearDown() override {
        fForm.reset();
        fInstance->Finalize();
    }
    // On a second call the new form is built before the assignment destroys the old one, so both
    // exist for a moment unless fForm was reset first. The reference returned is valid until the
    // next Open() or reset.
    TConfigForm& Open() {
        fForm = std::make_unique<TConfigForm>(fInstance);
        return *fForm;
    }
    // Walks down one level for each segment and compares the text of column 0 exactly, with case.
    // Of two siblings with the same text it returns the first; a segment that is not found gives
    // nullptr for the whole path.
    QTreeWidgetItem* Node(const QString& iPath) {
        const QStringList segments = iPath.split(QLatin1Char('\\'));
        QTreeWidgetItem* node = nullptr;
        QTreeWidget* tree = fForm->GetTree();
        for (const QString& segment : segments) {
            QTreeWidgetItem* found = nullptr;
            // As long as node is null the search is at the top level, where the children belong to
            // the tree and not to an item.
            const int count = node ? node->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i);
                if (child->text(0) == segment)
                    found = child;
            }
            if (!found)
                return nullptr;
            node = found;
        }
        return node;
    }
    // Changing the current item is what makes the form switch its page, so this does the work of a
    // click. The ASSERT leaves only this method: after an unknown path the test goes on with the
    // former page still shown.
    void Select(const QString& iPath) {
        QTreeWidgetItem* node = Node(iPath);
        ASSERT_NE(node, nullptr) << iPath.toStdString();
        fForm->GetTree()->setCurrentItem(node);
    }
    // IDs of the players' device nodes in the order of the device configuration. Each player has
    // two, one plain and one ending in _PFL, so four players give eight.
    QStringList Slots() {
        QStringList result;
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        for (int i = 0; i < devices->GetNodeCount(); ++i)
            if (devices->GetNode(i).ID.startsWith(QStringLiteral("Player")))
                result << devices->GetNode(i).ID;
        return result;
    }
    // The default "absent" tells a missing key from an empty value. Counts and switches come back
    // as text, such as "2" or "on", so the checks cover the written form too.
    QString Stored(const QString& iCategory, const QString& iSection, const QString& iKey) {
        return fConfig->ReadString(iCategory, iSection, iKey, QStringLiteral("absent"));
    }
    // The store as another start sees it: on disk.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    // Members are initialized in the order of declaration, and this one needs the finished
    // fConfig.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::unique_ptr<TConfigForm> fForm;
};

TEST_F(ConfigFormTest, AnEmptyStoreShowsOnePlaylistOfTwoPlayersWhoseColoursRepeatEveryFourAndSavesThem) {
    TConfigForm& form = Open();
    QTreeWidgetItem* playlists = form.GetPlaylistRootNode();
    ASSERT_EQ(playlists->childCount(), 1);
    EXPECT_EQ(playlists->child(0)->text(0), "Playlist 1");
    ASSERT_EQ(playlists->child(0)->childCount(), 2);
    EXPECT_EQ(playlists->child(0)->child(1)->text(0), "Player 2");
    EXPECT_EQ(form.GetPlayerConfig(0, 0).Name, "A");
    EXPECT_EQ(form.GetPlayerConfig(0, 0).Color, 255u);
    EXPECT_EQ(form.GetPlayerConfig(0, 1).Name, "B");
    EXPECT_EQ(form.GetPlayerConfig(0, 1).Color, 15780518u);
    // Indexes beyond the layout get an answer as well. Player index 4 takes colour 4 % 4 = 0,
    // which is 255 again, and playlist index 3 has the third colour for player index 2 although
    // only one playlist exists.
    EXPECT_EQ(form.GetPlayerConfig(0, 4).Color, 255u);
    EXPECT_EQ(form.GetPlayerConfig(3, 2).Color, 65535u);
    EXPECT_EQ(Slots(), QStringList({"Player0_0", "Player0_0_PFL", "Player0_1", "Player0_1_PFL"}));

    Select("Playlists\\Playlist 1\\Player 2");
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpPlayer);
    // The field shows the player's name, "B", while its node keeps the numbered text "Player 2".
    EXPECT_EQ(form.GetCaptionEdit()->text(), "B");
    EXPECT_EQ(form.GetColorBox()->currentText(), "Sky Blue");
    // Text that is no number leaves the field's number.
    form.GetEOFWarningEdit()->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    // setText() on the inner line edit goes past the spin box's validator. interpretText() makes
    // the box read the text at once, as it does when the field loses the focus; "abc" is no
    // number, so 10 stays.
    form.GetEOFWarningEdit()->interpretText();
    EXPECT_EQ(form.GetPlayerConfig(0, 1).EOFWarning, 10);
    form.GetCaptionEdit()->setText(QStringLiteral("Second"));

    ASSERT_TRUE(form.Save());
    EXPECT_EQ(Stored(cMainCategory, "General", "PlaylistCount"), "1");
    EXPECT_EQ(Stored(cMainCategory, "Playlist0", "PlayerCount"), "2");
    EXPECT_EQ(Stored(cMainCategory, "Player0_0", "Name"), "A");
    EXPECT_EQ(Stored(cMainCategory, "Player0_1", "Name"), "Second");
    EXPECT_EQ(Stored(cMainCategory, "Player0_1", "Color"), "15780518");
    EXPECT_EQ(Stored(cMainCategory, "Player0_1", "AutoLoadItemTypes"), "All");
    EXPECT_EQ(Stored(cMainCategory, "Playlist0", "AllowAutomation"), "on");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "ShowStartButton"), "on");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "ProgressBarSplit"), "on");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "WaveformVisible"), "on");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "PeakmeterOverloadIndicator"), "on");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "ClickCommand"), "None");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "DisplayMode"), "Remain");
    // Members that the utility does not show are not written.
    EXPECT_EQ(Stored(cGUI, "Player0_1", "Dragging"), "absent");
    EXPECT_EQ(Stored(cGUI, "Player0_1", "WaveformTitles"), "absent");
    EXPECT_EQ(Stored(cGUI, "Playlist0", "ProgressBarAutoHide"), "absent");
    EXPECT_EQ(Stored(cGUI, "ControlBar0", "Visible"), "on");
    // Save() goes by the counts, here one playlist of two players. Asking for player index 4 and
    // playlist index 3 above has left no sections behind.
    EXPECT_FALSE(fConfig->SectionExists(cMainCategory, "Player0_2"));
    EXPECT_FALSE(fConfig->SectionExists(cMainCategory, "Playlist1"));
    EXPECT_TRUE(fConfig->ConfigExists(cMainCategory)) << "Save writes the files";
}

TEST_F(ConfigFormTest, AnAutomaticCommentOfTwoLinesIsStoredOnOneLineAndEachPlaylistNodeShowsItsOwnRecord) {
    fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", 2);
    // Sections count from 0 and nodes from 1, so Playlist1 is the record behind the node "Playlist
    // 2".
    fConfig->WriteString(cGUI, "Playlist1", "AutoCommentFormat", "second %a");
    TConfigForm& form = Open();
    Select("Playlists\\Playlist 1");
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpPlaylist);
    form.GetAutoCommentEdit()->setPlainText(QStringLiteral("first %t\nby %a"));
    // Leaving the node has to take the edited text into the first playlist's record before the
    // field is filled from the second one. Otherwise the edit would be lost or end up in the wrong
    // playlist.
    Select("Playlists\\Playlist 2");
    EXPECT_EQ(form.GetAutoCommentEdit()->toPlainText(), "second %a");
    ASSERT_TRUE(form.Save());
    // In the store the line break is a backslash and the letter n. The second form below has to
    // turn these two characters into a real line break again.
    EXPECT_EQ(Stored(cGUI, "Playlist0", "AutoCommentFormat"), "first %t\\nby %a");

    Open();
    Select("Playlists\\Playlist 1");
    EXPECT_EQ(fForm->GetAutoCommentEdit()->toPlainText(), "first %t\nby %a");
}

TEST_F(ConfigFormTest, ThePlaylistCountIsShownAndSavedWithinNoneToTen) {
    struct TCase {
        int Stored;
        int Shown;
    };
    // 15 is cut to 10, while 0 stays 0 and does not fall back to the one playlist that a missing
    // count gives.
    for (const TCase& c : {TCase{0, 0}, TCase{15, 10}}) {
        // Save() does not remove sections beyond the count, so what one round stored could falsify
        // the SectionExists() checks of the next.
        fConfig->EraseCategory(cMainCategory);
        fConfig->EraseCategory(cGUI);
        fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", c.Stored);
        TConfigForm& form = Open();
        EXPECT_EQ(form.GetPlaylistRootNode()->childCount(), c.Shown) << c.Stored;
        EXPECT_EQ(form.GetEngineInfo()->GetPlaybackControlCount(), c.Shown);
        ASSERT_TRUE(form.Save());
        EXPECT_EQ(Stored(cMainCategory, "General", "PlaylistCount"), QString::number(c.Shown));
        EXPECT_EQ(fConfig->SectionExists(cMainCategory, "Playlist0"), c.Shown > 0) << c.Stored;
        // Ten playlists end at Playlist9, so that section exists in the round with 10 and
        // Playlist10 in neither.
        EXPECT_EQ(fConfig->SectionExists(cGUI, "Playlist9"), c.Shown == 10) << c.Stored;
        EXPECT_FALSE(fConfig->SectionExists(cGUI, "Playlist10"));
        // Closed here so that the next round does not erase the store under a living form.
        fForm.reset();
    }
}

TEST_F(ConfigFormTest, PagesFillTheSkeletonByTheirPathsAndSkeletonNodesWithoutPagesGo) {
    // The order of registration matters: "General" comes first and takes the node below Cartwall,
    // so "Cartwall\General" finds it occupied later.
    RegisterConfigPage<TGeneralTestPage, IConfigPageAdapter>(fInstance->GetFactory());
    RegisterConfigPage<TFavoritesTestPage, IConfigPageAdapter>(fInstance->GetFactory());
    RegisterConfigPage<TSecondGeneralTestPage, IConfigPageAdapter>(fInstance->GetFactory());
    TConfigForm& form = Open();
    ASSERT_EQ(form.GetPages().size(), 3u);
    QTreeWidgetItem* cartwall = Node("Cartwall");
    ASSERT_NE(cartwall, nullptr);
    QStringList children;
    for (int i = 0; i < cartwall->childCount(); ++i)
        children << cartwall->child(i)->text(0);
    // The first "General" in tree order is the cartwall's; a second page of that place gets a
    // node of its own beside it.
    EXPECT_EQ(children, QStringList({"General", "Favorites", "General"}));
    EXPECT_EQ(Node("Cartwall\\Window"), nullptr);
    EXPECT_EQ(Node("Audio Settings"), nullptr);
    EXPECT_EQ(Node("GUI\\General"), nullptr);
    // A group passed before its children went stays, empty.
    ASSERT_NE(Node("Miscellaneous"), nullptr);
    EXPECT_EQ(Node("Miscellaneous")->childCount(), 0);
    EXPECT_EQ(form.GetTree()->topLevelItem(0)->text(0), "Welcome");
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpWelcome);

    Select("Advanced\\Upgrade");
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpUpgrade);
    Select("Cartwall\\General");
    // Node() finds the first of the two "General" nodes, the one that TGeneralTestPage filled.
    // That page was registered first, so it has the first index after the form's own pages,
    // cpFixedCount.
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpFixedCount);
    // A group node carries no page: selecting it leaves the page shown.
    Select("Cartwall");
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpFixedCount);

    ASSERT_TRUE(form.Save());
    EXPECT_TRUE(fConfig->ReadOnOff("test", "Pages", "Cartwall\\Favorites", false));
    // The key is the path a page names and not the node it landed in: this page sits below
    // Cartwall and still notes "General".
    EXPECT_TRUE(fConfig->ReadOnOff("test", "Pages", "General", false));
    EXPECT_TRUE(fConfig->ReadOnOff("test", "Pages", "Cartwall\\General", false));
}

TEST_F(ConfigFormTest, FewerPlayersDropTheirNodesAndDeviceSlotsAtOnceButSaveLeavesTheirSections) {
    // Only the player count is seeded. The missing playlist count gives one playlist, so the slots
    // come to 4 * 2 = 8.
    fConfig->WriteInteger(cMainCategory, "Playlist0", "PlayerCount", 4);
    fConfig->WriteString(cMainCategory, "Player0_3", "Name", "Kept");
    TConfigForm& form = Open();
    EXPECT_EQ(Slots().size(), 8);
    Select("Playlists\\Playlist 1");
    // The change acts without Save(): the nodes of players 3 and 4, their four slots and the
    // engine's count all follow the field.
    form.GetPlayerCountEdit()->setValue(2);
    EXPECT_EQ(Node("Playlists\\Playlist 1")->childCount(), 2);
    EXPECT_EQ(Slots(), QStringList({"Player0_0", "Player0_0_PFL", "Player0_1", "Player0_1_PFL"}));
    EXPECT_EQ(fInstance->GetEngineInfo()->GetPlayerCount(0), 2);
    ASSERT_TRUE(form.Save());
    EXPECT_EQ(Stored(cMainCategory, "Playlist0", "PlayerCount"), "2");
    // Player0_3 lies beyond the saved count and keeps its seeded name. Player0_2 was shown by the
    // form but had no section, and Save() does not create one for it.
    EXPECT_EQ(Stored(cMainCategory, "Player0_3", "Name"), "Kept");
    EXPECT_EQ(Stored(cMainCategory, "Player0_2", "Name"), "absent");
}

TEST_F(ConfigFormTest, WhileTheWindowLivesTheInstancesEngineInformationIsTheEditedLayout) {
    // Kept beyond the life of the form to see what an object handed out earlier answers when its
    // window is gone.
    IEngineInfoPtr held;
    {
        TConfigForm& form = Open();
        // Taken once, before the edits. The checks below read this same object, which shows that
        // it follows the fields and is no copy of the layout at this moment.
        const IEngineInfoPtr engine = fInstance->GetEngineInfo();
        held = engine;
        EXPECT_EQ(engine, form.GetEngineInfo());
        form.GetPlaylistCountEdit()->setValue(3);
        EXPECT_EQ(engine->GetPlaybackControlCount(), 3);
        EXPECT_EQ(Node("Playlists")->childCount(), 3);
        // 3 playlists of 2 players with 2 slots each make 12.
        EXPECT_EQ(Slots().size(), 12);
        Select("Playlists\\Playlist 3");
        form.GetPlayerCountEdit()->setValue(5);
        EXPECT_EQ(engine->GetPlayerCount(2), 5);
        EXPECT_EQ(engine->GetCartPlayerCount(), 0);
        engine->SetCartPlayerCount(6);
        EXPECT_EQ(engine->GetCartPlayerCount(), 6);
        // Closes without Save(), so the three playlists are dropped and the store still has no
        // count. From here on, form refers to a destroyed object; what follows goes through the
        // instance and held.
        fForm.reset();
    }
    // Without the window the instance answers from the store again, and what a page kept of
    // the window knows no playlists.
    EXPECT_EQ(fInstance->GetEngineInfo()->GetPlaybackControlCount(), 1);
    EXPECT_EQ(held->GetPlaybackControlCount(), 0);
}

TEST_F(ConfigFormTest, TheConfigurationPasswordGuardsTheWindow) {
    struct TCase {
        const char* Password;
        std::vector<const char*> Typed; // nullptr: Cancel
        bool Passes;
    };
    // Without a password no prompt opens, so there is nothing to type. In the other cases the
    // prompt comes back after a wrong try and is then cancelled or answered rightly.
    const std::vector<TCase> cases = {
        {"", {}, true},
        {"secret", {"wrong", nullptr}, false},
        {"secret", {"wrong", "secret"}, true},
    };
    // Without a main category the form would offer the import, and that window would use up a step
    // meant for the prompt.
    fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", 1);
    fConfig->Flush();
    for (const TCase& c : cases) {
        WriteGuardPassword(*fConfig, cConfigPasswordKey, QString::fromUtf8(c.Password));
        std::vector<TModalScript::TStep> steps;
        for (const char* typed : c.Typed) {
            // The pointer is captured by value, because the step runs when this loop is long over;
            // the literal it points to stays valid.
            steps.push_back([typed](QWidget* iWindow) {
                auto* prompt = dynamic_cast<TPasswordCheckForm*>(iWindow);
                ASSERT_NE(prompt, nullptr);
                if (!typed) {
                    prompt->GetCancelButton()->click();
                    return;
                }
                prompt->GetPasswordEdit()->setText(QString::fromUtf8(typed));
                prompt->GetOkButton()->click();
            });
            // A wrong try opens a message before the prompt returns, and that takes a step of its
            // own. Both cases with "wrong" therefore need three steps: prompt, message, prompt.
            if (typed && QString::fromUtf8(typed) != QString::fromUtf8(c.Password))
                steps.push_back([](QWidget* iWindow) {
                    EXPECT_NE(FindChildWithText<QLabel>(iWindow, "Invalid password. Try again."), nullptr);
                    FindChildWithText<QPushButton>(iWindow, "OK")->click();
                });
        }
        // Read before steps is moved into the script, as its size says nothing afterwards.
        const std::size_t expected = steps.size();
        TModalScript script(std::move(steps));
        TConfigForm& form = Open();
        // Shown first, so that a hidden form at the end means that the password check closed it.
        form.show();
        form.FirstShow();
        EXPECT_EQ(script.Done(), expected) << c.Password;
        EXPECT_EQ(form.isVisible(), c.Passes) << c.Password;
        fForm.reset();
    }
}

TEST_F(ConfigFormTest, TheImportIsOfferedOnlyWithoutTheProgramsOwnCategory) {
    {
        QString title;
        // The question is modal and holds up the form until a step answers it, so the script
        // stands before Open().
        TModalScript script({[&title](QWidget* iWindow) {
            title = iWindow->windowTitle();
            EXPECT_NE(FindChildWithText<QLabel>(
                          iWindow, "Do you want to import the configuration from an older program version?"),
                      nullptr);
            FindChildWithText<QPushButton>(iWindow, "Yes")->click();
        }});
        TConfigForm& form = Open();
        form.show();
        form.FirstShow();
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_EQ(title, "Upgrade");
        // "Yes" makes the import's node the current one, and the page follows from that as with
        // any selection.
        EXPECT_EQ(form.GetTree()->currentItem(), form.GetUpgradeNode());
        EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpUpgrade);
        // The page shown is the import, and a finished import ends the run unsaved.
        TUpgradeConfigPage* page = form.GetUpgradePage();
        ASSERT_NE(page, nullptr);
        EXPECT_NE(FindChildWithText<QPushButton>(page, "Import configuration"), nullptr);
        // Raised by hand without an import, since only the form's reaction to the signal is
        // checked here.
        Q_EMIT page->Imported();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Stored(cMainCategory, "General", "PlaylistCount"), "absent");
        fForm.reset();
    }
    fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", 1);
    fConfig->Flush();
    // Should a window open after all, this step closes it and the test fails by the count of 0
    // instead of waiting for an answer.
    TModalScript script({[](QWidget* iWindow) { iWindow->close(); }});
    TConfigForm& form = Open();
    form.show();
    form.FirstShow();
    EXPECT_EQ(script.Done(), 0u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.GetActivePageIndex(), TConfigForm::cpWelcome);
}

TEST_F(ConfigFormTest, ErrorsOfTheStartAreCountedWhenTheWindowOpensAndCancelAsksFirst) {
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, QStringLiteral("first"));
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, QStringLiteral("second"));
    bool announced = false;
    int viewerRows = 0;
    // The steps stand in the order in which the windows open: the error message, the system log,
    // then one question for each click on Cancel. A window more or fewer would hand each later
    // window to the wrong step.
    TModalScript script({
        [&announced](QWidget* iWindow) {
            announced =
                FindChildWithText<QLabel>(iWindow, "2 error(s) occured during initialization.") != nullptr;
            FindChildWithText<QPushButton>(iWindow, "OK")->click();
        },
        // Then the system log, modally, to read them.
        [&viewerRows](QWidget* iWindow) {
            auto* viewer = dynamic_cast<TSystemLogViewerForm*>(iWindow);
            ASSERT_NE(viewer, nullptr);
            viewerRows = int(viewer->GetTreeView()->GetTreeModel().Root()->Children.size());
            EXPECT_TRUE(viewer->GetBottomPanel()->isVisible());
            viewer->GetCloseButton()->click();
        },
        [](QWidget* iWindow) {
            EXPECT_NE(FindChildWithText<QLabel>(iWindow, "Discard all changes and close?"), nullptr);
            FindChildWithText<QPushButton>(iWindow, "No")->click();
        },
        [](QWidget* iWindow) { FindChildWithText<QPushButton>(iWindow, "Yes")->click(); },
    });
    // Keeps the offer of the import from opening, which has no step in the script.
    fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", 1);
    fConfig->Flush();
    TConfigForm& form = Open();
    // Already true before show(): the errors are announced while the form is built.
    EXPECT_TRUE(announced);
    form.show();
    form.FirstShow();
    // An edit that can be discarded; the 1 still stored at the end shows that this 4 was not
    // written.
    form.GetPlaylistCountEdit()->setValue(4);
    // click() returns only when the script has answered the question, so the visibility can be
    // checked right after it.
    form.GetCancelButton()->click();
    EXPECT_TRUE(form.isVisible());
    form.GetCancelButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(script.Done(), 4u);
    // A lower bound, because the log may hold other entries beside the two errors.
    EXPECT_GE(viewerRows, 2);
    EXPECT_EQ(Stored(cMainCategory, "General", "PlaylistCount"), "1");
}

} // namespace
