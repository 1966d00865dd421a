#pragma once

#include "Classes/Interfaces/Audio/BassMixerInterface.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <vector>

// A mixer stream with the list of the sources audible in it. The stream belongs to whoever
// made it, who decides where it plays; the mixer holds it while it lives.
class TBassMixer : public TUpdateObject, public virtual IBassMixer {
    ONDALIS_OBJECT(TBassMixer, TUpdateObject)
public:
    TBassMixer(IInstanceDataPtr iInstance, const TMixerStreamPtr& iChannel, int iRegionCount);

    TMixerStreamPtr GetChannel() override { return fChannel; }
    int GetChannelCount() override { return fInfo.Channels; }
    int GetSamplerate() override { return fInfo.SampleRate; }
    int GetRegionCount() override { return fRegionCount; }
    // Under the update lock; the first listed source activates the mixer.
    void SourceAdded(TSoundHandle iHandle) override;
    // Under the update lock; removes the first entry of iHandle, and the last one gone
    // deactivates the mixer.
    void SourceRemoved(TSoundHandle iHandle) override;

protected:
    // Send "MIXER_ACTIVE" and "MIXER_INACTIVE" when the outermost update ends; called under
    // the update lock.
    virtual void MixerActivated();
    virtual void MixerDeactivated();
    void DoEndUpdate() override;

    const TMixerStreamPtr fChannel;
    const int fRegionCount;
    const TChannelInfo fInfo;
    // One entry per report; the same handle may be listed more than once.
    std::vector<TSoundHandle> fActiveSources;

private:
    // The activity messages of the update in progress, in order.
    std::vector<QString> fPendingMessages;
};

// A mixer whose stream plays in a parent mixer: while it is active it is listed there as
// one source, under its own stream's handle. A chain of them turns active from the bottom
// up; each level takes its parent's update lock while it holds its own.
class TBassMixerWithParent : public TBassMixer {
    ONDALIS_OBJECT(TBassMixerWithParent, TBassMixer)
public:
    TBassMixerWithParent(IInstanceDataPtr iInstance, IBassMixerPtr iParentMixer,
                         const TMixerStreamPtr& iChannel, int iRegionCount);

protected:
    void MixerActivated() override;
    void MixerDeactivated() override;
    // A mixer that goes while sources are still listed takes its entry back from the parent.
    void BeforeDestruction() override;

    const IBassMixerPtr fParentMixer;
};

// One user's view of a parent mixer: the parent's stream and regions with a count of its
// own. The parent lists each active view once under its own handle, so it counts the active
// views. The view holds iLocker (the hold on the output device) for as long as it lives.
class TBassSlaveMixer : public TBassMixerWithParent {
    ONDALIS_OBJECT(TBassSlaveMixer, TBassMixerWithParent)
public:
    TBassSlaveMixer(IInstanceDataPtr iInstance, const IBassMixerPtr& iParentMixer, IInterfacePtr iLocker);

private:
    // Released after the view has taken its entry back from the parent.
    const IInterfacePtr fLocker;
};
