#pragma once

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Devices/NativeAudioBackend.h"

#include <vector>

// A machine without any sound card: the sound layer lists no output and no input.
class TNoCardBackend final : public INativeAudioBackend {
public:
    std::vector<TDeviceInfo> Outputs() override { return {}; }
    std::vector<TDeviceInfo> Inputs() override { return {}; }
    TInputDevicePtr OpenInput(const TDeviceInfo&, int, int, TPcmFormat) override {
        throw Exception(QStringLiteral("there is no input"));
    }
    TOutputDevicePtr OpenOutput(const TDeviceInfo&, int, int, const TDeviceBuffer&) override {
        throw Exception(QStringLiteral("there is no output"));
    }
};
