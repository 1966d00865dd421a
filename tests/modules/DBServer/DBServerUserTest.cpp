/*
 * Checks the server's users and the text its slot produces. The fixture tests cover who a user
 * list lets in, how passwords are stored and upgraded, and how slot and users pass through a
 * configuration and back. The remaining tests call static functions of TDBServerSlot that build an
 * access log line and a download header, where input chosen by others must not break the format.
 */
#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/TestSupport.h"
#include "Classes/TimeZoneScope.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Gives each test a server instance and an empty user list made in it. The members depend on each
// other in the order of their declaration: the instance needs the folder's path and the list needs
// the instance.
class DBServerUserTest : public ::testing::Test {
protected:
    // The list was made in the instance, so it is dropped before the instance is released.
    void TearDown() override {
        fUsers.reset();
        ReleaseInstance(fInstance);
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance = MakeServerInstance(fDir.path());
    IDBServerUserListPtr fUsers = CreateObject<TDBServerUserList>(fInstance);
};

TEST_F(DBServerUserTest, TheListLetsInTheFirstEnabledUserWhoseLoginAndPasswordMatch) {
    const auto first = AddServerUser(fInstance, fUsers, "studio", "one", TDBUserLevel::ulStudio);
    const auto second = AddServerUser(fInstance, fUsers, "studio", "two", TDBUserLevel::ulDJ);
    // Same login and password as the first user but a higher level: as it stands later in the
    // list, it must not be the one returned.
    const auto same = AddServerUser(fInstance, fUsers, "studio", "one", TDBUserLevel::ulAdmin);
    const auto off = AddServerUser(fInstance, fUsers, "off", "pw", TDBUserLevel::ulAdmin);
    off->SetEnabled(false);
    // This user never gets a password, and must be refused even when the password offered is empty
    // as well.
    const auto nopassword = CreateObject<TDBServerUser>(fInstance);
    nopassword->SetLogin("new");
    fUsers->Add(nopassword);

    struct TCase {
        QString User, Password;
        IDBServerUserPtr Expected;
    };
    // "studio" with "two" passes over the first user and finds the second, so a wrong password
    // does not end the search. "Studio" fails because logins are compared with their case.
    const std::vector<TCase> cases = {
        {"studio", "one", first},     {"studio", "two", second}, {"Studio", "one", nullptr},
        {"studio", "three", nullptr}, {"off", "pw", nullptr},    {"new", "", nullptr},
        {"new", "anything", nullptr}, {"", "", nullptr},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(fUsers->Authenticate(c.User, c.Password), c.Expected)
            << c.User.toStdString() << "/" << c.Password.toStdString();
    EXPECT_NE(same, nullptr);
}

TEST_F(DBServerUserTest, PasswordsAreKeptAsSlowHashesAndAnOldDigestIsReplacedOnItsFirstSuccess) {
    const auto user = AddServerUser(fInstance, fUsers, "dj", "secret", TDBUserLevel::ulDJ);
    EXPECT_TRUE(user->GetPassword().startsWith("pbkdf2-sha256$")) << user->GetPassword().toStdString();
    EXPECT_FALSE(user->GetPassword().contains("secret"));

    // An installation that stored the MD5 digest of the password.
    auto values = std::make_shared<TConfigStringList>();
    values->WriteString("Login", "old");
    values->WriteString(
        "Password",
        QString::fromLatin1(QCryptographicHash::hash("pässword", QCryptographicHash::Md5).toHex()));
    const auto old = CreateObject<TDBServerUser>(fInstance);
    // The digest enters through the configuration, the way a stored user is loaded, and not
    // through SetPassword.
    old->SetConfig(values);
    EXPECT_FALSE(old->Authenticate("old", "wrong"));
    EXPECT_TRUE(old->Authenticate("old", "pässword"));
    // The successful login has replaced the digest. Both attempts are repeated because they now
    // run against the new hash.
    EXPECT_TRUE(old->GetPassword().startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(old->Authenticate("old", "pässword"));
    EXPECT_FALSE(old->Authenticate("old", "wrong"));
}

TEST_F(DBServerUserTest, UsersTravelInTheSlotsConfigurationAndNewOnesMayOnlyRead) {
    const auto fresh = CreateObject<TDBServerUser>(fInstance);
    EXPECT_EQ(fresh->GetUserLevel(), TDBUserLevel::ulReadOnly);
    EXPECT_TRUE(fresh->GetEnabled());

    const auto connection = CreateObject<TDBConnectionLite>(fInstance);
    const auto slot = CreateObject<TDBServerSlot>(fInstance, ILocalDBConnectionPtr(connection));
    const auto dj = AddServerUser(fInstance, slot->GetUsers(), "dj", "pw", TDBUserLevel::ulDJ);
    dj->SetDescription("Morning show");
    AddServerUser(fInstance, slot->GetUsers(), "boss", "pw2", TDBUserLevel::ulAdmin)->SetEnabled(false);
    slot->SetServerMode(TDBServerMode::smBoth);
    slot->SetPort(18840);
    // Every local address unless one is named.
    EXPECT_EQ(slot->GetConfig()->ReadString("BindAddress", "x"), "");
    // The spaces around the address are dropped, as the value read back shows.
    slot->SetBindAddress(" 127.0.0.1 ");
    const IConfigValuesPtr config = slot->GetConfig();
    EXPECT_EQ(config->ReadString("BindAddress", ""), "127.0.0.1");
    // Users are numbered from 0 in list order, and their keys carry that number: dj is User0 and
    // the disabled boss is User1.
    EXPECT_EQ(config->ReadString("User0_Type", ""), "TDBServerUser");
    EXPECT_EQ(config->ReadString("User0_Login", ""), "dj");
    EXPECT_EQ(config->ReadString("User0_UserLevel", ""), "DJ");
    EXPECT_EQ(config->ReadString("User1_Enabled", ""), "off");
    EXPECT_EQ(config->ReadString("ServerMode", ""), "Both");
    EXPECT_EQ(dj->GetCaption(), "dj (Morning show)");

    const auto copy = CreateObject<TDBServerSlot>(fInstance, ILocalDBConnectionPtr(connection));
    EXPECT_FALSE(copy->GetEnabled());
    copy->SetConfig(config);
    // The first slot was never enabled, so the copy is off both before and after it takes the
    // configuration.
    EXPECT_FALSE(copy->GetEnabled());
    EXPECT_EQ(copy->GetServerMode(), TDBServerMode::smBoth);
    EXPECT_EQ(copy->GetPort(), 18840);
    EXPECT_EQ(copy->GetBindAddress(), "127.0.0.1");
    ASSERT_EQ(copy->GetUsers()->GetCount(), 2);
    EXPECT_EQ(copy->GetUsers()->Authenticate("dj", "pw")->GetUserLevel(), TDBUserLevel::ulDJ);
    // The password is right, but the disabled state has travelled along, so boss is still refused.
    EXPECT_EQ(copy->GetUsers()->Authenticate("boss", "pw2"), nullptr);
    // Comparing the whole text also covers values not named above, among them the password hashes,
    // which must be taken over as they are.
    EXPECT_EQ(copy->GetConfig()->GetText(), config->GetText());

    // An entry stored without a level was an administrator.
    auto old = std::make_shared<TConfigStringList>();
    old->WriteString("Login", "veteran");
    const auto veteran = CreateObject<TDBServerUser>(fInstance);
    // A fresh user starts as read-only, so the administrator's level can only come from loading a
    // configuration that names no level.
    veteran->SetConfig(old);
    EXPECT_EQ(veteran->GetUserLevel(), TDBUserLevel::ulAdmin);
}

TEST_F(DBServerUserTest, ARandomPasswordHasTwelveLettersAndDigitsThatDifferEachTime) {
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString password = TDBServerUser::GenerateRandomPassword();
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{12}$").match(password).hasMatch())
            << password.toStdString();
        // A set drops duplicates, so one repeated password would leave fewer than 50 entries.
        seen.insert(password);
    }
    EXPECT_EQ(seen.size(), 50);
}

TEST(DBServerSlotLog, TheAccessLogLineHasItsFixedFormAndEscapesWhatThePeerChose) {
    // Set before the local time below is made. In January this zone is three and a half hours
    // behind UTC, so an error in the sign or in the minutes of "-0330" would show.
    const TTimeZoneScope zone("America/St_Johns");
    const QDateTime winter(QDate(2026, 1, 5), QTime(9, 3, 7));
    EXPECT_EQ(
        TDBServerSlot::AccessLogLine("10.0.0.2", "dj", winter, "GET /db/items/?a=1 HTTP/1.1", 200, "Agent/1"),
        "10.0.0.2 - \"dj\" [05/Jan/2026:09:03:07 -0330] \"GET /db/items/?a=1 HTTP/1.1\" 200 - \"-\" "
        "\"Agent/1\"");
    // A time given in UTC keeps its own offset, +0000, whatever the local zone is.
    const QDateTime utc(QDate(2026, 7, 1), QTime(23, 0, 0), Qt::UTC);
    EXPECT_EQ(TDBServerSlot::AccessLogLine("::1", "", utc, "GET / HTTP/1.0", 401, ""),
              "::1 - \"\" [01/Jul/2026:23:00:00 +0000] \"GET / HTTP/1.0\" 401 - \"-\" \"\"");
    // A forged line break or quote cannot start a line or a field of its own.
    const QString forged =
        TDBServerSlot::AccessLogLine("10.0.0.2", "a\"b\nc\\", winter, "GET / HTTP/1.1", 200, "x\" 200 \"y");
    // Quote and backslash each get a backslash in front, and the line break becomes the four
    // characters \x0a, so the entry stays on one line.
    EXPECT_EQ(forged,
              "10.0.0.2 - \"a\\\"b\\x0ac\\\\\" [05/Jan/2026:09:03:07 -0330] \"GET / HTTP/1.1\" 200 - \"-\" "
              "\"x\\\" 200 \\\"y\"");
}

TEST(DBServerSlotLog, TheFileNameOfADownloadCannotBreakItsHeader) {
    // The carriage return first becomes the text \x0D. Its backslash is then doubled in the quoted
    // name and written as %5C in the encoded one.
    EXPECT_EQ(TDBServerSlot::ContentDisposition("a\"b\\c\r\nd\x1B.mp3"),
              "attachment; filename=\"a\\\"b\\\\c\\\\x0D\\\\x0Ad\\\\x1B.mp3\"; "
              "filename*=UTF-8''a%22b%5Cc%5Cx0D%5Cx0Ad%5Cx1B.mp3");
    // The quoted name keeps the letters as they are. The encoded one holds their UTF-8 bytes, so Ü
    // becomes %C3%9C, a space %20 and a plus sign %2B.
    EXPECT_EQ(TDBServerSlot::ContentDisposition("Ünï b+c.mp3"),
              "attachment; filename=\"Ünï b+c.mp3\"; filename*=UTF-8''%C3%9Cn%C3%AF%20b%2Bc.mp3");
}

} // namespace
