/*
 * Shares one parent input among several users, opening it for the first and closing it after the
 * last. CreateClientStream takes one use for the stream it makes and FreeClientStream gives it
 * back, so client streams and direct Acquire calls are counted together in fUseCount. The first
 * Acquire fills fParentChannel and fParentLevelInfo; the rate, format and level queries depend on
 * them and run under the object's lock.
 */
#include "modules/BassAudio/Devices/BassRecordDevice.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Devices/LiveInputHelpers.h"
#include "modules/BassAudio/Recording/BassFileDataRecorder.h"

#include <algorithm>

TBassRecordDevice::TBassRecordDevice(IInstanceDataPtr iInstance, QString iSummary, QString iDisplayName,
                                     QString iID, QString iDeviceClass, bool iSlaveMode, int iRegionCount,
                                     int iChannelCount, int iChannelOffset, int iParentSubDevice,
                                     IRecordDeviceAccessPtr iParentDevice)
    : TBaseAudioDevice(iInstance), fSummary(std::move(iSummary)), fDisplayName(std::move(iDisplayName)),
      fID(std::move(iID)), fDeviceClass(std::move(iDeviceClass)), fSlaveMode(iSlaveMode),
      fRegionCount(iRegionCount), fChannelCount(iChannelCount), fChannelOffset(iChannelOffset),
      fParentSubDevice(iParentSubDevice), fParentDevice(std::move(iParentDevice)) {
    // The region count is tested before the modulo, so 0 fails the check instead of dividing by
    // zero. The upper end of the range is checked in CreateClientStream, where the open parent's
    // channel count is known.
    Check(fParentDevice != nullptr && fRegionCount > 0 && fChannelCount % fRegionCount == 0 &&
              fChannelOffset >= 0,
          "Assertion failure");
}

// The streams still handed out go with the device; the input is not released for them.
TBassRecordDevice::~TBassRecordDevice() = default;

void TBassRecordDevice::Acquire() {
    TUpdateLocker lock(*this);
    if (fUseCount == 0) {
        // If this call throws, the count is still 0 and both members are still empty, so the next
        // Acquire tries again.
        TSoundChannelPtr channel = fParentDevice->AcquireRecordDevice(fParentSubDevice);
        fParentLevelInfo = fParentDevice->GetRecordLevelInfo(fParentSubDevice);
        fParentChannel = std::move(channel);
    }
    ++fUseCount;
}

void TBassRecordDevice::Release() {
    TUpdateLocker lock(*this);
    Check(fUseCount > 0, "Assertion failure");
    // With two users the first release takes the count from 2 to 1 and leaves the parent open; the
    // second reaches 0 and closes it.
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
    // Any parent format other than 16 bit is reported as float.
    return fParentChannel->Info().Format == TPcmFormat::pf16Bit ? TSampleFormat::sf16bit
                                                                : TSampleFormat::sfFloat;
}

TSoundChannelPtr TBassRecordDevice::CreateClientStream(int iPreBufferAmount) {
    TUpdateLocker lock(*this);
    // Called with the lock already held, which relies on the lock being re-entrant. It also
    // ensures that fParentChannel is set for the lines below.
    Acquire();
    try {
        const int parentChannels = fParentChannel->Info().Channels;
        Check(fChannelOffset + fChannelCount <= parentChannels, "Assertion failure");
        std::vector<int> channels;
        // The list stays empty when the range is the whole parent. Offset 2 and count 2 on a
        // parent of 4 channels give {2, 3}.
        if (fChannelOffset != 0 || fChannelCount != parentChannels)
            for (int c = 0; c < fChannelCount; ++c)
                channels.push_back(fChannelOffset + c);
        const auto recording = std::dynamic_pointer_cast<TSplitStream>(fParentChannel);
        const TSplitStreamPtr split =
            recording ? TSplitStream::CreateSibling(recording, fSlaveMode, std::move(channels))
                      : TSplitStream::Create(fParentChannel, fSlaveMode, double(cSplitBufferLength) / 1000.0,
                                             std::move(channels));
        if (iPreBufferAmount > 0)
            PrebufferSplitStream(split, iPreBufferAmount);
        fClientStreams.push_back(split);
        return split;
    } catch (...) {
        // Gives back the use taken above, so a failed creation does not keep the parent open.
        Release();
        throw;
    }
}

void TBassRecordDevice::FreeClientStream(const TSoundChannelPtr& iStream) {
    TUpdateLocker lock(*this);
    // A stream that is not in the list, or was freed before, is ignored; a repeated call therefore
    // cannot use up another user's count.
    const auto found = std::find(fClientStreams.begin(), fClientStreams.end(), iStream);
    if (found == fClientStreams.end())
        return;
    fClientStreams.erase(found);
    Release();
}

// Returns false, with oLevels untouched, while the device is closed or when the parent has no
// levels to give.
bool TBassRecordDevice::GetLevels(TLevelArray& oLevels) {
    TReadLocker lock(*this);
    if (!fParentLevelInfo)
        return false;
    TLevelArray levels;
    if (!fParentLevelInfo->GetLevels(levels))
        return false;
    // A list of exactly fChannelCount levels is passed on as it is; otherwise the range is cut
    // out. With offset 2 and count 2, four parent levels yield the last two, while three yield the
    // third and 0.0.
    if (int(levels.size()) != fChannelCount) {
        TLevelArray own(size_t(fChannelCount), 0.0f);
        for (size_t c = 0; c < own.size(); ++c)
            if (size_t(fChannelOffset) + c < levels.size())
                own[c] = levels[size_t(fChannelOffset) + c];
        levels = std::move(own);
    }
    oLevels = std::move(levels);
    return true;
}

// shared_from_this needs this device to be owned by a shared_ptr already.
IFileDataRecorderPtr TBassRecordDevice::RecordToFileData(const IWritableFileDataPtr& iFileData) {
    return CreateObject<TBassFileDataRecorder>(
        fInstance, std::dynamic_pointer_cast<IBassRecordDevice>(shared_from_this()), iFileData);
}
