#include "modules/Playout/PlayoutModule.h"

#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/MainWindow/SplashForm.h"

#include "modules/ModuleTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What the playout window showed once it was on screen.
struct TShownWindow {
    bool Shown = false;
    QString Title;
    int Playlists = 0;
    int EnginePlaylists = 0;
    int Players = 0;
};

TEST(PlayoutModuleTest, APlainStartOnAFreshRootFolderRunsThePlayoutWindow) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance = InstanceWithModule<TPlayoutModule>(root.path(), QStringLiteral("Playout"));
    const IModulePtr module = instance->GetModules()->GetItem(0);
    EXPECT_EQ(module->GetID(), "Playout");
    EXPECT_EQ(module->GetDescription(), "Playout");
    EXPECT_EQ(ClassIDs(instance->GetFactory().GetClasses<IMainWindowClass>()), QStringList{"playout"});
    ASSERT_EQ(ChooseDefaultMode(*instance), "playout");

    // Once the window is up, note what it shows and close it as the operator would.
    TShownWindow shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TAutoMainForm*>(window);
            if (!form || !form->isVisible() || shown.Shown)
                continue;
            shown.Shown = true;
            shown.Title = form->windowTitle();
            shown.Playlists = form->PlaybackFormCount();
            shown.EnginePlaylists = form->GetEngine()->GetPlaybackControlCount();
            shown.Players = form->GetPlayerCount();
            form->close();
        }
    });
    watch.start(10);
    // A question on closing (the desktop to save) is answered No.
    TModalScript answers({[](QWidget* iDialog) {
        if (auto* no = FindChildWithText<QPushButton>(iDialog, QStringLiteral("No")))
            no->click();
    }});
    ASSERT_TRUE(
        RunMainWindowClass(instance, ChooseDefaultMode(*instance), instance->GetFactory().CreateStrings()));
    watch.stop();

    ASSERT_TRUE(shown.Shown);
    EXPECT_EQ(shown.Title, "VELMAR CORAVEL - (untitled)");
    // A fresh configuration plays one playlist with two players.
    EXPECT_EQ(shown.Playlists, 1);
    EXPECT_EQ(shown.EnginePlaylists, 1);
    EXPECT_EQ(shown.Players, 2);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<TSplashForm*>(window))
            delete splash;
    instance->Finalize();
}

} // namespace
