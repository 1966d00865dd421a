#pragma once

#include "modules/WindowsMidi/MidiSystem.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The MIDI outputs that scripts open by device number, shared by every script: one opened by
// one script may be used and closed by another. Each call holds the table's lock for its whole
// run, so that the calls of different script threads never overlap.
class TMidiOutputs {
public:
    explicit TMidiOutputs(IMidiSystemPtr iSystem) : fSystem(std::move(iSystem)) {}

    // Opening a device that is open already closes it first: the handle is not lost.
    // "MidiOutOpen (device %d): Error %d" when the system refuses.
    void Open(int iDevice);
    // "MIDI device %d is not open" for a device that is not.
    void Close(int iDevice);
    // Status + data 1 * 256 + data 2 * 65536, as one short message.
    void Send(int iDevice, std::uint32_t iPacked);
    // The bytes as one message; an empty text is a range error.
    void SendSysEx(int iDevice, const QByteArray& iBytes);
    QStringList DeviceNames();

private:
    // Grows the table to the device; a negative number is a range error.
    std::unique_ptr<IMidiOutputPort>& Slot(int iDevice);
    IMidiOutputPort& OpenPort(int iDevice);

    IMidiSystemPtr fSystem;
    std::mutex fLock;
    std::vector<std::unique_ptr<IMidiOutputPort>> fPorts;
};
