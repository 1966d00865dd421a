/*
 * Keeps one value for each entry of the parameter list, under the same index, and brings changes
 * into the processing. The setters only store values and set the change bit under the update lock;
 * IncUpdateState then sees the bit and calls ApplyParameters. InitializeParameters has to run
 * first, as it makes the values that the index checks and the configuration methods rely on.
 */
#include "modules/BassAudio/DSP/BaseParameterizedDSPPlugin.h"

TBaseParameterizedDSPPlugin::TBaseParameterizedDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassDSPPlugin(std::move(iInstance)) {}

void TBaseParameterizedDSPPlugin::InitializeParameters() {
    // Comes first, because the values are taken from the defaults in this list.
    CreateParameterList();
    fParameters.clear();
    for (const TDSPParameter& parameter : fParameterList)
        fParameters.push_back(parameter.DefaultValue);
}

TDSPParameterList TBaseParameterizedDSPPlugin::GetParameterList() {
    return GetLocked(fParameterList);
}

double TBaseParameterizedDSPPlugin::GetParameter(int iIndex) {
    TReadLocker lock(*this);
    if (iIndex < 0 || iIndex >= int(fParameters.size()))
        throw ERangeError();
    return fParameters[size_t(iIndex)];
}

void TBaseParameterizedDSPPlugin::SetParameter(int iIndex, double iValue) {
    TUpdateLocker lock(*this);
    if (iIndex < 0 || iIndex >= int(fParameters.size()))
        throw ERangeError();
    // An equal value sets no bit and so causes no ApplyParameters of its own.
    if (fParameters[size_t(iIndex)] != iValue) {
        fParameters[size_t(iIndex)] = iValue;
        fChanged |= cdDSPParameters;
    }
}

TDSPParameterValues TBaseParameterizedDSPPlugin::GetAllParameters() {
    return GetLocked(fParameters);
}

void TBaseParameterizedDSPPlugin::SetAllParameters(const TDSPParameterValues& iValue) {
    TUpdateLocker lock(*this);
    // The plug-in's own count rules: surplus entries are ignored, a list that is too short ends in
    // ERangeError.
    for (size_t i = 0; i < fParameters.size(); ++i) {
        if (i >= iValue.size())
            throw ERangeError();
        if (fParameters[i] != iValue[i]) {
            fParameters[i] = iValue[i];
            fChanged |= cdDSPParameters;
        }
    }
}

void TBaseParameterizedDSPPlugin::IncUpdateState() {
    TBaseBassDSPPlugin::IncUpdateState();
    // Changes marked by other bits of fChanged leave the parameters alone.
    if ((fChanged & cdDSPParameters) != 0)
        ApplyParameters();
}

void TBaseParameterizedDSPPlugin::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseBassDSPPlugin::DoGetConfig(iValues);
    // Written in single precision, although the values are held as double.
    for (size_t i = 0; i < fParameterList.size(); ++i)
        iValues->WriteFloat(fParameterList[i].Name, float(fParameters[i]));
}

void TBaseParameterizedDSPPlugin::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseBassDSPPlugin::DoSetConfig(iValues);
    // Loading sets no change bit: the values reach the processing with the next install.
    for (size_t i = 0; i < fParameterList.size(); ++i)
        fParameters[i] = iValues->ReadFloat(fParameterList[i].Name, float(fParameters[i]));
}
