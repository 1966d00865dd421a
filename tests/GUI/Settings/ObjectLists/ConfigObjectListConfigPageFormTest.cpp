/*
 * Checks the page that adds, removes, configures, imports and exports the objects of a
 * configuration list. The object classes defined here differ in category, description and in
 * whether a dialog exists for them, which are the things the page's behaviour depends on. A test
 * registers classes with the factory, builds a list from section texts and opens a page on it,
 * then triggers actions while modal scripts answer the dialogs. Results are read from the list
 * itself, so they do not depend on what the tree shows.
 */
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

#include "Classes/ConfigObjectListFixtures.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The kinds of object that have a dialog.
class IWithDialog : public virtual IInterface {};

// The one kind here that has a dialog, through IWithDialog, and the one without a category, so its
// entry goes directly into the top level of the Add menu.
class TPlainObject : public TAlphaObject, public virtual IWithDialog {
    ONDALIS_OBJECT(TPlainObject, TAlphaObject, ClassIDAttribute("Plain"),
                   ClassDescriptionAttribute("Plain Remote"))
public:
    using TAlphaObject::TAlphaObject;
};

// The ampersands in the description and the category are deliberate: in a menu text a single one
// marks a shortcut key, so the page has to double them.
class TToolObject : public TAlphaObject {
    ONDALIS_OBJECT(TToolObject, TAlphaObject, ClassIDAttribute("Tool"),
                   ClassDescriptionAttribute("Tool A & B"), ClassCategoryAttribute("Tools & Co"))
public:
    using TAlphaObject::TAlphaObject;
};

// Shares its category with TToolObject, so that one submenu has to hold two classes.
class TOtherToolObject : public TAlphaObject {
    ONDALIS_OBJECT(TOtherToolObject, TAlphaObject, ClassIDAttribute("OtherTool"),
                   ClassDescriptionAttribute("Tool C"), ClassCategoryAttribute("Tools & Co"))
public:
    using TAlphaObject::TAlphaObject;
};

class TSerialObject : public TAlphaObject {
    ONDALIS_OBJECT(TSerialObject, TAlphaObject, ClassIDAttribute("Serial"),
                   ClassDescriptionAttribute("Serial Port"), ClassCategoryAttribute("Ports"))
public:
    using TAlphaObject::TAlphaObject;
};

// Accepts objects through IWithDialog, so it opens for TPlainObject and not for the tool and port
// classes.
class TWithDialogForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TWithDialogForm, TBaseConfigForm, SupportsObjectAttribute::Of<IWithDialog>())
public:
    using TBaseConfigForm::TBaseConfigForm;
};

// A page over a list that it is given, as the pages of the object lists are.
class TFixtureListPage : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TFixtureListPage, TConfigObjectListConfigPageForm)
public:
    // The list and the flag are set after the base constructor has run, so that constructor cannot
    // see them yet. The page takes them into account afterwards, when it is used.
    TFixtureListPage(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime,
                     IConfigObjectListPtr iList, bool iAddImmediately)
        : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
        fConfigObjectList = std::move(iList);
        fAddImmediately = iAddImmediately;
    }
};

class ConfigObjectListConfigPageFormTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fFolder.isValid()); }
    // The pages hold lists and were created on the instance, so all of them go before it is
    // finalized.
    void TearDown() override {
        fPages.clear();
        fInstance->Finalize();
    }

    // The fold over the comma operator registers the classes from left to right, which fixes the
    // factory's order and with it the order of the menu entries.
    template <class... T>
    void Register() {
        (fInstance->GetFactory().RegisterClass<IFixtureObject>(T::ClassType().CreateAdapter(), 0), ...);
    }
    // Each inner list is one section made of "Key=Value" lines, and its "Type" line names the
    // class ID of the object to make. Those classes have to be registered before this is called.
    std::shared_ptr<TFixtureObjectList> List(const QList<QStringList>& iSections = {}) {
        auto list = CreateObject<TFixtureObjectList>(fInstance, false, true);
        list->SetConfig(Sections(iSections));
        return list;
    }
    // The returned reference stays valid when more pages are opened: the vector moves its pointers
    // as it grows, not the pages they own.
    TFixtureListPage& Page(const IConfigObjectListPtr& iList, bool iAddImmediately = false) {
        fPages.emplace_back(
            CreateInstanceForm<TFixtureListPage>(nullptr, fInstance, true, iList, iAddImmediately));
        return *fPages.back();
    }
    // Replaces the selection with the given rows. The first row also becomes the current one,
    // because configuring works on the focused object; NoUpdate keeps that step from altering the
    // selection just made.
    static void Select(TFixtureListPage& iPage, const std::vector<int>& iRows) {
        QItemSelectionModel& selection = *iPage.GetTreeView()->selectionModel();
        selection.clearSelection();
        for (int row : iRows)
            selection.select(iPage.GetTreeView()->model()->index(row, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!iRows.empty())
            selection.setCurrentIndex(iPage.GetTreeView()->model()->index(iRows.front(), 0),
                                      QItemSelectionModel::NoUpdate);
    }
    static QStringList Texts(const QMenu* iMenu) {
        QStringList texts;
        for (const QAction* action : iMenu->actions())
            texts << action->text();
        return texts;
    }
    // The pointer is kept until the dialog opens, so the button text has to outlive the call, as a
    // string literal does.
    static TModalScript::TStep Press(const char* iButton) {
        return [iButton](QWidget* iDialog) { FindChildWithText<QPushButton>(iDialog, iButton)->click(); };
    }
    // The filename is captured by value, because the step runs after this function has returned.
    static TModalScript::TStep ChooseFile(const QString& iFilename) {
        return [iFilename](QWidget* iDialog) {
            // The name field is looked up by the object name that Qt's own file dialog gives it. A
            // native system dialog has no such child, and the assertions report that instead of
            // crashing.
            auto* dialog = qobject_cast<QFileDialog*>(iDialog);
            ASSERT_NE(dialog, nullptr);
            // As the operator types it into the name field.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(iFilename);
            // QFileDialog declares accept as protected, so it is called through QDialog, where it
            // is public. The call is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    QString File(const char* iName) const { return fFolder.filePath(QString::fromUtf8(iName)); }

    QTemporaryDir fFolder;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::vector<std::unique_ptr<TFixtureListPage>> fPages;
};

TEST_F(ConfigObjectListConfigPageFormTest, OneAddClassIsMadeAtOnceAndSeveralAreGroupedByCategory) {
    Register<TToolObject>();
    const auto list = List();
    TFixtureListPage& single = Page(list);
    // With a single class there is nothing to choose, so the button has no menu and the action
    // makes the object itself. The tool has no dialog, so it joins the list without a question.
    EXPECT_EQ(single.GetAddButton()->menu(), nullptr);
    ASSERT_TRUE(single.GetAddAction()->isEnabled());
    single.GetAddAction()->trigger();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetConfigObject(0)->GetObjectClassID(), "Tool");

    Register<TPlainObject, TOtherToolObject, TSerialObject>();
    // A second page is opened because the first one was built when one class was registered.
    TFixtureListPage& several = Page(List());
    ASSERT_EQ(several.GetAddButton()->menu(), several.GetAddMenu());
    // The classes in the factory's order: Tool, Plain, OtherTool, Serial.
    const QList<QAction*> top = several.GetAddMenu()->actions();
    // The categories come first, in the order in which their first class was registered, and the
    // class without a category comes last although it was registered second.
    EXPECT_EQ(Texts(several.GetAddMenu()), (QStringList{"Tools && Co", "Ports", "Plain Remote"}));
    ASSERT_EQ(top.size(), 3);
    ASSERT_NE(top[0]->menu(), nullptr);
    EXPECT_EQ(Texts(top[0]->menu()), (QStringList{"Tool A && B", "Tool C"}));
    EXPECT_EQ(Texts(top[1]->menu()), QStringList{"Serial Port"});
    // Entry 1 of the first submenu is "Tool C", so the object made must be of class "OtherTool".
    // This ties each entry to its own class, not just to its category.
    top[0]->menu()->actions()[1]->trigger();
    ASSERT_EQ(several.GetList()->GetCount(), 1);
    EXPECT_EQ(several.GetConfigObjectList()->GetConfigObject(0)->GetObjectClassID(), "OtherTool");

    // A list of no kind the factory knows has nothing to add.
    several.SetList(nullptr);
    EXPECT_TRUE(several.GetAddClasses().empty());
    EXPECT_FALSE(several.GetAddAction()->isEnabled());
    EXPECT_FALSE(several.GetImportAction()->isEnabled());
}

TEST_F(ConfigObjectListConfigPageFormTest, ANewObjectJoinsTheListOnlyWhenItsDialogIsConfirmed) {
    Register<TPlainObject>();
    fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(TWithDialogForm::FormClass().CreateAdapter(),
                                                              0);
    struct TCase {
        // The flag decides whether the object is in the list while its dialog is open.
        // DuringDialog and After count the new objects alone, without the one that is already
        // there.
        bool AddImmediately;
        const char* Button;
        int DuringDialog;
        int After;
    };
    for (const TCase& c : {TCase{false, "OK", 0, 1}, TCase{false, "Cancel", 0, 0}, TCase{true, "OK", 1, 1},
                           TCase{true, "Cancel", 1, 0}}) {
        // The existing object is there to show that cancelling takes out the new object and not
        // another one. It is compared by pointer at the end of each case.
        const auto list = List({{"Type=Plain", "Host=kept"}});
        const IConfigObjectPtr kept = list->GetConfigObject(0);
        TFixtureListPage& page = Page(list, c.AddImmediately);
        // Starts at a value that no case expects, so a dialog that never opens also fails the
        // comparison.
        int during = -1;
        TModalScript script({[&](QWidget* iDialog) {
            // Counted inside the modal step, the one moment at which the two modes differ. With
            // AddImmediately set, the object is present here and is taken out again on Cancel.
            during = list->GetCount() - 1;
            Press(c.Button)(iDialog);
        }});
        page.AddClicked();
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_EQ(during, c.DuringDialog) << c.AddImmediately << c.Button;
        EXPECT_EQ(list->GetCount() - 1, c.After) << c.AddImmediately << c.Button;
        EXPECT_EQ(list->GetConfigObject(0), kept);
    }
}

TEST_F(ConfigObjectListConfigPageFormTest, RemoveAsksFirstAndConfigureOpensTheFocusedObjectsDialog) {
    Register<TAlphaObject, TPlainObject>();
    fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(TWithDialogForm::FormClass().CreateAdapter(),
                                                              0);
    const auto list = List({{"Type=Alpha", "Host=a"}, {"Type=Plain", "Host=b"}});
    TFixtureListPage& page = Page(list);
    // Nothing is selected yet, so there is nothing to remove or export.
    EXPECT_FALSE(page.GetRemoveAction()->isEnabled());
    EXPECT_FALSE(page.GetExportAction()->isEnabled());

    Select(page, {1});
    EXPECT_TRUE(page.GetConfigureAction()->isEnabled());
    {
        // Each script lives in its own block, so it covers exactly one dialog and is gone before
        // the next one is set up.
        TModalScript script({Press("OK")});
        page.GetConfigureAction()->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    {
        // Refusing the question must leave both objects in place, and the same selection is then
        // used again for the confirmed removal.
        TModalScript script({Press("No")});
        page.GetRemoveAction()->trigger();
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_EQ(list->GetCount(), 2);
    }
    {
        TModalScript script({Press("Yes")});
        page.GetRemoveAction()->trigger();
        EXPECT_EQ(script.Done(), 1u);
        ASSERT_EQ(list->GetCount(), 1);
        // Row 1, the "Plain" object, was selected, so "Alpha" has to be the one left.
        EXPECT_EQ(list->GetConfigObject(0)->GetObjectClassID(), "Alpha");
    }

    // Read-only: nothing changes the list.
    ASSERT_TRUE(ProcessEventsUntil([&] { return page.GetTreeView()->model()->rowCount() == 1; }));
    // Select takes its index from the tree's model, so the test first waits for the model to have
    // caught up with the removal.
    Select(page, {0});
    page.SetReadOnly(true);
    EXPECT_FALSE(page.GetAddAction()->isEnabled());
    EXPECT_FALSE(page.GetRemoveAction()->isEnabled());
    EXPECT_FALSE(page.GetConfigureAction()->isEnabled());
    // Called directly, past the disabled action. No script is waiting here, so the method has to
    // return without asking and without changing the list.
    page.RemoveClicked();
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(ConfigObjectListConfigPageFormTest, TheSelectionIsExportedAndImportedThroughTheFileDialogs) {
    Register<TAlphaObject, TBetaObject>();
    const auto list = List({{"Type=Alpha", "Host=a"}, {"Type=Beta", "Port=COM2"}, {"Type=Alpha", "Host=c"}});
    TFixtureListPage& page = Page(list);
    // Leaves out the middle row, so that an export of the whole list or of a continuous range
    // would be noticed.
    Select(page, {0, 2});
    ASSERT_TRUE(page.GetExportAction()->isEnabled());
    {
        // The name is given without an extension; the file opened below is "remotes.ini".
        TModalScript script({ChooseFile(File("remotes"))});
        page.GetExportAction()->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    // The dialog adds the extension.
    QFile file(File("remotes.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The sections are numbered anew: the object from row 2 becomes "Remote1". The file is opened
    // without text translation, so the line ends are compared exactly. "Enabled=on" is written
    // although the source sections did not contain it.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "[Remote0]\r\nType=Alpha\r\nHost=a\r\nEnabled=on\r\n"
                                                 "[Remote1]\r\nType=Alpha\r\nHost=c\r\nEnabled=on\r\n");

    const auto target = List({{"Type=Beta", "Port=COM9"}});
    TFixtureListPage& other = Page(target);
    ASSERT_TRUE(other.GetImportAction()->isEnabled());
    {
        TModalScript script({ChooseFile(File("remotes.ini"))});
        other.GetImportAction()->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    // Import appends: the one existing object stays first and the two from the file follow in file
    // order.
    ASSERT_EQ(target->GetCount(), 3);
    EXPECT_EQ(LinesOf(target->GetConfig()), (QList<QStringList>{{"Type=Beta", "Port=COM9", "Enabled=on"},
                                                                {"Type=Alpha", "Host=a", "Enabled=on"},
                                                                {"Type=Alpha", "Host=c", "Enabled=on"}}));
    // Cancelling the dialog changes nothing.
    {
        TModalScript script({[](QWidget* iDialog) { static_cast<QFileDialog*>(iDialog)->reject(); }});
        other.GetImportAction()->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(target->GetCount(), 3);
}

} // namespace
