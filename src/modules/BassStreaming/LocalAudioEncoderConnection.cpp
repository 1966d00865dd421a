#include "modules/BassStreaming/LocalAudioEncoderConnection.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

TLocalAudioEncoderConnection::TLocalAudioEncoderConnection(const IInstanceDataPtr& iInstance)
    : TBaseEncoderConnection(iInstance) {
    fMuteChannel = false;
}

QString TLocalAudioEncoderConnection::GetPlaybackDevice() {
    return GetLocked(fPlaybackDevice);
}

void TLocalAudioEncoderConnection::SetPlaybackDevice(const QString& iValue) {
    SetLockedWithDetails(fPlaybackDevice, iValue, cdEncoderConnectionSettings);
}

IBassMixerPtr TLocalAudioEncoderConnection::SilentMixer() {
    const IBassMixerPlaybackDevicePtr device = GetBassManager(fInstance)->GetNoPlaybackDevice();
    return device ? device->GetMixer(0) : nullptr;
}

void TLocalAudioEncoderConnection::MoveTo(const IBassMixerPtr& iMixer) {
    if (iMixer == fPlaybackMixer)
        return;
    if (fDownmix && fPlaybackMixer)
        fPlaybackMixer->GetChannel()->RemoveSource(fDownmix);
    fPlaybackMixer = iMixer;
    if (fDownmix && fPlaybackMixer)
        fPlaybackMixer->GetChannel()->AddSource(fDownmix, msfDownmix);
}

void TLocalAudioEncoderConnection::DoStart() {
    try {
        const auto device = std::dynamic_pointer_cast<IBassMixerPlaybackDevice>(
            fInstance->GetPlaybackDevices()->FindByID(fPlaybackDevice));
        if (!device)
            throw EMessage(Translate("Unknown playback device: %1").arg(fPlaybackDevice));
        const IBassMixerPtr mixer = device->GetMixer(0);
        if (!mixer)
            throw EMessage(Translate("Unknown playback device: %1").arg(fPlaybackDevice));
        MoveTo(mixer);
        SetState(TEncoderConnectionState::ecsConnected);
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
        MoveTo(SilentMixer());
        SetState(TEncoderConnectionState::ecsError);
    }
}

void TLocalAudioEncoderConnection::DoStop() {
    MoveTo(SilentMixer());
}
