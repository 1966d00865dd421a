/*
 * Plays a playlist item by adding its channel to the channel of a mixer, so that starting means
 * plugging in and pausing or stopping means taking out. The public ways in differ in where the
 * sound comes from: a file, an address or data in memory. PrepareChannel computes the matrix that
 * PlugIn later passes to the mixer. fPluggedIn tells whether the mixer holds the channel, and with
 * it whether positions are asked of the mixer or of the channel itself.
 */
#include "modules/BassAudio/BassMixCueableSource.h"

#include "Classes/Interfaces/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Interfaces/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"

// The two constructors below delegate to this one, so the mixer is checked and fFlags is set
// before they open a channel with those flags.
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
    // Data in memory has no path of its own: the item's file name goes with it, or its summary
    // when the item is no file.
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(fItem);
    OpenFileDataChannel(iData, file ? file->GetFilename() : fItem->GetSummary(), fFlags);
}

void TBassMixCueableSource::PrepareChannel() {
    TBaseBassCueableSource::PrepareChannel();
    // Emptied first, so that no entries of an earlier matrix can mix with those computed for this
    // channel.
    fMatrix.clear();
    ComputeMixerMatrix(*fMixer, *fChannel, 0, fMatrix, fMatrixFlags);
}

bool TBassMixCueableSource::GetIsPlaying() {
    return GetLocked(fPluggedIn);
}

// Leaves fPluggedIn to the callers, which set it after this returns: if adding the channel throws,
// the source does not count as plugged in.
void TBassMixCueableSource::PlugIn() {
    AddChannelToMixer(*fMixer->GetChannel(), fChannel, fMatrixFlags, fMatrix);
    fMixer->SourceAdded(fChannel->Handle());
}

// May be called in any state: a pause followed by a stop, or the destruction of a stopped source,
// finds fPluggedIn false and does nothing, so the mixer is told of each removal once.
void TBassMixCueableSource::Unplug() {
    if (!fPluggedIn)
        return;
    fMixer->GetChannel()->RemoveSource(fChannel);
    fPluggedIn = false;
    fMixer->SourceRemoved(fChannel->Handle());
}

void TBassMixCueableSource::DoStart() {
    if (fPluggedIn)
        return;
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
    // In cue mode the stored cue position is the answer, and DoSetPosition ignores a seek for as
    // long as that mode lasts.
    if (fCueMode)
        return FramesToSeconds(fCueModePosition);
    return FramesToSeconds(fPluggedIn ? fMixer->GetChannel()->SourcePosition(fChannel)
                                      : fChannel->Position());
}

void TBassMixCueableSource::DoSetPosition(TTimeValue iValue) {
    if (fCueMode)
        return;
    if (!fPluggedIn) {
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
    // Read before Unplug clears the flag, as it decides below whether the source joins the new
    // mixer.
    const bool wasPluggedIn = fPluggedIn;
    // The new view first: an output that cannot open leaves the source where it plays.
    IBassMixerPtr mixer = device->GetMixer(0);
    // Has to come before fMixer is replaced: Unplug takes the channel out of whatever mixer fMixer
    // points to, which must still be the old one.
    Unplug();
    fPlaybackDeviceID = device->GetID();
    fMixer = std::move(mixer);
    // The matrix was computed for the old mixer. It is computed again for the new one before
    // PlugIn uses it.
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
        // The lock covers only the removal and is released before the base class goes on with the
        // destruction.
        TUpdateLocker lock(*this);
        Unplug();
    }
    TBaseBassCueableSource::BeforeDestruction();
}
