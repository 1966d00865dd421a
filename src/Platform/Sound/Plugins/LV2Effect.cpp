#include "Platform/Sound/Plugins/LV2Effect.h"

#include "Platform/Sound/Library/SoundTypes.h"

#include <lilv/lilv.h>

#include <algorithm>

namespace {

[[noreturn]] void Refuse(const QString& iURI, const QString& iWhy) {
    throw ESoundError(TSoundError::seNotAvailable, QStringLiteral("LV2 plug-in %1: %2").arg(iURI, iWhy));
}

// The nodes of the port classes, freed with the scope.
struct TPortClasses {
    explicit TPortClasses(LilvWorld* iWorld)
        : Audio(lilv_new_uri(iWorld, LV2_CORE__AudioPort)),
          Control(lilv_new_uri(iWorld, LV2_CORE__ControlPort)),
          Input(lilv_new_uri(iWorld, LV2_CORE__InputPort)),
          Output(lilv_new_uri(iWorld, LV2_CORE__OutputPort)),
          Optional(lilv_new_uri(iWorld, LV2_CORE__connectionOptional)) {}
    ~TPortClasses() {
        for (LilvNode* node : {Audio, Control, Input, Output, Optional})
            lilv_node_free(node);
    }
    TPortClasses(const TPortClasses&) = delete;
    TPortClasses& operator=(const TPortClasses&) = delete;
    LilvNode *Audio, *Control, *Input, *Output, *Optional;
};

enum class TPortUse { puAudioIn, puAudioOut, puControlIn, puControlOut, puUnused };

} // namespace

TLV2EffectPtr TLV2Effect::Create(const TLV2WorldPtr& iWorld, const QString& iURI, int iSampleRate,
                                 int iChannels) {
    TLV2EffectPtr result(new TLV2Effect);
    result->fWorld = iWorld;
    result->fDescription = iWorld->Describe(iURI);
    result->fChannels = iChannels;
    std::lock_guard lock(iWorld->fMutex);
    const LilvPlugin* plugin = iWorld->Find(iURI);
    if (!plugin)
        Refuse(iURI, QStringLiteral("not installed"));
    // This host gives a plug-in no features: one that needs any would fail, or worse, at run.
    if (LilvNodes* required = lilv_plugin_get_required_features(plugin)) {
        const bool any = lilv_nodes_size(required) > 0;
        QString first;
        if (any)
            first =
                QString::fromUtf8(lilv_node_as_string(lilv_nodes_get(required, lilv_nodes_begin(required))));
        lilv_nodes_free(required);
        if (any)
            Refuse(iURI, QStringLiteral("needs the host feature %1").arg(first));
    }
    const TPortClasses classes(iWorld->fWorld);
    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    std::vector<TPortUse> uses(count, TPortUse::puUnused);
    int audioIn = 0, audioOut = 0, outputControls = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        const bool input = lilv_port_is_a(plugin, port, classes.Input);
        if (lilv_port_is_a(plugin, port, classes.Audio)) {
            uses[i] = input ? TPortUse::puAudioIn : TPortUse::puAudioOut;
            ++(input ? audioIn : audioOut);
        } else if (lilv_port_is_a(plugin, port, classes.Control)) {
            uses[i] = input ? TPortUse::puControlIn : TPortUse::puControlOut;
            if (!input)
                ++outputControls;
        } else if (!lilv_port_has_property(plugin, port, classes.Optional)) {
            Refuse(iURI,
                   QStringLiteral("port %1 is of a kind this host does not feed")
                       .arg(QString::fromUtf8(lilv_node_as_string(lilv_port_get_symbol(plugin, port)))));
        }
    }
    if (audioIn == 0 || audioIn != audioOut)
        Refuse(iURI,
               QStringLiteral("%1 audio inputs and %2 outputs make no effect").arg(audioIn).arg(audioOut));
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
    result->fOutputControls.resize(size_t(std::max(outputControls, 1)));
    result->fInputs.assign(size_t(iChannels), std::vector<float>(cBlockFrames));
    result->fOutputs.assign(size_t(iChannels), std::vector<float>(cBlockFrames));

    for (int n = 0; n < instances; ++n) {
        LilvInstance* instance = lilv_plugin_instantiate(plugin, double(iSampleRate), nullptr);
        if (!instance)
            Refuse(iURI, QStringLiteral("the plug-in did not instantiate at %1 Hz").arg(iSampleRate));
        result->fInstances.push_back(instance);
        size_t control = 0, report = 0;
        int in = 0, out = 0;
        for (uint32_t i = 0; i < count; ++i) {
            void* buffer = nullptr;
            switch (uses[i]) {
            case TPortUse::puAudioIn:
                buffer = result->fInputs[size_t(n * audioIn + in++)].data();
                break;
            case TPortUse::puAudioOut:
                buffer = result->fOutputs[size_t(n * audioIn + out++)].data();
                break;
            case TPortUse::puControlIn:
                buffer = &result->fControls[control++];
                break;
            case TPortUse::puControlOut:
                buffer = &result->fOutputControls[report++];
                break;
            case TPortUse::puUnused:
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
    for (LilvInstance* instance : fInstances) {
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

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
    for (size_t c = 0; c < fControls.size(); ++c)
        fControls[c] = fTargets[c].load(std::memory_order_relaxed);
    const size_t channels = size_t(iChannels);
    for (size_t done = 0; done < iFrames;) {
        const size_t block = std::min(cBlockFrames, iFrames - done);
        float* frames = ioBuffer + done * channels;
        for (size_t f = 0; f < block; ++f)
            for (size_t c = 0; c < channels; ++c)
                fInputs[c][f] = frames[f * channels + c];
        for (LilvInstance* instance : fInstances)
            lilv_instance_run(instance, uint32_t(block));
        for (size_t f = 0; f < block; ++f)
            for (size_t c = 0; c < channels; ++c)
                frames[f * channels + c] = fOutputs[c][f];
        done += block;
    }
}
