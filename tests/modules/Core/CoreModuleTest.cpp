/*
 * Checks what an instance gains from being built with the Core module as its one module: a recycle
 * bin sized from the settings file, the classes in the factory, and a client that runs the
 * standard action lists. Both tests build the instance on a temporary directory, query it through
 * its interfaces and call Finalize at the end. The first writes the settings itself and so
 * constructs the instance by hand, while the second takes the shared helper. Class ID lists are
 * compared whole, so an added, missing or reordered registration in one of them fails the test.
 */
#include "modules/Core/CoreModule.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/StandardActionLists.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Actions/FileAction.h"
#include "Playlist/Cues/AddableCueDataItem.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playout/Cartwall/AudioCartwallItem.h"

#include "Classes/TestInstance.h"
#include "modules/ModuleTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CoreModule, GivesTheInstanceItsRecycleBin) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    // The settings file is written and closed before the instance is created. Closing flushes the
    // buffered text, so the size 7 is on disk whichever later step reads it.
    QFile settings(root.path() + "/config/Ondalis.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Options]\r\nRecycleBinSize=7\r\n");
    settings.close();
    auto instance = CreateInstanceData<TOndalisInstance>(
        root.path(), QString(), QString(), QString(),
        TModuleConstructors{{QStringLiteral("Core"), CreateModule<TCoreModule>}});
    instance->Initialize();
    IRecycleBinPlaylistPtr bin = instance->GetRecycleBin();
    // The cast yields null for a missing bin as well as for a bin of another class, and the
    // assertion stops the test before bin is dereferenced.
    ASSERT_NE(std::dynamic_pointer_cast<TRecycleBinPlaylist>(bin), nullptr);
    EXPECT_EQ(bin->GetMaxSize(), 7);
    EXPECT_EQ(instance->GetRecycleBin(), bin);
    instance->Finalize();
    // The exchange gives up the test's own reference and keeps a weak one. If bin stayed set, the
    // object would survive the instance and gone could not expire.
    const std::weak_ptr<IRecycleBinPlaylist> gone = std::exchange(bin, nullptr);
    instance.reset();
    EXPECT_TRUE(gone.expired()) << "the instance owned it";
}

TEST(CoreModule, RegistersTheCoreClassesAndTheRunnerOfTheStandardActionLists) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TCoreModule>(root.path(), QStringLiteral("Core"));
    const IModulePtr core = instance->GetModules()->GetItem(0);
    EXPECT_EQ(core->GetID(), "Core");
    EXPECT_EQ(core->GetDescription(), "Core Module");

    IFactory& factory = instance->GetFactory();
    EXPECT_EQ(ClassIDs(factory.GetClasses<ICueDataItem>()), QStringList{"Track"});
    EXPECT_EQ(ClassIDs(factory.GetClasses<IAddableCueDataItem>()), QStringList{"Track"});
    EXPECT_EQ(ClassIDs(factory.GetClasses<IStandardAttribute>()), QStringList{"StandardAttribute"});
    // The order in which an extension finds its storage.
    EXPECT_EQ(ClassIDs(factory.GetClasses<IPlaylistImporter>()), (QStringList{"KXP", "KXD", "M3U", "CSV"}));
    EXPECT_EQ(ClassIDs(factory.GetClasses<IPlaylistExporter>()),
              (QStringList{"KXP", "M3U", "ExtM3U", "HTML", "CustomText"}));
    EXPECT_NE(std::dynamic_pointer_cast<TTrackCueDataItem>(factory.CreateObjectByClassID<ICueDataItem>("Track")),
              nullptr);
    EXPECT_EQ(factory.GetClasses<ICueDataItem>()[0]->GetClassDescription(), "Track Marker");
    EXPECT_EQ(ClassIDs(factory.GetClasses<IPlaylistItem>()),
              (QStringList{"File", "Dummy", "Error", "Container", "EmbeddedPlaylist"}));
    // These are the playlist item classes above without "File" and "Error", and both addable
    // interfaces must list them in the same order.
    const QStringList addable{"Dummy", "Container", "EmbeddedPlaylist"};
    EXPECT_EQ(ClassIDs(factory.GetClasses<IAddablePlaylistItem>()), addable);
    EXPECT_EQ(ClassIDs(factory.GetClasses<IDBAddablePlaylistItem>()), addable);
    // Index 0 is "File" because of the order checked above.
    const auto fileClass =
        std::dynamic_pointer_cast<IFilePlaylistItemClass>(factory.GetClasses<IPlaylistItem>()[0]);
    ASSERT_NE(fileClass, nullptr) << "the file item is registered through its own adapter";
    EXPECT_TRUE(fileClass->SupportsExtension(QStringLiteral("mp3")));
    EXPECT_NE(
        std::dynamic_pointer_cast<TFilePlaylistItem>(factory.CreateObjectByClassID<IPlaylistItem>("File")),
        nullptr);
    EXPECT_EQ(ClassIDs(factory.GetClasses<ICartwallItem>()), QStringList{"Audio"});
    EXPECT_NE(
        std::dynamic_pointer_cast<TAudioCartwallItem>(factory.CreateObjectByClassID<ICartwallItem>("Audio")),
        nullptr);
    EXPECT_EQ(ClassIDs(factory.GetClasses<IAction>()),
              (QStringList{"ComPortSend", "ExecuteCommand", "ActionContainer", "EmergencyActionContainer",
                           "DummyAction", "PlayFile", "InsertFile", "LoadPlaylist", "LoadAndPlayPlaylist",
                           "InsertPlaylist", "InsertAndPlayPlaylist", "AppendPlaylist", "AutomationOn",
                           "AutomationOff", "AutomationPlay", "AutomationNext", "AutomationStop"}));
    EXPECT_NE(std::dynamic_pointer_cast<TExecuteCommandAction>(
                  factory.CreateObjectByClassID<IAction>("ExecuteCommand")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TPlayFileAction>(factory.CreateObjectByClassID<IAction>("PlayFile")),
              nullptr);
    // Counting from zero in the list above, index 13 is "AutomationOff".
    EXPECT_EQ(factory.GetClasses<IAction>()[13]->GetClassCategory(), "Automation");
    {
        // The client lock covers the search and is released by the closing brace, before Finalize
        // runs.
        auto lock = instance->LockClients();
        EXPECT_NE(instance->GetClients()->Find<IStandardActionLists>(), nullptr);
    }
    instance->Finalize();
}

} // namespace
