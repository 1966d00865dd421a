/*
 * Keeps the auto cue settings in arrays indexed by cue position type and registers the engine and
 * the settings pages that use them. The constructor sets defaults, and Initialize replaces them
 * with the configured values before it registers the classes. Changes made later through the
 * setters stay in memory here; writing them to the configuration is left to the settings page.
 */
#include "modules/AutoCue/AutoCueModule.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/AutoCue/AutoCueConfigPageForm.h"
#include "modules/AutoCue/BassAutoCueEngine.h"
#include "modules/AutoCue/NormalizationConfigPageForm.h"

namespace {

const QString cCategory = QStringLiteral("autocue");
constexpr TCuePositionType cSearchedTypes[] = {TCuePositionType::ptCueIn, TCuePositionType::ptFadeOut,
                                               TCuePositionType::ptCueOut};

// "CueIn", "FadeOut", "CueOut".
QString Key(TCuePositionType iType) {
    return TEnum<TCuePositionType>::ToKey(iType);
}

// A number with "." or "," as the decimal separator, cut to an integer.
int ThresholdFromText(const QString& iText, int iDefault) {
    bool ok = false;
    // "-30,5" becomes -30.5 and is cut towards zero to -30. Empty or unreadable text gives
    // iDefault.
    const double value = QString(iText).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? int(value) : iDefault;
}

} // namespace

TAutoCueModule::TAutoCueModule(const IInstanceDataPtr& iInstance) : TBaseModule(iInstance) {
    for (const TCuePositionType type : cSearchedTypes) {
        // Only the three searched types are set; the others stay off with a threshold of 0.
        fEnabled[size_t(type)] = true;
        fThresholds[size_t(type)] = DefaultThreshold(type);
    }
}

QString TAutoCueModule::GetDescription() {
    return Translate("Auto Cue");
}

int TAutoCueModule::DefaultThreshold(TCuePositionType iType) {
    // -200 dB is an amplitude of 10^-10, far below the smallest step of 16-bit audio (about 3 *
    // 10^-5), so any such sample other than 0 is above it.
    return iType == TCuePositionType::ptFadeOut ? -30 : -200;
}

void TAutoCueModule::Initialize() {
    TBaseModule::Initialize();
    const IConfigurationPtr config = fInstance->GetConfig();
    {
        // The lock covers the loading of the settings and ends with this block, before the
        // registrations below.
        TUpdateLocker lock(*this);
        for (const TCuePositionType type : cSearchedTypes) {
            fEnabled[size_t(type)] = config->ReadOnOff(cCategory, QStringLiteral("Enabled"), Key(type), true);
            // Read as text so that a decimal number is accepted; a missing entry reads as an empty
            // string and so gives the type's default.
            fThresholds[size_t(type)] = ThresholdFromText(
                config->ReadString(cCategory, QStringLiteral("Threshold"), Key(type), QString()),
                DefaultThreshold(type));
        }
        // Whole seconds in the configuration, although the field is a double; a missing entry
        // gives 0, which is no limit.
        fMaxFadeLength =
            config->ReadInteger(cCategory, QStringLiteral("Options"), QStringLiteral("MaxFadeLength"), 0);
    }
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IAutoCueEngine>(TBassAutoCueEngine::ClassType().CreateAdapter(), 0);
    // The configuration utility and the running program's settings window each list them.
    RegisterConfigPage<TAutoCueConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TAutoCueConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TNormalizationConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TNormalizationConfigPageForm, IRuntimeConfigPage>(factory);
}

bool TAutoCueModule::GetEnabled(TCuePositionType iType) {
    TReadLocker lock(*this);
    return fEnabled[size_t(iType)];
}

void TAutoCueModule::SetEnabled(TCuePositionType iType, bool iValue) {
    SetLocked(fEnabled[size_t(iType)], iValue);
}

int TAutoCueModule::GetThreshold(TCuePositionType iType) {
    TReadLocker lock(*this);
    return fThresholds[size_t(iType)];
}

void TAutoCueModule::SetThreshold(TCuePositionType iType, int iValue) {
    SetLocked(fThresholds[size_t(iType)], iValue);
}
