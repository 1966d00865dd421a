#pragma once

#include "Classes/Interfaces/Audio/DSPPluginInterface.h"

// Base of the sound-processing plug-ins: the processing is installed exactly while a channel
// is attached and the plug-in is enabled and active. A disabled plug-in keeps its channel
// and priority and is installed again the moment it is enabled, so bypassing it in a
// running chain is a switch.
class TBaseBassDSPPlugin : public TConfigObject, public virtual IBassDSPPlugin {
    ONDALIS_OBJECT(TBaseBassDSPPlugin, TConfigObject, PersistentXMLNodeNameAttribute("DSPPlugin"))
public:
    explicit TBaseBassDSPPlugin(IInstanceDataPtr iInstance);

    TBassDSPPluginCapabilities GetCapabilities() override;
    void Attach(const TSoundChannelPtr& iChannel, int iPriority) override;
    void Detach() override;
    ILevelInfoPtr GetLevelBefore() override;
    ILevelInfoPtr GetLevelAfter() override;
    virtual void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) {}

    // The channel and the priority of the last attach (kept after a detach).
    TSoundChannelPtr GetAttachedChannel();
    int GetAttachedPriority();
    bool IsTurnedOn();

protected:
    void DoActivate() override;
    void DoDeactivate() override;
    // Put the processing onto fAttachedChannel at fAttachedPriority, and take it off.
    virtual void DoInstall() {}
    virtual void DoRemove() {}

    TSoundChannelPtr fAttachedChannel;
    int fAttachedPriority = 0;
    bool fIsTurnedOn = false;
};
