/*
 * Starts a whole instance with the program's module list in a temporary folder, and checks that
 * the live feed kinds are registered there and survive being written to XML and read back. The
 * class lists come from the instance's factory, and items are created by class ID as well as from
 * their XML. At the end the instance is finalized and released, and the test waits until it is
 * really gone.
 */
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"
#include "modules/LiveFeed/LiveFeedPlaylistItem.h"
#include "modules/ModuleTestSupport.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's module list offers both kinds to load, to insert into playlists and into the
// database, and their page; an item written as XML comes back with its device and delay.
TEST(LiveFeedModuleTest, TheProgramsModuleListLoadsOffersAndEditsBothKindsOfLiveFeed) {
    QTemporaryDir root;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path(), QStringLiteral("config"), QString(),
                                                         QString(), ProgramModules());
    instance->Initialize();
    {
        // This reference and the items made from it live in an inner block, so they are released
        // before the wait for the instance's end.
        const IInstanceDataPtr data = instance;
        IFactory& factory = data->GetFactory();
        const QStringList kinds{"LiveFeed", "InfiniteLiveFeed"};
        for (const QStringList& ids : {ClassIDs(factory.GetClasses<IPlaylistItem>()),
                                       ClassIDs(factory.GetClasses<IAddablePlaylistItem>()),
                                       ClassIDs(factory.GetClasses<IDBAddablePlaylistItem>())}) {
            ASSERT_TRUE(ids.contains("LiveFeed")) << ids.join(',').toStdString();
            // Being next to each other in this order counts in all three lists, not merely being
            // present.
            EXPECT_EQ(ids.indexOf("InfiniteLiveFeed"), ids.indexOf("LiveFeed") + 1)
                << "the finite kind first";
        }
        EXPECT_TRUE(ClassIDs(factory.GetClasses<IEditPlaylistItemPageAdapter>()).contains("LiveFeed"));

        for (const QString& kind : kinds) {
            const IPlaylistItemPtr item = CreatePlaylistItemByClassID(data, kind);
            const auto feed = std::dynamic_pointer_cast<ILiveFeedPlaylistItem>(item);
            ASSERT_NE(feed, nullptr) << kind.toStdString();
            // The test adds no such device: the ID has to come back as written, whether or not an
            // input of that ID exists.
            feed->SetRecordDevice("Encoder_Master");
            feed->SetDelay(2.5);
            const QString xml = std::dynamic_pointer_cast<ISerializable>(item)->GetXML(false);
            const auto back =
                std::dynamic_pointer_cast<ILiveFeedPlaylistItem>(CreatePlaylistItemFromXMLString(data, xml));
            ASSERT_NE(back, nullptr) << xml.toStdString();
            // Both kinds share the interface, so only the class ID shows that reading made the
            // same kind again.
            EXPECT_EQ(std::dynamic_pointer_cast<IUpdateObject>(back)->GetObjectClassID(), kind);
            EXPECT_EQ(back->GetRecordDevice(), "Encoder_Master");
            EXPECT_DOUBLE_EQ(back->GetDelay(), 2.5);
            EXPECT_TRUE(xml.contains("RecordDelay")) << xml.toStdString();
        }
    }
    instance->Finalize();
    // Fetched before the reset, since the instance cannot be asked for it afterwards.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
