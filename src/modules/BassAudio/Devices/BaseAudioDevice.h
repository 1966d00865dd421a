#pragma once

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Object/UpdateObject.h"

// The base of every logical output and input: an update object that tells who it is.
class TBaseAudioDevice : public TUpdateObject, public virtual IAudioDevice {
    ONDALIS_OBJECT(TBaseAudioDevice, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;

    // The display name unless a device says more.
    QString GetSummary() override { return GetDisplayName(); }
    QString GetDeviceClass() override { return QString(); }
};
