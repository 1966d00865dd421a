/*
 * Prepares the source controls of coming playlist entries in a background thread, so that they are
 * ready when a player needs them. Each pass picks the first suitable entry under a read lock,
 * builds its control without taking the playlist's lock, and enters the result under an update
 * lock after checking that the entry still wants it. Changes to the playlist wake the thread
 * through IncUpdateState. The thread runs from AfterConstruction until StopPrebuffering.
 */
#include "Playout/Playback/BasePlaybackControl.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Playout/Playback/BasePlaybackControlItemMetadata.h"

TBasePlaybackControl::TBasePlaybackControl(IInstanceDataPtr iInstance)
    : TPlaylist(std::move(iInstance), false) {
    // Its players share this lock; their source controls' locks come after it.
    CurrentMutex()->SetRank(TLockRank::lrPlaybackControl);
}

TBasePlaybackControl::~TBasePlaybackControl() {
    StopPrebuffering();
}

void TBasePlaybackControl::AfterConstruction() {
    TPlaylist::AfterConstruction();
    // Started here and not in the constructor, where weak_from_this would still be empty. The
    // thread gets only a weak reference, so it does not keep the playlist alive by itself.
    fPrebufferThread = std::make_unique<TSimpleThread>(
        true, [this, owner = weak_from_this()] { PrebufferThreadProc(owner); },
        QStringLiteral("TPlaybackControl PrebufferThread"), TThreadPriority::tpLower);
    fPrebufferThread->Start();
}

void TBasePlaybackControl::BeforeDestruction() {
    // The thread has to be finished before the base class begins its teardown, since its passes
    // work on the playlist's entries.
    StopPrebuffering();
    TPlaylist::BeforeDestruction();
}

void TBasePlaybackControl::StopPrebuffering() {
    if (fPrebufferThread)
        fPrebufferThread->TerminateAndWait();
}

IInterfacePtr TBasePlaybackControl::CreateItemMetadata(const IInterfacePtr&) {
    return std::static_pointer_cast<IPlaylistItemMetadata>(
        CreateObject<TBasePlaybackControlItemMetadata>(fInstance, this));
}

void TBasePlaybackControl::IncUpdateState() {
    TPlaylist::IncUpdateState();
    // The base class may report updates before AfterConstruction has made the thread.
    if (fPrebufferThread)
        fPrebufferThread->SignalEvent();
}

ISourceControlPtr TBasePlaybackControl::GetSourceControl(int iIndex) {
    const IActivePlaylistItemMetadataPtr metadata = GetActivePlaylistItemMetadata(iIndex);
    return metadata ? metadata->GetSourceControl() : nullptr;
}

IActivePlaylistItemMetadataPtr TBasePlaybackControl::GetActivePlaylistItemMetadata(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<IActivePlaylistItemMetadata>(GetMetadata(iIndex));
}

void TBasePlaybackControl::SetPrebufferCount(int iValue) {
    // Negative values become 0, which turns prebuffering off.
    SetLocked(fPreBufferCount, std::max(0, iValue));
}

bool TBasePlaybackControl::FindPrebufferCandidate(IPlaylistItemPtr& oItem,
                                                  IActivePlaylistItemMetadataPtr& oMetadata) {
    TReadLocker lock(*this);
    if (fPreBufferCount <= 0)
        return false;
    // Counts the entries whose control is built and still waiting. With fPreBufferCount 2, the
    // search ends when the second one is met; if only the first entry is ready, the next suitable
    // one becomes the candidate.
    int ready = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const IPlaylistItemPtr item = DoGetPlaylistItem(i);
        const auto metadata =
            std::dynamic_pointer_cast<IActivePlaylistItemMetadata>(DoGetPlaylistItemMetadata(i));
        if (!item || !metadata)
            continue;
        // An entry that has been played gives up its source control and does not count towards the
        // ready ones.
        if (metadata->GetState() == TPlaylistItemState::pisHistory) {
            if (metadata->GetSourceControl())
                metadata->SetSourceControl(nullptr);
            continue;
        }
        // An entry that failed before is skipped because of pisfPrebufferError. Without that, each
        // pass would choose the same entry again and later ones would never get their turn.
        const TPlaylistItemStatusFlags status = metadata->GetStatusFlags();
        if (item->GetOptions().Contains(TPlaylistItemOption::pioNoPrebuffering) ||
            status.Contains(TPlaylistItemStatusFlag::pisfOverflow) ||
            status.Contains(TPlaylistItemStatusFlag::pisfPrebufferError) || !item->IsPlayable())
            continue;
        TPlaybackState state = TPlaybackState::pbsNone;
        int player = -1;
        TTimeValue position = -1;
        GetItemPlaybackState(i, state, player, position);
        // An entry with any playback state is already in the hands of a player.
        if (state != TPlaybackState::pbsNone)
            continue;
        if (const ISourceControlPtr control = metadata->GetSourceControl()) {
            // A control that plays already (handed to a player and started) is not waiting.
            if (control->GetState() == TSourceControlState::scsStopped && ++ready >= fPreBufferCount)
                return false;
            continue;
        }
        oItem = item;
        oMetadata = metadata;
        return true;
    }
    return false;
}

void TBasePlaybackControl::PrebufferThreadProc(const std::weak_ptr<TInstanceObject>& iOwner) {
    for (;;) {
        bool found = false;
        if (!RunPassHoldingOwner(iOwner, [&] {
                if (fPrebufferThread->Terminated() || IsDeleting())
                    return false;
                found = PrebufferPass();
                return true;
            }))
            return;
        // After a pass with work the next one follows at once, until no candidate is left. The
        // wait ends early when IncUpdateState signals, and the timeout makes the thread look again
        // even without a signal.
        if (!found)
            fPrebufferThread->WaitForEvent(100);
    }
}

bool TBasePlaybackControl::PrebufferPass() {
    IPlaylistItemPtr item;
    IActivePlaylistItemMetadataPtr metadata;
    if (!FindPrebufferCandidate(item, metadata))
        return false;
    auto setPrebuffering = [&](bool iValue) {
        // The flags are read afresh under the metadata's lock each time, so changes made to other
        // flags during the build are kept.
        TUpdateLocker lock(*metadata);
        TPlaylistItemStatusFlags status = metadata->GetStatusFlags();
        if (iValue)
            status.Include(TPlaylistItemStatusFlag::pisfPrebuffering);
        else
            status.Exclude(TPlaylistItemStatusFlag::pisfPrebuffering);
        metadata->SetStatusFlags(status);
    };
    setPrebuffering(true);
    ISourceControlPtr control;
    QString error;
    try {
        // Building may take long, so it runs outside the locks taken in this class; the playlist
        // can change meanwhile, which PublishPrebuffered allows for.
        control = BuildPrebufferSourceControl(item, metadata);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        if (error.isEmpty())
            error = QStringLiteral("Unknown error");
    } catch (...) {
        error = QStringLiteral("Unknown error");
    }
    setPrebuffering(false);
    // When the playlist is going away, the result is dropped; the loop ends at its next check.
    if (fPrebufferThread->Terminated() || IsDeleting())
        return true;
    try {
        PublishPrebuffered(item, metadata, control, error);
    } catch (...) {
        // The thread lives as long as its playlist: one failed publication leaves the
        // entry to be built by its player when it loads.
    }
    return true;
}

void TBasePlaybackControl::PublishPrebuffered(const IPlaylistItemPtr& iItem,
                                              const IActivePlaylistItemMetadataPtr& iMetadata,
                                              const ISourceControlPtr& iSourceControl,
                                              const QString& iError) {
    TUpdateLocker lock(*this);
    const int index = IndexOf(iItem);
    // During the build the entry may have been removed, given other metadata, played, or supplied
    // with a control by its player. The new control is then discarded, and an error is not
    // recorded either.
    if (index < 0 || GetMetadata(index) != iMetadata ||
        iMetadata->GetState() == TPlaylistItemState::pisHistory || iMetadata->GetSourceControl())
        return;
    TUpdateLocker metadataLock(*iMetadata);
    TPlaylistItemStatusFlags status = iMetadata->GetStatusFlags();
    if (!iError.isEmpty()) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Error prebuffering item \"%1\": %2").arg(iItem->GetTitle(), iError));
        // The mark keeps FindPrebufferCandidate from trying this entry again until the flag is
        // cleared.
        status.Include(TPlaylistItemStatusFlag::pisfPrebufferError);
        iMetadata->SetStatusFlags(status);
        return;
    }
    iMetadata->SetSourceControl(iSourceControl);
    // A successful build also clears errors left from earlier attempts.
    status.Exclude(TPlaylistItemStatusFlag::pisfError);
    status.Exclude(TPlaylistItemStatusFlag::pisfPrebufferError);
    iMetadata->SetStatusFlags(status);
    HandleItemChange(cdPBPrebuffered, iItem->GetObjectID());
}
