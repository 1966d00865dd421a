#include "Platform/Sound/Plugins/LV2World.h"

#include "Platform/Sound/Library/SoundTypes.h"

#include <lilv/lilv.h>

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
constexpr const char* cMultiarch = nullptr;
#endif

QString NodeText(const LilvNode* iNode) {
    return iNode ? QString::fromUtf8(lilv_node_as_string(iNode)) : QString();
}

// A description value that is missing or no number.
float Or(float iValue, float iFallback) {
    return std::isnan(iValue) ? iFallback : iValue;
}

} // namespace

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
    lilv_world_load_all(result->fWorld);
    return result;
}

TLV2World::~TLV2World() {
    if (fWorld)
        lilv_world_free(fWorld);
}

const LilvPlugin* TLV2World::Find(const QString& iURI) const {
    const QByteArray uri = iURI.toUtf8();
    LilvNode* node = lilv_new_uri(fWorld, uri.constData());
    if (!node)
        return nullptr;
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(fWorld), node);
    lilv_node_free(node);
    return plugin;
}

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
    LilvNode* control = lilv_new_uri(fWorld, LV2_CORE__ControlPort);
    LilvNode* input = lilv_new_uri(fWorld, LV2_CORE__InputPort);
    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    std::vector<float> minimum(count), maximum(count), defaults(count);
    lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        if (!lilv_port_is_a(plugin, port, control) || !lilv_port_is_a(plugin, port, input))
            continue;
        TLV2Control entry;
        entry.Symbol = NodeText(lilv_port_get_symbol(plugin, port));
        LilvNode* portName = lilv_port_get_name(plugin, port);
        entry.Name = portName ? NodeText(portName) : entry.Symbol;
        lilv_node_free(portName);
        entry.Minimum = Or(minimum[i], 0.0f);
        entry.Maximum = Or(maximum[i], 1.0f);
        entry.Default = Or(defaults[i], entry.Minimum);
        result.Controls.push_back(entry);
    }
    lilv_node_free(control);
    lilv_node_free(input);
    return result;
}
