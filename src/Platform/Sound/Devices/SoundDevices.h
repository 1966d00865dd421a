#pragma once

#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

#include <vector>

// The devices of every backend, by their stable ids ("<backend>:<backend's own name>"):
// "null:0" (always there), "native:<ALSA device as PortAudio names it>", "pulse:<sink or
// source name>" and "jack:default" (while a default JACK server runs; "jack:<server>" opens
// the JACK server of that name, an output and an input on it share the id). Backends that cannot
// start here contribute nothing; enumeration itself never fails.
class TSoundDevices {
public:
    static std::vector<TDeviceInfo> Outputs();
    static std::vector<TDeviceInfo> Inputs();
    // Opens the output with the id iId; the null output runs on its own real-time clock.
    // Raises ESoundError for an unknown backend or a device that cannot be opened.
    static TOutputDevicePtr OpenOutput(const QString& iId, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer = {});
    // Opens the input with the id iId, recording samples of iFormat; the null input records
    // silence on its own clock.
    static TInputDevicePtr OpenInput(const QString& iId, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer = {},
                                     TPcmFormat iFormat = TPcmFormat::pfFloat);
    // Splits an id into its backend and the backend's own name; false when it has no prefix.
    static bool SplitId(const QString& iId, QString& oBackend, QString& oName);
};
