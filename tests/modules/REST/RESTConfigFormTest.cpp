#include "modules/REST/RESTActionConfigForms.h"
#include "modules/REST/RESTEditUserAccountForm.h"
#include "modules/REST/RESTRemoteConfigForm.h"

#include "Classes/Config/GuardPassword.h"
#include "Classes/Lists/Strings.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "modules/REST/RESTActions.h"

#include "modules/REST/RESTFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fills the account dialog and presses its OK button.
TModalScript::TStep FillAccount(const QString& iName, const QString& iPassword) {
    return [=](QWidget* iWindow) {
        auto* dialog = dynamic_cast<TRESTEditUserAccountForm*>(iWindow);
        ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
        if (dialog->GetUserNameEdit()->isEnabled())
            dialog->GetUserNameEdit()->setText(iName);
        dialog->GetPasswordEdit()->setText(iPassword);
        dialog->GetConfirmEdit()->setText(iPassword);
        dialog->GetOkButton()->click();
    };
}

// Notes the text of a message window and presses the button iButton.
TModalScript::TStep Answer(QString& oText, const QString& iButton) {
    return [&oText, iButton](QWidget* iWindow) {
        auto* message = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(message, nullptr) << iWindow->windowTitle().toStdString();
        oText = message->Message->text();
        auto* button = FindChildWithText<QPushButton>(iWindow, iButton);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

QStringList Names(const QTreeWidget* iList) {
    QStringList names;
    for (int i = 0; i < iList->topLevelItemCount(); ++i)
        names << iList->topLevelItem(i)->text(0);
    return names;
}

void Focus(QTreeWidget* iList, const QString& iName) {
    const auto found = iList->findItems(iName, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    iList->setCurrentItem(found.first());
}

// The accounts of a running server, edited in its dialog: a new account keeps a salted slow
// hash with a salt of its own, a name that differs only in case is refused, a changed
// password and a deleted account reach the server on OK, and the server lets in exactly the
// logins the dialog made.
TEST(RESTConfigForm, AccountsAreAddedAsSaltedHashesAndReachTheServerOnOk) {
    TRESTFixture f;
    const auto remote = f.AddServer();
    ASSERT_TRUE(remote->GetActive());
    const std::unique_ptr<TRESTRemoteConfigForm> form(
        CreateInstanceForm<TRESTRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    EXPECT_EQ(form->windowTitle(), "Configure REST Remote");
    EXPECT_EQ(Names(form->GetAccountList()), QStringList{"studio"});
    EXPECT_FALSE(form->GetChangePasswordButton()->isEnabled());
    EXPECT_FALSE(form->GetDeleteUserButton()->isEnabled());

    {
        // Two passwords that differ keep the account dialog open; then it is filled right. (A
        // step that opens another modal window presses its button later: the steps run from a
        // timer, which does not fire again while a step runs.)
        QString mismatch;
        QPointer<QWidget> first;
        TModalScript script({[&](QWidget* iWindow) {
                                 auto* dialog = dynamic_cast<TRESTEditUserAccountForm*>(iWindow);
                                 ASSERT_NE(dialog, nullptr);
                                 first = dialog;
                                 EXPECT_EQ(dialog->windowTitle(), "Add REST User");
                                 EXPECT_FALSE(dialog->GetOkButton()->isEnabled());
                                 dialog->GetUserNameEdit()->setText("Anna");
                                 dialog->GetPasswordEdit()->setText("one time pad");
                                 dialog->GetConfirmEdit()->setText("two");
                                 QMetaObject::invokeMethod(dialog->GetOkButton(), "click",
                                                           Qt::QueuedConnection);
                             },
                             Answer(mismatch, "OK"),
                             [&](QWidget* iWindow) {
                                 EXPECT_EQ(iWindow, first.data());
                                 FillAccount("Anna", "one time pad")(iWindow);
                             }});
        form->GetAddUserButton()->click();
        EXPECT_EQ(script.Done(), 3u);
        EXPECT_EQ(mismatch, "Passwords do not match.");
    }
    {
        // The same password for a second account: another salt, so another digest.
        TModalScript script({FillAccount("ben", "one time pad")});
        form->GetAddUserButton()->click();
        EXPECT_EQ(script.Done(), 1u);
    }
    {
        QString refusal;
        TModalScript script({FillAccount("STUDIO", "other"), Answer(refusal, "OK")});
        form->GetAddUserButton()->click();
        EXPECT_EQ(script.Done(), 2u);
        EXPECT_EQ(refusal, "The user STUDIO already exists.");
    }
    EXPECT_EQ(Names(form->GetAccountList()), (QStringList{"studio", "Anna", "ben"}));
    const IStringsPtr copy = form->GetAccounts();
    ASSERT_EQ(copy->GetCount(), 3);
    const QString anna = copy->GetValueFromIndex(1), ben = copy->GetValueFromIndex(2);
    for (const QString& digest : {anna, ben}) {
        EXPECT_TRUE(IsGuardPasswordHash(digest)) << digest.toStdString();
        EXPECT_FALSE(digest.contains("one time pad"));
    }
    EXPECT_NE(anna, ben);
    EXPECT_TRUE(VerifyRESTPassword("Anna", "one time pad", anna));
    EXPECT_FALSE(VerifyRESTPassword("Anna", "two", anna));

    // A new password for "studio", and "ben" deleted after a No and then a Yes.
    Focus(form->GetAccountList(), "studio");
    EXPECT_TRUE(form->GetChangePasswordButton()->isEnabled());
    {
        TModalScript script({[](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TRESTEditUserAccountForm*>(iWindow);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Edit REST User");
            EXPECT_EQ(dialog->GetUserName(), "studio");
            EXPECT_FALSE(dialog->GetUserNameEdit()->isEnabled());
            FillAccount(QString(), "renewed")(iWindow);
        }});
        form->GetChangePasswordButton()->click();
        EXPECT_EQ(script.Done(), 1u);
    }
    Focus(form->GetAccountList(), "ben");
    QString question;
    {
        TModalScript script({Answer(question, "No")});
        form->GetDeleteUserButton()->click();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(question, "Delete user ben?");
    EXPECT_EQ(form->GetAccounts()->GetCount(), 3);
    {
        TModalScript script({Answer(question, "Yes")});
        form->GetDeleteUserButton()->click();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(Names(form->GetAccountList()), (QStringList{"studio", "Anna"}));

    // Until OK the server knows nothing of it: the old password still lets in. (A refused
    // login would hold its user back for a while, so none is tried before OK.)
    EXPECT_EQ(f.Get("/status/onair").Status, 200);
    form->GetOkButton()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(f.Get("/status/onair", BasicAuthorization("Anna", "one time pad")).Status, 200);
    EXPECT_EQ(f.Get("/status/onair", BasicAuthorization("studio", "renewed")).Status, 200);
    EXPECT_EQ(f.Get("/status/onair", BasicAuthorization("studio", "secret")).Status, 401);
    EXPECT_EQ(f.Get("/status/onair", BasicAuthorization("ben", "one time pad")).Status, 401);
    // What the configuration keeps of the accounts is their digests, never a password.
    const QString stored = remote->GetConfig()->GetText();
    EXPECT_TRUE(stored.contains("User1=Anna")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("renewed"));
    EXPECT_FALSE(stored.contains("one time pad"));
}

TEST(RESTConfigForm, CancelLeavesTheAccountsAsTheyWere) {
    TRESTFixture f;
    const auto remote = f.AddServer();
    const QString before = remote->GetUserAccounts()->GetText();
    {
        const std::unique_ptr<TRESTRemoteConfigForm> form(
            CreateInstanceForm<TRESTRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
        TModalScript add({FillAccount("anna", "x")});
        form->GetAddUserButton()->click();
        Focus(form->GetAccountList(), "studio");
        QString question;
        TModalScript remove({Answer(question, "Yes")});
        form->GetDeleteUserButton()->click();
        EXPECT_EQ(Names(form->GetAccountList()), QStringList{"anna"});
        form->GetCancelButton()->click();
    }
    EXPECT_EQ(remote->GetUserAccounts()->GetText(), before);
    EXPECT_EQ(f.Get("/status/onair").Status, 200);
}

// The port, anonymous access and the plug-ins: every plug-in unticked leaves none enabled,
// and the server answers 404; a port beyond 65535 is refused and changes nothing.
TEST(RESTConfigForm, PortAnonymousAccessAndPluginsAreSaved) {
    TRESTFixture f;
    const auto remote = f.AddServer();
    const std::unique_ptr<TRESTRemoteConfigForm> form(
        CreateInstanceForm<TRESTRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    EXPECT_EQ(form->GetPortEdit()->text(), QString::number(f.fPort));
    QListWidget* plugins = form->GetPluginList();
    ASSERT_EQ(plugins->count(), 3);
    EXPECT_EQ(plugins->item(1)->text(), "ExecuteCommand (Command execution)");
    for (int i = 0; i < plugins->count(); ++i)
        EXPECT_EQ(plugins->item(i)->checkState(), Qt::Checked);
    EXPECT_FALSE(form->GetAnonymousBox()->isChecked());

    form->GetPortEdit()->setText("70000");
    QString error;
    {
        TModalScript script({Answer(error, "OK")});
        form->GetOkButton()->click();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(error, "Range check error");
    EXPECT_EQ(remote->GetPort(), f.fPort);
    EXPECT_NE(form->result(), QDialog::Accepted);

    form->GetPortEdit()->setText("no");
    for (int i = 0; i < plugins->count(); ++i)
        plugins->item(i)->setCheckState(Qt::Unchecked);
    form->GetAnonymousBox()->setChecked(true);
    form->Save();
    EXPECT_EQ(remote->GetPort(), f.fPort);
    EXPECT_EQ(remote->GetEnabledPlugins()->GetCount(), 0);
    EXPECT_TRUE(remote->GetAnonymousAccess());
    EXPECT_EQ(f.Get("/status/onair").Status, 404);
    plugins->item(2)->setCheckState(Qt::Checked);
    form->Save();
    EXPECT_EQ(remote->GetEnabledPlugins()->GetText().trimmed(), "GeneralRead");
    EXPECT_EQ(f.Get("/status/onair", QByteArray()).Status, 200);
}

TEST(RESTConfigForm, TheExecuteCommandActionsDialogEditsServerLoginAndCommand) {
    TRESTFixture f;
    const auto action = CreateObject<TRESTExecuteCommandAction>(f.fInstance);
    action->SetHostname("studio-b");
    action->SetCommand("ON AIR");
    const std::unique_ptr<TRESTExecuteCommandActionConfigForm> form(
        CreateInstanceForm<TRESTExecuteCommandActionConfigForm>(nullptr, f.fInstance, nullptr, action));
    EXPECT_EQ(form->GetHostEdit()->text(), "studio-b");
    EXPECT_EQ(form->GetPortEdit()->text(), "9300");
    EXPECT_EQ(form->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->GetCommandBox()->currentText(), "ON AIR");
    form->GetPortEdit()->setText("");
    form->GetUserEdit()->setText("studio");
    form->GetPasswordEdit()->setText("secret");
    form->GetCommandBox()->setEditText("OFF AIR");
    form->Save();
    EXPECT_EQ(action->GetPort(), 9300);
    EXPECT_EQ(action->GetUser(), "studio");
    EXPECT_EQ(action->GetPassword(), "secret");
    EXPECT_EQ(action->GetCommand(), "OFF AIR");
    form->GetPortEdit()->setText("9400");
    form->Save();
    EXPECT_EQ(action->GetPort(), 9400);
}

} // namespace
