#pragma once

// A playlist view over the playlist-in-playback double, made once the playlist and the skin
// are in place, with what the view's tests read of its rows.

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "GUI/PlaybackControlDouble.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUITestSupport.h"

#include <gtest/gtest.h>

// A container: an item whose content is an inner playlist.
class TViewContainerItem final : public TViewSongItem, public virtual IContainerLikePlaylistItem {
    ONDALIS_OBJECT(TViewContainerItem, TViewSongItem, ClassIDAttribute("ViewContainerItem"))
public:
    using TViewSongItem::TViewSongItem;
    IPlaylistPtr GetPlaylist() override { return fInner; }

    IPlaylistPtr fInner = CreateObject<TTemporaryPlaylist>(GetInstance());
};

class PlaybackTreeViewFixture : public testing::Test {
protected:
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::shared_ptr<TPlaybackControlDouble> fPlaylist = CreateObject<TPlaybackControlDouble>(fInstance);
    std::unique_ptr<TPlaybackTreeView> fView;

    void TearDown() override {
        fView.reset();
        fPlaylist.reset();
        ReleaseInstance(fInstance);
    }

    // The view, made once the playlist and the skin are in place: it reads both when it
    // is set up.
    TPlaybackTreeView& View() {
        if (!fView) {
            fView = std::make_unique<TPlaybackTreeView>(nullptr, fPlaylist, fInstance);
            fView->resize(900, 600);
        }
        return *fView;
    }
    IPlaylistItemPtr Song(const QString& iTitle, TTimeValue iUnderrun = 0) {
        const IPlaylistItemPtr item = fPlaylist->AddSong(iTitle, QStringLiteral("Artist"), 180);
        if (iUnderrun > 0)
            fPlaylist->Entry(item)->SetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, iUnderrun);
        return item;
    }
    // A container entry titled iTitle whose content are songs with the inner titles.
    std::shared_ptr<TViewContainerItem> Container(const QString& iTitle, const QStringList& iInner) {
        const auto container = CreateObject<TViewContainerItem>(fInstance);
        container->SetTitle(iTitle);
        for (const QString& title : iInner) {
            const auto inner = CreateObject<TViewSongItem>(fInstance);
            inner->SetTitle(title);
            container->fInner->Add(inner);
        }
        fPlaylist->Add(container);
        return container;
    }
    void SetOption(TPlaylistGUIOption iOption, bool iOn) {
        TPlaylistGUIOptions options = View().GetOptions();
        if (iOn)
            options.Include(iOption);
        else
            options.Exclude(iOption);
        View().SetOptions(options);
    }
    void SetHistory(const IPlaylistItemPtr& iItem) {
        fPlaylist->Entry(iItem)->SetState(TPlaylistItemState::pisHistory);
    }
    // The top-level rows: titles for item rows, "[u]" + title for underrun rows.
    QStringList Rows() {
        QStringList result;
        for (const auto& child : View().GetTreeModel().Root()->Children) {
            const TPlaylistNodeData* data = TPlaybackTreeView::NodeData(child.get());
            const QString title = data->Item ? data->Item->GetTitle() : QString();
            result.append(data->NodeType == TPlaylistNodeType::ntUnderrun ? QStringLiteral("[u]") + title
                                                                          : title);
        }
        return result;
    }
    QStringList VisibleRows() {
        QStringList result;
        for (const auto& child : View().GetTreeModel().Root()->Children)
            if (!View().IsNodeHidden(child.get()))
                result.append(TPlaybackTreeView::NodeData(child.get())->Item->GetTitle());
        return result;
    }
    TListTreeNode* Row(const IPlaylistItemPtr& iItem) { return View().NodeOfItem(iItem); }
    // Handles the events until the view's queue has passed on a message sent after everything
    // before it.
    void Settle() {
        bool done = false;
        auto probe = CreateObject<TUpdateObject>(fInstance);
        TVCLMessageQueue queue(fInstance, QStringLiteral("Probe"));
        queue.SetOnMessage([&](const IBaseMessagePtr&) { done = true; });
        queue.BeginObserve(probe);
        probe->SendMessage(QStringLiteral("PROBE"));
        ASSERT_TRUE(ProcessEventsUntil([&] { return done; }));
        queue.EndObserve(probe);
    }
};
