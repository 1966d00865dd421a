/*
 * Runs an LV2 plug-in on interleaved audio by splitting it into one buffer per channel, running
 * the instances and weaving their outputs together again. Creation checks the port layout, then
 * ties each port to a buffer the effect owns, so a run needs only a frame count. Control values
 * pass through atomics and are copied to the plain floats the plug-in reads at the start of each
 * processing call. Creation and destruction hold the world's mutex; processing does not.
 */
#include "Platform/Sound/Plugins/LV2Effect.h"

#include "Platform/Sound/Library/SoundTypes.h"

#include <lilv/lilv.h>

#include <algorithm>

namespace {

[[noreturn]] void Refuse(const QString& iURI, const QString& iWhy) {
    throw ESoundError(TSoundError::seNotAvailable, QStringLiteral("LV2 plug-in %1: %2").arg(iURI, iWhy));
}

} // namespace

TLV2EffectPtr TLV2Effect::Create(const TLV2WorldPtr& iWorld, const QString& iURI, int iSampleRate,
                                 int iChannels) {
    // Declared before the lock, so that when a refusal throws, the mutex is released first and the
    // destructor, which takes it too, does not deadlock.
    TLV2EffectPtr result(new TLV2Effect);
    result->fWorld = iWorld;
    // Describe takes the mutex itself and std::mutex is not recursive, so this call has to come
    // before the lock below.
    result->fDescription = iWorld->Describe(iURI);
    result->fChannels = iChannels;
    std::lock_guard lock(iWorld->fMutex);
    const LilvPlugin* plugin = iWorld->Find(iURI);
    if (!plugin)
        Refuse(iURI, QStringLiteral("not installed"));
    const TLV2PortLayout layout = iWorld->Layout(plugin);
    if (!layout.Refusal.isEmpty())
        Refuse(iURI, layout.Refusal);
    const int audioIn = layout.AudioInputs;
    // For a stereo channel, a mono plug-in gets 2 / 1 = 2 instances and a stereo one 2 / 2 = 1; a
    // plug-in with 4 audio inputs is refused.
    if (audioIn != 1 && audioIn != iChannels)
        Refuse(iURI,
               QStringLiteral("%1 audio channels do not fit a channel of %2").arg(audioIn).arg(iChannels));
    result->fPortsPerInstance = audioIn;
    const int instances = iChannels / audioIn;

    const size_t controls = result->fDescription.Controls.size();
    result->fTargets = std::make_unique<std::atomic<float>[]>(controls);
    result->fControls.resize(controls);
    for (size_t c = 0; c < controls; ++c) {
        result->fControls[c] = result->fDescription.Controls[c].Default;
        result->fTargets[c].store(result->fControls[c], std::memory_order_relaxed);
    }
    // The plug-in keeps the addresses connected below, so these vectors and fControls must not be
    // resized afterwards.
    result->fOutputControls.resize(size_t(std::max(layout.OutputControls, 1)));
    result->fInputs.assign(size_t(iChannels), std::vector<float>(cBlockFrames));
    result->fOutputs.assign(size_t(iChannels), std::vector<float>(cBlockFrames));

    for (int n = 0; n < instances; ++n) {
        LilvInstance* instance = lilv_plugin_instantiate(plugin, double(iSampleRate), nullptr);
        if (!instance)
            Refuse(iURI, QStringLiteral("the plug-in did not instantiate at %1 Hz").arg(iSampleRate));
        result->fInstances.push_back(instance);
        // The counters restart for each instance, so all instances share the same control values,
        // while audio buffers advance by instance: with a mono plug-in, instance 1 uses buffer 1 *
        // 1 + 0 = 1.
        size_t control = 0, report = 0;
        int in = 0, out = 0;
        for (uint32_t i = 0; i < uint32_t(layout.Uses.size()); ++i) {
            void* buffer = nullptr;
            switch (layout.Uses[i]) {
            case TLV2PortUse::puAudioIn:
                buffer = result->fInputs[size_t(n) * size_t(audioIn) + size_t(in++)].data();
                break;
            case TLV2PortUse::puAudioOut:
                buffer = result->fOutputs[size_t(n) * size_t(audioIn) + size_t(out++)].data();
                break;
            case TLV2PortUse::puControlIn:
                // Control inputs are counted in port order, the order in which Describe lists
                // them, so index c means the same control in both.
                buffer = &result->fControls[control++];
                break;
            case TLV2PortUse::puControlOut:
                buffer = &result->fOutputControls[report++];
                break;
            case TLV2PortUse::puUnused:
                // Layout leaves only ports marked connectionOptional as unused, and LV2 allows
                // those to be connected to null.
                break;
            }
            lilv_instance_connect_port(instance, i, buffer);
        }
        lilv_instance_activate(instance);
    }
    return result;
}

TLV2Effect::~TLV2Effect() {
    // Freeing an instance may unload its code, which the catalogue keeps account of.
    std::lock_guard lock(fWorld->fMutex);
    // Each stored instance was activated, even when creation failed at a later one. The lock ends
    // with this body, before the release of fWorld can destroy the mutex.
    for (LilvInstance* instance : fInstances) {
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

// An index out of range is ignored. The value is stored as given and waits in fTargets, because
// the plug-in may be reading fControls at that moment.
void TLV2Effect::SetControl(size_t iIndex, float iValue) {
    if (iIndex < fControls.size())
        fTargets[iIndex].store(iValue, std::memory_order_relaxed);
}

float TLV2Effect::Control(size_t iIndex) const {
    return iIndex < fControls.size() ? fTargets[iIndex].load(std::memory_order_relaxed) : 0.0f;
}

void TLV2Effect::Process(float* ioBuffer, size_t iFrames, int iChannels) noexcept {
    // A channel of another layout than the one the effect was made for passes unchanged.
    if (iChannels != fChannels)
        return;
    // Copied once per call, so a control keeps one value through all blocks of the buffer. Relaxed
    // order is enough, as each value stands alone.
    for (size_t c = 0; c < fControls.size(); ++c)
        fControls[c] = fTargets[c].load(std::memory_order_relaxed);
    const size_t channels = size_t(iChannels);
    for (size_t done = 0; done < iFrames;) {
        // A buffer of 2500 frames runs as blocks of 1024, 1024 and 452, which the port buffers can
        // hold.
        const size_t block = std::min(cBlockFrames, iFrames - done);
        float* frames = ioBuffer + done * channels;
        for (size_t f = 0; f < block; ++f)
            for (size_t c = 0; c < channels; ++c)
                fInputs[c][f] = frames[f * channels + c];
        // Inputs and outputs are separate buffers, so no instance overwrites what another has
        // still to read.
        for (LilvInstance* instance : fInstances)
            lilv_instance_run(instance, uint32_t(block));
        for (size_t f = 0; f < block; ++f)
            for (size_t c = 0; c < channels; ++c)
                frames[f * channels + c] = fOutputs[c][f];
        done += block;
    }
}
