/*
 * Brings together two independent conditions, a channel being attached and the plug-in being
 * active. Whichever comes second calls DoInstall, and whichever ends first calls DoRemove, so
 * descendants see the two calls in pairs. The level readers are made anew on each request, for the
 * channel attached at that moment.
 */
#include "modules/BassAudio/DSP/BaseBassDSPPlugin.h"

#include "modules/BassAudio/Analysis/BassLevelInfo.h"

TBaseBassDSPPlugin::TBaseBassDSPPlugin(IInstanceDataPtr iInstance) : TConfigObject(std::move(iInstance)) {}

TBassDSPPluginCapabilities TBaseBassDSPPlugin::GetCapabilities() {
    return {TBassDSPPluginCapability::pcHandleFile, TBassDSPPluginCapability::pcHandleStream};
}

void TBaseBassDSPPlugin::DoActivate() {
    TConfigObject::DoActivate();
    // Set even without a channel, so that a later Attach knows it has to install.
    fIsTurnedOn = true;
    if (fAttachedChannel)
        DoInstall();
}

void TBaseBassDSPPlugin::DoDeactivate() {
    TConfigObject::DoDeactivate();
    fIsTurnedOn = false;
    if (fAttachedChannel)
        DoRemove();
}

void TBaseBassDSPPlugin::Attach(const TSoundChannelPtr& iChannel, int iPriority) {
    TUpdateLocker lock(*this);
    // Removal comes before the fields change, as DoRemove may still need the old channel and
    // priority.
    if (fAttachedChannel && fIsTurnedOn)
        DoRemove();
    fAttachedChannel = iChannel;
    fAttachedPriority = iPriority;
    if (fAttachedChannel && fIsTurnedOn)
        DoInstall();
}

void TBaseBassDSPPlugin::Detach() {
    TUpdateLocker lock(*this);
    if (!fAttachedChannel)
        return;
    if (fIsTurnedOn)
        DoRemove();
    fAttachedChannel.reset();
}

ILevelInfoPtr TBaseBassDSPPlugin::GetLevelBefore() {
    TReadLocker lock(*this);
    if (!fAttachedChannel)
        return nullptr;
    // BASS runs higher priorities first: for a plug-in attached at 10, a reader at 11 sees the
    // signal before it and one at 9 the signal after it.
    return CreateObject<TBassLevelInfo>(fInstance, fAttachedChannel, fAttachedPriority + 1);
}

ILevelInfoPtr TBaseBassDSPPlugin::GetLevelAfter() {
    TReadLocker lock(*this);
    if (!fAttachedChannel)
        return nullptr;
    return CreateObject<TBassLevelInfo>(fInstance, fAttachedChannel, fAttachedPriority - 1);
}

TSoundChannelPtr TBaseBassDSPPlugin::GetAttachedChannel() {
    return GetLocked(fAttachedChannel);
}

int TBaseBassDSPPlugin::GetAttachedPriority() {
    return GetLocked(fAttachedPriority);
}

bool TBaseBassDSPPlugin::IsTurnedOn() {
    return GetLocked(fIsTurnedOn);
}
