#include "app/ModuleOrder.h"

#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/MainForm.h"
#include "GUI/MainWindow/SplashForm.h"
#include "GUI/Settings/BaseConfigPageForm.h"
#include "GUI/Settings/ControlPanelForm.h"
#include "GUI/Settings/FileManagementConfigPageForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TOndalisInstance> ProgramInstance(const QString& iRoot) {
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

// What the settings window showed.
struct TShownPanel {
    QStringList PagePaths;
    QStringList AdapterPaths;
    bool FileManagementInTree = false;
    int AppliedLimit = 0;
    bool SaveConfigurationOffered = true;
};

TEST(CoreGUISettingsWindowTest, TheMainWindowsSettingsShowEveryModulesPagesAndWhatTheyWriteOutlivesARestart) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance = ProgramInstance(root.path());
    for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IRuntimeConfigPage>())
        ASSERT_NE(std::dynamic_pointer_cast<IConfigPageAdapter>(entry), nullptr);

    TShownPanel shown;
    bool opened = false;
    // Once the playout window is up, the operator opens its Control Panel.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TMainForm*>(window);
            if (!form || !form->isVisible() || opened)
                continue;
            opened = true;
            form->FindAction(QStringLiteral("acControlPanel"))->trigger();
            form->close();
        }
    });
    watch.start(10);
    TModalScript steps({
        [&](QWidget* iWindow) {
            auto* panel = dynamic_cast<TControlPanelForm*>(iWindow);
            if (!panel) {
                iWindow->close();
                FAIL() << "not the settings window";
            }
            for (TBaseConfigPageForm* page : panel->GetPages())
                shown.PagePaths << page->GetPath();
            for (const IFactoryClassPtr& entry : instance->GetFactory().GetClasses<IRuntimeConfigPage>())
                shown.AdapterPaths << std::dynamic_pointer_cast<IConfigPageAdapter>(entry)->GetPath();
            for (QTreeWidgetItemIterator it(panel->GetTree()); *it; ++it)
                if ((*it)->text(0) == "File Management" && (*it)->parent() &&
                    (*it)->parent()->text(0) == "Miscellaneous")
                    shown.FileManagementInTree = true;
            for (TBaseConfigPageForm* page : panel->GetPages())
                if (auto* files = dynamic_cast<TFileManagementConfigPageForm*>(page))
                    files->GetMemoryFileLimitEdit()->setText(QStringLiteral("1024"));
            panel->GetApplyButton()->click();
            shown.AppliedLimit = instance->GetFileManager()->GetMemoryFileLimit();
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
    ASSERT_TRUE(
        RunMainWindowClass(instance, ChooseDefaultMode(*instance), instance->GetFactory().CreateStrings()));
    watch.stop();
    ASSERT_TRUE(opened);

    EXPECT_FALSE(shown.PagePaths.isEmpty());
    EXPECT_EQ(shown.PagePaths, shown.AdapterPaths);
    EXPECT_TRUE(shown.PagePaths.contains("Miscellaneous\\File Management"));
    EXPECT_TRUE(shown.FileManagementInTree);
    EXPECT_EQ(shown.AppliedLimit, 1024);
    EXPECT_FALSE(shown.SaveConfigurationOffered);
    EXPECT_EQ(instance->GetFileManager()->GetMemoryFileLimit(), 1024);
    // OK wrote the store's files, before the instance ends.
    QFile ini(root.path() + "/config/Ondalis.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << ini.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("MemoryFileLimit=1024"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<TSplashForm*>(window))
            delete splash;
    // Each instance ends as the program's does: its last reference may go on one of its own
    // threads, whose end must be over before the next start and the test program's exit.
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";

    auto restarted = ProgramInstance(root.path());
    EXPECT_EQ(restarted->GetFileManager()->GetMemoryFileLimit(), 1024);
    restarted->Finalize();
    const std::shared_ptr<TInstanceEnd> restartedEnd = restarted->GetEnd();
    restarted.reset();
    EXPECT_TRUE(restartedEnd->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
