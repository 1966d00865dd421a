/*
 * Runs the settings window with a handful of small test pages and checks which pages it makes,
 * which one it opens on, and what its buttons and ways of closing do. The pages write each save
 * call into the test configuration, so that a test can read the order of calls as a single string.
 * The same configuration tells a page to fail and remembers the active page from one window to the
 * next. Options and failure flags are set before a window is opened, and the window goes before
 * the instance is finalized.
 */
#include "GUI/Settings/Window/ControlPanelForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// These two constants name the one place where pages and fixture meet: the journal and the "Fail"
// switches are both kept there.
const QString cTest = QStringLiteral("test");
const QString cPages = QStringLiteral("Pages");

// Notes each Save and SavePermanently in the instance's store, by its path; raises in Save
// when the store says so for it.
class TJournalPage : public TBaseConfigPageForm {
    ONDALIS_FORM(TJournalPage, TBaseConfigPageForm)
public:
    using TBaseConfigPageForm::TBaseConfigPageForm;
    void Save() override {
        // Noted before the failure is raised, so the journal also shows that a failing page was
        // reached.
        Note(QStringLiteral("Save "));
        // The key is made from the path, as in "Fail Miscellaneous\Failing"; without an entry the
        // page does not fail.
        if (fInstance->GetConfig()->ReadOnOff(cTest, cPages, QStringLiteral("Fail ") + GetPath(), false))
            throw Exception(QStringLiteral("The page failed"));
    }
    void SavePermanently() override { Note(QStringLiteral("SavePermanently ")); }

private:
    // Reads the journal, appends one entry and writes it back. After "Save Audio Devices", a Save
    // of the logging page leaves "Save Audio Devices; Save Logging". Being in the configuration,
    // the text outlives the pages and can be read after the window is gone.
    void Note(const QString& iWhat) {
        const IConfigurationPtr config = fInstance->GetConfig();
        const QString journal = config->ReadString(cTest, cPages, QStringLiteral("Journal"), QString());
        config->WriteString(cTest, cPages, QStringLiteral("Journal"),
                            journal + (journal.isEmpty() ? QString() : QStringLiteral("; ")) + iWhat +
                                GetPath());
    }
};

// A page that settings windows of tool windows ask for.
class IAudioTestPage : public virtual IInterface {};
// None of the pages below implements this, so asking for it is asking for a page that does not
// exist.
class INoPage : public virtual IInterface {};

// The extra interface is how a caller names this page when opening the window.
class TAudioTestPage : public TJournalPage, public virtual IAudioTestPage {
    ONDALIS_CONFIG_PAGE(TAudioTestPage, TJournalPage, ClassIDAttribute("TAudioTestPage"))
public:
    using TJournalPage::TJournalPage;
};
// The path belongs to the class, so the tree position is known without making a page.
QString TAudioTestPage::ClassGetPath() {
    return JoinPath({"Audio Devices"});
}

class TFailingTestPage : public TJournalPage {
    ONDALIS_CONFIG_PAGE(TFailingTestPage, TJournalPage)
public:
    using TJournalPage::TJournalPage;
};
QString TFailingTestPage::ClassGetPath() {
    // The parts are joined with a backslash to "Miscellaneous\Failing", which puts a "Failing"
    // node under a "Miscellaneous" group.
    return JoinPath({"Miscellaneous", "Failing"});
}

class TLoggingTestPage : public TJournalPage {
    // The class ID is what the configuration keeps as the active page when the window goes while
    // this page is shown.
    ONDALIS_CONFIG_PAGE(TLoggingTestPage, TJournalPage, ClassIDAttribute("TLoggingTestPage"))
public:
    using TJournalPage::TJournalPage;
};
QString TLoggingTestPage::ClassGetPath() {
    return JoinPath({"Logging"});
}

// Registered for IConfigPageAdapter alone, so it must not turn up in the window.
class TUtilityOnlyTestPage : public TJournalPage {
    ONDALIS_CONFIG_PAGE(TUtilityOnlyTestPage, TJournalPage)
public:
    using TJournalPage::TJournalPage;
};
QString TUtilityOnlyTestPage::ClassGetPath() {
    return JoinPath({"Miscellaneous", "Utility Only"});
}

class ControlPanelFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The option decides whether OK also saves permanently and whether the window offers its
        // own button for that.
        SetAutoSave(false);
        IFactory& factory = fInstance->GetFactory();
        // The order of registration is the order of GetPages, on which the tests rely: 0 is audio,
        // 1 the failing page, 2 logging.
        RegisterConfigPage<TAudioTestPage, IRuntimeConfigPage>(factory);
        RegisterConfigPage<TFailingTestPage, IRuntimeConfigPage>(factory);
        RegisterConfigPage<TLoggingTestPage, IRuntimeConfigPage>(factory);
        // The audio page is registered under both keys, the utility page under this one only.
        RegisterConfigPage<TAudioTestPage, IConfigPageAdapter>(factory);
        RegisterConfigPage<TUtilityOnlyTestPage, IConfigPageAdapter>(factory);
    }
    void TearDown() override {
        // The window and its pages use the instance, so they are destroyed before it is finalized.
        fForm.reset();
        fInstance->Finalize();
    }

    TControlPanelForm& Open(const TInterfaceID& iDefaultPage) {
        // The new window is made before reset destroys the old one. A test that wants the new
        // window to see what the old one leaves in the configuration has to reset fForm itself
        // first.
        fForm.reset(CreateInstanceForm<TControlPanelForm>(nullptr, fInstance, iDefaultPage));
        fForm->show();
        return *fForm;
    }
    // Searches all levels of the tree and gives the first node with that caption, or nullptr. It
    // compares captions and not paths, so captions of test pages should differ.
    QTreeWidgetItem* Node(const QString& iCaption) {
        for (QTreeWidgetItemIterator it(fForm->GetTree()); *it; ++it)
            if ((*it)->text(0) == iCaption)
                return *it;
        return nullptr;
    }
    QString SelectedCaption() {
        QTreeWidgetItem* node = fForm->GetTree()->currentItem();
        return node ? node->text(0) : QString();
    }
    QString Journal() { return fConfig->ReadString(cTest, cPages, QStringLiteral("Journal"), QString()); }
    void ClearJournal() { fConfig->WriteString(cTest, cPages, QStringLiteral("Journal"), QString()); }
    void SetAutoSave(bool iOn) {
        // Changes one flag in a copy of the options and sets the whole copy, which keeps the other
        // options as they are.
        TGlobalOptions options = fInstance->GetOptions();
        if (iOn)
            options.Include(TGlobalOption::goControlPanelAutoSave);
        else
            options.Exclude(TGlobalOption::goControlPanelAutoSave);
        fInstance->SetOptions(options);
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::unique_ptr<TControlPanelForm> fForm;
};

TEST_F(ControlPanelFormTest, ShowsTheWindowsPagesInTheirTreeAndNoOthers) {
    TControlPanelForm& form = Open(InterfaceID<ILastActivePage>());
    ASSERT_EQ(form.GetPages().size(), 3u);
    EXPECT_TRUE(form.GetPages()[0]->GetRuntime());
    EXPECT_EQ(form.GetPages()[2]->GetFormClass().GetClassID(), "TLoggingTestPage");
    // Audio Devices, Miscellaneous and Logging; the failing page sits one level down.
    EXPECT_EQ(form.GetTree()->topLevelItemCount(), 3);
    ASSERT_NE(Node("Failing"), nullptr);
    EXPECT_EQ(Node("Failing")->parent(), Node("Miscellaneous"));
    EXPECT_EQ(Node("Utility Only"), nullptr);
    // Every page was made with the window, none is shown yet.
    EXPECT_EQ(form.GetActivePage(), nullptr);
    EXPECT_TRUE(form.GetSaveConfigButton()->isVisible());

    // A page of both hosts has an adapter object per key, and gives its path without a page.
    const auto window = fInstance->GetFactory().GetClasses<IRuntimeConfigPage>();
    const auto utility = fInstance->GetFactory().GetClasses<IConfigPageAdapter>();
    // Index 0 is the audio page under either key, yet the adapters are two different objects.
    EXPECT_NE(window[0], utility[0]);
    EXPECT_EQ(std::dynamic_pointer_cast<IConfigPageAdapter>(utility[1])->GetPath(),
              "Miscellaneous\\Utility Only");

    // A group node opens and closes; the page shown stays.
    form.GetTree()->setCurrentItem(Node("Logging"));
    // Whether a group starts open is left to the window, so the test asks only that the state
    // flips.
    const bool expanded = Node("Miscellaneous")->isExpanded();
    form.GetTree()->setCurrentItem(Node("Miscellaneous"));
    EXPECT_NE(Node("Miscellaneous")->isExpanded(), expanded);
    EXPECT_EQ(form.GetActivePage(), form.GetPages()[2]);
}

TEST_F(ControlPanelFormTest, OpensOnTheLastActivePageOrOnThePageAskedFor) {
    Open(InterfaceID<ILastActivePage>());
    // Nothing has been stored yet, so no page is selected.
    EXPECT_EQ(fForm->GetTree()->currentItem(), nullptr);
    // The tree stands at the left while no page shows, where it stays once one is chosen.
    const int left = fForm->GetTree()->x();
    EXPECT_LT(left, fForm->width() / 4);
    fForm->GetTree()->setCurrentItem(Node("Logging"));
    EXPECT_EQ(fForm->GetTree()->x(), left);
    // Destroys the window, after which the configuration must hold the page that was shown.
    fForm.reset();
    EXPECT_EQ(fConfig->ReadString("preferences", "ControlPanel", "ActivePage", QString()),
              "TLoggingTestPage");

    Open(InterfaceID<ILastActivePage>());
    EXPECT_EQ(SelectedCaption(), "Logging");
    EXPECT_EQ(fForm->GetActivePage(), fForm->GetPages()[2]);

    // The logging page is still the stored one here, but a page asked for by its interface takes
    // precedence.
    Open(InterfaceID<IAudioTestPage>());
    EXPECT_EQ(SelectedCaption(), "Audio Devices");
    EXPECT_EQ(fForm->GetActivePage(), fForm->GetPages()[0]);

    // A page that cannot be found leaves the tree without a selection; the window does not fall
    // back on the stored page.
    Open(InterfaceID<INoPage>());
    EXPECT_EQ(fForm->GetTree()->currentItem(), nullptr);
    fForm.reset();
    // Closed without a page: the next opening selects none.
    EXPECT_EQ(fConfig->ReadString("preferences", "ControlPanel", "ActivePage", "unset"), "");
    Open(InterfaceID<ILastActivePage>());
    EXPECT_EQ(fForm->GetTree()->currentItem(), nullptr);
}

TEST_F(ControlPanelFormTest, ApplyOkAndSaveConfigurationRunEveryPageInOrder) {
    Open(InterfaceID<ILastActivePage>());
    fForm->GetApplyButton()->click();
    // Apply calls Save alone and leaves the window open.
    EXPECT_EQ(Journal(), "Save Audio Devices; Save Miscellaneous\\Failing; Save Logging");
    EXPECT_TRUE(fForm->isVisible());

    ClearJournal();
    {
        // The script has to exist before the click, since the click does not return until the
        // modal question is answered. The block ends its life before the next step.
        TModalScript confirm({[](QWidget* iDialog) {
            EXPECT_EQ(static_cast<TMessageForm*>(iDialog)->Message->text(),
                      "Permanently save the current configuration?");
            FindChildWithText<QPushButton>(iDialog, "OK")->click();
        }});
        fForm->GetSaveConfigButton()->click();
    }
    // Each page is saved and then saved permanently before the next one has its turn; there are no
    // two separate passes.
    EXPECT_EQ(Journal(), "Save Audio Devices; SavePermanently Audio Devices; Save Miscellaneous\\Failing; "
                         "SavePermanently Miscellaneous\\Failing; Save Logging; SavePermanently Logging");
    EXPECT_TRUE(fForm->isVisible());

    // Without automatic saving OK only applies.
    ClearJournal();
    fForm->GetOkButton()->click();
    EXPECT_EQ(Journal(), "Save Audio Devices; Save Miscellaneous\\Failing; Save Logging");
    EXPECT_FALSE(fForm->isVisible());
    EXPECT_EQ(fForm->result(), QDialog::Accepted);

    // Set before the window is opened, so that the window finds the option on from the start.
    SetAutoSave(true);
    Open(InterfaceID<ILastActivePage>());
    // isVisibleTo asks whether the button itself is hidden, whatever the state of the window
    // around it.
    EXPECT_FALSE(fForm->GetSaveConfigButton()->isVisibleTo(fForm.get()));
    ClearJournal();
    fForm->GetOkButton()->click();
    EXPECT_EQ(Journal(), "Save Audio Devices; SavePermanently Audio Devices; Save Miscellaneous\\Failing; "
                         "SavePermanently Miscellaneous\\Failing; Save Logging; SavePermanently Logging");
    EXPECT_FALSE(fForm->isVisible());
}

TEST_F(ControlPanelFormTest, APageThatFailsStopsThePassShowsItselfAndKeepsTheWindowOpen) {
    SetAutoSave(true);
    // The key must match the one TJournalPage::Save puts together from its path.
    fConfig->WriteOnOff(cTest, cPages, "Fail Miscellaneous\\Failing", true);
    Open(InterfaceID<ILastActivePage>());
    QString shown;
    {
        TModalScript error({[&](QWidget* iDialog) {
            // The text is taken before OK is clicked, while the message is sure to exist.
            shown = static_cast<TMessageForm*>(iDialog)->Message->text();
            FindChildWithText<QPushButton>(iDialog, "OK")->click();
        }});
        fForm->GetOkButton()->click();
    }
    EXPECT_EQ(shown, "The page failed");
    // Later pages are not saved, the failing one wrote nothing, and the window stays.
    EXPECT_EQ(Journal(), "Save Audio Devices; SavePermanently Audio Devices; Save Miscellaneous\\Failing");
    EXPECT_TRUE(fForm->isVisible());
    // No page was shown before the click, so it is the failure that brought this one up.
    EXPECT_EQ(fForm->GetActivePage(), fForm->GetPages()[1]);
}

TEST_F(ControlPanelFormTest, EscapeAsksBeforeDiscardingAndTheTitleBarClosesWithoutAsking) {
    Open(InterfaceID<ILastActivePage>());
    // The key goes straight to the window, so the test does not depend on keyboard focus.
    // sendEvent delivers it at once, and the question runs inside the call; a script must
    // therefore be waiting.
    const auto escape = [this] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(fForm.get(), &key);
    };
    QString question;
    {
        TModalScript no({[&](QWidget* iDialog) {
            question = static_cast<TMessageForm*>(iDialog)->Message->text();
            // "No" has to keep the window open, so the same window can be asked again below.
            FindChildWithText<QPushButton>(iDialog, "No")->click();
        }});
        escape();
    }
    EXPECT_EQ(question, "Discard all changes and close?");
    EXPECT_TRUE(fForm->isVisible());
    {
        TModalScript yes({[](QWidget* iDialog) { FindChildWithText<QPushButton>(iDialog, "Yes")->click(); }});
        escape();
    }
    EXPECT_FALSE(fForm->isVisible());
    EXPECT_EQ(fForm->result(), QDialog::Rejected);

    Open(InterfaceID<ILastActivePage>());
    // No script is set up, as closing this way must not bring up a dialog.
    fForm->close();
    EXPECT_FALSE(fForm->isVisible());
    // The journal has not been cleared since the start of the test, so this covers both windows:
    // neither way of leaving saves a page.
    EXPECT_EQ(Journal(), "");
}

} // namespace
