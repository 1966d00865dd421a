#pragma once

#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/UpdateObject.h"
#include "Platform/Sound/Render/SoundChannel.h"

// The input behind the "NOAUDIO" input: a stereo stream of silence that never ends.
class TBassNoRecordDeviceAccess : public TUpdateObject, public virtual IRecordDeviceAccess {
    ONDALIS_OBJECT(TBassNoRecordDeviceAccess, TUpdateObject)
public:
    TBassNoRecordDeviceAccess(IInstanceDataPtr iInstance, int iSampleRate);

    // Sub-device 0 only; the same stream every time, which stays open.
    TSoundChannelPtr AcquireRecordDevice(int iSubDevice) override;
    void ReleaseRecordDevice(int iSubDevice) override;
    ILevelInfoPtr GetRecordLevelInfo(int iSubDevice) override;

private:
    const TSoundChannelPtr fChannel;
    const ILevelInfoPtr fLevelInfo;
};
