#include "modules/BassAudio/Devices/BassNativePhysicalPlaybackDevice.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/BassNativeDirectPlaybackDevice.h"
#include "modules/BassAudio/Devices/PlaybackDeviceAccessLocker.h"
#include "modules/BassAudio/Devices/RenderSchedulingReport.h"
#include "modules/BassAudio/Mixing/BassMixer.h"

#include <algorithm>

namespace {

const QString cCategory = QStringLiteral("bass");

// After every other effect of the mixer, so that it reads what leaves it.
constexpr int cLevelInfoPriority = -999;

// Keeps the card open while it lives; a failed opening leaves the constructor.
class TNativePlaybackDeviceLocker final : public IDeviceLocker {
public:
    TNativePlaybackDeviceLocker(IBassNativePhysicalPlaybackDevicePtr iDevice, std::uint32_t iExtraFlags)
        : fDevice(std::move(iDevice)) {
        fDevice->Acquire(iExtraFlags);
    }
    ~TNativePlaybackDeviceLocker() override { fDevice->Release(); }
    TNativePlaybackDeviceLocker(const TNativePlaybackDeviceLocker&) = delete;
    TNativePlaybackDeviceLocker& operator=(const TNativePlaybackDeviceLocker&) = delete;

private:
    const IBassNativePhysicalPlaybackDevicePtr fDevice;
};

} // namespace

QString NativeDeviceKind() {
    return QStringLiteral("ALSA");
}

TBassNativePhysicalPlaybackDevice::TBassNativePhysicalPlaybackDevice(IInstanceDataPtr iInstance,
                                                                     INativeAudioBackendPtr iBackend,
                                                                     TBassDeviceTimingPtr iTiming,
                                                                     int iDeviceIndex, TDeviceInfo iInfo)
    : TUpdateObject(iInstance), fBackend(std::move(iBackend)), fTiming(std::move(iTiming)),
      fDeviceIndex(iDeviceIndex), fInfo(std::move(iInfo)), fDeviceName(fInfo.Name) {
    IConfiguration& config = *iInstance->GetConfig();
    const QString section = QStringLiteral("Device %1").arg(fDeviceIndex);
    fSampleRate = config.ReadInteger(cCategory, section, QStringLiteral("Samplerate"), 44100);
    if (fSampleRate == 0)
        fSampleRate = 44100;
    fBufferSize = config.ReadInteger(cCategory, section, QStringLiteral("BufferSize"), 500);
    if (fBufferSize == 0)
        fBufferSize = 500;
    fMixerBufferSize = config.ReadInteger(cCategory, section, QStringLiteral("MixerBufferSize"), 100);
    TBassNativePlaybackDeviceMode mode;
    if (TEnum<TBassNativePlaybackDeviceMode>::FromKey(
            config.ReadString(cCategory, section, QStringLiteral("Mode"), QStringLiteral("HardwareMixing")),
            mode))
        fMode = mode;
    fOptions =
        ReadOnOffSet(config, cCategory, section,
                     TBassNativePlaybackDeviceOptions{TBassNativePlaybackDeviceOption::bnpdoSampleFloat});
    fSpeakers = std::clamp(fInfo.Channels, 1, cMaxSpeakers);
}

TBassNativePhysicalPlaybackDevice::~TBassNativePhysicalPlaybackDevice() {
    fMixerInterface.reset();
    if (fOutput)
        fOutput->Close();
}

void TBassNativePhysicalPlaybackDevice::PublishDevices() {
    try {
        const IPlaybackDeviceListPtr list = fInstance->GetPlaybackDevices();
        const auto self = std::dynamic_pointer_cast<TBassNativePhysicalPlaybackDevice>(shared_from_this());
        const int speakers = fSpeakers;
        if (GetMode() == TBassNativePlaybackDeviceMode::bndmHardwareMixing) {
            for (int s = 0; s <= speakers / 2; ++s)
                list->Add(CreateObject<TBassNativeDirectPlaybackDevice>(fInstance, self, s));
            return;
        }
        const QString id = QStringLiteral("BASS:%1").arg(fDeviceIndex);
        if (speakers <= 2) {
            PublishMixerDevice(id, QStringLiteral("%1: %2").arg(NativeDeviceKind(), fDeviceName), speakers,
                               0);
            return;
        }
        PublishMixerDevice(id, QStringLiteral("%1: %2 (multichannel)").arg(NativeDeviceKind(), fDeviceName),
                           speakers, 0);
        for (int i = 0; i < speakers / 2; ++i)
            PublishMixerDevice(QStringLiteral("%1:%2/%3").arg(id).arg(2 * i + 1).arg(2 * i + 2),
                               QStringLiteral("%1: %2 (%3/%4)")
                                   .arg(NativeDeviceKind(), fDeviceName)
                                   .arg(2 * i + 1)
                                   .arg(2 * i + 2),
                               2, 2 * i);
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                          Translate("Initializing audio device %1 failed: %2")
                                              .arg(fDeviceIndex)
                                              .arg(ExceptionMessage(error)));
    }
}

void TBassNativePhysicalPlaybackDevice::PublishMixerDevice(const QString& iID, const QString& iDisplayName,
                                                           int iChannels, int iOffset) {
    fInstance->GetPlaybackDevices()->Add(CreateObject<TBassMixerPlaybackDevice>(
        fInstance, std::dynamic_pointer_cast<IBassMixerProvider>(shared_from_this()), 0, iOffset, iChannels,
        1, QStringLiteral("BASS"), iID, iDisplayName, GetSummary()));
}

QString TBassNativePhysicalPlaybackDevice::GetSummary() {
    TReadLocker lock(*this);
    return QStringLiteral("%1, SampleRate=%2, BufferSize=%3, MixerBufferSize=%4, Options=%5")
        .arg(fDeviceName)
        .arg(fSampleRate)
        .arg(fBufferSize)
        .arg(fMixerBufferSize)
        .arg(TEnum<TBassNativePlaybackDeviceOption>::SetToText(fOptions));
}

TBassNativePlaybackDeviceMode TBassNativePhysicalPlaybackDevice::GetMode() {
    return GetLocked(fMode);
}

void TBassNativePhysicalPlaybackDevice::SetMode(TBassNativePlaybackDeviceMode iValue) {
    SetLocked(fMode, iValue);
}

int TBassNativePhysicalPlaybackDevice::GetSampleRate() {
    return GetLocked(fSampleRate);
}

void TBassNativePhysicalPlaybackDevice::SetSampleRate(int iValue) {
    SetLocked(fSampleRate, iValue);
}

int TBassNativePhysicalPlaybackDevice::GetBufferSize() {
    return GetLocked(fBufferSize);
}

void TBassNativePhysicalPlaybackDevice::SetBufferSize(int iValue) {
    SetLocked(fBufferSize, iValue);
}

int TBassNativePhysicalPlaybackDevice::GetMixerBufferSize() {
    return GetLocked(fMixerBufferSize);
}

void TBassNativePhysicalPlaybackDevice::SetMixerBufferSize(int iValue) {
    SetLocked(fMixerBufferSize, iValue);
}

TBassNativePlaybackDeviceOptions TBassNativePhysicalPlaybackDevice::GetOptions() {
    return GetLocked(fOptions);
}

void TBassNativePhysicalPlaybackDevice::SetOptions(TBassNativePlaybackDeviceOptions iValue) {
    SetLocked(fOptions, iValue);
}

// The flags of the library (speaker assignment, multichannel) have no counterpart on ALSA,
// which opens the card with the channels asked for.
void TBassNativePhysicalPlaybackDevice::Acquire(std::uint32_t) {
    TUpdateLocker lock(*this);
    if (fUseCount == 0 && !fOutput) {
        try {
            fOutput = fBackend->OpenOutput(fInfo, fSampleRate, fSpeakers, fTiming->Buffer(fSampleRate));
            ReportRenderSchedulingToSystemLog(fInstance, *fOutput);
        } catch (const std::exception& error) {
            throw EMessage(QStringLiteral("Opening audio device %1 (%2 Hz) failed: %3")
                               .arg(fDeviceIndex)
                               .arg(fSampleRate)
                               .arg(ExceptionMessage(error)));
        }
    }
    ++fUseCount;
}

void TBassNativePhysicalPlaybackDevice::Release() {
    TUpdateLocker lock(*this);
    Check(fUseCount > 0, "Assertion failure");
    if (--fUseCount > 0 || fOptions.Contains(TBassNativePlaybackDeviceOption::bnpdoKeepOpen))
        return;
    fOutput->Close();
    fOutput.reset();
}

bool TBassNativePhysicalPlaybackDevice::IsOpen() {
    TReadLocker lock(*this);
    return fOutput != nullptr;
}

IDeviceLockerPtr TBassNativePhysicalPlaybackDevice::CreateLocker(std::uint32_t iExtraFlags) {
    return std::make_shared<TNativePlaybackDeviceLocker>(
        std::dynamic_pointer_cast<IBassNativePhysicalPlaybackDevice>(shared_from_this()), iExtraFlags);
}

TMixerStreamPtr TBassNativePhysicalPlaybackDevice::GetMixerChannel() {
    TReadLocker lock(*this);
    Check(fMixerInterface != nullptr, "Assertion failure");
    return fMixerInterface->GetChannel();
}

void TBassNativePhysicalPlaybackDevice::UseBufferSize(int iSize) {
    TUpdateLocker lock(*this);
    const int period = fTiming->UpdatePeriod();
    if (iSize > period) {
        fTiming->SetBufferLength(iSize);
        return;
    }
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcWarning,
        QStringLiteral(
            "BASS update period (%1) is too large for buffer size (%2) for device (%3) - decreasing")
            .arg(period)
            .arg(iSize)
            .arg(fDeviceIndex));
    fTiming->SetUpdatePeriod(iSize / 2);
}

TMixerStreamPtr TBassNativePhysicalPlaybackDevice::AcquirePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (fMixerUseCount == 0) {
        // The card takes its buffer length when it opens: the mixer's must be set by then.
        UseBufferSize(fMixerBufferSize);
        Acquire(0);
        try {
            fMixerInterface = CreateObject<TBassMixer>(fInstance, fOutput->Mixer(), 1);
        } catch (...) {
            Release();
            throw;
        }
    }
    ++fMixerUseCount;
    return fMixerInterface->GetChannel();
}

void TBassNativePhysicalPlaybackDevice::ReleasePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    Check(fMixerUseCount > 0, "Assertion failure");
    if (--fMixerUseCount > 0)
        return;
    fMixerInterface.reset();
    fLevelInfo.reset();
    Release();
}

ILevelInfoPtr TBassNativePhysicalPlaybackDevice::GetPlaybackLevelInfo(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (!fLevelInfo && fMixerInterface)
        fLevelInfo =
            CreateObject<TBassLevelInfo>(fInstance, fMixerInterface->GetChannel(), cLevelInfoPriority);
    return fLevelInfo;
}

IBassMixerPtr TBassNativePhysicalPlaybackDevice::GetMixer(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    IInterfacePtr locker = std::make_shared<TPlaybackDeviceAccessLocker>(
        std::dynamic_pointer_cast<IPlaybackDeviceAccess>(shared_from_this()), 0);
    return CreateObject<TBassSlaveMixer>(fInstance, fMixerInterface, std::move(locker));
}
