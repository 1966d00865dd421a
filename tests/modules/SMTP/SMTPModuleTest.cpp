/*
 * Sends mail through the action of a running instance to a local SMTP server and compares what the
 * server took: envelope, headers, body and login. The fixture starts the server first, because its
 * port is known only then, and afterwards points the module's settings at it. The tests read the
 * received mails right after Execute returns, which works because the server writes a message to
 * its file before it answers. The last test needs no server; it covers the settings read from the
 * configuration and the action's registration.
 */
#include "modules/SMTP/SMTPModule.h"
#include "modules/SMTP/SendEmailAction.h"
#include "modules/SMTP/SMTPMail.h"

#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/TestInstance.h"
#include "modules/SMTP/SMTPTestServer.h"
#include "RequiredOnCI.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SMTPModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(QDir(fDir.path()).mkpath("config"));
        if (!fServer.Start(QDir(fDir.path())))
            SKIP_OR_FAIL_ON_CI("the SMTP test server (python3-aiosmtpd) does not start: " +
                               fServer.Error().toStdString());
        // The list holds just the SMTP module. It is looked up after Initialize, and the setters
        // below then replace the settings it came up with.
        fInstance =
            CreateInstanceData<TOndalisInstance>(fDir.path(), QString(), QString(), QString(),
                                                 TModuleConstructors{{"SMTP", CreateModule<TSMTPModule>}});
        fInstance->Initialize();
        fModule = FindModule<ISMTPModule>(fInstance->GetModules(), true);
        fModule->SetHost("127.0.0.1");
        fModule->SetPort(fServer.Port());
        fModule->SetSenderAddress("playout@studio.example");
    }
    // GoogleTest calls TearDown even when SetUp stopped early, for instance because the server did
    // not start, and then there is no instance to finalize.
    void TearDown() override {
        if (fInstance)
            fInstance->Finalize();
    }
    std::vector<TReceivedMail> Received() const { return fServer.Received(); }
    // The factory hands out the general action interface, so the cast is needed to reach the
    // mail's fields. The action is not sent here; each test calls Execute when its settings are
    // complete.
    std::shared_ptr<ISendEmailAction> Make(const QString& iRecipient, const QString& iSubject,
                                           const QString& iBody) {
        auto action = std::dynamic_pointer_cast<ISendEmailAction>(
            fInstance->GetFactory().CreateObjectByClassID<IAction>("SendEmail"));
        action->SetRecipient(iRecipient);
        action->SetSubject(iSubject);
        action->SetBody(iBody);
        return action;
    }

    // Members are destroyed in reverse order: the module and the instance go before the server,
    // and the folder with the server's files is removed last.
    QTemporaryDir fDir;
    TSMTPTestServer fServer;
    std::shared_ptr<TOndalisInstance> fInstance;
    ISMTPModulePtr fModule;
};

} // namespace

TEST_F(SMTPModuleTest, OneMessageReachesBothRecipientsWithItsHeaders) {
    // A fixed clock makes the date in the subject the same on whatever day the test runs.
    fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 27), QTime(13, 59, 30)); });
    auto action = Make("news@radio.example,desk@radio.example", "Log of %Y-%M-%D", "First line\nSecond line");
    action->SetUseVariables(true);
    action->SetTimeOffset(2 * 86400); // does not move the date of the mail's variables
    // The five days given here do not move the date either: the subject checked below has the day
    // of the clock.
    action->Execute(0, 5 * 86400);
    const auto mails = Received();
    // Two recipients get one message with two envelope addresses, not a message each.
    ASSERT_EQ(mails.size(), 1U);
    const TReceivedMail& mail = mails.front();
    EXPECT_EQ(mail.From, "playout@studio.example");
    EXPECT_EQ(mail.To, (QStringList{"news@radio.example", "desk@radio.example"}));
    EXPECT_EQ(mail.Headers.value("From"), "playout@studio.example");
    // The recipient text as written, not the addresses the envelope got.
    EXPECT_EQ(mail.Headers.value("To"), "news@radio.example,desk@radio.example");
    EXPECT_EQ(mail.Headers.value("Subject"), "Log of 2026-12-27");
    EXPECT_TRUE(QDateTime::fromString(mail.Headers.value("Date"), Qt::RFC2822Date).isValid())
        << mail.Headers.value("Date").toStdString();
    // SMTP ends lines with CR LF, so the single line feed between the two lines arrives as such a
    // pair, and the last line gets an ending as well.
    EXPECT_EQ(mail.Body, "First line\r\nSecond line\r\n");
    EXPECT_TRUE(mail.Login.isEmpty()) << "no user, no login";
}

TEST_F(SMTPModuleTest, LineBreaksInTheFieldsAddNoHeaderAndNoRecipient) {
    // Taken literally, the line break would end the Subject header and start a Bcc header. It
    // arrives as one space, so the rest stays part of the subject text.
    Make("news@radio.example", "Hi\r\nBcc: spy@evil.example", "Body")->Execute(0, 0);
    const auto mails = Received();
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_FALSE(mails.front().Headers.contains("Bcc"));
    EXPECT_EQ(mails.front().Headers.value("Subject"), "Hi Bcc: spy@evil.example");
    EXPECT_EQ(mails.front().To, QStringList{"news@radio.example"});
    // A recipient with a line break is one address that no server takes.
    EXPECT_THROW(Make("news@radio.example\r\nspy@evil.example", "Hi", "Body")->Execute(0, 0), EMessage);
    // Received returns everything since the server started, so a count of one means that the
    // refused mail left nothing behind.
    EXPECT_EQ(Received().size(), 1U);
    // Variables are used as written when they are off; a subject beyond ASCII is encoded.
    Make("news@radio.example", "Caf\u00e9 %Y", "x")->Execute(0, 0);
    // The expected text is the MIME encoded word, UTF-8 in Base64, built from the subject with its
    // %Y still in place.
    EXPECT_EQ(Received().back().Headers.value("Subject"),
              "=?UTF-8?B?" + QString::fromLatin1(QStringLiteral("Caf\u00e9 %Y").toUtf8().toBase64()) + "?=");
}

TEST_F(SMTPModuleTest, ALoginGoesOverAPlainConnectionOnlyWhenTheOperatorAllowsIt) {
    fModule->SetUser("studio");
    fModule->SetPassword("s3cret");
    auto action = Make("news@radio.example", "Hi", "Body");
    try {
        action->Execute(0, 0);
        // FAIL returns from the test, so the second half runs only when the first Execute was
        // refused.
        FAIL() << "logged in over a connection without encryption";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "SMTP error");
    }
    // The refusal must not turn into a mail sent without a login, so nothing at all may have
    // arrived.
    EXPECT_TRUE(Received().empty());
    fModule->SetAllowUnencryptedLogin(true);
    action->Execute(0, 0);
    ASSERT_EQ(Received().size(), 1U);
    EXPECT_EQ(Received().front().Login, "studio");
}

TEST_F(SMTPModuleTest, AServerThatCannotBeReachedIsAnSMTPError) {
    // The empty host stands for a module without a server setting, the other for a machine that
    // answers but has no listener on the port. ADD_FAILURE, unlike FAIL, lets the loop go on to
    // the next host.
    for (const char* host : {"", "127.0.0.1"}) {
        fModule->SetHost(host);
        fModule->SetPort(1); // nothing listens there
        try {
            Make("news@radio.example", "Hi", "Body")->Execute(0, 0);
            ADD_FAILURE() << host;
        } catch (const EMessage& e) {
            EXPECT_EQ(e.Message(), "SMTP error");
        }
    }
}

TEST(SMTPModule, ReadsItsSettingsAndRegistersTheAction) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("config"));
    {
        // This instance has no modules and is never initialized. It only writes the settings into
        // the folder, and its scope ends before the second instance is created on the same folder.
        auto instance = CreateInstanceData<TOndalisInstance>(dir.path(), QString(), QString(), QString(),
                                                             TModuleConstructors{});
        instance->GetConfig()->WriteString("Ondalis", "SMTP", "Host", "mail.example");
        instance->GetConfig()->WriteInteger("Ondalis", "SMTP", "Port", 587);
        instance->GetConfig()->WritePassword("Ondalis", "SMTP", "Password", "pw");
        // Flush brings the values to disk, where the second instance has to find them.
        instance->GetConfig()->Flush();
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(dir.path(), QString(), QString(), QString(),
                                             TModuleConstructors{{"SMTP", CreateModule<TSMTPModule>}});
    instance->Initialize();
    auto module = FindModule<ISMTPModule>(instance->GetModules(), true);
    EXPECT_EQ(module->GetID(), "SMTP");
    EXPECT_EQ(module->GetHost(), "mail.example");
    EXPECT_EQ(module->GetPort(), 587);
    EXPECT_EQ(module->GetPassword(), "pw");
    // Keys that were not written fall back to defaults: no user, the default sender and no login
    // without encryption.
    EXPECT_TRUE(module->GetUser().isEmpty());
    EXPECT_EQ(module->GetSenderAddress(), TSMTPModule::DefaultSenderAddress());
    EXPECT_TRUE(TSMTPModule::DefaultSenderAddress().startsWith("ondalis@"));
    EXPECT_FALSE(module->GetAllowUnencryptedLogin());
    auto action = instance->GetFactory().CreateObjectByClassID<IAction>("SendEmail");
    ASSERT_TRUE(std::dynamic_pointer_cast<ISendEmailAction>(action));
    EXPECT_EQ(action->GetCaption(), "Send e-mail");
    instance->Finalize();
}
