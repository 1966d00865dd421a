/*
 * Checks tool windows from settings and commands through to their dialog and lifetime, using two
 * small window kinds that differ in the capabilities they report. The fixture registers both kinds
 * with the instance's factory, so sections written into the shared test configuration can name
 * them by class ID and the list can build them on loading. Tests either create a window form
 * directly, or go through the class adapter or the list, which yield wrapper objects that hold the
 * form. Commands enter through the remote controller and are delivered asynchronously, so a test
 * has to wait for delivery before it looks at what a window received. Teardown has to drain that
 * same delivery before the instance can be released.
 */
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "GUI/ToolWindows/Base/ToolWindowWrapper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Takes the text before the first '=' of each line, so "BorderWidth=5" gives "BorderWidth". The
// order of the lines is kept, and callers compare against an ordered list, so a change in the
// order in which settings are written fails them too.
QStringList Keys(const IConfigValuesPtr& iValues) {
    QStringList keys;
    for (const QString& line : Lines(iValues))
        keys << line.section(u'=', 0, 0);
    return keys;
}

// A kind that takes commands and hides itself; it keeps the commands it was given.
class TCommandToolWindow final : public TBaseToolWindowForm {
    ONDALIS_FORM(TCommandToolWindow, TBaseToolWindowForm, ClassIDAttribute("TestCommandWindow"),
                 ClassDescriptionAttribute("Command window"))
public:
    using TBaseToolWindowForm::TBaseToolWindowForm;
    // These two values decide more than command delivery: they also govern whether AutoHide and
    // RemoteID appear in the settings and whether the dialog offers them.
    TToolWindowCapabilities GetCapabilities() const override {
        return {TToolWindowCapability::twcAutoHide, TToolWindowCapability::twcExecuteCommand};
    }
    // Nothing empties this list, so a test that sends several commands has to compare it with
    // everything received so far.
    std::vector<QString> fCommands;

protected:
    void DoExecuteCommand(const QString& iCommand) override { fCommands.push_back(iCommand); }
};

// A kind with neither capability.
class TPlainToolWindow final : public TBaseToolWindowForm {
    // GetCapabilities is not overridden here, so this kind stands for what the base class offers
    // by default.
    ONDALIS_FORM(TPlainToolWindow, TBaseToolWindowForm, ClassIDAttribute("TestPlainWindow"),
                 ClassDescriptionAttribute("Plain window"))
public:
    using TBaseToolWindowForm::TBaseToolWindowForm;
    // Kept only to show that it stays empty: a command that got through despite the missing
    // capability would be recorded here.
    std::vector<QString> fCommands;

protected:
    void DoExecuteCommand(const QString& iCommand) override { fCommands.push_back(iCommand); }
};

class ToolWindowTest : public testing::Test {
protected:
    // Has to be declared before fInstance, whose initializer passes it on. Tests write sections
    // through this pointer and the list reads them through the instance.
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::shared_ptr<TToolWindowList> fList;

    // Both classes are registered before the list exists, so any later load can resolve
    // "Type=TestCommandWindow" and "Type=TestPlainWindow". "NoSuchWindow" is left unregistered,
    // and the loading test relies on that.
    void SetUp() override {
        fInstance->GetFactory().RegisterClass<IToolWindow>(TCommandToolWindow::FormClass().CreateAdapter(),
                                                           0);
        fInstance->GetFactory().RegisterClass<IToolWindow>(TPlainToolWindow::FormClass().CreateAdapter(), 0);
        fList = CreateObject<TToolWindowList>(fInstance);
    }
    void TearDown() override {
        // The list goes first because it may hold references that lead back to the instance, and
        // the wait below is for the fixture's own reference to be the last one.
        fList.reset();
        // A delivery may hold the list last and let its windows go on its own thread: they are
        // then freed by the GUI thread's deferred deletion, which must run before the instance
        // can go.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            // Delivery is waited for on every try, before the count is read: a delivery still
            // under way could hold a reference. A count of 1 means that only fInstance is left.
            if (!WaitForDelivery(fInstance))
                return false;
            return fInstance.use_count() == 1;
        }));
        ReleaseInstance(fInstance);
    }
    // Splits each line at its first '=' only: "Type=TestPlainWindow" becomes key "Type" with value
    // "TestPlainWindow", and a value may itself contain '='. Keys are added to the section, and
    // sections written earlier in the same test stay in place.
    void Section(int iIndex, const QStringList& iLines) {
        for (const QString& line : iLines)
            fConfig->Set(TToolWindowList::cCategory, QStringLiteral("ScreenObject%1").arg(iIndex),
                         line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    // Sends the command as every remote does and lets the window's queue deliver it.
    void Execute(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
        // comparison then runs on whatever has arrived.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        // Delivery may leave events queued for the GUI thread, and no event loop is running in the
        // test to handle them, so they are run here.
        QCoreApplication::processEvents();
    }
};

TEST_F(ToolWindowTest, CommandsReachAWindowByItsRemoteIDInAnyCase) {
    std::unique_ptr<TCommandToolWindow> window(CreateInstanceForm<TCommandToolWindow>(nullptr, fInstance));
    std::unique_ptr<TPlainToolWindow> plain(CreateInstanceForm<TPlainToolWindow>(nullptr, fInstance));
    window->SetRemoteID(QStringLiteral("AIRCHECK"));
    // The same ID as the command window, so each command that reaches that one would reach this
    // one too if the ID alone were enough.
    plain->SetRemoteID(QStringLiteral("AIRCHECK"));
    const struct {
        QString Command;
        QString Reaches; // empty: reaches nothing
    } cases[] = {
        {QStringLiteral("AIRCHECK OPEN /srv/rec/a.mp3"), QStringLiteral("OPEN /srv/rec/a.mp3")},
        {QStringLiteral("aircheck Start"), QStringLiteral("Start")},
        {QStringLiteral("AirCheck   CLOSE  "), QStringLiteral("CLOSE")},
        {QStringLiteral("AIRCHECKS OPEN"), QString()},
        {QStringLiteral("AIRCHECK"), QString()},
        {QStringLiteral("PLAYER 1-1 START"), QString()},
    };
    // Grows along with the window's own list. After the third case it holds "OPEN /srv/rec/a.mp3",
    // "Start" and "CLOSE", and the last three cases must leave it like that.
    std::vector<QString> expected;
    for (const auto& test : cases) {
        Execute(test.Command);
        if (!test.Reaches.isEmpty())
            expected.push_back(test.Reaches);
        // Comparing the whole list catches a command delivered twice or to the wrong address as
        // well as one that is lost. "AIRCHECKS OPEN" shows that the whole first word has to match,
        // not just its beginning, and "AIRCHECK" alone shows that an address without a command
        // delivers nothing.
        EXPECT_EQ(window->fCommands, expected) << test.Command.toStdString();
    }
    // Without the capability a remote ID is no address.
    EXPECT_TRUE(plain->fCommands.empty());
    // Nor is an empty remote ID.
    window->SetRemoteID(QString());
    // The leading space makes the first word empty, which would equal the empty remote ID if the
    // two were simply compared.
    Execute(QStringLiteral(" OPEN"));
    EXPECT_EQ(window->fCommands, expected);
}

TEST_F(ToolWindowTest, TheSettingsKeysFollowTheCapabilities) {
    std::unique_ptr<TCommandToolWindow> window(CreateInstanceForm<TCommandToolWindow>(nullptr, fInstance));
    std::unique_ptr<TPlainToolWindow> plain(CreateInstanceForm<TPlainToolWindow>(nullptr, fInstance));
    window->SetRemoteID(QStringLiteral("CLOCK1"));
    window->SetAutoHide(true);
    window->SetBottomAligned(true);
    window->SetBorderWidth(5);
    window->SetBorderColor(0x0000FF);
    const IConfigValuesPtr config = window->GetConfig();
    // The capability keys come after the common ones, and the plain window below has just the
    // first three.
    EXPECT_EQ(Keys(config), (QStringList{QStringLiteral("Align"), QStringLiteral("BorderWidth"),
                                         QStringLiteral("BorderColor"), QStringLiteral("AutoHide"),
                                         QStringLiteral("RemoteID")}));
    EXPECT_EQ(config->ReadString(QStringLiteral("Align"), QString()), QStringLiteral("Bottom"));
    EXPECT_EQ(config->ReadInteger(QStringLiteral("BorderWidth"), 0), 5);
    EXPECT_EQ(config->ReadColor(QStringLiteral("BorderColor"), 0), TColor(0x0000FF));
    EXPECT_EQ(config->ReadString(QStringLiteral("AutoHide"), QString()), QStringLiteral("on"));
    EXPECT_EQ(config->ReadString(QStringLiteral("RemoteID"), QString()), QStringLiteral("CLOCK1"));
    EXPECT_EQ(Keys(plain->GetConfig()), (QStringList{QStringLiteral("Align"), QStringLiteral("BorderWidth"),
                                                     QStringLiteral("BorderColor")}));

    // A kind without the capabilities reads neither key.
    auto values = std::make_shared<TConfigStringList>();
    values->WriteString(QStringLiteral("RemoteID"), QStringLiteral("X"));
    values->WriteOnOff(QStringLiteral("AutoHide"), true);
    plain->SetConfig(values);
    // The values were present in what SetConfig was given, so the empty ID and the false flag show
    // that they were ignored, not that they were absent.
    EXPECT_TRUE(plain->GetRemoteID().isEmpty());
    EXPECT_FALSE(plain->GetAutoHide());

    // "Align" takes exactly "Top" and "Bottom"; anything else leaves the edge.
    const struct {
        // Chosen so that ignoring a value can be told from falling back to a default: "Left"
        // starts at the bottom and must stay there, whereas a fallback to the top would give
        // false. "bottom" starts at the top and would give true if case did not matter.
        bool Before;
        QString Value;
        bool After;
    } aligns[] = {{false, QStringLiteral("Bottom"), true},
                  {true, QStringLiteral("Top"), false},
                  {false, QStringLiteral("bottom"), false},
                  {true, QStringLiteral("Left"), true},
                  {true, QString(), true}};
    for (const auto& test : aligns) {
        plain->SetBottomAligned(test.Before);
        auto align = std::make_shared<TConfigStringList>();
        // An empty value stands for a missing key, so the last case checks settings that have no
        // "Align" at all.
        if (!test.Value.isEmpty())
            align->WriteString(QStringLiteral("Align"), test.Value);
        plain->SetConfig(align);
        EXPECT_EQ(plain->GetBottomAligned(), test.After) << test.Value.toStdString();
    }
    // A new window keeps to the top.
    std::unique_ptr<TPlainToolWindow> fresh(CreateInstanceForm<TPlainToolWindow>(nullptr, fInstance));
    EXPECT_FALSE(fresh->GetBottomAligned());

    // The border is the margin round the content, on every side.
    plain->SetBorderWidth(7);
    // The window is never shown, so the layout has to be made to compute its geometry now;
    // otherwise the panel's position would not yet reflect the new margin.
    plain->layout()->activate();
    EXPECT_EQ(plain->MainPanel()->geometry().topLeft(), QPoint(7, 7));
    EXPECT_THROW(plain->SetBorderWidth(-1), Exception);
    EXPECT_EQ(plain->GetBorderWidth(), -1);
}

TEST_F(ToolWindowTest, LoadingStopsAtAGapAndSkipsWhatCannotBeMade) {
    // Nothing at index 0: nothing loads.
    Section(1, {QStringLiteral("Type=TestPlainWindow")});
    fList->LoadFromConfiguration();
    EXPECT_EQ(fList->GetCount(), 0);

    // Section 1 from the first half is still in the configuration, so indexes 0 to 4 now follow
    // each other without a gap.
    Section(0, {QStringLiteral("Type=TestCommandWindow"), QStringLiteral("RemoteID=CLOCK")});
    Section(2, {QStringLiteral("Type=NoSuchWindow")});
    Section(3, {QStringLiteral("Type=TestPlainWindow"), QStringLiteral("BorderWidth=-3")});
    Section(4, {QStringLiteral("Type=TestPlainWindow"), QStringLiteral("Enabled=off")});
    Section(6, {QStringLiteral("Type=TestCommandWindow")});
    TLogWatcher log(fInstance);
    fList->LoadFromConfiguration();
    // 0, 1 and 4 load; 2 (no such class) and 3 (a negative border) are logged; 6 lies
    // beyond the gap at 5.
    ASSERT_EQ(fList->GetCount(), 3);
    EXPECT_EQ(fList->GetToolWindow(0)->GetObjectClassID(), QStringLiteral("TestCommandWindow"));
    EXPECT_EQ(fList->GetToolWindow(0)->GetToolWindowForm()->GetRemoteID(), QStringLiteral("CLOCK"));
    EXPECT_EQ(fList->GetToolWindow(0)->GetCaption(), QStringLiteral("Command window"));
    EXPECT_EQ(fList->GetToolWindow(1)->GetObjectClassID(), QStringLiteral("TestPlainWindow"));
    // List positions close up over the sections that were skipped: position 2 is the window of
    // section 4, the one with "Enabled=off". Being disabled does not keep a window from loading.
    EXPECT_FALSE(fList->GetToolWindow(2)->GetEnabled());
    QStringList errors;
    // In these log messages item 0 is the category and item 1 the text. Other lines may be logged
    // meanwhile, so only errors are gathered.
    for (const IBaseMessagePtr& line : log.SettledLines())
        if (line->GetData(0).toInt() == int(TLogCategory::lcError))
            errors << line->GetData(1).toString();
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    // Errors come in section order, first section 2 and then section 3. Only the start is
    // compared, as the rest is the reason for the failure.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error creating object NoSuchWindow: ")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Error creating object TestPlainWindow: ")));

    // Saving writes the three again from 0 and leaves no old section behind.
    fList->SaveToConfiguration();
    const auto saved =
        fConfig->ReadMultiSectionValues(TToolWindowList::cCategory, QStringLiteral("ScreenObject"));
    ASSERT_EQ(saved->GetCount(), 3);
    EXPECT_EQ(Lines(saved->GetItem(0)).front(), QStringLiteral("Type=TestCommandWindow"));
    EXPECT_EQ(saved->GetItem(2)->ReadString(QStringLiteral("Type"), QString()),
              QStringLiteral("TestPlainWindow"));
    // The default passed is true, so a false result proves that the key was really written.
    EXPECT_FALSE(saved->GetItem(2)->ReadOnOff(QStringLiteral("Enabled"), true));
    // Sections 0 to 2 were written over: section 2 named NoSuchWindow before and now holds the
    // disabled plain window. These three are leftovers of the old numbering that saving had to
    // remove.
    for (int index : {3, 4, 6})
        EXPECT_FALSE(
            fConfig->SectionExists(TToolWindowList::cCategory, QStringLiteral("ScreenObject%1").arg(index)))
            << index;
}

TEST_F(ToolWindowTest, TheAdapterMakesWrappersOnly) {
    const IFactoryClassPtr adapter = TPlainToolWindow::FormClass().CreateAdapter();
    EXPECT_EQ(ErrorOf([&] { adapter->CreateInstanceWithParameters(fInstance, {}); }),
              QStringLiteral("Not implemented."));
    auto object = std::dynamic_pointer_cast<IToolWindow>(adapter->CreateInstance(fInstance));
    ASSERT_TRUE(object);
    // QPointer becomes null when the widget is destroyed, so it can observe the form's end without
    // owning it.
    QPointer<QWidget> form = object->GetForm();
    EXPECT_TRUE(dynamic_cast<TPlainToolWindow*>(form.data()));
    // Dropping the last reference on the GUI thread destroys the form at once, with no events run
    // in between.
    object.reset();
    EXPECT_TRUE(form.isNull());
}

TEST_F(ToolWindowTest, AWrapperLetGoOfOnAnotherThreadFreesItsWindowOnTheGUIThread) {
    auto object = std::dynamic_pointer_cast<IToolWindow>(
        TPlainToolWindow::FormClass().CreateAdapter()->CreateInstance(fInstance));
    ASSERT_TRUE(object);
    QPointer<QWidget> form = object->GetForm();
    // The closure takes over the only reference, so the reset inside the thread is what ends the
    // wrapper. The join makes sure this has happened before the form is looked at.
    std::thread([held = std::move(object)]() mutable { held.reset(); }).join();
    EXPECT_FALSE(form.isNull()) << "freed on the thread that let go of it";
    // Deferred deletions are asked for by type, since no event loop is running that would carry
    // them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(ToolWindowTest, TheDialogShowsAndKeepsWhatTheKindOffers) {
    std::unique_ptr<TPlainToolWindow> plain(CreateInstanceForm<TPlainToolWindow>(nullptr, fInstance));
    std::unique_ptr<TCommandToolWindow> command(CreateInstanceForm<TCommandToolWindow>(nullptr, fInstance));
    // The setter accepts the value even though the kind lacks the capability. It serves as a
    // marker that saving the dialog must leave alone.
    plain->SetAutoHide(true);
    command->SetRemoteID(QStringLiteral("CLOCK"));
    {
        std::unique_ptr<TBaseToolWindowConfigForm> dialog(plain->GetConfigForm(nullptr));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Plain window"));
        EXPECT_FALSE(dialog->GetAutoHideBox()->isEnabled());
        // The dialog is never shown, so isVisible would be false for any child. isVisibleTo tells
        // whether the group would appear along with the dialog.
        EXPECT_FALSE(dialog->GetRemoteGroup()->isVisibleTo(dialog.get()));
        // Unchecked in code although the box is disabled for the user. AutoHide must still be true
        // after saving, which shows that the box is not read for a kind without the capability.
        dialog->GetAutoHideBox()->setChecked(false);
        // Index 1 is the bottom edge, as the check after saving confirms.
        dialog->GetPositionBox()->setCurrentIndex(1);
        dialog->GetBorderWidthEdit()->findChild<QLineEdit*>()->setText(QStringLiteral("9"));
        // Return makes the spin box take over the text put into its inner line edit as its value,
        // as when a user confirms typing.
        QTest::keyClick(dialog->GetBorderWidthEdit(), Qt::Key_Return);
        dialog->SetSwatchColor(0x00FF00);
        dialog->SaveValues();
    }
    EXPECT_TRUE(plain->GetAutoHide());
    EXPECT_TRUE(plain->GetBottomAligned());
    EXPECT_EQ(plain->GetBorderWidth(), 9);
    EXPECT_EQ(plain->GetBorderColor(), TColor(0x00FF00));

    std::unique_ptr<TBaseToolWindowConfigForm> dialog(command->GetConfigForm(nullptr));
    EXPECT_TRUE(dialog->GetAutoHideBox()->isEnabled());
    EXPECT_TRUE(dialog->GetRemoteGroup()->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->GetRemoteIDEdit()->text(), QStringLiteral("CLOCK"));
    dialog->GetAutoHideBox()->setChecked(true);
    dialog->GetRemoteIDEdit()->setText(QStringLiteral("CLOCK2"));
    dialog->SaveValues();
    EXPECT_TRUE(command->GetAutoHide());
    EXPECT_EQ(command->GetRemoteID(), QStringLiteral("CLOCK2"));

    // The most specific dialog scores highest.
    auto wrapper = std::dynamic_pointer_cast<IToolWindow>(
        TCommandToolWindow::FormClass().CreateAdapter()->CreateInstance(fInstance));
    EXPECT_EQ(TBaseToolWindowConfigForm::SupportsObject(wrapper), 1);
    // The score passed in comes back when the wrapped form is of the given class, otherwise 0. A
    // dialog made for one kind passes 2 and so beats the general dialog's 1.
    EXPECT_EQ(TBaseToolWindowConfigForm::SupportsToolWindowClass(wrapper, TCommandToolWindow::FormClass(), 2),
              2);
    EXPECT_EQ(TBaseToolWindowConfigForm::SupportsToolWindowClass(wrapper, TPlainToolWindow::FormClass(), 2),
              0);
    // The list is an object but not a tool window, so it scores 0, and asking to configure it
    // fails on the cast.
    EXPECT_EQ(TBaseToolWindowConfigForm::SupportsObject(fList), 0);
    EXPECT_THROW(TBaseToolWindowConfigForm::ConfigureExistingObject(fInstance, fList), EIntfCastError);
}

} // namespace
