#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Modules/CoreGUIModuleInterface.h"
#include "GUI/PlaybackTreeViewFixture.h"
#include "Playlist/Cues/InlineData.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

using O = TPlaylistGUIOption;

// Answers from its table of covers and notes every file asked for; while held, a lookup waits
// until it is let go.
class TAlbumArtServiceDouble final : public IAlbumArtService {
public:
    bool ExtractArtwork(const QString& iFilename, QString& oMimeType, IInlineDataPtr& oData) override {
        std::unique_lock lock(fLock);
        fCalls.append(iFilename);
        fChanged.notify_all();
        fChanged.wait(lock, [this] { return !fHeld; });
        oMimeType.clear();
        oData.reset();
        const auto found = fCovers.find(iFilename);
        if (found == fCovers.end())
            return false;
        oMimeType = QStringLiteral("image/png");
        oData = found->second;
        return true;
    }
    void Hold(bool iHeld) {
        std::lock_guard lock(fLock);
        fHeld = iHeld;
        fChanged.notify_all();
    }
    QStringList Calls() {
        std::lock_guard lock(fLock);
        return fCalls;
    }

    std::mutex fLock;
    std::condition_variable fChanged;
    bool fHeld = false;
    QStringList fCalls;
    std::map<QString, IInlineDataPtr> fCovers;
};

class TCoreGUIModuleDouble final : public TBaseModule, public virtual ICoreGUIModule {
    ONDALIS_OBJECT(TCoreGUIModuleDouble, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    IAlbumArtServicePtr GetAlbumArtService() override { return fService; }

    std::shared_ptr<TAlbumArtServiceDouble> fService = std::make_shared<TAlbumArtServiceDouble>();
};

class PlaybackTreeViewAlbumArtTest : public PlaybackTreeViewFixture {
protected:
    void SetUp() override {
        fModule = CreateObject<TCoreGUIModuleDouble>(fInstance);
        fInstance->AddModule(fModule);
    }
    void TearDown() override {
        Service().Hold(false);
        fView.reset();
        Service().fCovers.clear();
        // The module holds the instance until it is finalised.
        fModule->Finalize();
        fModule.reset();
        PlaybackTreeViewFixture::TearDown();
    }
    TAlbumArtServiceDouble& Service() { return *fModule->fService; }
    IPlaylistItemPtr File(const QString& iTitle, const QString& iFilename, const QString& iIcon = QString()) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFilename);
        item->SetTitle(iTitle);
        item->SetDuration(180);
        if (!iIcon.isEmpty())
            item->SetIconFilename(iIcon);
        fPlaylist->Add(item);
        return item;
    }
    void Cover(const QString& iFilename, QColor iColor) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(iColor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        auto data = CreateObject<TInlineData>(fInstance);
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        data->LoadFromStream(buffer);
        Service().fCovers[iFilename] = data;
    }
    TPlaylistNodeData& Data(const IPlaylistItemPtr& iItem) {
        return *TPlaybackTreeView::NodeData(Row(iItem));
    }

    std::shared_ptr<TCoreGUIModuleDouble> fModule;
};

// One lookup per file however many rows show it, every row of the file takes the result in the
// same pass, and only file items without an icon of their own are looked up.
TEST_F(PlaybackTreeViewAlbumArtTest, TheSameFileTwiceIsLookedUpOnceAndBothRowsTakeTheArtTogether) {
    Cover("/music/a.m4a", Qt::red);
    const IPlaylistItemPtr first = File("A1", "/music/a.m4a");
    const IPlaylistItemPtr plain = File("B", "/music/b.mp3");
    const IPlaylistItemPtr second = File("A2", "/music/a.m4a");
    const IPlaylistItemPtr ownIcon = File("C", "/music/c.mp3", "icon.png");
    auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
    stream->SetTitle("Stream");
    fPlaylist->Add(stream);
    const IPlaylistItemPtr song = Song("Song");
    SetOption(O::plgoAlbumArt, true);

    ASSERT_TRUE(ProcessEventsUntil([&] { return Data(first).AlbumArtProcessed; }));
    EXPECT_TRUE(Data(second).AlbumArtProcessed) << "in the same pass";
    EXPECT_TRUE(Data(first).AlbumArtFound);
    EXPECT_TRUE(Data(second).AlbumArtFound);
    EXPECT_EQ(Data(first).AlbumArtMimeType, "image/png");
    EXPECT_EQ(Data(first).AlbumArtData, Data(second).AlbumArtData);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Data(plain).AlbumArtProcessed; }));
    EXPECT_FALSE(Data(plain).AlbumArtFound);
    QStringList calls = Service().Calls();
    calls.sort();
    EXPECT_EQ(calls, QStringList({"/music/a.m4a", "/music/b.mp3"}));
    for (const IPlaylistItemPtr& item : {ownIcon, IPlaylistItemPtr(stream), song})
        EXPECT_FALSE(Data(item).AlbumArtProcessed) << item->GetTitle().toStdString();
    EXPECT_EQ(View().GetAlbumArtWorkCount(), 0);

    // Painted, the art is the row's icon at the row's icon size; a row without art keeps the
    // icon of its item type.
    View().grab();
    ASSERT_TRUE(Data(first).IconCachePNG);
    EXPECT_EQ(Data(first).IconCachePNG->GetImage().height(), Data(first).IconSize);
    EXPECT_EQ(Data(first).IconCachePNG->GetImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_FALSE(Data(plain).IconCachePNG);
}

// A file's entry stays in the work list only until its lookup is taken: also when the rows
// that asked for it went while it was looked up.
TEST_F(PlaybackTreeViewAlbumArtTest, ArtArrivingAfterItsRowWentLeavesNoWorkEntry) {
    Cover("/music/a.m4a", Qt::red);
    Service().Hold(true);
    const IPlaylistItemPtr item = File("A", "/music/a.m4a");
    Song("Song");
    SetOption(O::plgoAlbumArt, true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Service().Calls().size() == 1; }));
    EXPECT_EQ(View().GetAlbumArtWorkCount(), 1);
    {
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        fPlaylist->Delete(0);
    }
    Settle();
    ASSERT_EQ(Rows(), QStringList{"Song"});
    Service().Hold(false);
    EXPECT_TRUE(ProcessEventsUntil([&] { return View().GetAlbumArtWorkCount() == 0; }));
}

// Nothing is looked up until both icons and album art are shown; switching album art off and on
// again repaints the icons but looks up no row a second time.
TEST_F(PlaybackTreeViewAlbumArtTest, ArtIsLookedUpOncePerRowAndOnlyWithIconsAndAlbumArt) {
    Cover("/music/a.m4a", Qt::red);
    const IPlaylistItemPtr item = File("A", "/music/a.m4a");
    SetOption(O::plgoIcons, false);
    SetOption(O::plgoAlbumArt, true);
    Settle();
    SetOption(O::plgoAlbumArt, false);
    SetOption(O::plgoIcons, true);
    Settle();
    EXPECT_TRUE(Service().Calls().isEmpty());
    EXPECT_EQ(View().GetAlbumArtWorkCount(), 0);

    SetOption(O::plgoAlbumArt, true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Data(item).AlbumArtProcessed; }));
    View().grab();
    ASSERT_TRUE(Data(item).IconCachePNG);
    SetOption(O::plgoAlbumArt, false);
    EXPECT_FALSE(Data(item).IconCacheValid);
    View().grab();
    EXPECT_FALSE(Data(item).IconCachePNG) << "without the option the art is no icon";
    SetOption(O::plgoAlbumArt, true);
    Settle();
    View().grab();
    EXPECT_TRUE(Data(item).IconCachePNG);
    EXPECT_EQ(Service().Calls(), QStringList{"/music/a.m4a"});
}

} // namespace
