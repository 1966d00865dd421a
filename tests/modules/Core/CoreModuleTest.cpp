#include "modules/Core/CoreModule.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/StandardActionLists.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Playlist/AddableCueDataItem.h"
#include "Playlist/RecycleBinPlaylist.h"

#include "Classes/TestInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList ClassIDs(const std::vector<IFactoryClassPtr>& iClasses) {
    QStringList ids;
    for (const IFactoryClassPtr& factoryClass : iClasses)
        ids << factoryClass->GetClassID();
    return ids;
}

TEST(CoreModule, GivesTheInstanceItsRecycleBin) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    QFile settings(root.path() + "/config/Ondalis.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Options]\r\nRecycleBinSize=7\r\n");
    settings.close();
    auto instance = CreateInstanceData<TOndalisInstance>(
        root.path(), QString(), QString(), QString(),
        TModuleConstructors{{QStringLiteral("Core"), CreateModule<TCoreModule>}});
    instance->Initialize();
    IRecycleBinPlaylistPtr bin = instance->GetRecycleBin();
    ASSERT_NE(std::dynamic_pointer_cast<TRecycleBinPlaylist>(bin), nullptr);
    EXPECT_EQ(bin->GetMaxSize(), 7);
    EXPECT_EQ(instance->GetRecycleBin(), bin);
    instance->Finalize();
    const std::weak_ptr<IRecycleBinPlaylist> gone = std::exchange(bin, nullptr);
    instance.reset();
    EXPECT_TRUE(gone.expired()) << "the instance owned it";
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
