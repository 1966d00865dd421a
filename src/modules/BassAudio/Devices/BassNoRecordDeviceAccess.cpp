#include "modules/BassAudio/Devices/BassNoRecordDeviceAccess.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Analysis/SilenceLevelInfo.h"
#include "Platform/Sound/Render/PushStream.h"

#include <algorithm>

namespace {

constexpr int cChannels = 2;

TSoundChannelPtr SilentStream(int iSampleRate) {
    return TProcStream::Create(iSampleRate, cChannels, [](float* oBuffer, std::size_t iFrames, bool&) {
        std::fill(oBuffer, oBuffer + iFrames * cChannels, 0.0f);
        return iFrames;
    });
}

} // namespace

TBassNoRecordDeviceAccess::TBassNoRecordDeviceAccess(IInstanceDataPtr iInstance, int iSampleRate)
    : TUpdateObject(iInstance), fChannel(SilentStream(iSampleRate)),
      fLevelInfo(CreateObject<TSilenceLevelInfo>(iInstance, cChannels)) {}

TSoundChannelPtr TBassNoRecordDeviceAccess::AcquireRecordDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    return fChannel;
}

void TBassNoRecordDeviceAccess::ReleaseRecordDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
}

ILevelInfoPtr TBassNoRecordDeviceAccess::GetRecordLevelInfo(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    return fLevelInfo;
}
