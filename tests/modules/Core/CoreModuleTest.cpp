#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/StandardActionLists.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "modules/Core/CoreModule.h"
#include "Playlist/AddableCueDataItem.h"

#include "Classes/TestInstance.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList ClassIDs(const std::vector<IFactoryClassPtr>& iClasses) {
    QStringList ids;
    for (const IFactoryClassPtr& factoryClass : iClasses)
        ids << factoryClass->GetClassID();
    return ids;
}

TEST(CoreModule, RegistersTheCoreClassesAndTheRunnerOfTheStandardActionLists) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = CreateInstanceData<TOndalisInstance>(
        root.path(), QString(), QString(), QString(),
        TModuleConstructors{{QStringLiteral("Core"), CreateModule<TCoreModule>}});
    instance->Initialize();
    const IModulePtr core = instance->GetModules()->GetItem(0);
    EXPECT_EQ(core->GetID(), "Core");
    EXPECT_EQ(core->GetDescription(), "Core Module");

    IFactory& factory = instance->GetFactory();
    EXPECT_EQ(ClassIDs(factory.GetClasses<ICueDataItem>()), QStringList{"Track"});
    EXPECT_EQ(ClassIDs(factory.GetClasses<IAddableCueDataItem>()), QStringList{"Track"});
    EXPECT_EQ(ClassIDs(factory.GetClasses<IStandardAttribute>()), QStringList{"StandardAttribute"});
    EXPECT_NE(std::dynamic_pointer_cast<TTrackCueDataItem>(factory.CreateObjectByClassID<ICueDataItem>("Track")),
              nullptr);
    EXPECT_EQ(factory.GetClasses<ICueDataItem>()[0]->GetClassDescription(), "Track Marker");
    {
        auto lock = instance->LockClients();
        EXPECT_NE(instance->GetClients()->Find<IStandardActionLists>(), nullptr);
    }
    instance->Finalize();
}

} // namespace
