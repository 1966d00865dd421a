#include "modules/TCPRemote/TCPClientRemoteConfigForm.h"
#include "modules/TCPRemote/TCPRemoteModule.h"
#include "modules/TCPRemote/TCPServerRemoteConfigForm.h"

#include "Classes/Object/Factory.h"
#include "Classes/RemoteFixtures.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QString DialogFor(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject) {
    const auto adapter =
        std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(iInstance, iObject));
    return adapter ? adapter->GetFormClass().ClassName() : QStringLiteral("none");
}

TEST(TCPRemoteConfigForm, EachRemoteGetsTheDialogOfItsKind) {
    TRemoteFixture f;
    CreateObject<TTCPRemoteModule>(f.fInstance)->Initialize();
    // The base of the client dialogs edits any client remote, but the client's own outscores it.
    f.fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(
        TBaseTCPRemoteConfigForm::FormClass().CreateAdapter(), 0);
    EXPECT_EQ(DialogFor(f.fInstance, CreateObject<TTCPClientRemote>(f.fInstance)),
              "TTCPClientRemoteConfigForm");
    EXPECT_EQ(DialogFor(f.fInstance, CreateObject<TTCPServerRemote>(f.fInstance)),
              "TTCPServerRemoteConfigForm");
}

TEST(TCPRemoteConfigForm, TheServerDialogEditsTheSettingsAndSaysWhoMayConnect) {
    TRemoteFixture f;
    const auto remote = CreateObject<TTCPServerRemote>(f.fInstance);
    const std::unique_ptr<TTCPServerRemoteConfigForm> form(
        CreateInstanceForm<TTCPServerRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    EXPECT_EQ(form->GetPortEdit()->text(), "9302");
    EXPECT_EQ(form->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    const auto* note = form->findChild<QLabel*>(QStringLiteral("lblAccess"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains("127.0.0.1"));

    form->GetPortEdit()->setText("9400");
    form->GetBindIPEdit()->setText("127.0.0.1;127.0.0.2");
    form->GetPasswordEdit()->setText("pw");
    form->GetCommandPrefixEdit()->setText("X");
    form->Save();
    const IConfigValuesPtr config = remote->GetConfig();
    EXPECT_EQ(config->ReadInteger("Port", 0), 9400);
    EXPECT_EQ(config->ReadString("BindIP", QString()), "127.0.0.1;127.0.0.2");
    EXPECT_EQ(config->ReadPassword("Password", QString()), "pw");
    EXPECT_EQ(config->ReadString("CommandPrefix", QString()), "X");
}

TEST(TCPRemoteConfigForm, TheClientDialogKeepsThePortWhenTheTextIsNoNumber) {
    TRemoteFixture f;
    const auto remote = CreateObject<TTCPClientRemote>(f.fInstance);
    const std::unique_ptr<TTCPClientRemoteConfigForm> form(
        CreateInstanceForm<TTCPClientRemoteConfigForm>(nullptr, f.fInstance, nullptr, remote));
    EXPECT_EQ(form->GetPortEdit()->text(), "9303");
    form->GetHostEdit()->setText("studio");
    form->GetPasswordEdit()->setText("s");
    form->GetPortEdit()->setText("");
    form->Save();
    EXPECT_EQ(remote->GetHost(), "studio");
    EXPECT_EQ(remote->GetPort(), 9303);
    EXPECT_EQ(remote->GetConfig()->ReadPassword("Password", QString()), "s");
    form->GetPortEdit()->setText("9500");
    form->Save();
    EXPECT_EQ(remote->GetPort(), 9500);
}

} // namespace
