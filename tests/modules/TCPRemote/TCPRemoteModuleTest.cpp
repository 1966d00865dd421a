#include "modules/TCPRemote/TCPRemoteModule.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "modules/AdvancedCoreRemote/AdvancedCoreRemoteModule.h"
#include "modules/TCPRemote/TCPClientRemote.h"
#include "modules/TCPRemote/TCPServerRemote.h"

#include "Classes/RemoteFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's start-up with its module list, on a root folder whose configuration holds a
// TCP server remote; the playout's main window switches the remotes on.
TEST(TCPRemoteModule, TheProgramsModulesRegisterTheRemotesAndTheStartUpMakesTheConfiguredOne) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    const int port = FreeLoopbackPort();
    {
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Remote0]\r\nType=TCPServer\r\nPort=%1\r\n").arg(port).toUtf8());
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();

    TTestConnection client;
    // What holds the instance goes before it ends.
    {
        QStringList ids;
        for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
            ids << instance->GetModules()->GetItem(i)->GetID();
        ASSERT_TRUE(ids.contains("AdvancedCoreRemote") && ids.contains("TCPRemote"))
            << ids.join(' ').toStdString();
        const IModulePtr advanced = instance->GetModules()->GetItem(ids.indexOf("AdvancedCoreRemote"));
        EXPECT_NE(std::dynamic_pointer_cast<IAdvancedCoreRemoteModule>(advanced), nullptr);
        EXPECT_EQ(advanced->GetDescription(), "Advanced Core Remote");
        const IModulePtr tcp = instance->GetModules()->GetItem(ids.indexOf("TCPRemote"));
        EXPECT_NE(std::dynamic_pointer_cast<ITCPRemoteModule>(tcp), nullptr);
        EXPECT_EQ(tcp->GetDescription(), "TCP/IP Remote Control");
        QStringList classes;
        for (const IFactoryClassPtr& remoteClass : instance->GetFactory().GetClasses<IRemote>())
            classes << remoteClass->GetClassID();
        EXPECT_EQ(classes, (QStringList{"Hotkeys", "SystemHotkeys", "Serial", "MIDI", "Joystick", "IOWarrior",
                                        "SerialSAS", "IPSAS", "WMClient", "DMAX", "RM4200D", "REST",
                                        "AxiaTCPClient", "WheatNetMixer", "WheatNetBlade", "Tomvera", "Durnok",
                                        "Selvane", "K8055", "TCPClient", "TCPServer", "EmberPlusConsumer"}));

        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 1);
        ASSERT_NE(std::dynamic_pointer_cast<TTCPServerRemote>(remotes->GetItem(0)), nullptr);
        remotes->SetActive(true);
        {
            TCommandRecorder commands(instance);
            ASSERT_TRUE(client.Connect(port));
            ASSERT_TRUE(client.Send("ON AIR\n"));
            ASSERT_TRUE(commands.WaitFor(1));
            EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});
            EXPECT_TRUE(WaitUntil([&] { return instance->GetOnAir(); }));
        }
    }
    instance->Finalize();
    EXPECT_TRUE(client.WaitForClose());
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

// A section without "Port" (as an older or hand-written "remote.ini" has it) leaves each kind
// on its own port, not on the TCP base's.
TEST(TCPRemoteModule, ARemoteWithoutAStoredPortUsesItsKindsPort) {
    TRemoteFixture f;
    const auto client = CreateObject<TTCPClientRemote>(f.fInstance);
    const auto server = CreateObject<TTCPServerRemote>(f.fInstance);
    for (const auto& [remote, port] : {std::pair<IConfigObjectPtr, int>{client, 9303}, {server, 9302}}) {
        auto values = std::make_shared<TConfigStringList>();
        values->Add(QStringLiteral("Host=studio"));
        remote->SetConfig(values);
        EXPECT_EQ(remote->GetConfig()->ReadInteger("Port", 0), port);
    }
}

} // namespace
