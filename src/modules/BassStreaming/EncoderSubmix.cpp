#include "modules/BassStreaming/EncoderSubmix.h"

#include "modules/BassAudio/Devices/LiveInputHelpers.h"

#include <utility>

TEncoderSubmix::TEncoderSubmix(IInstanceDataPtr iInstance, const TMixerStreamPtr& iChannel, int iRegionCount)
    : TBassMixer(std::move(iInstance), iChannel, iRegionCount),
      fPullChannel(TSplitStream::Create(iChannel, false, cSplitBufferLength / 1000.0)) {}

TSplitStreamPtr SplitOfMixer(const IBassMixerPtr& iMixer, bool iSlave) {
    if (const auto submix = std::dynamic_pointer_cast<TEncoderSubmix>(iMixer))
        return TSplitStream::CreateSibling(submix->GetPullChannel(), iSlave);
    return TSplitStream::Create(iMixer->GetChannel(), false, cSplitBufferLength / 1000.0);
}
