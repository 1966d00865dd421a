/*
 * Works the e-mail settings page and the action's dialog as a user would and follows the values
 * from the edit fields to the module or the action, to the files on disk and to the mail that the
 * test server takes. The instance has the program's whole module list, so pages and dialogs are
 * found the way the program finds them. A test calls Start itself, and Stop followed by Start on
 * the same folder plays a restart: the new instance knows only what the old one flushed. Pages
 * have to be gone before Stop, which checks that nothing holds the instance any more.
 */
#include "modules/SMTP/SendEmailActionConfigForm.h"
#include "modules/SMTP/SMTPConfigPageForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/SMTP/SendEmailAction.h"
#include "modules/SMTP/SMTPModule.h"
#include "modules/SMTP/SMTPTestServer.h"
#include "RequiredOnCI.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

// The program's module list on a root folder of the test's own, with an SMTP server beside it.
class SMTPSettingsTest : public ::testing::Test {
protected:
    // Only the server is started here. The instance is left to the test, which calls Start and may
    // do so again after Stop.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        if (!fServer.Start(QDir(fRoot.path())))
            SKIP_OR_FAIL_ON_CI("the SMTP test server (python3-aiosmtpd) does not start: " +
                               fServer.Error().toStdString());
    }
    // The tests end with a running instance, which is stopped here; after a skip in SetUp there is
    // none.
    void TearDown() override {
        if (fInstance)
            Stop();
    }
    // The module pointer belongs to the current instance, so it is fetched anew with each Start
    // and must not be kept across a Stop.
    void Start() {
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        fModule = FindModule<ISMTPModule>(fInstance->GetModules(), true);
    }
    // The order matters. The fixture's module reference goes first, and the end object is fetched
    // while the instance pointer is still valid, because the wait comes after that pointer is
    // dropped. If a page or an action still holds the instance, the wait runs out after ten
    // seconds and the check fails.
    void Stop() {
        fModule.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    }
    // Everything the store has written, as one text.
    QByteArray StoredFiles() const {
        QByteArray all;
        // Subfolders are searched too and file names do not matter, so the search for a text does
        // not depend on how the store lays out its files.
        for (QDirIterator it(fRoot.filePath("config"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }
    // The default tells a key that was never written from one stored with an empty value. A
    // password comes back in its stored form, since this reads the plain string and does not
    // decode it.
    QString Stored(const char* iKey) {
        return fInstance->GetConfig()->ReadString(cMainCategory, cSMTPSection, iKey, "absent");
    }
    std::shared_ptr<ISendEmailAction> NewAction() {
        return std::dynamic_pointer_cast<ISendEmailAction>(
            fInstance->GetFactory().CreateObjectByClassID<IAction>("SendEmail"));
    }

    QTemporaryDir fRoot;
    TSMTPTestServer fServer;
    std::shared_ptr<TOndalisInstance> fInstance;
    ISMTPModulePtr fModule;
};

// The e-mail page as the window of TKey's list makes it: the settings window's
// (IRuntimeConfigPage) or the configuration utility's (IConfigPageAdapter).
template <class TKey>
std::unique_ptr<TSMTPConfigPageForm> OpenPage(const IInstanceDataPtr& iInstance) {
    // The factory lists the page under TKey, but its path and its form are reached through the
    // adapter interface, so the same loop serves both windows.
    for (const IFactoryClassPtr& entry : iInstance->GetFactory().GetClasses<TKey>()) {
        const auto adapter = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
        // Entries that are no page adapter, and pages with another path, are passed over before a
        // form is built for them.
        if (!adapter || adapter->GetPath() != "Miscellaneous\\E-Mail")
            continue;
        // The last argument is worked out from TKey at compile time: true for the settings window,
        // false for the utility.
        std::unique_ptr<TBaseConfigPageForm> page(
            adapter->CreateForm(nullptr, iInstance, std::is_same_v<TKey, IRuntimeConfigPage>));
        // The type is checked before release, so a form of another class stays with the smart
        // pointer and is deleted at the end of this pass. Only the right form changes hands.
        if (dynamic_cast<TSMTPConfigPageForm*>(page.get()))
            return std::unique_ptr<TSMTPConfigPageForm>(static_cast<TSMTPConfigPageForm*>(page.release()));
    }
    // Null means that no entry fits; the callers assert on that before they touch a field.
    return nullptr;
}

// The text of the field's label in its form.
QString LabelOf(QWidget* iField) {
    // The row may sit in a nested layout, so each form layout below the parent widget is asked.
    // For a field it does not hold, labelForField gives null, and the search goes on.
    for (QFormLayout* form : iField->parentWidget()->findChildren<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(iField)))
            return label->text();
    return QString();
}

TEST_F(SMTPSettingsTest, WhatTheSettingsWindowsPageSavesIsWhatTheModuleSendsWithAfterARestart) {
    Start();
    // These values are set on the running module so that the page can be seen to start from what
    // the module has now and not from defaults.
    fModule->SetHost("old.example");
    fModule->SetPort(2525);
    {
        const auto page = OpenPage<IRuntimeConfigPage>(fInstance);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetHostEdit()->text(), "old.example");
        EXPECT_EQ(page->GetPortEdit()->text(), "2525");
        EXPECT_TRUE(page->GetUserEdit()->text().isEmpty());
        EXPECT_EQ(page->GetSenderAddressEdit()->text(), TSMTPModule::DefaultSenderAddress());
        EXPECT_FALSE(page->GetAllowUnencryptedLoginBox()->isChecked());
        EXPECT_EQ(LabelOf(page->GetHostEdit()), "SMTP server:");
        EXPECT_EQ(LabelOf(page->GetPortEdit()), "SMTP port:");
        EXPECT_EQ(LabelOf(page->GetUserEdit()), "User:");
        EXPECT_EQ(LabelOf(page->GetPasswordEdit()), "Password:");
        EXPECT_EQ(LabelOf(page->GetSenderAddressEdit()), "Sender address:");

        page->GetHostEdit()->setText("127.0.0.1");
        page->GetPortEdit()->setText(QString::number(fServer.Port()));
        page->GetUserEdit()->setText("studio");
        page->GetPasswordEdit()->setText("s3cret");
        // The field masks its text with one star for each character: six typed, six shown.
        EXPECT_EQ(page->GetPasswordEdit()->displayText(), "******");
        page->GetSenderAddressEdit()->setText("playout@studio.example");
        // The test server offers no encryption.
        page->GetAllowUnencryptedLoginBox()->setChecked(true);
        // What the settings window's OK does with each page.
        page->Save();
        page->SavePermanently();
        fInstance->GetConfig()->Flush();
    }
    // The running module has them at once, and the store on disk.
    EXPECT_EQ(fModule->GetHost(), "127.0.0.1");
    EXPECT_EQ(fModule->GetPort(), fServer.Port());
    EXPECT_EQ(fModule->GetPassword(), "s3cret");
    EXPECT_EQ(Stored("Port"), QString::number(fServer.Port()));
    EXPECT_EQ(Stored("User"), "studio");
    // The key must exist before a comparison says anything: a password that was never stored would
    // also differ from the typed one.
    EXPECT_NE(Stored("Password"), "absent");
    EXPECT_NE(Stored("Password"), "s3cret");
    EXPECT_FALSE(StoredFiles().contains("s3cret"));
    // Guards the check before it: an empty or unreadable store would not contain the password
    // either.
    ASSERT_TRUE(StoredFiles().contains("playout@studio.example")) << "nothing was written";
    Stop();

    // A new instance on the same folder. Its module can have these values only from the files.
    Start();
    EXPECT_EQ(fModule->GetHost(), "127.0.0.1");
    EXPECT_EQ(fModule->GetPort(), fServer.Port());
    EXPECT_EQ(fModule->GetUser(), "studio");
    EXPECT_EQ(fModule->GetPassword(), "s3cret");
    EXPECT_EQ(fModule->GetSenderAddress(), "playout@studio.example");
    EXPECT_TRUE(fModule->GetAllowUnencryptedLogin());
    // Sending proves more than the getters do. The server accepts just one user and password, so
    // the login it records shows that the stored password came back intact.
    const auto action = NewAction();
    action->SetRecipient("news@radio.example");
    action->SetSubject("Hi");
    action->Execute(0, 0);
    const auto mails = fServer.Received();
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_EQ(mails.front().Login, "studio");
    EXPECT_EQ(mails.front().From, "playout@studio.example");
}

// A port that is no port leaves the module's as it was, in the running module and in the
// store; the configuration utility's page is the same.
TEST_F(SMTPSettingsTest, TheUtilityKeepsThePreviousPortForOneThatIsNoPort) {
    Start();
    // A known port is set first, so that a rejected text can be told from one that resets the port
    // to a default.
    fModule->SetPort(587);
    auto page = OpenPage<IConfigPageAdapter>(fInstance);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPortEdit()->text(), "587");
    // The cases fail for different reasons: no text, letters, digits followed by a letter, a
    // fraction, and the whole numbers 0, -25 and 65536, which lie outside 1 to 65535.
    for (const char* text : {"", "abc", "25x", "2.5", "0", "-25", "65536"}) {
        page->GetPortEdit()->setText(text);
        page->Save();
        EXPECT_EQ(fModule->GetPort(), 587) << text;
    }
    // Spaces around the number do no harm: this text counts as 2525.
    page->GetPortEdit()->setText(" 2525 ");
    page->Save();
    EXPECT_EQ(fModule->GetPort(), 2525);
    // A bad port does not hold up the rest of the page. The host is saved, while the port stays at
    // 2525 both in the module and in the store.
    page->GetPortEdit()->setText("mail");
    page->GetHostEdit()->setText("mail.example");
    // What the utility's Save does with each page.
    page->Save();
    page->SavePermanently();
    fInstance->GetConfig()->Flush();
    EXPECT_EQ(fModule->GetHost(), "mail.example");
    EXPECT_EQ(Stored("Port"), "2525");
    EXPECT_EQ(Stored("Host"), "mail.example");
    // The page was made with the instance and has to go before Stop, which waits for the last
    // reference to it.
    page.reset();
    Stop();
    Start();
    EXPECT_EQ(fModule->GetPort(), 2525);
    EXPECT_EQ(fModule->GetHost(), "mail.example");
}

// The dialog that the action list opens for the action is the module's; what it saves is
// what the mail carries.
TEST_F(SMTPSettingsTest, TheActionsDialogWritesWhatTheMailCarries) {
    Start();
    fModule->SetHost("127.0.0.1");
    fModule->SetPort(fServer.Port());
    fModule->SetSenderAddress("playout@studio.example");
    fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 27), QTime(13, 59, 30)); });
    const auto action = NewAction();
    ASSERT_NE(action, nullptr);
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, action);
    ASSERT_NE(adapter, nullptr);
    // The form class is checked before the dialog opens, so a wrong match is reported by its name
    // here and not first by the script below.
    EXPECT_EQ(std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(adapter)->GetFormClass().ClassName(),
              "TSendEmailActionConfigForm");
    {
        // The script has to be in place before ConfigureObject, because that call opens a modal
        // dialog and returns only after it is closed. The callback fills in the fields from inside
        // that call.
        TModalScript edit({[&](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TSendEmailActionConfigForm*>(iWindow);
            if (!dialog) {
                // A window of another kind is closed before FAIL leaves the callback; left open,
                // it would keep the modal call from returning.
                iWindow->close();
                FAIL() << "not the e-mail dialog";
            }
            EXPECT_EQ(dialog->GetPages()->tabText(0), "General");
            EXPECT_EQ(dialog->GetPages()->currentWidget(), dialog->GetGeneralPage());
            EXPECT_EQ(LabelOf(dialog->GetRecipientEdit()), "Recipients:");
            EXPECT_EQ(LabelOf(dialog->GetSubjectEdit()), "Subject:");
            EXPECT_EQ(LabelOf(dialog->GetBodyMemo()), "Body:");
            dialog->GetRecipientEdit()->setText("news@radio.example,desk@radio.example");
            dialog->GetSubjectEdit()->setText("Log of %Y-%M-%D");
            dialog->GetBodyMemo()->setPlainText("First line\nSecond line");
            dialog->GetUseVariablesBox()->setChecked(true);
            dialog->GetOkButton()->click();
        }});
        EXPECT_TRUE(adapter->ConfigureObject(fInstance, action, nullptr));
        // Exactly one step has run, so the dialog did open and the values below come from it.
        EXPECT_EQ(edit.Done(), 1U);
    }
    EXPECT_EQ(action->GetRecipient(), "news@radio.example,desk@radio.example");
    EXPECT_EQ(action->GetBody(), "First line\nSecond line");

    // Opened again, it shows what it saved; Cancel leaves the action alone.
    {
        // The form is built directly and never shown. Clicking its buttons works without a modal
        // loop, so no script is needed this time.
        const std::unique_ptr<TSendEmailActionConfigForm> again(
            CreateInstanceForm<TSendEmailActionConfigForm>(nullptr, fInstance, nullptr, action));
        EXPECT_EQ(again->GetRecipientEdit()->text(), "news@radio.example,desk@radio.example");
        EXPECT_EQ(again->GetSubjectEdit()->text(), "Log of %Y-%M-%D");
        EXPECT_EQ(again->GetBodyMemo()->toPlainText(), "First line\nSecond line");
        again->GetSubjectEdit()->setText("changed");
        again->GetCancelButton()->click();
    }
    // The action keeps the pattern as typed; the variables are filled in only when the mail is
    // sent.
    EXPECT_EQ(action->GetSubject(), "Log of %Y-%M-%D");

    action->Execute(0, 0);
    const auto mails = fServer.Received();
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_EQ(mails.front().To, (QStringList{"news@radio.example", "desk@radio.example"}));
    // This also shows that the check box came through: with variables off, the pattern itself
    // would arrive as the subject.
    EXPECT_EQ(mails.front().Headers.value("Subject"), "Log of 2026-12-27");
    EXPECT_EQ(mails.front().Body, "First line\r\nSecond line\r\n");
}

} // namespace
