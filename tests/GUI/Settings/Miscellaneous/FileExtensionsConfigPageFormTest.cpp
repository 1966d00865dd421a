/*
 * Exercises registering and unregistering the program's file extensions with the desktop, using
 * temporary folders in place of the user's and the system's data folders. SetUp plants a package
 * of another program that claims *.kxp and gives the page a TDesktopFileTypes built on those
 * folders. Click presses one of the page's buttons while a script answers the messages that open,
 * and returns their texts. Registered and the files on disk then show the outcome.
 */
#include "GUI/Settings/Miscellaneous/FileExtensionsConfigPageForm.h"

#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileExtensionsConfigPageFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, but TearDown still runs, and resetting an
        // fPage that was not created yet does nothing.
        ASSERT_TRUE(fUser.isValid() && fSystem.isValid());
        QDir(fUser.path()).mkpath("mime/packages");
        QFile other(fUser.path() + "/mime/packages/other.xml");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(R"(<?xml version="1.0"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-playlist"><comment>Other</comment><glob pattern="*.kxp"/></mime-type>
</mime-info>
)");
        fPage.reset(CreateInstanceForm<TFileExtensionsConfigPageForm>(nullptr, fInstance, true));
        // Has to come before the first click, so that registering works on the temporary folders.
        // The last argument is the program path that the Exec line must contain later.
        fPage->SetDesktopFileTypes(
            TDesktopFileTypes(fUser.path(), {fSystem.path()}, QCoreApplication::applicationFilePath()));
        fPage->show();
    }
    void TearDown() override {
        // The page was created for this instance, so it goes before the instance is finalized.
        fPage.reset();
        fInstance->Finalize();
    }
    // Clicks the button, answering each message with the button of that caption, and gives
    // the texts of the messages shown.
    QStringList Click(QPushButton* iButton, const QStringList& iAnswers) {
        QStringList shown;
        // Holds one step per answer, in the order the messages are expected. A step runs after the
        // loop has ended, so it keeps its own copy of the answer, while the list of texts is
        // shared by reference and returned after the click.
        std::vector<TModalScript::TStep> steps;
        for (const QString& answer : iAnswers)
            steps.emplace_back([&shown, answer](QWidget* iWindow) {
                if (auto* message = dynamic_cast<TMessageForm*>(iWindow))
                    shown << message->Message->text();
                // If the window has no button with the wanted caption it is closed, so that an
                // unexpected dialog ends its modal loop and the test does not hang.
                if (auto* button = FindChildWithText<QPushButton>(iWindow, answer))
                    button->click();
                else
                    iWindow->close();
            });
        // The script must exist before the click, because a modal message keeps click() from
        // returning until it is answered.
        TModalScript script(std::move(steps));
        iButton->click();
        return shown;
    }
    QStringList Registered() const {
        QStringList extensions;
        for (const auto& type : fPage->GetDesktopFileTypes().GetRegistered())
            extensions << type.Extension;
        return extensions;
    }

    // Both folders are deleted with the fixture. Members are destroyed in reverse order, so
    // folders declared before fPage outlast the page that works on them.
    QTemporaryDir fUser;
    QTemporaryDir fSystem;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TFileExtensionsConfigPageForm> fPage;
};

TEST_F(FileExtensionsConfigPageFormTest, DecliningAClaimedExtensionStopsTheSequenceWithoutAMessage) {
    EXPECT_EQ(fPage->GetPath(), "Miscellaneous\\File Extensions");
    // The second answer would close a success message, which must not come.
    const QStringList shown = Click(fPage->GetRegisterButton(), {"No", "OK"});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "The file extension .kxp is already registered on this computer. Continue anyway?");
    // Extensions are taken in a fixed order, .kxd, .kxt, .kxp and so on. Declining the third keeps
    // the two already registered and leaves the five after it unregistered.
    EXPECT_EQ(Registered(), QStringList({".kxd", ".kxt"}));
    const QString entry = fPage->GetDesktopFileTypes().GetDesktopFile();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The quotes keep a program path with spaces together as one argument, and %f is where the
    // desktop puts the file being opened.
    EXPECT_TRUE(text.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\" -o %f\n"));
    EXPECT_TRUE(text.contains("MimeType=application/x-ondalis-desktop;application/x-ondalis-template;\n"));
}

TEST_F(FileExtensionsConfigPageFormTest, TakingOverRegistersAllEightAndUnregisterRemovesOnlyOurs) {
    // .kxd and .kxt are ours already from a first run, .kxp another program's.
    Click(fPage->GetRegisterButton(), {"No"});
    // Three claimed extensions need three "Yes" answers. The other five are free and raise no
    // question, so the fourth answer meets the success message.
    const QStringList shown = Click(fPage->GetRegisterButton(), {"Yes", "Yes", "Yes", "OK"});
    EXPECT_EQ(shown,
              QStringList({"The file extension .kxd is already registered on this computer. Continue anyway?",
                           "The file extension .kxt is already registered on this computer. Continue anyway?",
                           "The file extension .kxp is already registered on this computer. Continue anyway?",
                           "File extensions registered successfully."}));
    EXPECT_EQ(Registered(), QStringList({".kxd", ".kxt", ".kxp", ".kxe", ".kxc", ".kmd", ".kxs", ".kxa"}));

    EXPECT_EQ(Click(fPage->GetUnregisterButton(), {"OK"}),
              QStringList({"File extensions unregistered successfully."}));
    EXPECT_TRUE(Registered().isEmpty());
    EXPECT_FALSE(QFile::exists(fPage->GetDesktopFileTypes().GetDesktopFile()));
    // The other program's package lies in the same folder tree and claims an extension that was
    // taken over, yet unregistering must leave it in place.
    EXPECT_TRUE(QFile::exists(fUser.path() + "/mime/packages/other.xml"));
}

} // namespace
