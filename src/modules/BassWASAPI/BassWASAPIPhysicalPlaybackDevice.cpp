/*
 * Opens the stream to a sink when its first user acquires it and closes it when the last one
 * releases it. The logical outputs are registered once, after construction, and hold this object
 * as the provider of their mixer. The use count, stream, mixer and level meter change only under
 * the update lock; the last release drops all three objects together. Each successful acquire
 * therefore needs exactly one release.
 */
#include "modules/BassWASAPI/BassWASAPIPhysicalPlaybackDevice.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/BassMixerPlaybackDevice.h"
#include "modules/BassAudio/Devices/PlaybackDeviceAccessLocker.h"
#include "modules/BassAudio/Devices/RenderSchedulingReport.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Devices/PulseServer.h"

namespace {

const QString cDeviceClass = QStringLiteral("WASAPI");
constexpr int cDefaultBufferSize = 50;
// After every other effect of the mixer, so that it reads what leaves it.
constexpr int cLevelInfoPriority = -999;

} // namespace

TBassWASAPIPhysicalPlaybackDevice::TBassWASAPIPhysicalPlaybackDevice(IInstanceDataPtr iInstance,
                                                                     int iDeviceIndex,
                                                                     const TDeviceInfo& iInfo,
                                                                     QString iServer, bool iIsDefault)
    : TBaseBassWASAPIPhysicalDevice(std::move(iInstance), iDeviceIndex, iInfo, std::move(iServer), iIsDefault,
                                    cDefaultBufferSize) {
    // Called here and not left to the base constructor, where a virtual call such as
    // GetConfigSectionName() would not yet reach this class.
    ReadSettings();
}

TBassWASAPIPhysicalPlaybackDevice::~TBassWASAPIPhysicalPlaybackDevice() {
    if (fDevice)
        fDevice->Close();
}

QString TBassWASAPIPhysicalPlaybackDevice::GetConfigSectionName() {
    return QStringLiteral("WASAPI Playback Device %1").arg(fDeviceID);
}

void TBassWASAPIPhysicalPlaybackDevice::AfterConstruction() {
    TBaseBassWASAPIPhysicalDevice::AfterConstruction();
    // Without effective channels there is nothing to play on, so the device stays in the module's
    // list but offers no logical output.
    if (fEffectiveChannels <= 0)
        return;
    const QString summary = GetSummary();
    auto self = std::dynamic_pointer_cast<IBassMixerProvider>(shared_from_this());
    auto add = [&](int iOffset, int iChannels, const QString& iID, const QString& iName) {
        fInstance->GetPlaybackDevices()->Add(CreateObject<TBassMixerPlaybackDevice>(
            fInstance, self, 0, iOffset, iChannels, 1, cDeviceClass, iID, iName, summary));
    };
    // The ID of the whole sink is also the prefix of the pair IDs. With 6 channels the loop adds
    // 1/2, 3/4 and 5/6 at offsets 0, 2 and 4. With 5 channels it adds only 1/2 and 3/4, as 5 / 2
    // is 2, and the fifth channel is reached through the multichannel output alone.
    const QString id = QStringLiteral("WASAPI:%1").arg(fDeviceID);
    if (fEffectiveChannels <= 2) {
        add(0, fEffectiveChannels, id, QStringLiteral("WASAPI: %1").arg(fDeviceName));
        return;
    }
    add(0, fEffectiveChannels, id, QStringLiteral("WASAPI: %1 (multichannel)").arg(fDeviceName));
    for (int pair = 0; pair < fEffectiveChannels / 2; ++pair)
        add(2 * pair, 2, QStringLiteral("%1:%2/%3").arg(id).arg(2 * pair + 1).arg(2 * pair + 2),
            QStringLiteral("WASAPI: %1 (%2/%3)").arg(fDeviceName).arg(2 * pair + 1).arg(2 * pair + 2));
}

TMixerStreamPtr TBassWASAPIPhysicalPlaybackDevice::AcquirePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (!fDevice) {
        TPulseDevicePtr device = BassCheck(QStringLiteral("pa_simple_new"), [&] {
            return TPulseDevice::Open(fDeviceID, fEffectiveSampleRate, fEffectiveChannels,
                                      OpeningBuffer(fEffectiveSampleRate), fServer);
        });
        // The device is still a local here: if the mixer cannot be made, it is closed, fDevice
        // stays empty and the next acquire opens the sink afresh.
        try {
            fMixerInterface = CreateObject<TBassMixer>(fInstance, device->Mixer(), 1);
        } catch (...) {
            device->Close();
            throw;
        }
        ReportRenderSchedulingToSystemLog(fInstance, *device);
        fDevice = std::move(device);
        // The server plays what it is given on the sink's own format: a different one costs a
        // conversion the operator may not expect.
        const TDeviceInfo sink = TPulseServer::Describe(fServer, fDeviceID, false);
        // The two formats are compared on rate and channel count. A sink at 44100/2 opened with
        // 48000/2 is logged as "(44100/2) than expected (48000/2)", and playing goes on all the
        // same.
        if (sink.SampleRate != fEffectiveSampleRate || sink.Channels != fEffectiveChannels)
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                QStringLiteral("WASAPI device %1 using different parameters (%2/%3) than expected (%4/%5)")
                    .arg(fDeviceName)
                    .arg(sink.SampleRate)
                    .arg(sink.Channels)
                    .arg(fEffectiveSampleRate)
                    .arg(fEffectiveChannels));
    }
    // Counted last, so a call that throws leaves no use behind that somebody would have to
    // release.
    ++fMixerUseCount;
    return fDevice->Mixer();
}

void TBassWASAPIPhysicalPlaybackDevice::ReleasePlaybackDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    Check(fMixerUseCount > 0, "Assertion failure");
    if (--fMixerUseCount > 0)
        return;
    // The meter and the mixer object were built on the device's mixer, so they are let go before
    // the device is closed.
    fLevelInfo.reset();
    fMixerInterface.reset();
    fDevice->Close();
    fDevice.reset();
}

ILevelInfoPtr TBassWASAPIPhysicalPlaybackDevice::GetPlaybackLevelInfo(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    // Made at the first request while the sink is open, then shared by later callers until the
    // last release. This may write fLevelInfo, hence the update lock for a getter.
    if (!fLevelInfo && fDevice)
        fLevelInfo = CreateObject<TBassLevelInfo>(fInstance, fDevice->Mixer(), cLevelInfoPriority);
    return fLevelInfo;
}

IBassMixerPtr TBassWASAPIPhysicalPlaybackDevice::GetMixer(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    // The locker is made before fMixerInterface is read, because only AcquirePlaybackDevice()
    // fills that field and it is empty while the sink is closed. The slave mixer takes over the
    // locker.
    auto locker = std::make_shared<TPlaybackDeviceAccessLocker>(
        std::dynamic_pointer_cast<IPlaybackDeviceAccess>(shared_from_this()), 0);
    return CreateObject<TBassSlaveMixer>(fInstance, fMixerInterface, std::move(locker));
}
