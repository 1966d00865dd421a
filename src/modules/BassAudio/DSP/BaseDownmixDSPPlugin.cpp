/*
 * Remaps a stream through one channel-mix effect whose parameter block is the mask array itself.
 * Installing sets the effect on the attached channel and writes the masks to it. Later changes of
 * the masks are written at the end of the update, as long as an effect is installed.
 */
#include "modules/BassAudio/DSP/BaseDownmixDSPPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "modules/BassAudio/Module/BassAudioError.h"

TBaseDownmixDSPPlugin::TBaseDownmixDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassDSPPlugin(std::move(iInstance)) {
    // Mask k gets bit k alone: k = 2 gives 4, so output 3 takes input 3. The last one, k = 29,
    // still fits into 32 bits.
    for (size_t k = 0; k < fMatrix.size(); ++k)
        fMatrix[k] = 1u << k;
}

TInternalDownmixMatrix TBaseDownmixDSPPlugin::GetMasks() {
    return GetLocked(fMatrix);
}

TSoundEffectPtr TBaseDownmixDSPPlugin::GetEffect() {
    return GetLocked(fFX);
}

void TBaseDownmixDSPPlugin::IncUpdateState() {
    TBaseBassDSPPlugin::IncUpdateState();
    // Without an effect the matrix just waits in fMatrix until DoInstall writes it.
    if ((fChanged & cdDownmixMatrix) != 0 && fFX)
        ApplyMatrix();
}

void TBaseDownmixDSPPlugin::DoInstall() {
    fFX = BassCheck(QStringLiteral("BASS_ChannelSetFX"), [&] {
        return TSoundEffect::Set(fAttachedChannel, TEffectType::etChannelMix, fAttachedPriority);
    });
    ApplyMatrix();
}

void TBaseDownmixDSPPlugin::DoRemove() {
    if (fFX)
        fFX->Remove();
    // The empty pointer keeps later matrix changes away from the removed effect.
    fFX.reset();
}

void TBaseDownmixDSPPlugin::ApplyMatrix() {
    try {
        // A failure here is logged and goes no further, so DoInstall still ends normally.
        BassCheck(QStringLiteral("BASS_FXSetParameters"),
                  [&] { fFX->SetParameters(fMatrix.data(), fMatrix.size()); });
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError, QStringLiteral("%1 (%2)").arg(ExceptionMessage(error), DoGetCaption()));
    }
}
