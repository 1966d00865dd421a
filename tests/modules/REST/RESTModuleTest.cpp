#include "modules/REST/RESTModule.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/OndalisScript.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "modules/ModuleTestSupport.h"
#include "modules/REST/RESTActions.h"

#include "modules/REST/RESTFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's start-up with its module list, on a root folder whose configuration holds a
// REST server: the classes are registered, the server answers once the remotes are on, and a
// script drives it through the module's script procedure.
TEST(RESTModule, TheProgramsModulesRegisterTheRESTClassesAndTheConfiguredServerAnswers) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    const int port = FreeLoopbackPort();
    {
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("[Remote0]\r\nType=REST\r\nPort=%1\r\nBindAddress=127.0.0.1\r\nUser0=studio\r\n"
                           "Password0=%2\r\n")
                .arg(port)
                .arg(TRESTFixture::Digest("studio", "secret"))
                .toUtf8());
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        QStringList modules;
        for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
            modules << instance->GetModules()->GetItem(i)->GetID();
        ASSERT_TRUE(modules.contains("REST")) << modules.join(' ').toStdString();
        const IModulePtr module = instance->GetModules()->GetItem(modules.indexOf("REST"));
        EXPECT_NE(std::dynamic_pointer_cast<IRESTModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "REST Remote Control");
        IFactory& factory = instance->GetFactory();
        EXPECT_EQ(ClassIDs(factory.GetClasses<IRESTPlugin>()),
                  (QStringList{"PlaylistRead", "Encoder", "ExecuteCommand", "GeneralRead"}));
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IRemote>()).contains("REST"));
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IAction>()).contains("RESTExecuteCommand"));
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IScriptPlugin>()).contains("RESTScriptPlugin"));
        // The dialog that the settings open for each: the command action's outscores the
        // REST actions' and every action's.
        const auto dialogOf = [&](const IInterfacePtr& iObject) {
            const auto adapter =
                std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(instance, iObject));
            return adapter ? adapter->GetFormClass().ClassName() : QStringLiteral("none");
        };
        EXPECT_EQ(dialogOf(CreateObject<TRESTExecuteCommandAction>(instance)),
                  "TRESTExecuteCommandActionConfigForm");
        EXPECT_EQ(dialogOf(CreateObject<TRESTRemote>(instance)), "TRESTRemoteConfigForm");

        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 1);
        ASSERT_NE(std::dynamic_pointer_cast<IRESTRemote>(remotes->GetItem(0)), nullptr);
        remotes->SetActive(true);
        const QByteArray login = BasicAuthorization("studio", "secret");
        EXPECT_EQ(Call(port, "GET", "/status/onair").Headers.value("www-authenticate"),
                  QStringLiteral("Basic realm=\"VELMAR CORAVEL at port %1\"").arg(port).toUtf8());
        const THTTPAnswer status = Call(port, "GET", "/status/onair", login);
        EXPECT_EQ(status.Status, 200);
        EXPECT_EQ(status.Body, "0");
        // No playout runs in this mode: the playlist plug-in is there and fails plainly.
        EXPECT_EQ(Call(port, "GET", "/playlist/0/content", login).Status, 500);

        auto script = TOndalisScript::Create(instance);
        script->Script() = QStringList{
            QStringLiteral("begin RESTExecuteCommand('http://studio:secret@127.0.0.1:%1', 'ON AIR'); end.")
                .arg(port)};
        script->Compile();
        script->Execute();
        EXPECT_TRUE(WaitUntil([&] { return instance->GetOnAir(); }));
        EXPECT_EQ(Call(port, "GET", "/status/onair", login).Body, "1");
        auto refused = TOndalisScript::Create(instance);
        refused->Script() = QStringList{
            QStringLiteral("begin RESTExecuteCommand('http://studio:nope@127.0.0.1:%1', 'OFF AIR'); end.")
                .arg(port)};
        refused->Compile();
        EXPECT_THROW(refused->Execute(), Exception);
        remotes->SetActive(false);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
