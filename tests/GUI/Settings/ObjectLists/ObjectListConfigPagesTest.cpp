/*
 * Opens the settings pages for databases, remotes, log interfaces and standard action lists on a
 * test instance and checks what they edit and save. The first three work directly on the lists the
 * instance holds and save them to the configuration, while the action page loads its lists from
 * files and writes them back. The fixture owns the pages and the temporary root folder, and closes
 * the message boxes that a connection test brings up.
 */
#include "GUI/Settings/Actions/StandardActionsConfigPageForm.h"
#include "GUI/Settings/Databases/DatabasesConfigPageForm.h"
#include "GUI/Settings/Logging/LogInterfacesConfigPageForm.h"
#include "GUI/Settings/Remotes/RemotesConfigPageForm.h"

#include "Classes/FakeDatabase.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/Actions/ActionList.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Connects unless told to refuse.
class TTestDatabase : public TFakeDatabase {
    // This class ID is the Type value that a saved database section carries.
    ONDALIS_OBJECT(TTestDatabase, TFakeDatabase, ClassIDAttribute("TestDatabase"))
public:
    using TFakeDatabase::TFakeDatabase;
    bool Refuse = false;
    void SetActiveSync() override {
        // Raised before SetActive, so a refusing database stays inactive, and the text of the
        // exception is what the page should show.
        if (Refuse)
            throw EMessage("Connection refused");
        SetActive(true);
    }
};

class ObjectListConfigPagesTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no page is opened on a root
    // without its folder.
    void SetUp() override { ASSERT_TRUE(fRoot.isValid() && QDir(fRoot.path()).mkpath("config")); }
    void TearDown() override {
        // The pages use the instance's lists and must be gone before Finalize.
        fPages.clear();
        fInstance->Finalize();
    }
    template <class T>
    T& Open() {
        // fPages owns the page from here on. It is kept as a QWidget, whose virtual destructor
        // lets one vector hold pages of different types.
        auto* page = CreateInstanceForm<T>(nullptr, fInstance, true);
        fPages.emplace_back(page);
        page->show();
        return *page;
    }
    // Rows follow the order of the calls, which is what the tests pass to Focus. The state is
    // checked here so that a test can rely on its starting point.
    std::shared_ptr<TTestDatabase> AddDatabase(bool iActive) {
        auto database = CreateObject<TTestDatabase>(fInstance);
        fInstance->GetDatabases()->Add(database);
        database->SetActive(iActive);
        EXPECT_EQ(database->GetActive(), iActive);
        return database;
    }
    static void Focus(TDatabasesConfigPageForm& iPage, int iRow) {
        // Makes the row current as well as selected; until this is done, the test action is
        // disabled.
        iPage.GetTreeView()->selectionModel()->setCurrentIndex(iPage.GetTreeView()->model()->index(iRow, 0),
                                                               QItemSelectionModel::ClearAndSelect);
    }
    // Runs the test, closing the message it shows; the message's text.
    static QString Test(TDatabasesConfigPageForm& iPage) {
        QString shown;
        // The script must be in place before the trigger, which does not return while the modal
        // message is open. If another kind of window comes up, it is closed as well and the text
        // stays empty.
        TModalScript script({[&shown](QWidget* iWindow) {
            if (auto* message = dynamic_cast<TMessageForm*>(iWindow))
                shown = message->Message->text();
            iWindow->close();
        }});
        iPage.GetTestAction()->trigger();
        return shown;
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    // Declared after fRoot and fConfig because its initializer uses both.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig, fRoot.path());
    std::vector<std::unique_ptr<QWidget>> fPages;
};

TEST_F(ObjectListConfigPagesTest, ThePagesEditTheInstancesLiveListsAndWriteThemUnderTheirPrefixes) {
    AddDatabase(false);
    // These sections have no object in the live lists behind them, so saving has to remove them.
    fConfig->Set("remote", "Remote0", "Type", "Gone");
    fConfig->Set("logging", "LogInterface0", "Type", "Gone");
    auto& databases = Open<TDatabasesConfigPageForm>();
    auto& remotes = Open<TRemotesConfigPageForm>();
    auto& logging = Open<TLogInterfacesConfigPageForm>();
    EXPECT_EQ(databases.GetPath(), "Databases");
    EXPECT_EQ(remotes.GetPath(), "Remote Control");
    EXPECT_EQ(logging.GetPath(), "Logging");
    // Pointers are compared, not contents: a page working on an equal copy would fail here.
    EXPECT_EQ(databases.GetConfigObjectList(), IConfigObjectListPtr(fInstance->GetDatabases()));
    EXPECT_EQ(remotes.GetConfigObjectList(), IConfigObjectListPtr(fInstance->GetRemoteController()));
    EXPECT_EQ(logging.GetConfigObjectList(),
              IConfigObjectListPtr(fInstance->GetLogger()->GetLogInterfaces()));
    EXPECT_EQ(databases.GetTreeView()->model()->rowCount(), 1);

    // The casts are needed because a braced list in a range-based for must have elements of one
    // type.
    for (TBaseConfigPageForm* page :
         {static_cast<TBaseConfigPageForm*>(&databases), static_cast<TBaseConfigPageForm*>(&remotes),
          static_cast<TBaseConfigPageForm*>(&logging)})
        page->SavePermanently();
    // The default "absent" tells a missing entry from one with another value.
    EXPECT_EQ(fConfig->ReadString("database", "Database0", "Type", "absent"), "TestDatabase");
    EXPECT_FALSE(fConfig->SectionExists("remote", "Remote0"));
    EXPECT_FALSE(fConfig->SectionExists("logging", "LogInterface0"));
}

TEST_F(ObjectListConfigPagesTest, TestingADatabaseLeavesItAsActiveAsItWas) {
    const auto inactive = AddDatabase(false);
    const auto active = AddDatabase(true);
    const auto refusing = AddDatabase(false);
    refusing->Refuse = true;
    auto& page = Open<TDatabasesConfigPageForm>();
    // No row is current yet, so there is nothing to test.
    EXPECT_FALSE(page.GetTestAction()->isEnabled());

    // Row 0 has to be connected for the test and switched off again afterwards.
    Focus(page, 0);
    ASSERT_TRUE(page.GetTestAction()->isEnabled());
    EXPECT_EQ(Test(page), "Database connection OK!");
    EXPECT_FALSE(inactive->GetActive());
    // Row 1 was active before, so here the test must not end by switching it off.
    Focus(page, 1);
    EXPECT_EQ(Test(page), "Database connection OK!");
    EXPECT_TRUE(active->GetActive());
    Focus(page, 2);
    EXPECT_EQ(Test(page), "Connection refused");
    EXPECT_FALSE(refusing->GetActive());
}

TEST_F(ObjectListConfigPagesTest, TheStandardActionListsAreShownOneAtATimeAndSavedToTheirFiles) {
    RegisterFixtureActions(fInstance->GetFactory());
    const IActionListPtr stored = CreateObject<TActionList>(fInstance);
    stored->Add(CreateObject<TJournalAction>(fInstance));
    // Stored before the page opens, so that the page finds one action to load and its removal can
    // be seen in the file later.
    SaveStandardActionList(fInstance, TStandardActionList::salOnAir, stored);

    auto& page = Open<TStandardActionsConfigPageForm>();
    EXPECT_EQ(page.GetPath(), "Actions");
    QComboBox* lists = page.GetActionListBox();
    ASSERT_EQ(lists->count(), 8);
    EXPECT_EQ(lists->itemText(0), "Action Menu");
    EXPECT_EQ(lists->itemText(3), "When playlist runs empty during automation");
    EXPECT_EQ(lists->itemText(7), "When PFL output is stopped");
    EXPECT_EQ(page.GetActionList(), page.GetStandardList(TStandardActionList::salMenu));

    // Entry 4 is the on-air list; choosing it changes which list the page edits.
    lists->setCurrentIndex(4);
    EXPECT_EQ(page.GetActionList(), page.GetStandardList(TStandardActionList::salOnAir));
    EXPECT_EQ(page.GetActionList()->GetCount(), 1);
    // This list was not chosen in the box, so Save must write more than the list on show. The
    // on-air list is emptied and must be written too, or the stored action would come back.
    page.GetStandardList(TStandardActionList::salPFLOff)->Add(CreateObject<TJournalAction>(fInstance));
    page.GetStandardList(TStandardActionList::salOnAir)->Clear();
    page.Save();
    EXPECT_EQ(LoadStandardActionList(fInstance, TStandardActionList::salPFLOff)->GetCount(), 1);
    EXPECT_EQ(LoadStandardActionList(fInstance, TStandardActionList::salOnAir)->GetCount(), 0);
    EXPECT_TRUE(QFile::exists(StandardActionListFilename(fInstance, TStandardActionList::salPFLOff)));
}

} // namespace
