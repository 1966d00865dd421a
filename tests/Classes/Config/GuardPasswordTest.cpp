/*
 * Checks how guard passwords are stored, verified and upgraded, using a test configuration as the
 * store. Writing hashes the text, reading returns the stored form, and verifying takes the typed
 * text together with that form. Values in older, reversible forms still verify until an upgrade
 * replaces them with a hash.
 */
#include "Classes/Config/GuardPassword.h"

#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

TEST(GuardPasswordTest, TheStoreKeepsASaltedHashThatOnlyTheRightTextPasses) {
    TTestConfiguration config;
    WriteGuardPassword(config, cConfigPasswordKey, QStringLiteral("engineer"));
    const QString stored =
        config.ReadString(cPasswordsCategory, cPasswordsSection, cConfigPasswordKey, QString());
    // The prefix is part of the stored form, so a change of the scheme or of its number shows
    // here.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("engineer")));
    EXPECT_EQ(ReadGuardPassword(config, cConfigPasswordKey), stored);
    EXPECT_TRUE(VerifyGuardPassword(QStringLiteral("engineer"), stored));
    // The comparison is exact: another case, a trailing blank, an empty text and the bare scheme
    // name all fail.
    for (const char* wrong : {"Engineer", "engineer ", "", "pbkdf2-sha256"})
        EXPECT_FALSE(VerifyGuardPassword(QString::fromUtf8(wrong), stored)) << wrong;
    // A new salt each time: equal passwords give different hashes.
    EXPECT_NE(HashGuardPassword(QStringLiteral("engineer")), stored);
    // No password, no guard.
    WriteGuardPassword(config, cConfigPasswordKey, QString());
    EXPECT_TRUE(ReadGuardPassword(config, cConfigPasswordKey).isEmpty());
}

TEST(GuardPasswordTest, AnOlderStoresReversibleValuePassesUntilItIsRewrittenAsAHash) {
    TTestConfiguration config;
    config.WritePassword(cPasswordsCategory, cPasswordsSection, cShutdownPasswordKey,
                         QStringLiteral("night-shift"));
    // Set puts the older text form in directly, while WritePassword above stores through the
    // configuration's own password handling; the upgrade has to cope with both.
    config.Set(cPasswordsCategory, cPasswordsSection, cConfigPasswordKey, QStringLiteral("base64:c2VjcmV0"));
    EXPECT_TRUE(
        VerifyGuardPassword(QStringLiteral("night-shift"), ReadGuardPassword(config, cShutdownPasswordKey)));
    EXPECT_TRUE(VerifyGuardPassword(QStringLiteral("secret"), ReadGuardPassword(config, cConfigPasswordKey)));

    UpgradeGuardPassword(config, cShutdownPasswordKey);
    UpgradeGuardPassword(config, cConfigPasswordKey);
    for (const auto& [key, text] : {std::pair{cShutdownPasswordKey, QStringLiteral("night-shift")},
                                    std::pair{cConfigPasswordKey, QStringLiteral("secret")}}) {
        const QString stored = ReadGuardPassword(config, key);
        EXPECT_TRUE(IsGuardPasswordHash(stored)) << stored.toStdString();
        EXPECT_TRUE(VerifyGuardPassword(text, stored));
        // A hash is left as it is.
        UpgradeGuardPassword(config, key);
        // Hashing again would take a new salt and change the text, and a hash of the hash would no
        // longer accept the password.
        EXPECT_EQ(ReadGuardPassword(config, key), stored);
    }
}

TEST(GuardPasswordTest, AValueThatOnlyLooksLikeAHashIsTakenAsText) {
    // These values carry the prefix and four fields, but their contents do not make a valid hash.
    // They count as plain passwords, so each one verifies against itself.
    for (const char* value : {"pbkdf2-sha256$0$AAAA$AAAA", "pbkdf2-sha256$99999999999$AAAA$AAAA",
                              "pbkdf2-sha256$1000$!!$AAAA", "pbkdf2-sha256$1000$AAAA$AAAA"}) {
        EXPECT_FALSE(IsGuardPasswordHash(QString::fromUtf8(value))) << value;
        EXPECT_TRUE(VerifyGuardPassword(QString::fromUtf8(value), QString::fromUtf8(value))) << value;
    }
}

} // namespace
