#pragma once

#include "modules/BassAudio/DSP/BaseBassDSPPlugin.h"

// The change bit of parameter values.
inline constexpr std::uint32_t cdDSPParameters = 0x1000;

// A plug-in described by its parameter list. The values are stored by parameter name, and
// every change inside one update reaches the processing once, at the update's end.
class TBaseParameterizedDSPPlugin : public TBaseBassDSPPlugin, public virtual IParameterizedDSPPlugin {
    ONDALIS_OBJECT(TBaseParameterizedDSPPlugin, TBaseBassDSPPlugin)
public:
    explicit TBaseParameterizedDSPPlugin(IInstanceDataPtr iInstance);

    TDSPParameterList GetParameterList() override;
    double GetParameter(int iIndex) override;
    void SetParameter(int iIndex, double iValue) override;
    TDSPParameterValues GetAllParameters() override;
    void SetAllParameters(const TDSPParameterValues& iValue) override;

protected:
    // Fills fParameterList (and what else the class needs); the values then start at the
    // defaults. Run by InitializeParameters, which each class calls at the end of its
    // constructor, when the object is whole.
    virtual void CreateParameterList() = 0;
    // Brings the current values into the processing.
    virtual void ApplyParameters() {}

    void InitializeParameters();
    void IncUpdateState() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

    TDSPParameterList fParameterList;
    TDSPParameterValues fParameters;
};
