#include "modules/BassAudio/Sources/BassMixCueableSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"

TBassMixCueableSource::TBassMixCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                             QString iPlaybackDeviceID, IBassMixerPtr iMixer)
    : TBaseBassCueableSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID)),
      fMixer(std::move(iMixer)) {
    Check(fMixer != nullptr, "Assertion failure");
    fFlags = fManager->GetCreateFlags(fItem);
    fMixed = true;
}

TBassMixCueableSource::TBassMixCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                             QString iPlaybackDeviceID, const QString& iURL,
                                             IBassMixerPtr iMixer)
    : TBassMixCueableSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID),
                            std::move(iMixer)) {
    switch (GetLocationKind(iURL)) {
    case TLocationKind::lkLocalFile:
        OpenFileChannel(iURL, fFlags);
        break;
    case TLocationKind::lkURL:
        // The sound layer opens every address as a stream that arrives while it plays, of a
        // length it cannot tell: refusing those would refuse every file on a server.
        OpenURLChannel(iURL, fFlags);
        break;
    default:
        throw Exception(QStringLiteral("Invalid file location type"));
    }
}

TBassMixCueableSource::TBassMixCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                             QString iPlaybackDeviceID, const IFileDataPtr& iData,
                                             IBassMixerPtr iMixer)
    : TBassMixCueableSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID),
                            std::move(iMixer)) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fItem);
    OpenFileDataChannel(iData, file ? file->GetFilename() : fItem->GetSummary(), fFlags);
}

void TBassMixCueableSource::PrepareChannel() {
    TBaseBassCueableSource::PrepareChannel();
    fMatrix.clear();
    ComputeMixerMatrix(*fMixer, *fChannel, 0, fMatrix, fMatrixFlags);
}

bool TBassMixCueableSource::GetIsPlaying() {
    return GetLocked(fPluggedIn);
}

void TBassMixCueableSource::PlugIn() {
    AddChannelToMixer(*fMixer->GetChannel(), fChannel, fMatrixFlags, fMatrix);
    fMixer->SourceAdded(fChannel->Handle());
}

void TBassMixCueableSource::Unplug() {
    CancelScheduledStart();
    if (!fPluggedIn)
        return;
    fMixer->GetChannel()->RemoveSource(fChannel);
    fPluggedIn = false;
    fMixer->SourceRemoved(fChannel->Handle());
}

bool TBassMixCueableSource::StartNextPoint(TMixerStreamPtr& oMixer, TSoundChannelPtr& oChannel,
                                           std::uint64_t& oFrame) {
    TReadLocker lock(*this);
    const TMarkerSyncInfo& info = fMarkerSyncInfo[std::size_t(TCuePositionType::ptStartNext)];
    if (!fPluggedIn || fCueMode || info.MarkerSync == 0)
        return false;
    oMixer = fMixer->GetChannel();
    oChannel = fChannel;
    oFrame = SecondsToFrames(info.Position - fCueOffset);
    return true;
}

bool TBassMixCueableSource::StartWith(const IAudioSourcePtr& iTrigger) {
    const auto trigger = std::dynamic_pointer_cast<TBassMixCueableSource>(iTrigger);
    TMixerStreamPtr mixer;
    TSoundChannelPtr channel;
    std::uint64_t frame = 0;
    // The trigger is asked before this source's lock is taken: no source waits for another's
    // lock under its own.
    if (!trigger || trigger.get() == this || !trigger->StartNextPoint(mixer, channel, frame))
        return false;
    TUpdateLocker lock(*this);
    if (fPluggedIn || fCueMode || mixer != fMixer->GetChannel())
        return false;
    if (fStartsWith == channel)
        return true;
    CancelScheduledStart();
    fChannel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(fVolume));
    BeginRun();
    const std::uint32_t flags = fMatrixFlags == msfMatrix ? msfMatrix : fMatrixFlags;
    fWaitingAt = fChannel->Position();
    mixer->AddSource(fChannel, flags | msfBuffer | msfPaused);
    try {
        if (fMatrixFlags == msfMatrix)
            mixer->SetMatrix(fChannel, fMatrix);
        mixer->StartAt(fChannel, channel, frame);
    } catch (const ESoundError&) {
        // The trigger left the mixer meanwhile, or has no room for one more sync.
        mixer->RemoveSource(fChannel);
        return false;
    }
    fStartsWith = channel;
    return true;
}

void TBassMixCueableSource::CancelStartWith() {
    TUpdateLocker lock(*this);
    CancelScheduledStart();
}

void TBassMixCueableSource::CancelScheduledStart() {
    if (!fStartsWith)
        return;
    fStartsWith.reset();
    fMixer->GetChannel()->RemoveSource(fChannel);
    // A start that fired has moved the channel on.
    TrySetPosition(fWaitingAt);
}

void TBassMixCueableSource::DoStart() {
    if (fPluggedIn)
        return;
    if (fStartsWith) {
        // What the mixer already plays, or starts now when its point has not come yet.
        const TMixerStreamPtr mixer = fMixer->GetChannel();
        mixer->CancelStart(fChannel);
        mixer->SetSourceFlags(fChannel, 0, msfPaused);
        fStartsWith.reset();
        fMixer->SourceAdded(fChannel->Handle());
        fPluggedIn = true;
        return;
    }
    TBaseBassCueableSource::DoStart();
    PlugIn();
    fPluggedIn = true;
}

void TBassMixCueableSource::DoPause() {
    Unplug();
}

void TBassMixCueableSource::DoStop() {
    Unplug();
    TBaseBassCueableSource::DoStop();
}

TTimeValue TBassMixCueableSource::DoGetPosition() {
    if (fCueMode)
        return FramesToSeconds(fCueModePosition);
    return FramesToSeconds(fPluggedIn ? fMixer->GetChannel()->SourcePosition(fChannel)
                                      : fChannel->Position());
}

void TBassMixCueableSource::DoSetPosition(TTimeValue iValue) {
    if (fCueMode)
        return;
    if (!fPluggedIn) {
        // Put back where it waits for its trigger (a control's reset) it stays arranged; moved
        // elsewhere it waits no more.
        if (fStartsWith && SecondsToFrames(iValue) == fWaitingAt)
            return;
        CancelScheduledStart();
        TrySetPosition(SecondsToFrames(iValue));
        return;
    }
    try {
        fMixer->GetChannel()->SetSourcePosition(fChannel, SecondsToFrames(iValue));
    } catch (const ESoundError&) {
        // A position the channel cannot take is left alone, as the library leaves it.
    }
}

bool TBassMixCueableSource::CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                                            const IPlaybackDeviceListPtr&) {
    return Supports<IBassMixerPlaybackDevice>(iDevice);
}

void TBassMixCueableSource::ChangeDevice(const IPlaybackDevicePtr& iDevice, const IPlaybackDeviceListPtr&) {
    const auto device = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(iDevice);
    Check(device != nullptr, "Assertion failure");
    TUpdateLocker lock(*this);
    const bool wasPluggedIn = fPluggedIn;
    // The new view first: an output that cannot open leaves the source where it plays.
    IBassMixerPtr mixer = device->GetMixer(0);
    if (fStartsWith && mixer->GetChannel() == fMixer->GetChannel()) {
        // Another view of the same mixer, where the channel waits for its trigger.
        fPlaybackDeviceID = device->GetID();
        fMixer = std::move(mixer);
        return;
    }
    Unplug();
    fPlaybackDeviceID = device->GetID();
    fMixer = std::move(mixer);
    fMatrix.clear();
    fMatrixFlags = 0;
    ComputeMixerMatrix(*fMixer, *fChannel, 0, fMatrix, fMatrixFlags);
    if (wasPluggedIn) {
        PlugIn();
        fPluggedIn = true;
    }
}

void TBassMixCueableSource::BeforeDestruction() {
    {
        TUpdateLocker lock(*this);
        Unplug();
    }
    TBaseBassCueableSource::BeforeDestruction();
}
