/*
 * Opens the about box on a test instance and reads its title, picture, tabs and credits, then
 * closes it with its own button.
 */
#include "GUI/MainWindow/AboutForm.h"
#include "Classes/Instance/VersionInfo.h"
#include "GUI/GUITestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(AboutFormTest, TheAboutBoxShowsThePictureTheVersionAndTheCredits) {
    std::shared_ptr<TInstanceData> instance = MakeTestInstance();
    {
        // The inner block destroys the box before the instance it was made with is released.
        std::unique_ptr<TAboutForm> about(CreateInstanceForm<TAboutForm>(nullptr, instance));
        EXPECT_EQ(about->windowTitle(), "About VELMAR CORAVEL...");
        EXPECT_EQ(about->GetPicture()->pixmap().height(), TAboutForm::cPictureHeight);
        ASSERT_EQ(about->GetPages()->count(), 2);
        EXPECT_EQ(about->GetPages()->tabText(0), "Credits");
        EXPECT_EQ(about->GetPages()->tabText(1), "Localization");
        QListWidget& credits = *about->GetCredits();
        // Stops the test here if the list is short, as item gives null for a missing row and the
        // next checks use it directly.
        ASSERT_GT(credits.count(), 7);
        EXPECT_EQ(credits.item(0)->text(), "Version " + GetVersionString(true, true));
        EXPECT_EQ(credits.item(1)->text(), "");
        const QList<QListWidgetItem*> using_ =
            credits.findItems("Using code portions from the following projects:", Qt::MatchExactly);
        ASSERT_EQ(using_.size(), 1);
        EXPECT_FALSE(credits.findItems("Qt 6", Qt::MatchStartsWith).isEmpty());
        // Without a catalogue the program speaks English and names no translator.
        EXPECT_EQ(about->GetLocalization()->count(), 0);
        about->show();
        // A click runs its handlers before it returns, so visibility can be checked at once.
        // Closing only hides the box; the unique_ptr still owns it.
        about->GetCloseButton()->click();
        EXPECT_FALSE(about->isVisible());
    }
    ReleaseInstance(instance);
}

} // namespace
