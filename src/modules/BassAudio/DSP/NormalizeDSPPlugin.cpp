/*
 * Brings a file to a target level in two passes. Preprocess first reads the decoded channel
 * through and keeps its highest level; AdjustParameterValue later turns the target in decibels
 * into a gain relative to that peak. The peak is the only state the two share.
 */
#include "modules/BassAudio/DSP/NormalizeDSPPlugin.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Routines/Translation.h"
#include "Platform/Sound/Render/SoundChannel.h"

#include "modules/BassAudio/Module/BassAudioError.h"

#include <algorithm>
#include <cmath>

namespace {
// The scan leaves the channel at its end; without going back, nothing would be left to play.
void Rewind(const TSoundChannelPtr& iChannel) {
    BassCheck(QStringLiteral("BASS_ChannelSetPosition"), [&] { iChannel->SetPosition(0); });
}
} // namespace

TNormalizeDSPPlugin::TNormalizeDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassFXDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

void TNormalizeDSPPlugin::CreateParameterList() {
    fFXType = TEffectType::etVolume;
    fParameterList = {{QStringLiteral("TargetLevel"), Translate("Target level"), TDSPParameterType::ptDB,
                       -200.0, 0.0, 0.0}};
    fChannelParamPos = 0;
}

// Asks for preprocessing, as the gain depends on a peak that is known only after the scan.
TBassDSPPluginCapabilities TNormalizeDSPPlugin::GetCapabilities() {
    return {TBassDSPPluginCapability::pcHandleFile, TBassDSPPluginCapability::pcNeedsPreprocessing};
}

float TNormalizeDSPPlugin::GetPeakLevel() {
    return GetLocked(fPeakLevel);
}

void TNormalizeDSPPlugin::AdjustParameterValue(int iIndex, double& ioValue) {
    if (iIndex != 0)
        return;
    // With a target of 0 dB, a factor of 1, a peak of 0.5 gives the gain 2, and the unscanned peak
    // of 1.5 gives about 0.67. The test for a peak above 0 also prevents a division by zero.
    ioValue = fPeakLevel > 0 ? double(DBToLinear(float(ioValue))) / double(fPeakLevel) : 1.0;
}

void TNormalizeDSPPlugin::Preprocess(const TSoundChannelPtr& iChannel,
                                     const IProgressIndicatorPtr& iProgress) {
    TBaseBassFXDSPPlugin::Preprocess(iChannel, iProgress);
    float peak = 0;
    // Counted in 64 bits: hours of float audio pass 4 GiB.
    const std::int64_t length = std::max<std::int64_t>(iChannel->Length(), 0);
    const int channels = iChannel->Info().Channels;
    iProgress->SetTitle(Translate("Processing..."));
    // Progress counts in tenths of a percent: position 437 is shown as 43.7%.
    iProgress->SetMax(1000);
    iProgress->StartProgress();
    try {
        std::array<float, cMaxChannels> levels{};
        // The library's level reads take 20 ms of the channel at a time.
        while (iChannel->ReadLevels(0.02, levels.data())) {
            // Bounded by the size of the array as well as by the channel count.
            for (int c = 0; c < channels && c < cMaxChannels; ++c)
                peak = std::max(peak, levels[size_t(c)]);
            // An unknown or empty length shows 0 instead of dividing by it; the clamp below keeps
            // a position past the length within the scale.
            const double done = length > 0 ? double(iChannel->Position()) / double(length) * 1000.0 : 0.0;
            const int progress = std::clamp(int(std::lround(done)), 0, 1000);
            iProgress->SetPosition(progress);
            iProgress->SetCurrentItem(QString::asprintf("%.1f%%", progress / 10.0));
        }
    } catch (...) {
        iProgress->StopProgress();
        try {
            Rewind(iChannel);
        } catch (const std::exception&) {
            // The scan's own failure is the one to report.
        }
        // Rethrows the scan's exception, even when the rewind has failed in between. The peak
        // stays as it was before the scan.
        throw;
    }
    iProgress->StopProgress();
    Rewind(iChannel);
    // Locked only for the assignment, so that GetPeakLevel does not have to wait for a long scan.
    TUpdateLocker lock(*this);
    fPeakLevel = peak;
}
