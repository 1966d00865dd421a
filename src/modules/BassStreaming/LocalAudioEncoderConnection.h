#pragma once

#include "modules/BassStreaming/BaseEncoderConnection.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"

// Plays the connection's signal, audible, on one more playback device of the instance
// while it is active; inactive or failed, the signal runs silently on the no-audio output.
class TLocalAudioEncoderConnection : public TBaseEncoderConnection,
                                     public virtual ILocalAudioEncoderConnection {
    ONDALIS_OBJECT(TLocalAudioEncoderConnection, TBaseEncoderConnection, ClassIDAttribute("LocalAudio"),
                   ClassDescriptionAttribute("Additional local audio output"))
    ONDALIS_PERSISTENT_FIELDS(TLocalAudioEncoderConnection,
                              PersistentString(&TLocalAudioEncoderConnection::fPlaybackDevice,
                                               "PlaybackDevice", "", 0, cdEncoderConnectionSettings))
public:
    explicit TLocalAudioEncoderConnection(const IInstanceDataPtr& iInstance);

    QString GetPlaybackDevice() override;
    void SetPlaybackDevice(const QString& iValue) override;

protected:
    void DoStart() override;
    void DoStop() override;

    QString fPlaybackDevice;

private:
    // Moves the signal from the mixer that plays it to iMixer.
    void MoveTo(const IBassMixerPtr& iMixer);
    IBassMixerPtr SilentMixer();
};
