/*
 * Works the settings dialogs the way a user would, then checks the outcome on a second start of
 * the program over the same temporary root folder. The first instance hosts the configuration
 * form, and what it saves reaches the second through the files under config, remote.ini among
 * them. Each dialog is worked by a TModalScript built before the call that opens it, and the
 * number of finished steps is checked right after that call. The first instance is finalized,
 * released and waited for before the second one starts on the folder.
 */
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"
#include "GUI/Settings/Remotes/RemotesConfigPageForm.h"
#include "modules/REST/RESTEditUserAccountForm.h"
#include "modules/REST/RESTRemoteConfigForm.h"
#include "modules/TCPRemote/TCPServerRemoteConfigForm.h"

#include "modules/REST/RESTFixtures.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Gives the position in the page's list of addable classes, which is the number AddObjectOfClass
// takes, or -1 when no entry has the ID. Looking it up keeps the test independent of the order in
// which the classes are listed.
int AddClassIndex(const TRemotesConfigPageForm& iPage, const QString& iClassID) {
    const auto& classes = iPage.GetAddClasses();
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (classes[i]->GetClassID() == iClassID)
            return int(i);
    return -1;
}

// As a new user on a fresh root folder: the configuration utility's page "Remote Control",
// a TCP server remote added through its dialog (a port, no password and no address: this
// computer only) and a REST server through its own (a port and an account made with "Add
// User..."), "Save"; then the program on the same folder runs a command line sent over TCP
// and answers a REST request with the new account's login.
TEST(RemotesSetUpInTheSettings, ATCPServerAndARESTServerAddedOnTheSettingsPageWork) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    const int tcpPort = FreeLoopbackPort();
    const int restPort = FreeLoopbackPort();
    // Both numbers go into one configuration, and two equal ones would make the servers compete
    // for a port in the second half, so the test stops here instead.
    ASSERT_NE(tcpPort, restPort);
    {
        auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QStringLiteral("config"), QString(),
                                                             QString(), ProgramModules());
        instance->Initialize();
        {
            TConfigForm form(instance);
            form.resize(900, 600);
            {
                // Showing the form on a fresh folder brings up a question, which is answered with
                // No. The script has to exist before show() so that its step is ready when the
                // dialog appears.
                TModalScript upgrade({[](QWidget* iWindow) {
                    auto* no = FindChildWithText<QPushButton>(iWindow, "No");
                    ASSERT_NE(no, nullptr) << iWindow->windowTitle().toStdString();
                    no->click();
                }});
                form.show();
                EXPECT_TRUE(ProcessEventsUntil([&] { return form.IsFirstShowDone(); }));
            }
            const auto nodes =
                form.GetTree()->findItems("Remote Control", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(nodes.size(), 1);
            form.GetTree()->setCurrentItem(nodes.first());
            TRemotesConfigPageForm* page = nullptr;
            // The page is picked by its type, so its place among the other pages does not matter.
            for (TBaseConfigPageForm* candidate : form.GetPages())
                if (auto* remotes = dynamic_cast<TRemotesConfigPageForm*>(candidate))
                    page = remotes;
            ASSERT_NE(page, nullptr);

            const int tcpServer = AddClassIndex(*page, "TCPServer");
            ASSERT_GE(tcpServer, 0);
            {
                TModalScript add({[&](QWidget* iWindow) {
                    auto* dialog = dynamic_cast<TTCPServerRemoteConfigForm*>(iWindow);
                    ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
                    // The note on who may connect stands with the address field.
                    const auto* note = dialog->findChild<QLabel*>("lblAccess");
                    ASSERT_NE(note, nullptr);
                    EXPECT_EQ(note->parentWidget(), dialog->GetBindIPEdit()->parentWidget());
                    EXPECT_TRUE(note->isVisible());
                    dialog->GetPortEdit()->setText(QString::number(tcpPort));
                    StepShot(iWindow, "remotes-1-tcpserver");
                    dialog->GetOkButton()->click();
                }});
                page->AddObjectOfClass(tcpServer);
                // Expectations inside a step count for nothing if the dialog never opens, so the
                // number of finished steps is checked as well.
                EXPECT_EQ(add.Done(), 1u);
            }

            const int rest = AddClassIndex(*page, "REST");
            ASSERT_GE(rest, 0);
            {
                // The account dialog opens from the REST dialog's step, which presses the button
                // later: the steps run from a timer that does not fire while a step runs.
                TModalScript add(
                    {[&](QWidget* iWindow) {
                         auto* dialog = dynamic_cast<TRESTRemoteConfigForm*>(iWindow);
                         ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
                         dialog->GetPortEdit()->setText(QString::number(restPort));
                         QMetaObject::invokeMethod(dialog->GetAddUserButton(), "click", Qt::QueuedConnection);
                     },
                     [](QWidget* iWindow) {
                         auto* account = dynamic_cast<TRESTEditUserAccountForm*>(iWindow);
                         ASSERT_NE(account, nullptr) << iWindow->windowTitle().toStdString();
                         account->GetUserNameEdit()->setText("newsroom");
                         // The password contains a space, so the login near the end also shows
                         // that it passes through the account and the Basic header unchanged.
                         account->GetPasswordEdit()->setText("s3cret words");
                         account->GetConfirmEdit()->setText("s3cret words");
                         StepShot(iWindow, "remotes-2-account");
                         account->GetOkButton()->click();
                     },
                     [](QWidget* iWindow) {
                         auto* dialog = dynamic_cast<TRESTRemoteConfigForm*>(iWindow);
                         ASSERT_NE(dialog, nullptr) << iWindow->windowTitle().toStdString();
                         // The account dialog has closed and the REST dialog is in front again:
                         // the new account is in its list before anything has been saved.
                         ASSERT_EQ(dialog->GetAccountList()->topLevelItemCount(), 1);
                         EXPECT_EQ(dialog->GetAccountList()->topLevelItem(0)->text(0), "newsroom");
                         StepShot(iWindow, "remotes-3-rest");
                         dialog->GetOkButton()->click();
                     }});
                page->AddObjectOfClass(rest);
                // Three steps for two dialogs: the REST dialog, the account dialog, then the REST
                // dialog once more.
                EXPECT_EQ(add.Done(), 3u);
            }
            // The tree may catch up only as events are processed, so the test waits for both rows
            // rather than reading the count at once.
            EXPECT_TRUE(ProcessEventsUntil([&] { return page->GetTreeView()->model()->rowCount() == 2; }));
            StepShot(&form, "remotes-4-page");
            form.GetSaveButton()->click();
        }
        instance->Finalize();
        // The end object is reached through the instance, so it is fetched before the reset.
        // Waiting on it afterwards shows that nothing still holds the first instance when the
        // second starts on the same folder.
        const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
        instance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(20)));
    }
    {
        QFile stored(root.path() + "/config/remote.ini");
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray text = stored.readAll();
        EXPECT_TRUE(text.contains("Type=TCPServer")) << text.toStdString();
        EXPECT_TRUE(text.contains("User0=newsroom")) << text.toStdString();
        // Searching for the part before the space catches the password in clear text whether it
        // was stored whole or cut at the space.
        EXPECT_FALSE(text.contains("s3cret")) << text.toStdString();
    }

    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // The pointer and the connection live in this inner block, so the test itself holds
        // neither when the instance is finalized and released below.
        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 2);
        remotes->SetActive(true);
        TTestConnection connection;
        ASSERT_TRUE(connection.Connect(tcpPort));
        ASSERT_TRUE(connection.Send("ON AIR\r\n"));
        // Sending does not wait for the command to run, so the state is polled. The REST answer
        // "1" further down depends on this command having taken effect.
        EXPECT_TRUE(WaitUntil([&] { return instance->GetOnAir(); }));
        const THTTPAnswer answer =
            Call(restPort, "GET", "/status/onair", BasicAuthorization("newsroom", "s3cret words"));
        EXPECT_EQ(answer.Status, 200);
        EXPECT_EQ(answer.Body, "1");
        // The same request without a login has to be refused, which shows that the 200 above is
        // owed to the account.
        EXPECT_EQ(Call(restPort, "GET", "/status/onair").Status, 401);
        remotes->SetActive(false);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(20))) << "something still holds the instance";
}

} // namespace
