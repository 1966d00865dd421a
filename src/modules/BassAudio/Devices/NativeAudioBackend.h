#pragma once

#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/OutputDevice.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The sound cards the native outputs stand for, and how they open: the sound layer's
// PortAudio/ALSA backend in the program, a stand-in in tests.
class INativeAudioBackend {
public:
    virtual ~INativeAudioBackend() = default;
    // The outputs in the order that numbers them (1, 2, ...).
    virtual std::vector<TDeviceInfo> Outputs() = 0;
    // Raises ESoundError when the output cannot be opened.
    virtual TOutputDevicePtr OpenOutput(const TDeviceInfo& iDevice, int iSampleRate, int iChannels,
                                        const TDeviceBuffer& iBuffer) = 0;
    // The inputs in the order that numbers them (0, 1, ...).
    virtual std::vector<TDeviceInfo> Inputs() = 0;
    // Raises ESoundError when the input cannot be opened.
    virtual TInputDevicePtr OpenInput(const TDeviceInfo& iDevice, int iSampleRate, int iChannels,
                                      TPcmFormat iFormat) = 0;
};
using INativeAudioBackendPtr = std::shared_ptr<INativeAudioBackend>;

// The native outputs and inputs of the sound layer. ALSA numbers its cards in the order the kernel found
// them, which changes from boot to boot (a USB card plugged in first), and stored assignments
// name outputs by their number: the outputs are ordered by the card's id string instead
// ("PCH", "USB"), the backend's default device first, so the numbers stay while the same
// cards are present.
INativeAudioBackendPtr CreatePortAudioBackend();

// The key that orders the device called iName: a name with a "(hw:<card number>," part sorts
// by the card's id string (iCardId gives it for a card number, empty when unknown), any other
// name by itself.
QString StableDeviceKey(const QString& iName, const std::function<QString(int)>& iCardId);
