#include "modules/WindowsMidi/MidiOutputs.h"

#include "Classes/Object/Exceptions.h"

namespace {

// The length of a short message by its status byte, as the wire carries it.
int ShortMessageLength(std::uint8_t iStatus) {
    if (iStatus >= 0xF8 || iStatus == 0xF6 || iStatus == 0xF7)
        return 1;
    if (iStatus == 0xF1 || iStatus == 0xF3 || (iStatus & 0xE0) == 0xC0)
        return 2;
    return 3;
}

} // namespace

std::unique_ptr<IMidiOutputPort>& TMidiOutputs::Slot(int iDevice) {
    if (iDevice < 0)
        throw ERangeError();
    if (std::size_t(iDevice) >= fPorts.size())
        fPorts.resize(std::size_t(iDevice) + 1);
    return fPorts[std::size_t(iDevice)];
}

IMidiOutputPort& TMidiOutputs::OpenPort(int iDevice) {
    std::unique_ptr<IMidiOutputPort>& slot = Slot(iDevice);
    if (!slot)
        throw EMessage(QStringLiteral("MIDI device %1 is not open").arg(iDevice));
    return *slot;
}

void TMidiOutputs::Open(int iDevice) {
    std::lock_guard lock(fLock);
    std::unique_ptr<IMidiOutputPort>& slot = Slot(iDevice);
    slot.reset();
    try {
        slot = fSystem->OpenOutput(iDevice);
    } catch (const Exception& e) {
        // The system's error text stands where a result code would.
        throw EMessage(QStringLiteral("MidiOutOpen (device %1): Error %2").arg(iDevice).arg(e.Message()));
    }
}

void TMidiOutputs::Close(int iDevice) {
    std::lock_guard lock(fLock);
    OpenPort(iDevice);
    Slot(iDevice).reset();
}

void TMidiOutputs::Send(int iDevice, std::uint32_t iPacked) {
    std::lock_guard lock(fLock);
    IMidiOutputPort& port = OpenPort(iDevice);
    const char bytes[] = {char(iPacked & 0xFF), char((iPacked >> 8) & 0xFF), char((iPacked >> 16) & 0xFF)};
    port.Send(QByteArray(bytes, ShortMessageLength(std::uint8_t(iPacked & 0xFF))));
}

void TMidiOutputs::SendSysEx(int iDevice, const QByteArray& iBytes) {
    std::lock_guard lock(fLock);
    IMidiOutputPort& port = OpenPort(iDevice);
    if (iBytes.isEmpty())
        throw ERangeError();
    port.Send(iBytes);
}

QStringList TMidiOutputs::DeviceNames() {
    std::lock_guard lock(fLock);
    return fSystem->OutputNames();
}
