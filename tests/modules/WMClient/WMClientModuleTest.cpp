#include "modules/WMClient/WMClientModule.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/WMClient/WMClientRemote.h"
#include "modules/WMClient/WMClientRemoteConfigForm.h"

#include "Classes/RemoteFixtures.h"
#include "Classes/XvfbServer.h"
#include "modules/WMClient/FakeMessageServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's start-up with its module list and a configured window message client, with
// the server program on the display: switched on, the remote registers, and an input runs
// its command; the module brings the dialog and the script functions.
TEST(WMClientModule, TheProgramsModulesMakeTheConfiguredRemoteWhichTalksToTheServer) {
    TXvfbServer x;
    if (x.fDisplay.isEmpty())
        GTEST_SKIP() << "no Xvfb to run an X display with";
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", x.fDisplay);
    TFakeMessageServer server(x.fDisplay, QStringLiteral("GPIO Bridge"));
    ASSERT_TRUE(server.Ready());
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    {
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Remote0]\r\nType=WMClient\r\nWindowName=GPIO Bridge\r\nRegisterMessage=GPIO_REGISTER\r\n"
            "UnregisterMessage=GPIO_UNREGISTER\r\nSetOutputMessage=GPIO_SET_OUTPUT\r\nInput2_1=ON AIR\r\n");
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        QStringList ids;
        for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
            ids << instance->GetModules()->GetItem(i)->GetID();
        ASSERT_TRUE(ids.contains("WMClient")) << ids.join(' ').toStdString();
        const IModulePtr module = instance->GetModules()->GetItem(ids.indexOf("WMClient"));
        EXPECT_NE(std::dynamic_pointer_cast<IWMClientModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "Windows Message Client Remote");
        QStringList plugins;
        for (const IFactoryClassPtr& plugin : instance->GetFactory().GetClasses<IScriptPlugin>())
            plugins << plugin->GetClassID();
        EXPECT_TRUE(plugins.contains("WMClientScriptPlugin")) << plugins.join(' ').toStdString();

        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 1);
        const auto remote = std::dynamic_pointer_cast<TWMClientRemote>(remotes->GetItem(0));
        ASSERT_NE(remote, nullptr);
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(instance, remote));
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->GetFormClass().ClassName(), "TWMClientRemoteConfigForm");

        TCommandRecorder commands(instance);
        remotes->SetActive(true);
        ASSERT_TRUE(remote->GetActive());
        ASSERT_TRUE(WaitUntil([&] { return !server.Poll().isEmpty(); }));
        server.SendInput(2, 1);
        EXPECT_TRUE(commands.WaitFor(1));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});
        remotes->SetActive(false);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
    qputenv("DISPLAY", saved);
}

} // namespace
