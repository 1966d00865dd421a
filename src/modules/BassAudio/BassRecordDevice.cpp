/*
 * Presents an input of a parent device as a record device that several clients can use at once.
 * Acquire opens the parent's input for the first user and Release gives it back after the last
 * one. CreateClientStream splits the parent's channel for a client and holds one use until
 * FreeClientStream gets that stream back. The format queries throw while the input is not open,
 * and GetLevels returns false.
 */
#include "modules/BassAudio/BassRecordDevice.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/LiveInputHelpers.h"

#include <algorithm>

TBassRecordDevice::TBassRecordDevice(IInstanceDataPtr iInstance, QString iSummary, QString iDisplayName,
                                     QString iID, QString iDeviceClass, bool iSlaveMode, int iRegionCount,
                                     int iChannelCount, int iParentSubDevice,
                                     IRecordDeviceAccessPtr iParentDevice)
    : TBaseAudioDevice(iInstance), fSummary(std::move(iSummary)), fDisplayName(std::move(iDisplayName)),
      fID(std::move(iID)), fDeviceClass(std::move(iDeviceClass)), fSlaveMode(iSlaveMode),
      fRegionCount(iRegionCount), fChannelCount(iChannelCount), fParentSubDevice(iParentSubDevice),
      fParentDevice(std::move(iParentDevice)) {
    // The region count is tested before the division, so zero fails the check instead of dividing
    // by it. Channels must share out evenly: 4 channels in 2 regions pass, 3 in 2 do not.
    Check(fParentDevice != nullptr && fRegionCount > 0 && fChannelCount % fRegionCount == 0,
          "Assertion failure");
}

// The streams still handed out go with the device; the input is not released for them.
TBassRecordDevice::~TBassRecordDevice() = default;

void TBassRecordDevice::Acquire() {
    TUpdateLocker lock(*this);
    if (fUseCount == 0) {
        TSoundChannelPtr channel = fParentDevice->AcquireRecordDevice(fParentSubDevice);
        fParentLevelInfo = fParentDevice->GetRecordLevelInfo(fParentSubDevice);
        fParentChannel = std::move(channel);
    }
    // Counted last: when the parent cannot open its input, the exception leaves the count at zero
    // and the next call tries again.
    ++fUseCount;
}

void TBassRecordDevice::Release() {
    TUpdateLocker lock(*this);
    // Each Release needs an Acquire before it; the check stops the count from going below zero.
    Check(fUseCount > 0, "Assertion failure");
    if (--fUseCount > 0)
        return;
    fParentDevice->ReleaseRecordDevice(fParentSubDevice);
    fParentChannel.reset();
    fParentLevelInfo.reset();
}

int TBassRecordDevice::GetUseCount() {
    return GetLocked(fUseCount);
}

int TBassRecordDevice::GetSamplerate() {
    TReadLocker lock(*this);
    if (!fParentChannel)
        throw EMessage(QStringLiteral("Device is not open"));
    return fParentChannel->Info().SampleRate;
}

TSampleFormat TBassRecordDevice::GetSampleFormat() {
    TReadLocker lock(*this);
    if (!fParentChannel)
        throw EMessage(QStringLiteral("Device is not open"));
    // Any format other than 16 bit is reported as float.
    return fParentChannel->Info().Format == TPcmFormat::pf16Bit ? TSampleFormat::sf16bit
                                                                : TSampleFormat::sfFloat;
}

TSoundChannelPtr TBassRecordDevice::CreateClientStream(int iPreBufferAmount) {
    TUpdateLocker lock(*this);
    // Acquire takes this object's lock again inside the one held here, so the lock must allow the
    // same thread to enter twice. The use taken here belongs to the new stream.
    Acquire();
    try {
        // The inputs of the sound layer's devices are opened with this device's channels.
        Check(fParentChannel->Info().Channels == fChannelCount, "Assertion failure");
        // Dividing by a double keeps the fraction: a length of 1500 would be passed on as 1.5, not
        // as 1.
        const TSplitStreamPtr split =
            TSplitStream::Create(fParentChannel, fSlaveMode, double(cSplitBufferLength) / 1000.0);
        if (iPreBufferAmount > 0)
            PrebufferSplitStream(split, iPreBufferAmount);
        fClientStreams.push_back(split);
        return split;
    } catch (...) {
        // No stream reaches the client, so nobody would call FreeClientStream for it: the use is
        // given back here.
        Release();
        throw;
    }
}

void TBassRecordDevice::FreeClientStream(const TSoundChannelPtr& iStream) {
    TUpdateLocker lock(*this);
    const auto found = std::find(fClientStreams.begin(), fClientStreams.end(), iStream);
    // A stream that is unknown or was already freed is ignored, so freeing it twice cannot take
    // away another client's use.
    if (found == fClientStreams.end())
        return;
    fClientStreams.erase(found);
    Release();
}

bool TBassRecordDevice::GetLevels(TLevelArray& oLevels) {
    TReadLocker lock(*this);
    if (!fParentLevelInfo)
        return false;
    TLevelArray levels;
    if (!fParentLevelInfo->GetLevels(levels))
        return false;
    // The caller gets exactly fChannelCount levels: with 4 channels and 2 levels from the parent,
    // two zeros are added, and surplus levels are cut. oLevels is written only on success.
    levels.resize(size_t(fChannelCount), 0.0f);
    oLevels = std::move(levels);
    return true;
}
