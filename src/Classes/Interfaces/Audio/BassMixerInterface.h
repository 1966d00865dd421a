#pragma once

#include "Classes/Object/UpdateObject.h"
#include "Platform/Sound/Library/SoundTypes.h"

#include <memory>

class TMixerStream;
using TMixerStreamPtr = std::shared_ptr<TMixerStream>;

// A mixer stream of the audio engine with the count of the sources audible in it: the first
// source that joins sends "MIXER_ACTIVE" to its observers, the last that leaves
// "MIXER_INACTIVE" (no data, the mixer's object ID as sender). Its channels are divided into
// regions of equal size, each fed as one output.
class IBassMixer : public virtual IUpdateObject {
public:
    virtual TMixerStreamPtr GetChannel() = 0;
    virtual int GetChannelCount() = 0;
    virtual int GetSamplerate() = 0;
    virtual int GetRegionCount() = 0;
    // A source channel has become audible in this mixer. The same handle may be reported
    // more than once; each report is taken back by one SourceRemoved.
    virtual void SourceAdded(TSoundHandle iHandle) = 0;
    // That source is no longer audible. A handle that was not reported raises
    // EAssertionFailed and changes nothing.
    virtual void SourceRemoved(TSoundHandle iHandle) = 0;
};
using IBassMixerPtr = std::shared_ptr<IBassMixer>;
