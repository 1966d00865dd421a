#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>

// One open MIDI input. Events queue up inside (active sensing and timing clock are dropped
// before they are queued; a full queue drops what arrives) until Next takes them.
class IMidiInputPort {
public:
    virtual ~IMidiInputPort() = default;
    // The oldest event not yet taken, as its bytes; false when none waits.
    virtual bool Next(QByteArray& oBytes) = 0;
};

// One open MIDI output; a message is its bytes as they go on the wire.
class IMidiOutputPort {
public:
    virtual ~IMidiOutputPort() = default;
    virtual void Send(const QByteArray& iBytes) = 0;
};

// The MIDI devices of the machine, numbered from 0 in the order the system lists them. The
// program's own ports are not among them, so that opening one does not renumber the others.
class IMidiSystem {
public:
    virtual ~IMidiSystem() = default;
    virtual QStringList InputNames() = 0;
    virtual QStringList OutputNames() = 0;
    // Both fail with EMessage, in the system's words, for a device that cannot be opened.
    virtual std::unique_ptr<IMidiInputPort> OpenInput(int iDevice) = 0;
    virtual std::unique_ptr<IMidiOutputPort> OpenOutput(int iDevice) = 0;
};
using IMidiSystemPtr = std::shared_ptr<IMidiSystem>;

// MIDI of the JACK server when one answers (the default server, as JACK_DEFAULT_SERVER names
// it), else of the ALSA sequencer; with neither, a system without devices.
IMidiSystemPtr CreateMidiSystem();
