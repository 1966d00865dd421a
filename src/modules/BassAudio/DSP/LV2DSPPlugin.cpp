#include "modules/BassAudio/DSP/LV2DSPPlugin.h"

#include "Platform/Sound/Render/SoundChannel.h"

#include <QLocale>

namespace {

const QString cURIKey = QStringLiteral("URI");

QString ParameterKey(size_t iIndex) {
    return QStringLiteral("Param%1").arg(iIndex);
}

} // namespace

TLV2DSPPlugin::TLV2DSPPlugin(IInstanceDataPtr iInstance) : TBaseParameterizedDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

QString TLV2DSPPlugin::GetURI() {
    return GetLocked(fURI);
}

void TLV2DSPPlugin::SetURI(const QString& iValue) {
    TUpdateLocker lock(*this);
    if (fURI == iValue)
        return;
    // An installed effect is of the plug-in named before: the new one takes its place.
    const bool installed = fEffect != nullptr;
    if (installed)
        DoRemove();
    fURI = iValue;
    InitializeParameters();
    if (installed)
        DoInstall();
}

TLV2EffectPtr TLV2DSPPlugin::GetEffect() {
    return GetLocked(fEffect);
}

double TLV2DSPPlugin::ParseParameter(const QString& iText) {
    // Written with a point; a comma is what a regional setting once made of the same number.
    QString text = iText.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : 0.0;
}

TLV2WorldPtr TLV2DSPPlugin::World() {
    if (!fWorld)
        fWorld = TLV2World::Create();
    return fWorld;
}

void TLV2DSPPlugin::CreateParameterList() {
    fParameterList.clear();
    fName.clear();
    if (fURI.isEmpty())
        return;
    try {
        const TLV2Description description = World()->Describe(fURI);
        fName = description.Name;
        for (const TLV2Control& control : description.Controls)
            fParameterList.push_back({control.Symbol, control.Name, TDSPParameterType::ptLinear,
                                      double(control.Minimum), double(control.Maximum),
                                      double(control.Default)});
    } catch (const ESoundError&) {
        // A plug-in that is not installed has no parameters to show; its installation
        // reports it, and its stored values are kept.
    }
}

void TLV2DSPPlugin::ApplyParameters() {
    if (!fEffect)
        return;
    for (size_t i = 0; i < fParameters.size(); ++i)
        fEffect->SetControl(i, float(fParameters[i]));
}

void TLV2DSPPlugin::DoInstall() {
    const TChannelInfo& info = fAttachedChannel->Info();
    const TLV2EffectPtr effect = TLV2Effect::Create(World(), fURI, info.SampleRate, info.Channels);
    fEffect = effect;
    ApplyParameters();
    fDsp =
        fAttachedChannel->SetDsp([effect](float* ioBuffer, size_t iFrames,
                                          int iChannels) { effect->Process(ioBuffer, iFrames, iChannels); },
                                 fAttachedPriority);
}

void TLV2DSPPlugin::DoRemove() {
    // The channel lets go of its reference to the effect once the rendering has.
    if (fEffect && fAttachedChannel)
        fAttachedChannel->RemoveDsp(fDsp);
    fEffect.reset();
    fDsp = 0;
}

void TLV2DSPPlugin::DoGetConfig(const IConfigValuesPtr& iValues) {
    // The base's values by name are not written: the plug-in's are numbered.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    TBaseBassDSPPlugin::DoGetConfig(iValues);
    iValues->WriteString(cURIKey, fURI);
    for (size_t i = 0; i < fParameters.size(); ++i)
        iValues->WriteString(ParameterKey(i), QString::number(fParameters[i], 'g', 15));
}

void TLV2DSPPlugin::DoSetConfig(const IConfigValuesPtr& iValues) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): as DoGetConfig
    TBaseBassDSPPlugin::DoSetConfig(iValues);
    fURI = iValues->ReadString(cURIKey, QString());
    InitializeParameters();
    // The values up to the first missing key. A plug-in that is not installed keeps all of
    // them for the next storing; of an installed one, those it has controls for.
    for (size_t i = 0;; ++i) {
        const QString text = iValues->ReadString(ParameterKey(i), QString());
        if (text.isEmpty())
            break;
        if (i < fParameters.size())
            fParameters[i] = ParseParameter(text);
        else if (fParameterList.empty())
            fParameters.push_back(ParseParameter(text));
    }
}

QString TLV2DSPPlugin::DoGetCaption() {
    if (!fName.isEmpty())
        return fName;
    return fURI.isEmpty() ? TBaseParameterizedDSPPlugin::DoGetCaption() : fURI;
}
