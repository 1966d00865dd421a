/*
 * Loads the AdvancedCore module into a test instance and checks which classes the instance's
 * factory then lists for playlist items, addable items and actions. The comparisons are on whole
 * lists of class IDs, so an added, missing or moved registration fails the test.
 */
#include "modules/AdvancedCore/AdvancedCoreModule.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include "Classes/TestInstance.h"
#include "modules/ModuleTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AdvancedCoreModule, RegistersTheFurtherItemTypesInTheOrderTheyAreOffered) {
    // Declared before the instance, so the directory is removed only after the instance is
    // destroyed.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = InstanceWithModule<TAdvancedCoreModule>(root.path(), QStringLiteral("AdvancedCore"));
    const IModulePtr module = instance->GetModules()->GetItem(0);
    EXPECT_EQ(module->GetID(), "AdvancedCore");
    EXPECT_EQ(module->GetDescription(), "Advanced core");

    IFactory& factory = instance->GetFactory();
    EXPECT_EQ(ClassIDs(factory.GetClasses<IPlaylistItem>()),
              (QStringList{"Break", "Command", "Silence", "InfiniteSilence", "Stream", "InfiniteStream"}));
    // The same six IDs as above in another order: here the two stream types lead, there they come
    // last.
    const QStringList offered{"Stream", "InfiniteStream", "Break", "Command", "Silence", "InfiniteSilence"};
    EXPECT_EQ(ClassIDs(factory.GetClasses<IAddablePlaylistItem>()), offered);
    EXPECT_EQ(ClassIDs(factory.GetClasses<IDBAddablePlaylistItem>()), offered);
    EXPECT_NE(std::dynamic_pointer_cast<TStreamPlaylistItem>(
                  factory.CreateObjectByClassID<IPlaylistItem>("Stream")),
              nullptr);
    EXPECT_EQ(ClassIDs(factory.GetClasses<IAction>()),
              (QStringList{"PlayNetworkFile", "InsertNetworkFile", "PlayStream", "InsertStream",
                           "DatabaseLoadPlaylist", "DatabaseLoadAndPlayPlaylist", "DatabaseInsertPlaylist",
                           "DatabaseInsertAndPlayPlaylist", "DatabaseAppendPlaylist", "DownloadFile"}));
    // Index 9 is the last of the ten actions just compared, DownloadFile.
    EXPECT_EQ(factory.GetClasses<IAction>()[9]->GetClassCategory(), "Miscellaneous");
    instance->Finalize();
}

} // namespace
