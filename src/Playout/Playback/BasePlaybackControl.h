#pragma once

#include "Classes/Messaging/SimpleThread.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <memory>

// Change bit of an item's entry whose prebuffered source control became ready.
inline constexpr std::uint32_t cdPBPrebuffered = 0x20;

// A playlist in playback as far as it keeps sources ready: a thread of its own builds the
// on-air source controls of the next playable entries ahead of their start, outside the
// lock (building opens files and devices), and publishes each under the lock once it has
// checked that the entry still wants it. The playlist does not own its items: they keep
// their own locks.
class TBasePlaybackControl : public TPlaylist, public virtual IActivePlaylist {
    ONDALIS_OBJECT(TBasePlaybackControl, TPlaylist)
public:
    explicit TBasePlaybackControl(IInstanceDataPtr iInstance);
    ~TBasePlaybackControl() override;

    ISourceControlPtr GetSourceControl(int iIndex) override;
    IActivePlaylistItemMetadataPtr GetActivePlaylistItemMetadata(int iIndex) override;

    int GetPrebufferCount() { return GetLocked(fPreBufferCount); }
    // 0: nothing is built ahead; players build their own when they load.
    void SetPrebufferCount(int iValue);

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;
    // Lets the prebuffer thread look again at once rather than at its next round.
    void IncUpdateState() override;

    // A new on-air source control for the item on the devices its playlist plays on. Runs on
    // the prebuffer thread without the lock; a failure raises.
    virtual ISourceControlPtr
    BuildPrebufferSourceControl(const IPlaylistItemPtr& iItem,
                                const IActivePlaylistItemMetadataPtr& iMetadata) = 0;
    // Ends the prebuffer thread, waiting for a build under way. Called first thing by the
    // tear-down of the subclass, before the entries go.
    void StopPrebuffering();

private:
    void PrebufferThreadProc(const std::weak_ptr<TInstanceObject>& iOwner);
    // Builds the source of one entry that waits for it; false when none waits.
    bool PrebufferPass();
    // Under the read lock: the first entry of the next fPreBufferCount that has no control
    // yet; history entries let go of theirs on the way.
    bool FindPrebufferCandidate(IPlaylistItemPtr& oItem, IActivePlaylistItemMetadataPtr& oMetadata);
    void PublishPrebuffered(const IPlaylistItemPtr& iItem, const IActivePlaylistItemMetadataPtr& iMetadata,
                            const ISourceControlPtr& iSourceControl, const QString& iError);

    std::unique_ptr<TSimpleThread> fPrebufferThread;
    int fPreBufferCount = 5;
};
