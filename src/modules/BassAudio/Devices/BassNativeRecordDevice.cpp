#include "modules/BassAudio/Devices/BassNativeRecordDevice.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/BassNativePhysicalPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/Devices/LiveInputHelpers.h"

namespace {

const QString cCategory = QStringLiteral("bass");

// After every other effect of the recording, so that it reads what the input gives.
constexpr int cLevelInfoPriority = -999;

} // namespace

TBassNativeRecordDevice::TBassNativeRecordDevice(IInstanceDataPtr iInstance, INativeAudioBackendPtr iBackend,
                                                 int iDevice, TDeviceInfo iInfo)
    : TUpdateObject(iInstance), fBackend(std::move(iBackend)), fDevice(iDevice), fInfo(std::move(iInfo)),
      fDeviceName(fInfo.Name) {
    IConfiguration& config = *iInstance->GetConfig();
    const QString section = QStringLiteral("Record Device %1").arg(fDevice);
    fSampleRate = config.ReadInteger(cCategory, section, QStringLiteral("Samplerate"), 44100);
    fChannels = config.ReadInteger(cCategory, section, QStringLiteral("Channels"), 2);
    fOptions = ReadOnOffSet(config, cCategory, section,
                            TBassNativeRecordDeviceOptions{TBassNativeRecordDeviceOption::bnrdoSampleFloat});
    fSampleFloat = fOptions.Contains(TBassNativeRecordDeviceOption::bnrdoSampleFloat);
    fRecordChannels = fChannels;
    // A count that no input has would fail every start; it fails the creation instead.
    if (fChannels < 1 || fChannels > cMaxChannels || fSampleRate < 1 || fSampleRate > cMaxSampleRate)
        throw EMessage(QStringLiteral("Invalid format of record device %1: %2 Hz, %3 channels")
                           .arg(fDevice)
                           .arg(fSampleRate)
                           .arg(fChannels));
}

TBassNativeRecordDevice::~TBassNativeRecordDevice() {
    if (fInput)
        fInput->Close();
}

// Its client streams read the recording themselves: no thread of the sound layer drains the
// input for them, so splits that only followed (slave mode) would never get a frame.
void TBassNativeRecordDevice::PublishDevice() {
    fInstance->GetRecordDevices()->Add(CreateObject<TBassRecordDevice>(
        fInstance, GetSummary(), QStringLiteral("%1: %2").arg(NativeDeviceKind(), fDeviceName),
        QStringLiteral("BASS:%1").arg(fDevice), QStringLiteral("BASS"), false, 1, fRecordChannels, 0, 0,
        std::dynamic_pointer_cast<IRecordDeviceAccess>(shared_from_this())));
}

QString TBassNativeRecordDevice::GetSummary() {
    TReadLocker lock(*this);
    return QStringLiteral("%1, Options=%2")
        .arg(fDeviceName, TEnum<TBassNativeRecordDeviceOption>::SetToText(fOptions));
}

int TBassNativeRecordDevice::GetSampleRate() {
    return GetLocked(fSampleRate);
}

void TBassNativeRecordDevice::SetSampleRate(int iValue) {
    SetLocked(fSampleRate, iValue);
}

int TBassNativeRecordDevice::GetChannels() {
    return GetLocked(fChannels);
}

void TBassNativeRecordDevice::SetChannels(int iValue) {
    SetLocked(fChannels, iValue);
}

TBassNativeRecordDeviceOptions TBassNativeRecordDevice::GetOptions() {
    return GetLocked(fOptions);
}

void TBassNativeRecordDevice::SetOptions(TBassNativeRecordDeviceOptions iValue) {
    SetLocked(fOptions, iValue);
}

// The sample format and channels are those read at creation: the logical input was published
// with them.
TSoundChannelPtr TBassNativeRecordDevice::AcquireRecordDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (fUseCount == 0) {
        try {
            fInput = fBackend->OpenInput(fInfo, fSampleRate, fRecordChannels,
                                         fSampleFloat ? TPcmFormat::pfFloat : TPcmFormat::pf16Bit);
        } catch (const std::exception& error) {
            throw EMessage(QStringLiteral("Starting record device %1 failed: %2")
                               .arg(fDevice)
                               .arg(ExceptionMessage(error)));
        }
        fRecording = RecordingSplit(fInput->Channel());
    }
    ++fUseCount;
    return fRecording;
}

void TBassNativeRecordDevice::ReleaseRecordDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    Check(fUseCount > 0, "Assertion failure");
    if (--fUseCount > 0)
        return;
    fLevelInfo.reset();
    fRecording.reset();
    fInput->Close();
    fInput.reset();
}

ILevelInfoPtr TBassNativeRecordDevice::GetRecordLevelInfo(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (!fLevelInfo && fInput)
        fLevelInfo = CreateObject<TBassLevelInfo>(fInstance, fInput->Channel(), cLevelInfoPriority);
    return fLevelInfo;
}

bool TBassNativeRecordDevice::IsRecording() {
    TReadLocker lock(*this);
    return fInput != nullptr;
}
