#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

// A logical audio output or input of the instance's device lists, known by an identifier
// that stays the same from run to run ("NOAUDIO", and the forms of the audio modules),
// which the operator's slot assignments store.
class IAudioDevice : public virtual IInterface {
public:
    virtual QString GetID() = 0;
    virtual QString GetDisplayName() = 0;
    virtual QString GetSummary() = 0;
    // The kind of driver behind the device ("NOAUDIO" ...): a module that goes removes its
    // devices by it.
    virtual QString GetDeviceClass() = 0;
};
using IAudioDevicePtr = std::shared_ptr<IAudioDevice>;

// An output on which the audio engine builds the sources of items. The engine declares
// what it does with one; the slots and lists only tell outputs from inputs.
class IPlaybackDevice : public virtual IAudioDevice {};
using IPlaybackDevicePtr = std::shared_ptr<IPlaybackDevice>;

// An input that the engine records from.
class IRecordDevice : public virtual IAudioDevice {};
using IRecordDevicePtr = std::shared_ptr<IRecordDevice>;

// The one identifier, and device class, of the no-audio output and of the no-audio input:
// the devices that slots fall to when nothing real may play or record there.
inline const QString cNoAudioDeviceID = QStringLiteral("NOAUDIO");
