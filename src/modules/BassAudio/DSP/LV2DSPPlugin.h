#pragma once

#include "modules/BassAudio/DSP/BaseParameterizedDSPPlugin.h"
#include "Platform/Sound/Library/SoundTypes.h"
#include "Platform/Sound/Plugins/LV2Effect.h"

// An effect of the LV2 plug-ins installed in the system, chosen by its URI. Its parameters
// are the plug-in's control inputs in port order, stored as "Param0", "Param1" ... in the
// number form of the C locale. The plug-in is loaded, instantiated and connected when the
// processing is installed, on the thread that installs it; the channel's rendering only runs
// it.
class TLV2DSPPlugin : public TBaseParameterizedDSPPlugin,
                      public virtual IBassStreamDSPPlugin,
                      public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TLV2DSPPlugin, TBaseParameterizedDSPPlugin, ClassIDAttribute("LV2"),
                   ClassDescriptionAttribute("LV2 Plugin"))
public:
    explicit TLV2DSPPlugin(IInstanceDataPtr iInstance);
    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override {
        TBaseParameterizedDSPPlugin::Preprocess(iChannel, iProgress);
    }

    QString GetURI();
    // The parameters become the plug-in's controls at their defaults.
    void SetURI(const QString& iValue);
    // The installed effect, none while not installed.
    TLV2EffectPtr GetEffect();

    // A stored value: a number with a point or a comma; other text is 0.
    static double ParseParameter(const QString& iText);

protected:
    void CreateParameterList() override;
    void ApplyParameters() override;
    void DoInstall() override;
    void DoRemove() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    QString DoGetCaption() override;

private:
    TLV2WorldPtr World();
    // Reads the plug-in's controls into the parameter list; an unknown plug-in has none.
    void Describe();

    TLV2WorldPtr fWorld;
    QString fURI;
    QString fName;
    TLV2EffectPtr fEffect;
    TDspId fDsp = 0;
};
