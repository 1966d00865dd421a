/*
 * Tests the dialogs that configure log interfaces, from the choice of dialog to the values saved.
 * Each test calls Start, which writes the main configuration and launches the program's modules on
 * it. One test goes through the logging page, with a modal script filling in the dialog; two
 * others create a form directly on a log interface of their own, change its controls and call
 * Save. TearDown finalizes the instance and waits for its end, so objects that hold it must be
 * gone when a test body returns.
 */
#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Settings/Logging/LogInterfacesConfigPageForm.h"
#include "modules/CoreLogging/FileLogInterfaceConfigForm.h"
#include "modules/CoreLogging/SystemLogFileLogInterfaceConfigForm.h"

#include "GUI/GUITestSupport.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

class LogInterfaceConfigFormTest : public ::testing::Test {
protected:
    // Creates the folder but no instance, since the tests differ in the configuration that it has
    // to find at its start.
    void SetUp() override { ASSERT_TRUE(fRoot.isValid() && QDir(fRoot.path()).mkpath("config")); }
    // The program's instance on the root folder, whose main configuration is iMain.
    void Start(const QByteArray& iMain = QByteArray()) {
        QFile main(fRoot.filePath("config/Ondalis.ini"));
        ASSERT_TRUE(main.open(QIODevice::WriteOnly));
        main.write(iMain);
        // Closed explicitly, so that the text is on disk before the instance reads it. With the
        // default argument the file is empty.
        main.close();
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
    }
    void TearDown() override {
        // There is no instance if a test stopped before Start had made one.
        if (!fInstance)
            return;
        fInstance->Finalize();
        // Fetched before the last reference is dropped, because the instance cannot be asked
        // afterwards.
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }
    // Names the form class that the configuration of iObject would open. "none" stands for both
    // cases without a usable adapter: none was found, or the one found is not a
    // TBaseInstanceFormAdapter.
    QString DialogFor(const IInterfacePtr& iObject) const {
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(fInstance, iObject));
        return adapter ? adapter->GetFormClass().ClassName() : QStringLiteral("none");
    }
    // The captions of the pages in their order; a page that the form leaves out does not appear.
    static QStringList Tabs(const TBaseLogInterfaceConfigForm& iForm) {
        QStringList tabs;
        for (int i = 0; i < iForm.GetPages()->count(); ++i)
            tabs << iForm.GetPages()->tabText(i);
        return tabs;
    }

    // The folder is declared before the instance so that it is destroyed after it.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
};

// The program's module list: each kind that the logging page offers has a dialog of its own.
TEST_F(LogInterfaceConfigFormTest, EveryLogInterfaceThatCanBeAddedHasItsDialog) {
    // Maps class IDs to form classes. HTTPGET and HTTPPOST share one dialog, so the names on the
    // right need not be unique.
    const std::map<QString, QString> dialogs{
        {"File", "TFileLogInterfaceConfigForm"},
        {"SystemLogFile", "TSystemLogFileLogInterfaceConfigForm"},
        {"Database", "TDatabaseLogInterfaceConfigForm"},
        {"HTTPGET", "THTTPLogInterfaceConfigForm"},
        {"HTTPPOST", "THTTPLogInterfaceConfigForm"},
        {"Shoutcast", "TBaseStreamingLogInterfaceConfigForm"},
        {"Icecast2", "TIcecast2LogInterfaceConfigForm"},
        {"TuneIn", "TTuneInLogInterfaceConfigForm"},
    };
    Start();
    const auto classes = fInstance->GetFactory().GetClasses<ILogInterface>();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(classes.empty());
    for (const IFactoryClassPtr& logClass : classes) {
        const auto known = dialogs.find(logClass->GetClassID());
        // A kind that the map does not know is compared with "a dialog", which is no class name,
        // so it fails and its ID is printed. Whoever adds a kind of log interface has to extend
        // the map.
        EXPECT_EQ(DialogFor(logClass->CreateInstance(fInstance)),
                  known == dialogs.end() ? QStringLiteral("a dialog") : known->second)
            << logClass->GetClassID().toStdString();
    }
}

// Add, "Log file": the dialog opens before the entry is listed, what is typed there is the
// entry's caption and its saved section, and Configure opens it again with those values.
TEST_F(LogInterfaceConfigFormTest, AddingALogFileOpensItsDialogAndTheSavedSectionHoldsWhatWasTyped) {
    Start();
    const std::unique_ptr<TLogInterfacesConfigPageForm> page(
        CreateInstanceForm<TLogInterfacesConfigPageForm>(nullptr, fInstance, true));
    page->show();
    const auto classes = fInstance->GetFactory().GetClasses<ILogInterface>();
    // AddObjectOfClass takes a position in the factory's list, so the place of "File" is looked
    // up. -1 means not found and stops the test.
    int fileClass = -1;
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i]->GetClassID() == "File")
            fileClass = int(i);
    ASSERT_GE(fileClass, 0);
    // The %Y must survive as typed: caption, saved key and reopened dialog are all compared with
    // this unexpanded text.
    const QString filename = fRoot.filePath("plays-%Y.log");

    QStringList shownTabs;
    QString shownName = "not shown";
    // One step per dialog, in the order in which they open: the first fills in the form and
    // accepts it, the second reads the file name and cancels. An ASSERT in a step ends that step
    // only, so Done is checked outside.
    TModalScript script({[&](QWidget* iWindow) {
                             auto* form = dynamic_cast<TFileLogInterfaceConfigForm*>(iWindow);
                             ASSERT_NE(form, nullptr);
                             shownTabs = Tabs(*form);
                             form->GetFilenameEdit()->setText(filename);
                             form->GetStartFormatEdit()->setText("%a - %b");
                             form->GetStopFormatEdit()->setText("%b stopped");
                             form->GetOverwriteCheckBox()->setChecked(true);
                             form->GetOkButton()->click();
                         },
                         [&](QWidget* iWindow) {
                             auto* form = dynamic_cast<TFileLogInterfaceConfigForm*>(iWindow);
                             ASSERT_NE(form, nullptr);
                             shownName = form->GetFilenameEdit()->text();
                             form->GetCancelButton()->click();
                         }});
    // Comes back after the dialog has closed, so the script must have done exactly one step by
    // now.
    page->AddObjectOfClass(fileClass);
    ASSERT_EQ(script.Done(), 1u) << "no dialog opened";
    // One region: its page is left out.
    EXPECT_EQ(shownTabs, (QStringList{"General", "Item Types"}));
    const ILogInterfaceListPtr list = fInstance->GetLogger()->GetLogInterfaces();
    // The new entry is in the logger's running list before anything has been saved.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetItem(0)->GetCaption(), "Log file (" + filename + ")");

    // Writes the list to the "logging" configuration. The first entry becomes section
    // LogInterface0, with its class ID as Type.
    page->SavePermanently();
    const IConfigurationPtr config = fInstance->GetConfig();
    EXPECT_EQ(config->ReadString("logging", "LogInterface0", "Type", ""), "File");
    EXPECT_EQ(config->ReadString("logging", "LogInterface0", "Filename", ""), filename);
    EXPECT_EQ(config->ReadString("logging", "LogInterface0", "StartFormat", ""), "%a - %b");
    EXPECT_EQ(config->ReadString("logging", "LogInterface0", "StopFormat", ""), "%b stopped");
    EXPECT_TRUE(config->ReadOnOff("logging", "LogInterface0", "Overwrite", false));

    // The view shows the list's change when its message arrives.
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->GetTreeView()->model()->rowCount() == 1; }));
    // ConfigureFocusedItem works on the current row, so the row is made current first. This needs
    // the row to exist, hence the wait before it.
    page->GetTreeView()->selectionModel()->setCurrentIndex(page->GetTreeView()->model()->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect);
    page->ConfigureFocusedItem();
    ASSERT_EQ(script.Done(), 2u) << "Configure opened nothing";
    // shownName began as "not shown", so a match proves that the second step read the reopened
    // form.
    EXPECT_EQ(shownName, filename);
}

// The system log file logs no items: its dialog shows the file and the categories only.
TEST_F(LogInterfaceConfigFormTest, TheSystemLogFileDialogEditsTheCategoriesWithoutTheItemPages) {
    Start();
    // Made for this test alone and not added to the logger's list; the form is handed the object
    // itself.
    const auto logInterface = CreateObject<TSystemLogFileLogInterface>(fInstance);
    logInterface->SetCategories(TLogCategories{TLogCategory::lcError, TLogCategory::lcWarning});
    const std::unique_ptr<TSystemLogFileLogInterfaceConfigForm> form(
        CreateInstanceForm<TSystemLogFileLogInterfaceConfigForm>(nullptr, fInstance, nullptr, logInterface));
    EXPECT_EQ(form->windowTitle(), "System Log File");
    EXPECT_EQ(Tabs(*form), QStringList{"General"});
    QListWidget* categories = form->GetCategoriesList();
    // One row for each category, in enum order, which lets the rows below be addressed by number.
    ASSERT_EQ(categories->count(), EnumCount<TLogCategory>());
    EXPECT_EQ(categories->item(0)->text(), "Information");
    QStringList ticked;
    for (int i = 0; i < categories->count(); ++i)
        if (categories->item(i)->checkState() == Qt::Checked)
            ticked << categories->item(i)->text();
    EXPECT_EQ(ticked, (QStringList{"Error", "Warning"}));

    // Row 1 is Error and row 3 is Status. Error and Warning were ticked, so unticking the one and
    // ticking the other leaves Warning and Status.
    categories->item(1)->setCheckState(Qt::Unchecked);
    categories->item(3)->setCheckState(Qt::Checked);
    form->GetFilenameEdit()->setText("/var/log/station.log");
    // Called directly, without showing the dialog or clicking OK. Until then the changes exist in
    // the controls only.
    form->Save();
    EXPECT_EQ(logInterface->GetCategories(),
              (TLogCategories{TLogCategory::lcWarning, TLogCategory::lcStatus}));
    EXPECT_EQ(logInterface->GetConfig()->ReadString("Filename", ""), "/var/log/station.log");
}

// Item types and regions: a region that the instance does not have is dropped on saving.
TEST_F(LogInterfaceConfigFormTest, TheItemTypesAndRegionsPagesShowAndSaveTheFilters) {
    // One configured entry, Item1, gives two regions: number 0 exists without an entry, and number
    // 1 is North.
    Start("[Regions]\r\nItem1=North\r\n");
    const auto logInterface = CreateObject<TFileLogInterface>(fInstance);
    logInterface->SetIncludeItemTypes(TPlaylistItemTypes{TPlaylistItemType::pitMusic});
    TByteSet regions;
    regions.set(1);
    // Region 5 does not exist in this instance and has no row in the list, so the form cannot show
    // it.
    regions.set(5);
    logInterface->SetRegions(regions);
    const std::unique_ptr<TFileLogInterfaceConfigForm> form(
        CreateInstanceForm<TFileLogInterfaceConfigForm>(nullptr, fInstance, nullptr, logInterface));
    EXPECT_EQ(form->windowTitle(), "Configure Logging");
    QListWidget* types = form->GetItemTypesList();
    ASSERT_EQ(types->count(), EnumCount<TPlaylistItemType>());
    // Compares ticked with expected for each row, so a wrongly ticked type fails just as a missing
    // tick does.
    for (int i = 0; i < types->count(); ++i)
        EXPECT_EQ(types->item(i)->checkState() == Qt::Checked, i == int(TPlaylistItemType::pitMusic)) << i;
    QListWidget* regionList = form->GetRegionsList();
    // Fatal, since rows 0 and 1 are read below.
    ASSERT_EQ(regionList->count(), 2);
    EXPECT_EQ(regionList->item(1)->text(), "North");
    // With two regions the Regions page is there, unlike in an instance with a single one.
    EXPECT_EQ(Tabs(*form), (QStringList{"General", "Item Types", "Regions"}));
    EXPECT_EQ(regionList->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(regionList->item(1)->checkState(), Qt::Checked);
    types->item(int(TPlaylistItemType::pitJingle))->setCheckState(Qt::Checked);
    regionList->item(0)->setCheckState(Qt::Checked);
    form->Save();
    EXPECT_EQ(logInterface->GetIncludeItemTypes(),
              (TPlaylistItemTypes{TPlaylistItemType::pitMusic, TPlaylistItemType::pitJingle}));
    // The interface began with regions 1 and 5. Ticking row 0 adds 0, 1 stays ticked, and 5 is
    // lost because saving takes the set from the rows: 0 and 1 remain.
    TByteSet expected;
    expected.set(0);
    expected.set(1);
    EXPECT_EQ(logInterface->GetRegions(), expected);
}

} // namespace
