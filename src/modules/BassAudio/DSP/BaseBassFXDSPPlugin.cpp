/*
 * Runs a plug-in as one of the library's built-in effects. DoInstall sets the effect on the
 * attached channel and sends it the current parameters; DoRemove takes it off. BuildParameterBlock
 * turns the parameter list into 32-bit words, using the type and channel position that the
 * descendant chose, and ApplyParameters sends them.
 */
#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "modules/BassAudio/Module/BassAudioError.h"

#include <bit>
#include <charconv>

namespace {

// The shortest decimal form that reads back as the same single-precision number.
QString FloatText(float iValue) {
    char buffer[32];
    // to_chars writes no closing zero, so the length is taken from the returned pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), iValue);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

} // namespace

TBaseBassFXDSPPlugin::TBaseBassFXDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseParameterizedDSPPlugin(std::move(iInstance)) {}

TSoundEffectPtr TBaseBassFXDSPPlugin::GetEffect() {
    return GetLocked(fFX);
}

void TBaseBassFXDSPPlugin::DoInstall() {
    fFX = BassCheck(QStringLiteral("BASS_ChannelSetFX"),
                    [&] { return TSoundEffect::Set(fAttachedChannel, fFXType, fAttachedPriority); });
    ApplyParameters();
}

void TBaseBassFXDSPPlugin::DoRemove() {
    // There may be no effect here, as when setting it failed in DoInstall.
    if (fFX)
        fFX->Remove();
    fFX.reset();
}

// Five parameters with the channel position 5 give six words, the -1 last; one parameter with
// position 0 gives -1, then the value. oTexts holds the same words in readable form for the log.
void TBaseBassFXDSPPlugin::BuildParameterBlock(std::vector<std::uint32_t>& oWords, QStringList& oTexts) {
    oWords.clear();
    oTexts.clear();
    oWords.reserve(fParameterList.size() + 1);
    // The end is tested inside the loop, after the channel word, because that word may belong
    // behind the last parameter.
    for (int i = 0;; ++i) {
        if (i == fChannelParamPos) {
            oWords.push_back(0xFFFFFFFFu);
            oTexts << QStringLiteral("-1");
        }
        if (i == int(fParameterList.size()))
            break;
        double value = fParameters[size_t(i)];
        AdjustParameterValue(i, value);
        float word = float(value);
        // Only this type is converted to a linear factor; ptDB values are sent in decibels.
        if (fParameterList[size_t(i)].ParamType == TDSPParameterType::ptDBAsLinear)
            word = DBToLinear(float(value));
        // The bits of the float are kept, not its rounded value: 1.0 becomes 0x3F800000.
        oWords.push_back(std::bit_cast<std::uint32_t>(word));
        oTexts << FloatText(word);
    }
}

void TBaseBassFXDSPPlugin::ApplyParameters() {
    // Without an installed effect there is nothing to send to; DoInstall sends the values once
    // there is one.
    if (!fFX)
        return;
    std::vector<std::uint32_t> words;
    QStringList texts;
    BuildParameterBlock(words, texts);
    try {
        BassCheck(QStringLiteral("BASS_FXSetParameters"),
                  [&] { fFX->SetParameters(words.data(), words.size()); });
    } catch (const std::exception& error) {
        // A refused block is logged with its values and not thrown on, so the effect stays
        // installed and the caller carries on.
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            QStringLiteral("%1 (%2). Parameters: %3")
                .arg(ExceptionMessage(error), DoGetCaption(), texts.join(QLatin1Char(' '))));
    }
}
