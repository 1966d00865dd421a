#pragma once

#include "Platform/Sound/Plugins/LV2World.h"

#include <atomic>
#include <memory>
#include <vector>

struct LilvInstanceImpl;

class TLV2Effect;
using TLV2EffectPtr = std::shared_ptr<TLV2Effect>;

// An LV2 effect made ready for one channel: loaded, instantiated, its ports connected to
// buffers of its own and activated, all on the calling (control) thread. Process is what the
// rendering side calls; it neither allocates nor locks. A plug-in with as many audio inputs
// as outputs fits a channel of that many channels, and a mono plug-in fits any channel with
// one instance per channel. Control values may be set from any thread and reach the plug-in
// at the start of the next Process.
class TLV2Effect {
public:
    // Throws ESoundError (seNotAvailable) for an unknown URI, a plug-in that needs what this
    // host does not give it (a required feature, a port kind it does not feed, another channel
    // layout), or one that refuses to instantiate.
    static TLV2EffectPtr Create(const TLV2WorldPtr& iWorld, const QString& iURI, int iSampleRate,
                                int iChannels);
    ~TLV2Effect();
    TLV2Effect(const TLV2Effect&) = delete;
    TLV2Effect& operator=(const TLV2Effect&) = delete;

    const TLV2Description& Description() const { return fDescription; }
    void SetControl(size_t iIndex, float iValue);
    float Control(size_t iIndex) const;

    // Rendering side: processes iFrames interleaved frames of iChannels channels in place.
    void Process(float* ioBuffer, size_t iFrames, int iChannels) noexcept;

    // Frames one run of the plug-in takes at most; longer buffers are processed in blocks.
    static constexpr size_t cBlockFrames = 1024;

private:
    TLV2Effect() = default;

    TLV2WorldPtr fWorld; // the instances' code belongs to the world's catalogue
    TLV2Description fDescription;
    int fChannels = 0;
    int fPortsPerInstance = 0; // audio inputs (= outputs) of one instance
    std::vector<LilvInstanceImpl*> fInstances;
    std::unique_ptr<std::atomic<float>[]> fTargets;    // control values as set
    std::vector<float> fControls;                      // as the plug-in reads them
    std::vector<float> fOutputControls;                // the plug-in's reports, unread
    std::vector<std::vector<float>> fInputs, fOutputs; // per instance port, cBlockFrames each
};
