#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

#include <vector>

// What a PulseAudio (or PipeWire) server offers: its sinks as outputs and its sources as
// inputs ("pulse:<sink or source name>"). iServer empty is the default server of the session
// (PULSE_SERVER or the user's runtime folder); a server is never started on demand.
class TPulseServer {
public:
    // Empty when no server answers.
    static std::vector<TDeviceInfo> Outputs(const QString& iServer = QString());
    static std::vector<TDeviceInfo> Inputs(const QString& iServer = QString());
    // The sink (source) iName (empty: the default one) as the server describes it; the id and
    // the name alone when the server does not list it.
    static TDeviceInfo Describe(const QString& iServer, const QString& iName, bool iInput);
    // True when a server answers.
    static bool Available(const QString& iServer = QString());

private:
    static std::vector<TDeviceInfo> Query(const QString& iServer, bool iInput, bool* oConnected);
};
