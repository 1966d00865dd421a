/*
 * Holds one device's identity and settings, and turns its buffer settings from milliseconds into
 * frames. The constructor copies what the server lists; ReadSettings then lays the configuration
 * over it and derives the effective format, so it has to run before that format is used.
 * OpeningBuffer reads the buffer size and update period anew at each call, so changes made through
 * the setters reach the next opening.
 */
#include "modules/BassWASAPI/BaseBassWASAPIPhysicalDevice.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

#include <algorithm>

namespace {

const QString cCategory = QStringLiteral("bass");

} // namespace

// The id is cut after its first colon; without a colon indexOf gives -1, so mid(0) keeps it whole.
TBaseBassWASAPIPhysicalDevice::TBaseBassWASAPIPhysicalDevice(IInstanceDataPtr iInstance, int iDeviceIndex,
                                                             const TDeviceInfo& iInfo, QString iServer,
                                                             bool iIsDefault, int iDefaultBufferSize)
    : TUpdateObject(iInstance), fDeviceIndex(iDeviceIndex), fServer(std::move(iServer)),
      fIsDefault(iIsDefault), fDeviceName(iInfo.Name),
      fDeviceID(iInfo.Id.mid(iInfo.Id.indexOf(QLatin1Char(':')) + 1)), fSharedSampleRate(iInfo.SampleRate),
      fSharedChannels(iInfo.Channels), fBufferSize(iDefaultBufferSize) {
    if (iInfo.IsLoopback)
        fDeviceName += QStringLiteral(" (loopback)");
}

void TBaseBassWASAPIPhysicalDevice::ReadSettings() {
    IConfigurationPtr config = fInstance->GetConfig();
    const QString section = GetConfigSectionName();
    TEnum<TWASAPIMode>::FromKey(
        config->ReadString(cCategory, section, QStringLiteral("Mode"), QStringLiteral("Shared")), fMode);
    fSampleRate = config->ReadInteger(cCategory, section, QStringLiteral("SampleRate"), fSharedSampleRate);
    fChannels = config->ReadInteger(cCategory, section, QStringLiteral("Channels"), 0);
    // The default is the constructor's iDefaultBufferSize, which the field still holds here.
    fBufferSize = config->ReadInteger(cCategory, section, QStringLiteral("BufferSize"), fBufferSize);
    fUpdatePeriod = config->ReadInteger(cCategory, section, QStringLiteral("UpdatePeriod"), 0);
    fOptions = ReadOnOffSet(*config, cCategory, section, TWASAPIOptions{});
    // Derived once here: a later SetMode or SetSampleRate leaves the effective values as they are.
    fEffectiveMode = fMode;
    fEffectiveSampleRate = fMode == TWASAPIMode::wmExclusive ? fSampleRate : fSharedSampleRate;
    fEffectiveChannels = fMode == TWASAPIMode::wmExclusive ? fChannels : fSharedChannels;
}

QString TBaseBassWASAPIPhysicalDevice::GetSummary() {
    TReadLocker lock(*this);
    return QStringLiteral("%1, Mode=%2, SampleRate=%3, Channels=%4, BufferSize=%5, Options=%6")
        .arg(fDeviceName, TEnum<TWASAPIMode>::ToKey(fMode))
        .arg(fSampleRate)
        .arg(fChannels)
        .arg(fBufferSize)
        .arg(TEnum<TWASAPIOption>::SetToText(fOptions));
}

TDeviceBuffer TBaseBassWASAPIPhysicalDevice::OpeningBuffer(int iSampleRate) {
    TReadLocker lock(*this);
    TDeviceBuffer buffer;
    // The product needs 64 bits: 32767 ms at 192000 Hz is over six billion. 40 ms at 44100 Hz give
    // 1764 frames, with a default period of 441.
    buffer.BufferFrames = std::max(1, int(std::int64_t(fBufferSize) * iSampleRate / 1000));
    // Without an update period of its own a transfer is a quarter of the buffer.
    const int period =
        fUpdatePeriod > 0 ? int(std::int64_t(fUpdatePeriod) * iSampleRate / 1000) : buffer.BufferFrames / 4;
    // The buffer has at least one frame, which keeps the bounds in order; for 3 frames the quarter
    // is 0 and becomes 1.
    buffer.PeriodFrames = std::clamp(period, 1, buffer.BufferFrames);
    return buffer;
}
