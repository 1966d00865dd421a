#pragma once

#include "Classes/Instance/Module.h"
#include "modules/WindowsMidi/MidiOutputs.h"
#include "modules/WindowsMidi/MidiSystem.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// What the MIDI module tells its observers: "MIDI_MESSAGE" (device, status with its channel,
// data 1, data 2) for every event of up to three bytes, "MIDI_SYSEX" (device, the bytes) for
// a system-exclusive one, in pieces of at most 4096 bytes.
inline const QString cMidiMessage = QStringLiteral("MIDI_MESSAGE");
inline const QString cMidiSysex = QStringLiteral("MIDI_SYSEX");

// The MIDI inputs of the machine, numbered as they were at start, shared between all users:
// a device is open exactly while somebody has acquired it.
class IMidiModule : public virtual IModule {
public:
    virtual IStringsPtr GetInputDevices() = 0;
    // Both raise ERangeError for a number of no device; the first raises the system's error
    // when the device cannot be opened (and counts no user then), the second EAssertionFailed
    // for a device without users.
    virtual void AcquireInputDevice(int iDevice) = 0;
    virtual void ReleaseInputDevice(int iDevice) = 0;
    // The output devices that scripts open, shared by every script.
    virtual TMidiOutputs& GetOutputs() = 0;
};
using IMidiModulePtr = std::shared_ptr<IMidiModule>;

// Threads: the inputs are polled by the module's own thread, which sends the messages; users
// are counted under the device lock, which that thread takes for each poll.
class TWindowsMidiModule : public TBaseModule, public virtual IMidiModule {
    ONDALIS_OBJECT(TWindowsMidiModule, TBaseModule, ClassDescriptionAttribute("Windows MIDI Interface"))
public:
    using TBaseModule::TBaseModule;
    ~TWindowsMidiModule() override;

    void Initialize() override;
    void Finalize() override;
    IStringsPtr GetInputDevices() override;
    void AcquireInputDevice(int iDevice) override;
    void ReleaseInputDevice(int iDevice) override;
    TMidiOutputs& GetOutputs() override { return *fOutputs; }

private:
    struct TInputDevice {
        QString DeviceName;
        int UseCount = 0;
        std::unique_ptr<IMidiInputPort> Port;
    };
    TInputDevice& Device(int iDevice);
    void Poll(const std::stop_token& iStop);
    void Stop();

    IMidiSystemPtr fSystem;
    std::unique_ptr<TMidiOutputs> fOutputs;
    std::mutex fDevicesLock;
    std::condition_variable_any fWake;
    std::vector<TInputDevice> fInputDevices;
    std::jthread fPoller;
};
