/*
 * Joins the sound backends behind one set of string ids. The lists put the null device first and
 * then append what each backend reports. Opening splits the id at its first colon, picks the
 * backend by the prefix and hands it the rest as its own device name. No state is kept between
 * calls.
 */
#include "Platform/Sound/Devices/SoundDevices.h"

#include "Platform/Sound/Devices/JackDevice.h"
#include "Platform/Sound/Devices/JackInput.h"
#include "Platform/Sound/Devices/NativeDevice.h"
#include "Platform/Sound/Devices/NativeInput.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Devices/NullInput.h"
#include "Platform/Sound/Devices/PulseDevice.h"
#include "Platform/Sound/Devices/PulseInput.h"
#include "Platform/Sound/Devices/PulseServer.h"

namespace {
TDeviceInfo NullInfo(bool iInput) {
    TDeviceInfo info;
    // Input and output share this id; which one is opened depends on the method called.
    info.Id = QStringLiteral("null:0");
    info.Name = iInput ? QStringLiteral("No sound input") : QStringLiteral("No sound");
    info.Backend = QStringLiteral("null");
    info.Channels = 2;
    info.SampleRate = 44100;
    return info;
}

// The server of a JACK id: empty for the default server.
QString JackServer(const QString& iName) { return iName == QLatin1String("default") ? QString() : iName; }

void Append(std::vector<TDeviceInfo>& ioList, const std::vector<TDeviceInfo>& iMore) {
    ioList.insert(ioList.end(), iMore.begin(), iMore.end());
}
} // namespace

bool TSoundDevices::SplitId(const QString& iId, QString& oBackend, QString& oName) {
    // The first colon divides, so names may contain more: "native:Card: Line (hw:0,0)" gives
    // "native" and "Card: Line (hw:0,0)".
    const qsizetype colon = iId.indexOf(QLatin1Char(':'));
    // Rejects both a missing colon (-1) and an empty backend (0), leaving the output arguments
    // untouched. An empty name passes: "pulse:" means the default device.
    if (colon <= 0)
        return false;
    oBackend = iId.left(colon);
    oName = iId.mid(colon + 1);
    return true;
}

std::vector<TDeviceInfo> TSoundDevices::Outputs() {
    // The null device makes the list non-empty even on a machine without sound.
    std::vector<TDeviceInfo> devices{NullInfo(false)};
    Append(devices, TNativeDevice::Outputs());
    Append(devices, TPulseServer::Outputs());
    Append(devices, TJackDevice::Outputs());
    return devices;
}

std::vector<TDeviceInfo> TSoundDevices::Inputs() {
    std::vector<TDeviceInfo> devices{NullInfo(true)};
    Append(devices, TNativeDevice::Inputs());
    Append(devices, TPulseServer::Inputs());
    Append(devices, TJackInput::Inputs());
    return devices;
}

TInputDevicePtr TSoundDevices::OpenInput(const QString& iId, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer,
                                         TPcmFormat iFormat) {
    QString backend, name;
    if (!SplitId(iId, backend, name))
        throw ESoundError(TSoundError::seParameter, QStringLiteral("\"%1\" is no device id").arg(iId));
    // The name after the prefix is not looked at: "null:0" and "null:1" open the same kind of
    // input.
    if (backend == QLatin1String("null"))
        return TNullInput::Create(iSampleRate, iChannels, TNullClock::ncRealTime, {}, iBuffer, iFormat);
    if (backend == QLatin1String("native"))
        return TNativeInput::Open(name, iSampleRate, iChannels, iBuffer, iFormat);
    // The empty server argument means the default server; a pulse id has no place for another one.
    if (backend == QLatin1String("pulse"))
        return TPulseInput::Open(name, iSampleRate, iChannels, iBuffer, QString(), iFormat);
    // Sample rate and buffer sizes are not passed on, since a JACK server dictates both to its
    // clients; callers should read the real values from the opened device. The client name differs
    // from the output's, as JACK tells clients apart by name.
    if (backend == QLatin1String("jack"))
        return TJackInput::Open(QStringLiteral("ondalis-in"), iChannels, JackServer(name), iFormat);
    throw ESoundError(TSoundError::seDevice, QStringLiteral("No sound input backend \"%1\"").arg(backend));
}

TOutputDevicePtr TSoundDevices::OpenOutput(const QString& iId, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer) {
    QString backend, name;
    if (!SplitId(iId, backend, name))
        throw ESoundError(TSoundError::seParameter, QStringLiteral("\"%1\" is no device id").arg(iId));
    if (backend == QLatin1String("null"))
        return TNullDevice::Create(iSampleRate, iChannels, TNullClock::ncRealTime, iBuffer);
    if (backend == QLatin1String("native"))
        return TNativeDevice::Open(name, iSampleRate, iChannels, iBuffer);
    if (backend == QLatin1String("pulse"))
        return TPulseDevice::Open(name, iSampleRate, iChannels, iBuffer);
    if (backend == QLatin1String("jack"))
        return TJackDevice::Open(QStringLiteral("ondalis"), iChannels, JackServer(name));
    // Reached for a well-formed id with an unknown prefix; prefixes are compared case-sensitively,
    // so "Pulse:x" ends here too.
    throw ESoundError(TSoundError::seDevice, QStringLiteral("No sound backend \"%1\"").arg(backend));
}
