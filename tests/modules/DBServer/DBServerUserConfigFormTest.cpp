/*
 * Drives the user dialog through its widgets without showing it and checks after each Save what
 * has reached the user object. Passwords are checked through Authenticate, once after saving an
 * empty field and once after saving a generated password.
 */
#include "modules/DBServer/DBServerUserConfigForm.h"
#include "modules/DBServer/DBServerFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The dialog shows login, description and level but never the password; saving with an
// empty password field keeps the stored one, a typed or generated one replaces it.
TEST(DBServerUserConfigForm, EditsTheUserAndKeepsThePasswordUnlessANewOneIsGiven) {
    QTemporaryDir dir;
    auto instance = MakeServerInstance(dir.path());
    {
        // User and dialog live in this block, so both are gone before ReleaseInstance is called.
        const auto user = CreateObject<TDBServerUser>(instance);
        user->SetLogin("studio");
        user->SetPassword("old secret");
        user->SetDescription("Studio A");
        user->SetUserLevel(TDBUserLevel::ulDJ);
        const auto dialog = std::unique_ptr<TDBServerUserConfigForm>(
            CreateInstanceForm<TDBServerUserConfigForm>(nullptr, instance, nullptr, IInterfacePtr(user)));
        EXPECT_EQ(dialog->windowTitle(), "Configure Database User");
        EXPECT_EQ(dialog->GetLoginEdit()->text(), "studio");
        EXPECT_EQ(dialog->GetPasswordEdit()->text(), "");
        EXPECT_EQ(dialog->GetDescriptionEdit()->text(), "Studio A");
        // The index of an entry is compared with the number of the enum value, so the six entries
        // have to follow the order of TDBUserLevel.
        ASSERT_EQ(dialog->GetLevelBox()->count(), 6);
        EXPECT_EQ(dialog->GetLevelBox()->currentIndex(), int(TDBUserLevel::ulDJ));

        dialog->GetLoginEdit()->setText("studio-b");
        dialog->GetLevelBox()->setCurrentIndex(int(TDBUserLevel::ulManager));
        dialog->Save();
        EXPECT_EQ(user->GetLogin(), "studio-b");
        EXPECT_EQ(user->GetUserLevel(), TDBUserLevel::ulManager);
        EXPECT_TRUE(user->Authenticate("studio-b", "old secret")) << "an empty field keeps the password";

        dialog->GetGenerateButton()->click();
        // Kept aside before Save, so that the plain text can be tried against the user afterwards.
        const QString generated = dialog->GetPasswordEdit()->text();
        EXPECT_EQ(generated.size(), 12);
        dialog->Save();
        EXPECT_FALSE(user->Authenticate("studio-b", "old secret"));
        EXPECT_TRUE(user->Authenticate("studio-b", generated));
    }
    ReleaseInstance(instance);
}

} // namespace
