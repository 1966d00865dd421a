/*
 * Checks how the passwords page turns typed text into stored hashes and how it treats passwords
 * that are already set. A stored password appears in its field as some other text that is not
 * empty. Saving keeps an untouched hash, converts an older reversible value into a hash and
 * removes a password whose field was cleared.
 */
#include "GUI/Settings/Miscellaneous/PasswordsConfigPageForm.h"

#include "Classes/Config/GuardPassword.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/Settings/ConfigPageFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using PasswordsConfigPageFormTest = ConfigPageFixture<TPasswordsConfigPageForm>;

// Returns the raw stored value, so that hashes can be compared as text, with "absent" for a key
// that has no entry.
QString StoredPassword(TTestConfiguration& iConfig, const QString& iKey) {
    return iConfig.ReadString(cPasswordsCategory, cPasswordsSection, iKey, QStringLiteral("absent"));
}

TEST_F(PasswordsConfigPageFormTest, ATypedPasswordIsStoredAsAHashAtApplyAndTheMainWindowsPromptTakesIt) {
    TPasswordsConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Miscellaneous\\Passwords");
    EXPECT_TRUE(page.GetConfigPasswordEdit()->text().isEmpty());
    EXPECT_EQ(page.GetConfigPasswordEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(page.GetConfigPasswordEdit(), "engineer");
    // On this page Save alone already writes to the store, as the read after it shows.
    page.Save();

    const QString stored = StoredPassword(*fConfig, cConfigPasswordKey);
    EXPECT_TRUE(IsGuardPasswordHash(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains("engineer"));
    // An edit left empty sets no guard.
    EXPECT_TRUE(ReadGuardPassword(*fConfig, cShutdownPasswordKey).isEmpty());
    // OK after Apply saves again; the stored hash stays as it is.
    page.Save();
    page.SavePermanently();
    // Had a later save taken the field's content for a new password, the stored value would no
    // longer match the first hash.
    EXPECT_EQ(StoredPassword(*fConfig, cConfigPasswordKey), stored);

    // The script is set up first because CheckPassword opens a modal prompt and returns only after
    // it has been answered.
    TModalScript prompt({[](QWidget* iWindow) {
        auto* form = static_cast<TPasswordCheckForm*>(iWindow);
        form->GetPasswordEdit()->setText(QStringLiteral("engineer"));
        form->GetOkButton()->click();
    }});
    EXPECT_TRUE(TPasswordCheckForm::CheckPassword(ReadGuardPassword(*fConfig, cConfigPasswordKey)));
    // One finished step proves that the prompt did open, so the password was accepted there and
    // not passed without asking.
    EXPECT_EQ(prompt.Done(), 1u);
}

TEST_F(PasswordsConfigPageFormTest, AStoredPasswordShowsAsSetIsKeptWhenLeftAloneAndRemovedWhenCleared) {
    // One password is stored as a hash and the other in reversible form, so a single page has to
    // deal with both kinds.
    WriteGuardPassword(*fConfig, cConfigPasswordKey, QStringLiteral("engineer"));
    const QString hash = StoredPassword(*fConfig, cConfigPasswordKey);
    // An older store's reversible value.
    fConfig->WritePassword(cPasswordsCategory, cPasswordsSection, cShutdownPasswordKey,
                           QStringLiteral("night-shift"));

    TPasswordsConfigPageForm& page = OpenPage();
    EXPECT_FALSE(page.GetConfigPasswordEdit()->text().isEmpty());
    EXPECT_NE(page.GetConfigPasswordEdit()->text(), "engineer");
    EXPECT_NE(page.GetShutdownPasswordEdit()->text(), "night-shift");
    EXPECT_FALSE(page.GetShutdownPasswordEdit()->text().isEmpty());
    page.Save();
    EXPECT_EQ(StoredPassword(*fConfig, cConfigPasswordKey), hash);
    // The older value is a hash now, of the same password.
    const QString upgraded = StoredPassword(*fConfig, cShutdownPasswordKey);
    EXPECT_TRUE(IsGuardPasswordHash(upgraded)) << upgraded.toStdString();
    EXPECT_TRUE(VerifyGuardPassword(QStringLiteral("night-shift"), upgraded));

    TPasswordsConfigPageForm& again = OpenPage();
    // Selecting and deleting empties the field as a user would, and that edit is what removes the
    // password. The shutdown field is not touched and keeps its hash.
    again.GetConfigPasswordEdit()->selectAll();
    QTest::keyClick(again.GetConfigPasswordEdit(), Qt::Key_Delete);
    again.Save();
    EXPECT_TRUE(ReadGuardPassword(*fConfig, cConfigPasswordKey).isEmpty());
    EXPECT_EQ(StoredPassword(*fConfig, cShutdownPasswordKey), upgraded);
}

} // namespace
