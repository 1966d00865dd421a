/*
 * Plays stream data through an output's mixer by wrapping it in a pull channel whose callback
 * reads from the data. PrepareChannel puts that channel into the mixer, and plugging in or out
 * only tells the mixer whether to count it. ChangeDevice carries the channel over to another
 * mixer, and BeforeDestruction takes it out of the current one.
 */
#include "modules/BassAudio/StreamData/BassMixStreamDataSource.h"

#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Render/PushStream.h"

TBassMixStreamDataSource::TBassMixStreamDataSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                                   QString iPlaybackDeviceID, IBassStreamDataPtr iStreamData,
                                                   TTimeValue iDelay, IBassMixerPtr iMixer)
    : TBaseBassStreamDataSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID),
                                iStreamData, iDelay),
      fMixer(std::move(iMixer)) {
    Check(fMixer != nullptr, "Assertion failure");
    fMixed = true;
    // iStreamData went to the base class without a move because it is still read here.
    fChannel = BassCheck(QStringLiteral("BASS_StreamCreate"), [&] {
        return TProcStream::Create(iStreamData->GetSamplerate(), iStreamData->GetChannelCount(),
                                   StreamDataProc(iStreamData));
    });
}

void TBassMixStreamDataSource::PrepareChannel() {
    TBaseBassStreamDataSource::PrepareChannel();
    AddToMixer();
}

// Works on whatever fMixer is at the time, so ChangeDevice has to replace fMixer before calling
// it.
void TBassMixStreamDataSource::AddToMixer() {
    TFloatArray matrix;
    std::uint32_t flags = 0;
    ComputeMixerMatrix(*fMixer, *fChannel, 0, matrix, flags);
    AddChannelToMixer(*fMixer->GetChannel(), fChannel, flags, matrix);
}

void TBassMixStreamDataSource::DoPlugIn() {
    fMixer->SourceAdded(fChannel->Handle());
}

void TBassMixStreamDataSource::DoUnplug() {
    fMixer->SourceRemoved(fChannel->Handle());
}

bool TBassMixStreamDataSource::CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                                               const IPlaybackDeviceListPtr&) {
    return Supports<IBassMixerPlaybackDevice>(iDevice);
}

void TBassMixStreamDataSource::ChangeDevice(const IPlaybackDevicePtr& iDevice,
                                            const IPlaybackDeviceListPtr&) {
    const auto device = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(iDevice);
    Check(device != nullptr, "Assertion failure");
    TUpdateLocker lock(*this);
    // Fetched before anything is detached: if this throws, the source is still in its old mixer.
    // Removal and SourceRemoved must address the old mixer, hence they come before the assignment.
    IBassMixerPtr mixer = device->GetMixer(0);
    fMixer->GetChannel()->RemoveSource(fChannel);
    if (fIsActive)
        fMixer->SourceRemoved(fChannel->Handle());
    fMixer = std::move(mixer);
    fPlaybackDeviceID = device->GetID();
    AddToMixer();
    if (fIsActive)
        fMixer->SourceAdded(fChannel->Handle());
}

void TBassMixStreamDataSource::BeforeDestruction() {
    // Keeps the channel alive through the base class's teardown, so that it can still be taken out
    // of the mixer afterwards.
    const TSoundChannelPtr channel = fChannel;
    TBaseBassStreamDataSource::BeforeDestruction();
    if (channel)
        fMixer->GetChannel()->RemoveSource(channel);
}
