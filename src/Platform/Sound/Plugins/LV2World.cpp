/*
 * Keeps a lilv catalogue of the installed LV2 plug-ins and answers what they are and whether this
 * host can run them. Creation fixes the search folders and then loads the descriptions, after
 * which plug-ins are looked up by URI. Listing and describing take the mutex themselves, while the
 * lookup and the port check rely on a caller that holds it. One port check decides both which
 * effects are listed and how an effect connects its ports.
 */
#include "Platform/Sound/Plugins/LV2World.h"

#include "Platform/Sound/Library/SoundTypes.h"

#include <lilv/lilv.h>

#include <algorithm>
#include <cmath>

namespace {

// Debian's folder of the machine's own libraries.
#if defined(__x86_64__)
constexpr const char* cMultiarch = "x86_64-linux-gnu";
#elif defined(__aarch64__)
constexpr const char* cMultiarch = "aarch64-linux-gnu";
#elif defined(__i386__)
constexpr const char* cMultiarch = "i386-linux-gnu";
#else
// On other machines SystemFolders leaves this folder out.
constexpr const char* cMultiarch = nullptr;
#endif

// A null node gives a null string. The text is copied, so the node may be freed afterwards.
QString NodeText(const LilvNode* iNode) {
    return iNode ? QString::fromUtf8(lilv_node_as_string(iNode)) : QString();
}

// A description value that is missing or no number.
float Or(float iValue, float iFallback) {
    return std::isnan(iValue) ? iFallback : iValue;
}

// The nodes of the port classes, freed with the scope.
struct TPortClasses {
    explicit TPortClasses(LilvWorld* iWorld)
        : Audio(lilv_new_uri(iWorld, LV2_CORE__AudioPort)),
          Control(lilv_new_uri(iWorld, LV2_CORE__ControlPort)),
          Input(lilv_new_uri(iWorld, LV2_CORE__InputPort)),
          Optional(lilv_new_uri(iWorld, LV2_CORE__connectionOptional)) {}
    ~TPortClasses() {
        for (LilvNode* node : {Audio, Control, Input, Optional})
            lilv_node_free(node);
    }
    // A copy would free the same nodes a second time.
    TPortClasses(const TPortClasses&) = delete;
    TPortClasses& operator=(const TPortClasses&) = delete;
    LilvNode *Audio, *Control, *Input, *Optional;
};

} // namespace

// On x86_64 the list is /usr/local/lib/lv2, /usr/lib/x86_64-linux-gnu/lv2, /usr/lib/lv2.
QStringList TLV2World::SystemFolders() {
    QStringList result{QStringLiteral("/usr/local/lib/lv2")};
    if (cMultiarch)
        result << QStringLiteral("/usr/lib/%1/lv2").arg(QLatin1String(cMultiarch));
    result << QStringLiteral("/usr/lib/lv2");
    return result;
}

TLV2WorldPtr TLV2World::Create(const QStringList& iFolders) {
    TLV2WorldPtr result(new TLV2World);
    result->fWorld = lilv_world_new();
    if (!result->fWorld)
        throw ESoundError(TSoundError::seNotAvailable, QStringLiteral("lilv_world_new failed"));
    // The search path is set before loading, so that LV2_PATH of the environment is not used.
    const QByteArray path = (iFolders.isEmpty() ? SystemFolders() : iFolders).join(QLatin1Char(':')).toUtf8();
    LilvNode* pathNode = lilv_new_string(result->fWorld, path.constData());
    lilv_world_set_option(result->fWorld, LILV_OPTION_LV2_PATH, pathNode);
    lilv_node_free(pathNode);
    // Reads the descriptions of all bundles found in the folders; Find sees nothing before this.
    lilv_world_load_all(result->fWorld);
    return result;
}

TLV2World::~TLV2World() {
    // Null when lilv_world_new failed and Create threw.
    if (fWorld)
        lilv_world_free(fWorld);
}

// Returns null for text that lilv does not accept as a URI as well as for an unknown plug-in. The
// plug-in belongs to the world and must not be freed or used after it.
const LilvPlugin* TLV2World::Find(const QString& iURI) const {
    const QByteArray uri = iURI.toUtf8();
    LilvNode* node = lilv_new_uri(fWorld, uri.constData());
    if (!node)
        return nullptr;
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(fWorld), node);
    lilv_node_free(node);
    return plugin;
}

// Describes any installed plug-in, even one that Layout would refuse; the two checks are separate.
TLV2Description TLV2World::Describe(const QString& iURI) {
    std::lock_guard lock(fMutex);
    const LilvPlugin* plugin = Find(iURI);
    if (!plugin)
        throw ESoundError(TSoundError::seNotAvailable,
                          QStringLiteral("No LV2 plug-in %1 is installed").arg(iURI));
    TLV2Description result;
    result.URI = iURI;
    LilvNode* name = lilv_plugin_get_name(plugin);
    result.Name = NodeText(name);
    lilv_node_free(name);
    const TPortClasses classes(fWorld);
    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    std::vector<float> minimum(count), maximum(count), defaults(count);
    // lilv writes NaN for a bound or default that the description does not give.
    lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        // Only control inputs become entries, so an index into Controls is not a port index: with
        // two audio ports first, port 2 can be control 0.
        if (!lilv_port_is_a(plugin, port, classes.Control) || !lilv_port_is_a(plugin, port, classes.Input))
            continue;
        TLV2Control entry;
        // The symbol node belongs to the port and is not freed, unlike the name node below.
        entry.Symbol = NodeText(lilv_port_get_symbol(plugin, port));
        LilvNode* portName = lilv_port_get_name(plugin, port);
        entry.Name = portName ? NodeText(portName) : entry.Symbol;
        lilv_node_free(portName);
        // With only a maximum of 10 given, the range becomes 0 to 10 and the default 0. The
        // minimum comes first because the default falls back on it.
        entry.Minimum = Or(minimum[i], 0.0f);
        entry.Maximum = Or(maximum[i], 1.0f);
        entry.Default = Or(defaults[i], entry.Minimum);
        result.Controls.push_back(entry);
    }
    return result;
}

// Stops at the first reason to refuse, so Uses and the counts are complete only when Refusal is
// empty.
TLV2PortLayout TLV2World::Layout(const LilvPlugin* iPlugin) const {
    TLV2PortLayout result;
    // A plug-in that needs a feature would fail, or worse, at run.
    if (LilvNodes* required = lilv_plugin_get_required_features(iPlugin)) {
        // Only the first required feature is named, and its text is copied before the nodes are
        // freed.
        if (lilv_nodes_size(required) > 0)
            result.Refusal = QStringLiteral("needs the host feature %1")
                                 .arg(NodeText(lilv_nodes_get(required, lilv_nodes_begin(required))));
        lilv_nodes_free(required);
        if (!result.Refusal.isEmpty())
            return result;
    }
    const TPortClasses classes(fWorld);
    const uint32_t count = lilv_plugin_get_num_ports(iPlugin);
    // Ports that the loop does not classify keep puUnused; these are the optional ones of other
    // kinds.
    result.Uses.assign(count, TLV2PortUse::puUnused);
    int audioOutputs = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(iPlugin, i);
        const bool input = lilv_port_is_a(iPlugin, port, classes.Input);
        if (lilv_port_is_a(iPlugin, port, classes.Audio)) {
            result.Uses[i] = input ? TLV2PortUse::puAudioIn : TLV2PortUse::puAudioOut;
            ++(input ? result.AudioInputs : audioOutputs);
        } else if (lilv_port_is_a(iPlugin, port, classes.Control)) {
            result.Uses[i] = input ? TLV2PortUse::puControlIn : TLV2PortUse::puControlOut;
            if (!input)
                ++result.OutputControls;
        } else if (!lilv_port_has_property(iPlugin, port, classes.Optional)) {
            // An event port that is not optional ends here, for example, since it would be left
            // without a buffer.
            result.Refusal = QStringLiteral("port %1 is of a kind this host does not feed")
                                 .arg(NodeText(lilv_port_get_symbol(iPlugin, port)));
            return result;
        }
    }
    // Two inputs and two outputs pass; a synthesiser with no input and two outputs is refused, as
    // is a plug-in with one input and two outputs.
    if (result.AudioInputs == 0 || result.AudioInputs != audioOutputs)
        result.Refusal = QStringLiteral("%1 audio inputs and %2 outputs make no effect")
                             .arg(result.AudioInputs)
                             .arg(audioOutputs);
    return result;
}

// Takes the mutex once for the whole walk, as Layout expects it to be held.
std::vector<std::pair<QString, QString>> TLV2World::Effects() {
    std::lock_guard lock(fMutex);
    std::vector<std::pair<QString, QString>> result;
    const LilvPlugins* plugins = lilv_world_get_all_plugins(fWorld);
    LILV_FOREACH(plugins, i, plugins) {
        const LilvPlugin* plugin = lilv_plugins_get(plugins, i);
        if (!Layout(plugin).Refusal.isEmpty())
            continue;
        LilvNode* name = lilv_plugin_get_name(plugin);
        // The URI node belongs to the plug-in; only the name node is the caller's to free.
        result.emplace_back(NodeText(lilv_plugin_get_uri(plugin)), NodeText(name));
        lilv_node_free(name);
    }
    // Ordered by the name, the second of each pair, with upper and lower case compared as
    // different.
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return result;
}
