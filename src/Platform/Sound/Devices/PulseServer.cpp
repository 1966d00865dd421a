/*
 * Asks a PulseAudio server for its sinks or sources over a short-lived connection. Each Query
 * makes its own main loop and context, waits for the connection, sends two requests and runs the
 * loop until both are answered. The callbacks gather their results in a TQuery on the caller's
 * stack. The public methods are views of that one query, so each call costs a full round trip and
 * nothing is cached.
 */
#include "Platform/Sound/Devices/PulseServer.h"

#include <pulse/pulseaudio.h>

namespace {

// Pending counts the requests not yet finished and ends the wait in Query at 0. The callbacks run
// inside pa_mainloop_iterate, on the thread that asked, so no lock is needed.
struct TQuery {
    bool Input = false;
    int Pending = 0;
    QString DefaultName;
    std::vector<TDeviceInfo> Devices;
};

// The id is built from the server's name, which is what opens the device; the readable description
// is for display.
TDeviceInfo Describe(const char* iName, const char* iDescription, const pa_sample_spec& iSpec, pa_usec_t iLatency) {
    TDeviceInfo info;
    info.Id = QStringLiteral("pulse:") + QString::fromUtf8(iName);
    info.Name = QString::fromUtf8(iDescription ? iDescription : iName);
    info.Backend = QStringLiteral("pulse");
    info.Channels = iSpec.channels;
    info.SampleRate = int(iSpec.rate);
    info.Latency = double(iLatency) / 1e6;
    return info;
}

void OnServer(pa_context*, const pa_server_info* iInfo, void* iQuery) {
    auto* query = static_cast<TQuery*>(iQuery);
    if (iInfo)
        query->DefaultName = QString::fromUtf8(query->Input ? iInfo->default_source_name : iInfo->default_sink_name);
    // Counted down even without information, or Query would go on waiting for an answer that has
    // already come.
    --query->Pending;
}

void OnSink(pa_context*, const pa_sink_info* iInfo, int iEnd, void* iQuery) {
    auto* query = static_cast<TQuery*>(iQuery);
    // PulseAudio calls once per sink with 0, then a last time with a non-zero value, positive at
    // the end and negative on error; that last call has no sink information to read.
    if (iEnd) {
        --query->Pending;
        return;
    }
    query->Devices.push_back(Describe(iInfo->name, iInfo->description, iInfo->sample_spec, iInfo->latency));
}

void OnSource(pa_context*, const pa_source_info* iInfo, int iEnd, void* iQuery) {
    auto* query = static_cast<TQuery*>(iQuery);
    if (iEnd) {
        --query->Pending;
        return;
    }
    TDeviceInfo info = Describe(iInfo->name, iInfo->description, iInfo->sample_spec, iInfo->latency);
    // A source that monitors a sink carries that sink's index; an ordinary one, such as a
    // microphone, has PA_INVALID_INDEX.
    info.IsLoopback = iInfo->monitor_of_sink != PA_INVALID_INDEX;
    query->Devices.push_back(info);
}

} // namespace

std::vector<TDeviceInfo> TPulseServer::Query(const QString& iServer, bool iInput, bool* oConnected) {
    TQuery query;
    query.Input = iInput;
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "ondalis-devices");
    const QByteArray server = iServer.toUtf8();
    bool ready = false;
    if (context && pa_context_connect(context, iServer.isEmpty() ? nullptr : server.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (true) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            // Each blocking turn of the loop lets the connection advance one step; a failed or
            // terminated context ends the wait.
            if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop, 1, nullptr) < 0)
                break;
        }
    }
    if (ready) {
        // One for the server information, one for the list. Set before the requests so that each
        // callback counts down from the full number.
        query.Pending = 2;
        pa_operation_unref(pa_context_get_server_info(context, &OnServer, &query));
        pa_operation_unref(iInput ? pa_context_get_source_info_list(context, &OnSource, &query)
                                  : pa_context_get_sink_info_list(context, &OnSink, &query));
        // A connection lost meanwhile also ends the wait; the devices received so far are still
        // returned.
        while (query.Pending > 0 && PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            if (pa_mainloop_iterate(loop, 1, nullptr) < 0)
                break;
        // Done after both answers, because the default's name may arrive after the devices.
        for (TDeviceInfo& info : query.Devices)
            info.IsDefault = info.Id == QStringLiteral("pulse:") + query.DefaultName;
    }
    if (context) {
        // The context works through the loop's API, so it has to go before the loop.
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    if (oConnected)
        *oConnected = ready;
    return query.Devices;
}

std::vector<TDeviceInfo> TPulseServer::Outputs(const QString& iServer) { return Query(iServer, false, nullptr); }

std::vector<TDeviceInfo> TPulseServer::Inputs(const QString& iServer) { return Query(iServer, true, nullptr); }

bool TPulseServer::Available(const QString& iServer) {
    bool connected = false;
    Query(iServer, false, &connected);
    return connected;
}

TDeviceInfo TPulseServer::Describe(const QString& iServer, const QString& iName, bool iInput) {
    for (const TDeviceInfo& device : Query(iServer, iInput, nullptr))
        if (iName.isEmpty() ? device.IsDefault : device.Id == QStringLiteral("pulse:") + iName)
            return device;
    // Also reached when no server answers: an empty iName then gives the id "pulse:" with an empty
    // name, and the format fields keep their defaults.
    TDeviceInfo info;
    info.Id = QStringLiteral("pulse:") + iName;
    info.Name = iName;
    info.Backend = QStringLiteral("pulse");
    return info;
}
