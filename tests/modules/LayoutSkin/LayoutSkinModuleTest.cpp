/*
 * Checks that the layout module registers the modes "layout" and "designer", that a layout file in
 * the config folder makes "layout" the default, and that running either mode shows the free layout
 * window. Each test gets an instance with just this module on a temporary folder. Running a mode
 * blocks until its main window closes, so a timer inspects and closes the window from inside the
 * event loop.
 */
#include "modules/LayoutSkin/LayoutSkinModule.h"

#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Layout/LayoutDesignerForm.h"
#include "GUI/Layout/LayoutMainForm.h"
#include "GUI/MainWindow/SplashForm.h"

#include "modules/ModuleTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class LayoutSkinModuleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir(fRoot.path()).mkpath(QStringLiteral("config"));
        fInstance = InstanceWithModule<TLayoutSkinModule>(fRoot.path(), QStringLiteral("LayoutSkin"));
    }
    void TearDown() override {
        // Splash forms left over from a run are deleted before the instance is finalized.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* splash = dynamic_cast<TSplashForm*>(window))
                delete splash;
        fInstance->Finalize();
    }

    // Declared before the instance, so the folder is removed after the fixture has dropped its
    // reference to it.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
};

TEST_F(LayoutSkinModuleTest, TheLayoutFileMakesTheFreeLayoutTheDefaultMode) {
    const IModulePtr module = fInstance->GetModules()->GetItem(0);
    EXPECT_EQ(module->GetID(), "LayoutSkin");
    EXPECT_EQ(module->GetDescription(), "Layout and Skin Support");
    EXPECT_EQ(ClassIDs(fInstance->GetFactory().GetClasses<IMainWindowClass>()),
              (QStringList{"layout", "designer"}));
    EXPECT_EQ(ChooseDefaultMode(*fInstance), "") << "no layout file, and no playout module to fall back on";
    QFile layout(fRoot.filePath(QStringLiteral("config/layout.ini")));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("[Toolbar]\nLeft=0\n");
    // Closing writes the buffered text to disk before the mode is chosen again. The same instance
    // then answers differently, so the file is looked for at each call.
    layout.close();
    EXPECT_EQ(ChooseDefaultMode(*fInstance), "layout");
}

TEST_F(LayoutSkinModuleTest, BothModesRunTheFreeLayoutAndOnlyTheDesignerOpensTheDesigner) {
    for (const auto& [mode, designer] :
         {std::pair{QStringLiteral("layout"), false}, std::pair{QStringLiteral("designer"), true}}) {
        bool shown = false;
        bool showsDesigner = false;
        bool designerVisible = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* form = dynamic_cast<TLayoutMainForm*>(window);
                // Skips ticks that come before the window is visible, and those after it has been
                // dealt with.
                if (!form || !form->isVisible() || shown)
                    continue;
                // Set before close(), because the questions on closing run their own event loop,
                // in which the timer fires again.
                shown = true;
                showsDesigner = form->GetShowLayoutDesigner();
                // The designer may not exist at all in layout mode, hence the null check.
                designerVisible = form->GetDesigner() && form->GetDesigner()->isVisible();
                form->close();
                // The close may delete other windows of the list.
                return;
            }
        });
        watch.start(10);
        // The questions on closing (the desktop, the layout to save) are answered No.
        const TModalScript::TStep no = [](QWidget* iDialog) {
            if (auto* button = FindChildWithText<QPushButton>(iDialog, QStringLiteral("No")))
                button->click();
        };
        TModalScript answers({no, no});
        // Returns once the timer has closed the window and the questions are answered.
        ASSERT_TRUE(RunMainWindowClass(fInstance, mode, fInstance->GetFactory().CreateStrings()))
            << mode.toStdString();
        watch.stop();
        // Checked separately, because without a window the other two flags would stay false and
        // the layout mode would seem to pass.
        EXPECT_TRUE(shown) << mode.toStdString();
        EXPECT_EQ(showsDesigner, designer) << mode.toStdString();
        EXPECT_EQ(designerVisible, designer) << mode.toStdString();
    }
}

} // namespace
