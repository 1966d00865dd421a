/*
 * Gives scripts MIDI output and input. For output, the compile step registers procedures that
 * convert their script arguments and pass them on to the output devices held by the MIDI module,
 * so every script works on the same set. For input, the notification plugin looks up two handlers
 * once the script is compiled, then calls the matching one for each MIDI message of the module
 * that reaches it.
 */
#include "modules/WindowsMidi/MidiScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/WindowsMidi/WindowsMidiModule.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

using C = TScriptCall;

// The module is looked up at each call, so the plugin keeps no reference to the outputs itself.
TMidiOutputs& Outputs(TMidiScriptPlugin& iSelf) {
    return FindModule<IMidiModule>(iSelf.GetInstance(), true)->GetOutputs();
}

// Script integers arrive as 64 bits, so the range is checked before narrowing: 4294967296 would
// otherwise become device 0.
int Device(const C& iCall) {
    const qint64 device = iCall.Int(0);
    if (device < 0 || device > std::numeric_limits<int>::max())
        throw ERangeError();
    return int(device);
}

} // namespace

void TMidiScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TMidiScriptPlugin>(iScript);
    method("procedure MidiOutOpen(iDevice: integer);",
           [](TMidiScriptPlugin& iSelf, C& ioCall) { Outputs(iSelf).Open(Device(ioCall)); });
    method("procedure MidiOutClose(iDevice: integer);",
           [](TMidiScriptPlugin& iSelf, C& ioCall) { Outputs(iSelf).Close(Device(ioCall)); });
    method("procedure MidiOut(iDevice: integer; iStatus, iData1, iData2: byte);",
           [](TMidiScriptPlugin& iSelf, C& ioCall) {
               // Keeps the low 8 bits, so 300 goes out as 44 and -1 as 255, and no value spills
               // into its neighbour's byte below.
               const auto byte = [&](std::size_t iIndex) { return std::uint32_t(ioCall.Int(iIndex) & 0xFF); };
               // Status in the lowest byte, then data 1, then data 2: 0x90, 60 and 100 give
               // 0x643C90.
               Outputs(iSelf).Send(Device(ioCall), byte(1) + byte(2) * 256 + byte(3) * 65536);
           });
    method("procedure MidiOutSysEx(iDevice: integer; iData: string);",
           [](TMidiScriptPlugin& iSelf, C& ioCall) {
               // One byte per character; what lies outside 8 bits has no byte of its own.
               Outputs(iSelf).SendSysEx(Device(ioCall), ioCall.String(1).toLatin1());
           });
    method("procedure MidiOutListDevices;", [](TMidiScriptPlugin& iSelf, C&) {
        TUpdateLocker lock(iSelf);
        const QStringList names = Outputs(iSelf).DeviceNames();
        const auto logger = iSelf.GetInstance()->GetLogger();
        if (names.isEmpty())
            logger->SystemLog(TLogCategory::lcInfo, QStringLiteral("No MIDI output devices found."));
        // The number shown is the position in the list, counted from 0; with an empty list the
        // loop does nothing.
        for (int i = 0; i < names.size(); ++i)
            logger->SystemLog(TLogCategory::lcInfo, QStringLiteral("Device %1: %2").arg(i).arg(names[i]));
    });
    method("function midiOutGetNumDevs: cardinal;", [](TMidiScriptPlugin& iSelf, C& ioCall) {
        ioCall.ReturnInt(Outputs(iSelf).DeviceNames().size());
    });
}

void TMidiNotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    // A script may declare either handler, both or none; one that stays unbound is skipped when
    // messages come.
    fOnMidiMessage = iScript->GetProcMethod("ONMIDIMESSAGE");
    fOnMidiSysex = iScript->GetProcMethod("ONMIDISYSEX");
}

void TMidiNotificationScriptPlugin::ProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::ProcessMessage(iMessage);
}

void TMidiNotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    // A message with fewer items than expected yields an invalid QVariant here, which reads as 0
    // or as an empty byte array.
    const auto data = [&](int iIndex) {
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    if (fOnMidiMessage.IsBound() && type == cMidiMessage) {
        fOnMidiMessage.Call({TScriptValue::Int(data(0).toInt()), TScriptValue::Int(data(1).toInt()),
                             TScriptValue::Int(data(2).toInt()), TScriptValue::Int(data(3).toInt())});
    } else if (fOnMidiSysex.IsBound() && type == cMidiSysex) {
        // Runs once per piece: the module splits a long system-exclusive message, so a handler may
        // have to join several strings.
        fOnMidiSysex.Call(
            {TScriptValue::Int(data(0).toInt()), TScriptValue::String(AnsiToString(data(1).toByteArray()))});
    }
}
