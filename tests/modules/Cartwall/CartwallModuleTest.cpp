/*
 * Starts a whole program instance with its real module list on a temporary root folder and checks
 * what the cartwall module adds to it. The grid size comes from an ini file written before the
 * instance is created. The tests read the results from the instance's shared registries: audio
 * device slots, the object factory, the form adapters and the command list. Shutdown is part of
 * the fixture and has to finish in time.
 */
#include "modules/Cartwall/CartwallModule.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Cartwall/CartwallControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's module list in a root folder whose cartwall is 3 by 1.
class CartwallModuleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        QFile ini(fRoot.filePath("config/Ondalis.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Cartwall]\r\nPlayerCountX=3\r\nPlayerCountY=1\r\n");
        // Closing writes out the buffered text, so the instance finds the complete file when it
        // starts.
        ini.close();
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        // The module is found by its interface, not by a position in the list. If there is none,
        // fModule stays null, which each test checks first.
        for (int i = 0; i < fInstance->GetModules()->GetCount(); ++i)
            if (auto module = std::dynamic_pointer_cast<ICartwallModule>(fInstance->GetModules()->GetItem(i)))
                fModule = module;
    }
    // The order matters: the module reference goes before Finalize, and the end object is taken
    // while the instance still exists. Only after the last reference here is dropped can the wait,
    // limited to 10 seconds, succeed.
    void TearDown() override {
        fModule.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    // Returns the class name of the settings form for an object, or an empty string if there is no
    // adapter or it is of another kind.
    QString DialogOf(const IInterfacePtr& iObject) {
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(fInstance, iObject));
        return adapter ? adapter->GetFormClass().ClassName() : QString();
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::shared_ptr<ICartwallModule> fModule;
};

TEST_F(CartwallModuleTest, RegistersTheSlotsOfItsGridInOrder) {
    ASSERT_NE(fModule, nullptr);
    EXPECT_EQ(fModule->GetID(), "Cartwall");
    EXPECT_EQ(fModule->GetDescription(), "Cartwall");
    ASSERT_NE(fModule->GetCartwallControl(), nullptr);
    EXPECT_EQ(fModule->GetCartwallControl()->GetPlayerCount(), 3);

    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    QStringList slots;
    QStringList paths;
    for (int i = 0; i < devices->GetNodeCount(); ++i) {
        const TDeviceConfigNode node = devices->GetNode(i);
        if (node.DeviceType == TAudioDeviceType::adtPlayback && node.ID.startsWith("Cartwall")) {
            // Joins a slot with the slot it falls back to, so one comparison covers names,
            // fallbacks and order.
            slots << node.ID + "<" + node.DefaultID;
            paths << node.ReadablePath;
        }
    }
    // The two slots of the wall come first, and the players' slots fall back to them. Number 0 is
    // the player without a number and comes last. That makes 2 for the wall, 2 for each of 3
    // players and 2 more, 10 in all.
    EXPECT_EQ(slots, (QStringList{"Cartwall_OnAir<Default", "Cartwall_PFL<Default",
                                  "Cartwall_1_OnAir<Cartwall_OnAir", "Cartwall_1_PFL<Cartwall_PFL",
                                  "Cartwall_2_OnAir<Cartwall_OnAir", "Cartwall_2_PFL<Cartwall_PFL",
                                  "Cartwall_3_OnAir<Cartwall_OnAir", "Cartwall_3_PFL<Cartwall_PFL",
                                  "Cartwall_0_OnAir<Cartwall_OnAir", "Cartwall_0_PFL<Cartwall_PFL"}));
    ASSERT_EQ(paths.size(), 10);
    EXPECT_EQ(paths[0], "Cartwall\\ON AIR device");
    EXPECT_EQ(paths[5], "Cartwall\\Player 2\\PFL device");
    EXPECT_EQ(paths[8], "Cartwall\\Player without number\\ON AIR device");
}

TEST_F(CartwallModuleTest, GivesTriggersAndCartsTheirDialogsAndListsTheCommands) {
    ASSERT_NE(fModule, nullptr);
    // The test registers no trigger class itself, so the factory can only create one if the
    // program's modules did.
    const auto trigger = fInstance->GetFactory().CreateObject<ICartwallTrigger>(0);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(DialogOf(trigger), "TCartwallTriggerConfigForm");
    const auto cart =
        CreateObject<TAudioCartwallItem>(fInstance, CreateObject<TSilencePlaylistItem>(fInstance));
    EXPECT_EQ(DialogOf(cart), "TAudioCartwallItemConfigForm");

    const IStringsPtr commands = fModule->GetCommandList();
    ASSERT_EQ(commands->GetCount(), 10);
    EXPECT_EQ(commands->GetItem(0), "CARTWALL MODE ON AIR");
    EXPECT_EQ(commands->GetItem(4), "CARTWALL MODE OFF AIR IF PFL");
    EXPECT_EQ(commands->GetItem(9), "CARTWALL PREVIOUS PAGE");
    // The module's commands must also reach the instance's own list, where a missing entry would
    // give a negative index.
    EXPECT_GE(fInstance->GetCommandList()->IndexOf("CARTWALL NEXT PAGE"), 0);
}

} // namespace
