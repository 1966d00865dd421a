/*
 * Records from a source of the server for as long as somebody uses it. The first acquire opens the
 * input, puts a level meter on its channel and makes one split, which later acquires get as well;
 * the last release drops all of them. The use count and these objects change only under the update
 * lock, and each successful acquire needs exactly one release.
 */
#include "modules/BassWASAPI/BassWASAPIPhysicalRecordDevice.h"

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Devices/BassRecordDevice.h"
#include "modules/BassAudio/Devices/LiveInputHelpers.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Devices/PulseServer.h"

namespace {

const QString cDeviceClass = QStringLiteral("WASAPI");
constexpr int cDefaultBufferSize = 1000;
// After every other effect of the recording, so that it reads what the source gives.
constexpr int cLevelInfoPriority = -999;

} // namespace

TBassWASAPIPhysicalRecordDevice::TBassWASAPIPhysicalRecordDevice(IInstanceDataPtr iInstance, int iDeviceIndex,
                                                                 const TDeviceInfo& iInfo, QString iServer,
                                                                 bool iIsDefault)
    : TBaseBassWASAPIPhysicalDevice(std::move(iInstance), iDeviceIndex, iInfo, std::move(iServer), iIsDefault,
                                    cDefaultBufferSize) {
    // Called here and not left to the base constructor, where a virtual call such as
    // GetConfigSectionName() would not yet reach this class.
    ReadSettings();
}

TBassWASAPIPhysicalRecordDevice::~TBassWASAPIPhysicalRecordDevice() {
    if (fInput)
        fInput->Close();
}

QString TBassWASAPIPhysicalRecordDevice::GetConfigSectionName() {
    return QStringLiteral("WASAPI Record Device %1").arg(fDeviceID);
}

// Not in slave mode: no split of the recording is drained for it, so every client stream
// reads the recording as far as it needs.
void TBassWASAPIPhysicalRecordDevice::AfterConstruction() {
    TBaseBassWASAPIPhysicalDevice::AfterConstruction();
    if (fEffectiveChannels <= 0)
        return;
    // Unlike a sink, a source is not divided into stereo pairs: one with 4 effective channels
    // gives a single input of 4 channels.
    fInstance->GetRecordDevices()->Add(CreateObject<TBassRecordDevice>(
        fInstance, GetSummary(), QStringLiteral("WASAPI: %1").arg(fDeviceName),
        QStringLiteral("WASAPI:%1").arg(fDeviceID), cDeviceClass, false, 1, fEffectiveChannels, 0, 0,
        std::dynamic_pointer_cast<IRecordDeviceAccess>(shared_from_this())));
}

TSoundChannelPtr TBassWASAPIPhysicalRecordDevice::AcquireRecordDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    if (!fInput) {
        TPulseInputPtr input = BassCheck(QStringLiteral("pa_simple_new"), [&] {
            return TPulseInput::Open(fDeviceID, fEffectiveSampleRate, fEffectiveChannels,
                                     OpeningBuffer(fEffectiveSampleRate), fServer);
        });
        // Both objects are made from the local input, and fInput is set only once they exist, so a
        // failure leaves the source closed for the next acquire to try again.
        try {
            fLevelInfo = CreateObject<TBassLevelInfo>(fInstance, input->Channel(), cLevelInfoPriority);
            fRecording = RecordingSplit(input->Channel());
        } catch (...) {
            // The meter may already be set when making the split fails. Left in place, it would be
            // handed out by GetRecordLevelInfo() for an input that is closed.
            fLevelInfo.reset();
            input->Close();
            throw;
        }
        fInput = std::move(input);
        const TDeviceInfo source = TPulseServer::Describe(fServer, fDeviceID, true);
        // A source at 48000/1 opened with 44100/2 is logged as "(48000/1) than expected
        // (44100/2)"; the recording is used all the same.
        if (source.SampleRate != fEffectiveSampleRate || source.Channels != fEffectiveChannels)
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                QStringLiteral(
                    "WASAPI record device %1 using different parameters (%2/%3) than expected (%4/%5)")
                    .arg(fDeviceName)
                    .arg(source.SampleRate)
                    .arg(source.Channels)
                    .arg(fEffectiveSampleRate)
                    .arg(fEffectiveChannels));
    }
    ++fUseCount;
    return fRecording;
}

void TBassWASAPIPhysicalRecordDevice::ReleaseRecordDevice(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    TUpdateLocker lock(*this);
    Check(fUseCount > 0, "Assertion failure");
    if (--fUseCount > 0)
        return;
    // The meter and the split depend on the input's channel, so they are let go before the input
    // is closed.
    fLevelInfo.reset();
    fRecording.reset();
    fInput->Close();
    fInput.reset();
}

ILevelInfoPtr TBassWASAPIPhysicalRecordDevice::GetRecordLevelInfo(int iSubDevice) {
    Check(iSubDevice == 0, "Assertion failure");
    // Reading is enough here: the meter is made by the acquire and not on request, as it is for
    // playback.
    TReadLocker lock(*this);
    return fLevelInfo;
}
