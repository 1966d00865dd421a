/*
 * Runs the program twice on one temporary root folder to prove that a player count saved in the
 * configuration utility is the one the playout uses at its next start. While RunMainWindowClass
 * runs, 10 ms timers look for the expected form and act on it, and modal scripts answer the
 * questions that come up. The timers leave what they saw in local variables, which the test checks
 * after the call has returned. The first instance is ended completely before the second one starts
 * on the same folder.
 */
#include "app/ModuleOrder.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/MainForm.h"
#include "GUI/MainWindow/SplashForm.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TOndalisInstance> StartedProgram(const QString& iRoot) {
    auto instance =
        CreateInstanceData<TOndalisInstance>(iRoot, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    return instance;
}

// The end object is fetched while the pointer is still held, since after the reset there is
// nothing left to ask for it. The wait fails after ten seconds if another owner keeps the instance
// alive. The caller's pointer is null afterwards.
void EndProgramInstance(std::shared_ptr<TOndalisInstance>& ioInstance) {
    ioInstance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = ioInstance->GetEnd();
    ioInstance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

// What the utility showed before it saved.
struct TShownUtility {
    bool Opened = false;
    int Pages = 0;
    int AdapterPages = 0;
    bool EngineInfoIsTheWindow = false;
};

TEST(ConfigModeTest, ModeConfigOpensTheUtilityAndWhatItSavesIsThePlayoutsLayoutAtItsNextStart) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance = StartedProgram(root.path());

    TShownUtility shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TConfigForm*>(window);
            // Acts once, on a form that has finished its first show and has no modal dialog in
            // front of it. Until then a tick changes nothing and the next one looks again.
            if (!form || !form->isVisible() || !form->IsFirstShowDone() ||
                QApplication::activeModalWidget() || shown.Opened)
                continue;
            // Set before the click below, so that a tick arriving while the click is handled is
            // skipped.
            shown.Opened = true;
            shown.Pages = int(form->GetPages().size());
            shown.AdapterPages = int(instance->GetFactory().GetClasses<IConfigPageAdapter>().size());
            shown.EngineInfoIsTheWindow = instance->GetEngineInfo() == form->GetEngineInfo();
            // The playlist is selected before the count is edited, so that the 3 goes to the first
            // playlist, which the second run reads back with GetPlayerCount(0).
            QTreeWidgetItem* playlist = form->GetPlaylistRootNode()->child(0);
            form->GetTree()->setCurrentItem(playlist);
            form->GetPlayerCountEdit()->setValue(3);
            form->GetSaveButton()->click();
        }
    });
    watch.start(10);
    // A fresh root folder has no configuration yet: the import is offered, and declined.
    TModalScript steps({[](QWidget* iDialog) {
        if (auto* no = FindChildWithText<QPushButton>(iDialog, QStringLiteral("No")))
            no->click();
        else
            iDialog->close();
    }});
    ASSERT_TRUE(
        RunMainWindowClass(instance, QStringLiteral("config"), instance->GetFactory().CreateStrings()));
    watch.stop();
    ASSERT_TRUE(shown.Opened);
    // Rules out that the next comparison passes as 0 == 0.
    EXPECT_GT(shown.Pages, 0);
    EXPECT_EQ(shown.Pages, shown.AdapterPages);
    EXPECT_TRUE(shown.EngineInfoIsTheWindow);
    EXPECT_EQ(steps.Done(), 1u);
    EndProgramInstance(instance);

    // The playout's next start plays the layout that the utility saved.
    auto restarted = StartedProgram(root.path());
    // Stays -1 if the timer never reaches the form, which can't be confused with a count that was
    // read.
    int players = -1;
    bool fromEngine = false;
    bool closed = false;
    QTimer playout;
    QObject::connect(&playout, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TMainForm*>(window);
            if (!form || !form->isVisible() || closed)
                continue;
            // Closing brings up a question while the timer keeps ticking; with the flag set first,
            // those ticks don't close the form again.
            closed = true;
            const IEngineInfoPtr engine = restarted->GetEngineInfo();
            // True when the answering object is not instance data, so the count comes from the
            // engine and not from the stored settings.
            fromEngine = std::dynamic_pointer_cast<IInstanceData>(engine) == nullptr;
            players = engine->GetPlayerCount(0);
            form->close();
            // The close may delete other windows of the list.
            return;
        }
    });
    playout.start(10);
    // The desktop to save on closing: No.
    TModalScript closing({[](QWidget* iDialog) {
        if (auto* no = FindChildWithText<QPushButton>(iDialog, QStringLiteral("No")))
            no->click();
    }});
    ASSERT_TRUE(
        RunMainWindowClass(restarted, QStringLiteral("playout"), restarted->GetFactory().CreateStrings()));
    playout.stop();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(fromEngine) << "the running engine answers";
    EXPECT_EQ(players, 3);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<TSplashForm*>(window))
            delete splash;
    EndProgramInstance(restarted);
}

} // namespace
