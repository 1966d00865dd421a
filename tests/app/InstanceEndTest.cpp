// The instance of the program's own module list ends when the program lets go of it, with
// played items in its recycle bin: each of them holds the instance.

#include "Classes/Instance/InstanceEnd.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

TEST(InstanceEnd, AnInstanceWithPlayedItemsInItsRecycleBinEndsAfterItsFinalize) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("config")));
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + QStringLiteral("/"), QString(),
                                                         QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        const IRecycleBinPlaylistPtr bin = instance->GetRecycleBin();
        ASSERT_NE(bin, nullptr);
        const auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(root.filePath(QStringLiteral("played.mp3")));
        bin->Add(item);
        ASSERT_EQ(bin->GetCount(), 1);
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}
