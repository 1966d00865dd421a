/*
 * Runs the program's main window for real and lets a timer and a modal script play the operator.
 * The timer opens the Control Panel once the main window is visible. The script's first step reads
 * and edits the pages, clicks Apply, records the state, then clicks OK; its second step declines
 * to save the desktop. The findings travel in a TShownPanel and are checked after the main window
 * has closed, followed by the files on disk and a second instance started on the same folder.
 */
#include "app/ModuleOrder.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/MainForm.h"
#include "GUI/MainWindow/SplashForm.h"
#include "GUI/Settings/Miscellaneous/FileManagementConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/OptionsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/StandardAttributesConfigPageForm.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Makes an initialized instance with the program's modules on iRoot. The caller has to finalize it
// and drop it, and wait for its end before starting another on the same folder.
std::shared_ptr<TOndalisInstance> ProgramInstance(const QString& iRoot) {
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

// What the settings window showed.
struct TShownPanel {
    // Each default is a value that the checks reject: the flags start as the opposite of what is
    // expected, the limit at 0 instead of 1024, the texts empty. If the script's first step never
    // runs, the test therefore fails instead of passing on untouched values.
    QStringList PagePaths;
    QStringList AdapterPaths;
    bool FileManagementInTree = false;
    int AppliedLimit = 0;
    bool DebugModeApplied = false;
    QString DebugModeStoredAtApply;
    bool SaveConfigurationOffered = true;
    bool AttributeAppliedAtOnce = false;
    bool AttributeFileWrittenByApply = true;
};

TEST(CoreGUISettingsWindowTest, TheMainWindowsSettingsShowEveryModulesPagesAndWhatTheyWriteOutlivesARestart) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance = ProgramInstance(root.path());
    // Checked up front, because the script below casts the same entries to IConfigPageAdapter and
    // uses the result without a test for null.
    for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IRuntimeConfigPage>())
        ASSERT_NE(std::dynamic_pointer_cast<IConfigPageAdapter>(entry), nullptr);

    TShownPanel shown;
    // Captured by reference in the timer's lambda, like shown in the script's; both are declared
    // here so that they outlive the run.
    bool opened = false;
    // Once the playout window is up, the operator opens its Control Panel.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TMainForm*>(window);
            // A main form that is not visible yet is left for a later tick.
            if (!form || !form->isVisible() || opened)
                continue;
            // Set before the action is triggered: the panel runs its own event loop, in which the
            // timer goes on ticking, and a later tick must not open a second panel.
            opened = true;
            form->FindAction(QStringLiteral("acControlPanel"))->trigger();
            // Reached when the panel has been closed. Closing the main form ends the run and
            // brings up the question that the second script step answers.
            form->close();
            // The close may delete other windows of the list.
            return;
        }
    });
    watch.start(10);
    TModalScript steps({
        [&](QWidget* iWindow) {
            auto* panel = dynamic_cast<TControlPanelForm*>(iWindow);
            if (!panel) {
                // An unexpected window is closed first, since a modal window left open would block
                // the run. FAIL then leaves this lambda, not the test.
                iWindow->close();
                FAIL() << "not the settings window";
            }
            // Both lists are taken while the panel is open, to be compared later: each runtime
            // page class in the factory should have given one page, in the same order.
            for (TBaseConfigPageForm* page : panel->GetPages())
                shown.PagePaths << page->GetPath();
            for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IRuntimeConfigPage>())
                shown.AdapterPaths << std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath();
            // The text alone would not prove the place in the tree, so the parent is compared too.
            // Top-level items have no parent, which is why it is tested for null before its text
            // is read.
            for (QTreeWidgetItemIterator it(panel->GetTree()); *it; ++it)
                if ((*it)->text(0) == "File Management" && (*it)->parent() &&
                    (*it)->parent()->text(0) == "Miscellaneous")
                    shown.FileManagementInTree = true;
            // Pages are found by their form class, so their position in the panel does not matter.
            for (TBaseConfigPageForm* page : panel->GetPages()) {
                if (auto* files = dynamic_cast<TFileManagementConfigPageForm*>(page))
                    files->GetMemoryFileLimitEdit()->setText(QStringLiteral("1024"));
                if (auto* attributes = dynamic_cast<TStandardAttributesConfigPageForm*>(page)) {
                    auto mood = CreateObject<TStandardAttribute>(instance);
                    mood->SetName(QStringLiteral("Mood"));
                    // Goes into the page's list, not the instance's. The check after Apply looks
                    // in the instance's own attributes.
                    attributes->GetClonedList()->Add(mood);
                }
            }
            // The options list has its rows in the order of TGlobalOption, so the enum value
            // serves as the row number.
            for (TBaseConfigPageForm* page : panel->GetPages())
                if (auto* options = dynamic_cast<TOptionsConfigPageForm*>(page))
                    options->GetOptionsList()
                        ->item(int(TGlobalOption::goDebugMode))
                        ->setCheckState(Qt::Checked);
            // What follows must be read between the two clicks: after OK, the values that Apply
            // left unsaved are stored, and the difference could no longer be seen.
            panel->GetApplyButton()->click();
            shown.AppliedLimit = instance->GetFileManager()->GetMemoryFileLimit();
            shown.DebugModeApplied = instance->GetOptions().Contains(TGlobalOption::goDebugMode);
            // The fallback "absent" tells a key that was never written from one stored as off.
            shown.DebugModeStoredAtApply = instance->GetConfig()->ReadString(
                QStringLiteral("Ondalis"), QStringLiteral("Options"), QStringLiteral("DebugMode"), "absent");
            shown.AttributeAppliedAtOnce = instance->GetStandardAttributes()->FindByName("Mood") != nullptr;
            shown.AttributeFileWrittenByApply = QFile::exists(root.path() + "/config/StandardAttributes.xml");
            // A fresh configuration saves on OK, so "Save Configuration" is not offered.
            shown.SaveConfigurationOffered = panel->GetSaveConfigButton()->isVisible();
            panel->GetOkButton()->click();
        },
        // The desktop to save on closing: No.
        [](QWidget* iDialog) {
            if (auto* no = FindChildWithText<QPushButton>(iDialog, QStringLiteral("No")))
                no->click();
        },
    });
    // Returns when the main window has closed; by then the timer and the script steps have done
    // their work.
    ASSERT_TRUE(
        RunMainWindowClass(instance, ChooseDefaultMode(*instance), instance->GetFactory().CreateStrings()));
    watch.stop();
    // Without this, a Control Panel that never opened would show up as a row of puzzling
    // mismatches below.
    ASSERT_TRUE(opened);

    EXPECT_FALSE(shown.PagePaths.isEmpty());
    EXPECT_EQ(shown.PagePaths, shown.AdapterPaths);
    EXPECT_TRUE(shown.PagePaths.contains("Miscellaneous\\File Management"));
    EXPECT_TRUE(shown.PagePaths.contains("Audio Devices"));
    for (const char* path :
         {"Databases", "Remote Control", "Logging", "Actions", "Miscellaneous\\File Extensions"})
        EXPECT_TRUE(shown.PagePaths.contains(path)) << path;
    // The serial ports are set up in the configuration utility only.
    EXPECT_FALSE(shown.PagePaths.contains("Miscellaneous\\Serial Ports"));
    // The wider interface IConfigPageAdapter also yields the pages that are not offered at run
    // time. Finding the serial ports here shows that the page exists and was left out of the panel
    // on purpose of its registration, not by its absence.
    QStringList utilityPaths;
    for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IConfigPageAdapter>())
        utilityPaths << std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath();
    EXPECT_TRUE(utilityPaths.contains("Miscellaneous\\Serial Ports"));
    EXPECT_TRUE(shown.FileManagementInTree);
    EXPECT_EQ(shown.AppliedLimit, 1024);
    // Apply changes the running options at once; OK stores them.
    EXPECT_TRUE(shown.DebugModeApplied);
    EXPECT_EQ(shown.DebugModeStoredAtApply, "absent");
    EXPECT_FALSE(shown.SaveConfigurationOffered);
    EXPECT_EQ(instance->GetFileManager()->GetMemoryFileLimit(), 1024);
    // A standard attribute defined in the window acts at Apply; OK with automatic saving
    // writes it to its file.
    EXPECT_TRUE(shown.PagePaths.contains("Miscellaneous\\Standard Attributes"));
    EXPECT_TRUE(shown.AttributeAppliedAtOnce);
    EXPECT_FALSE(shown.AttributeFileWrittenByApply);
    EXPECT_TRUE(QFile::exists(root.path() + "/config/StandardAttributes.xml"));
    // OK wrote the store's files, before the instance ends.
    QFile ini(root.path() + "/config/Ondalis.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << ini.fileName().toStdString();
    const QString written = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(written.contains("MemoryFileLimit=1024"));
    EXPECT_TRUE(written.contains("DebugMode=on"));
    // topLevelWidgets returns a list of its own, so deleting a splash form does not disturb the
    // loop over it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<TSplashForm*>(window))
            delete splash;
    // Each instance ends as the program's does: its last reference may go on one of its own
    // threads, whose end must be over before the next start and the test program's exit.
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";

    // Nothing is carried over in memory: the limit, the option and the attribute can come only
    // from the files below root.
    auto restarted = ProgramInstance(root.path());
    EXPECT_EQ(restarted->GetFileManager()->GetMemoryFileLimit(), 1024);
    EXPECT_TRUE(restarted->GetOptions().Contains(TGlobalOption::goDebugMode));
    EXPECT_NE(restarted->GetStandardAttributes()->FindByName("Mood"), nullptr);
    restarted->Finalize();
    const std::shared_ptr<TInstanceEnd> restartedEnd = restarted->GetEnd();
    restarted.reset();
    EXPECT_TRUE(restartedEnd->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
