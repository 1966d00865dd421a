/*
 * Shares the machine's MIDI inputs between users and turns what they receive into module messages.
 * Starting up lists the inputs, starts a polling thread and registers the MIDI classes with the
 * factory. Acquiring and releasing count the users of a device, and the count decides when its
 * port opens and closes. The thread sleeps until a port is open, then collects events under the
 * device lock and sends them after letting it go.
 */
#include "modules/WindowsMidi/WindowsMidiModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/WindowsMidi/MidiCommand.h"
#include "modules/WindowsMidi/MidiCommandConfigForm.h"
#include "modules/WindowsMidi/MidiRemote.h"
#include "modules/WindowsMidi/MidiRemoteConfigForm.h"
#include "modules/WindowsMidi/MidiScriptPlugin.h"

#include <chrono>

namespace {

// A system-exclusive message longer than this goes out in pieces of it.
constexpr qsizetype cSysexPiece = 4096;
// How long an event may wait in an open input before it is sent on.
constexpr auto cPollInterval = std::chrono::milliseconds(1);

} // namespace

// Covers a module destroyed without Finalize; after Finalize the thread is already joined and this
// does nothing.
TWindowsMidiModule::~TWindowsMidiModule() {
    Stop();
}

void TWindowsMidiModule::Initialize() {
    TBaseModule::Initialize();
    fSystem = CreateMidiSystem();
    fOutputs = std::make_unique<TMidiOutputs>(fSystem);
    // The test comes before the insertion, so at most 65536 devices are kept, numbered 0 to 65535.
    for (const QString& name : fSystem->InputNames()) {
        // The device number travels as 16 bits.
        if (fInputDevices.size() > 0xFFFF)
            break;
        fInputDevices.push_back({name, 0, nullptr});
    }
    // Started only after the list is filled, because the filling above takes no lock.
    fPoller = std::jthread([this](const std::stop_token& iStop) { Poll(iStop); });
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TMidiRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IMidiCommand>(TMidiCommand::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TMidiScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TMidiRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TMidiCommandConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<INotificationScriptPlugin>(
        TMidiNotificationScriptPlugin::ClassType().CreateAdapter(), 0);
}

// Can be called repeatedly, as a joined thread is no longer joinable. The caller must not hold
// fDevicesLock, which the poller needs to leave its waits, and must not be the poller itself,
// which cannot join itself.
void TWindowsMidiModule::Stop() {
    if (fPoller.joinable()) {
        fPoller.request_stop();
        fWake.notify_all();
        fPoller.join();
    }
}

// Once the list is cleared, acquiring or releasing any device raises ERangeError.
void TWindowsMidiModule::Finalize() {
    Stop();
    {
        std::lock_guard lock(fDevicesLock);
        // An input still open is closed with it.
        fInputDevices.clear();
    }
    TBaseModule::Finalize();
}

IStringsPtr TWindowsMidiModule::GetInputDevices() {
    auto names = std::make_shared<TStringsAdapter>();
    std::lock_guard lock(fDevicesLock);
    for (const TInputDevice& device : fInputDevices)
        names->Add(device.DeviceName);
    return names;
}

// The caller holds fDevicesLock and uses the reference only under it, since Finalize empties the
// vector.
TWindowsMidiModule::TInputDevice& TWindowsMidiModule::Device(int iDevice) {
    if (iDevice < 0 || std::size_t(iDevice) >= fInputDevices.size())
        throw ERangeError();
    return fInputDevices[std::size_t(iDevice)];
}

// Only the first user opens the port. Counting after the open means a failure leaves the count at
// 0, so the next call tries again. The notification wakes a poller that sleeps because nothing was
// open.
void TWindowsMidiModule::AcquireInputDevice(int iDevice) {
    std::lock_guard lock(fDevicesLock);
    TInputDevice& device = Device(iDevice);
    if (device.UseCount == 0)
        device.Port = fSystem->OpenInput(iDevice);
    ++device.UseCount;
    fWake.notify_all();
}

// The port is destroyed under the lock, so the poller is never reading from it at that moment.
// Events it had already collected may still be sent afterwards.
void TWindowsMidiModule::ReleaseInputDevice(int iDevice) {
    std::lock_guard lock(fDevicesLock);
    TInputDevice& device = Device(iDevice);
    if (device.UseCount <= 0)
        throw EAssertionFailed(QStringLiteral("MIDI input %1 is not in use").arg(iDevice));
    if (--device.UseCount == 0)
        device.Port.reset();
}

// Each round collects, sends and pauses. Sending without the lock matters because the mutex is not
// recursive: a receiver running on this thread could not acquire or release a device otherwise.
void TWindowsMidiModule::Poll(const std::stop_token& iStop) {
    struct TEvent {
        int Device;
        QByteArray Bytes;
    };
    std::vector<TEvent> events;
    while (!iStop.stop_requested()) {
        {
            std::unique_lock lock(fDevicesLock);
            const auto anyOpen = [this] {
                for (const TInputDevice& device : fInputDevices)
                    if (device.Port)
                        return true;
                return false;
            };
            // Nothing is polled while no input is open.
            if (!fWake.wait(lock, iStop, anyOpen))
                break;
            // Every open port is emptied in turn, so within a round all events of device 0 precede
            // those of device 1, whatever their real order.
            QByteArray bytes;
            for (std::size_t i = 0; i < fInputDevices.size(); ++i)
                while (fInputDevices[i].Port && fInputDevices[i].Port->Next(bytes))
                    events.push_back({int(i), bytes});
        }
        // The messages go out outside the lock, in arrival order per device.
        for (const TEvent& event : events) {
            // The unsigned cast keeps status 0x90 at 144 instead of -112. Bytes that are absent
            // read as 0, so the two-byte event C0 05 is sent as 192, 5, 0.
            const auto byte = [&](qsizetype iIndex) {
                return iIndex < event.Bytes.size() ? int(std::uint8_t(event.Bytes[iIndex])) : 0;
            };
            // 10000 bytes go out as pieces of 4096, 4096 and 1808; only the first begins with
            // 0xF0.
            if (byte(0) == 0xF0) {
                for (qsizetype from = 0; from < event.Bytes.size(); from += cSysexPiece)
                    SendMessageWithData(cMidiSysex, {event.Device, event.Bytes.mid(from, cSysexPiece)});
            } else {
                SendMessageWithData(cMidiMessage, {event.Device, byte(0), byte(1), byte(2)});
            }
        }
        events.clear();
        std::unique_lock lock(fDevicesLock);
        // The predicate is never true, so a notification does not shorten the pause; only a stop
        // request does. The lock is free while waiting, which lets users acquire and release.
        fWake.wait_for(lock, iStop, cPollInterval, [] { return false; });
    }
}
