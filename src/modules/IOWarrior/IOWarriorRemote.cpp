#include "modules/IOWarrior/IOWarriorRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/ConfigValues.h"

namespace {

// The board's notes to its remote: an input report ([0] its bytes), a failed read ([0] the
// error number).
const QString cReport = QStringLiteral("IOWARRIOR_REPORT");
const QString cDataError = QStringLiteral("IOWARRIOR_DATAERROR");

void CheckPin(int iPort) {
    if (iPort < 0 || iPort >= TIOWarriorRemote::cPins)
        throw ERangeError();
}

} // namespace

TIOWarriorRemote::~TIOWarriorRemote() = default;

bool TIOWarriorRemote::IsSupportedBoard(const THIDDeviceInfo& iDevice) {
    switch (iDevice.ProductID) {
    case 0x1501:
        return iDevice.VendorID == 0x07C0 && iDevice.InputReportLength == 3;
    case 0x1500:
        return iDevice.InputReportLength == 5;
    case 0x1503:
        return iDevice.InputReportLength == 7 || iDevice.InputReportLength == 8;
    default:
        return false;
    }
}

QString TIOWarriorRemote::DoGetCaption() {
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fSerial);
}

QString TIOWarriorRemote::GetPortOn(int iPort) {
    TReadLocker lock(*this);
    return fPortOn.value(iPort);
}

void TIOWarriorRemote::SetPortCommands(const QStringList& iOn, const QStringList& iOff) {
    // The configuration walks both lists by the length of the first.
    QStringList on = iOn.mid(0, cPins), off = iOff.mid(0, cPins);
    while (on.size() < off.size())
        on << QString();
    TUpdateLocker lock(*this);
    SetLocked(fPortOn, std::move(on));
    SetLocked(fPortOff, std::move(off));
}

QString TIOWarriorRemote::GetPortOff(int iPort) {
    TReadLocker lock(*this);
    return fPortOff.value(iPort);
}

bool TIOWarriorRemote::GetPort(int iPort) {
    CheckPin(iPort);
    std::lock_guard lock(fLatchLock);
    return (fIOBits[std::size_t(iPort / 8)] & (1U << (iPort % 8))) == 0;
}

void TIOWarriorRemote::SetPort(int iPort, bool iValue) {
    CheckPin(iPort);
    std::lock_guard lock(fLatchLock);
    std::uint8_t& port = fIOBits[std::size_t(iPort / 8)];
    const auto bit = std::uint8_t(1U << (iPort % 8));
    port = iValue ? std::uint8_t(port & ~bit) : std::uint8_t(port | bit);
    WriteReport();
}

void TIOWarriorRemote::WriteReport() {
    // Without a board the latch alone changes: it is written with the next pin set after a
    // board is claimed.
    if (!fDevice)
        return;
    QByteArray report(std::max<qsizetype>(fOutputLength, qsizetype(fMask.size()) + 1), '\0');
    for (std::size_t i = 0; i < fMask.size(); ++i)
        report[qsizetype(i) + 1] = char(fMask[i] | fIOBits[i]);
    fDevice->Write(report);
}

void TIOWarriorRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("Serial"), fSerial);
    for (int i = 0; i < fPortOn.size(); ++i) {
        if (!fPortOn[i].isEmpty())
            iValues->WriteString(QStringLiteral("On%1").arg(i), fPortOn[i]);
        if (!fPortOff.value(i).isEmpty())
            iValues->WriteString(QStringLiteral("Off%1").arg(i), fPortOff[i]);
    }
}

void TIOWarriorRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    fPortOn.clear();
    fPortOff.clear();
    fSerial = iValues->ReadString(QStringLiteral("Serial"), QString());
    for (int i = 0; i < cPins; ++i) {
        fPortOn << iValues->ReadString(QStringLiteral("On%1").arg(i), QString());
        fPortOff << iValues->ReadString(QStringLiteral("Off%1").arg(i), QString());
    }
}

void TIOWarriorRemote::DoActivate() {
    TBaseRemote::DoActivate();
    const IHIDControllerPtr controller = HIDController(fInstance);
    for (const THIDDeviceInfo& info : controller->Enumerate()) {
        if (!IsSupportedBoard(info) || info.Serial != fSerial)
            continue;
        std::unique_ptr<IHIDDevice> device = controller->Claim(info);
        if (!device)
            continue;
        const int ports = info.InputReportLength - 1;
        std::vector<std::uint8_t> mask(std::size_t(ports), 0);
        for (int p = 0; p < ports * 8; ++p)
            if (!fPortOn.value(p).isEmpty() || !fPortOff.value(p).isEmpty())
                mask[std::size_t(p / 8)] |= std::uint8_t(1U << (p % 8));
        // The read thread only posts to the remote's queue.
        const std::weak_ptr<IInstanceData> instance = fInstance;
        const TMessageHandle handle = GetMessageHandle();
        const auto post = [instance, handle](const QString& iType, const QVariant& iData) {
            if (const IInstanceDataPtr owner = instance.lock())
                owner->GetMessageDispatcher().PostMessage(handle, TBaseMessage::Create(0, iType, {iData}));
        };
        device->Start([post](const QByteArray& iData) { post(cReport, iData); },
                      [post](int iError) { post(cDataError, iError); });
        std::lock_guard lock(fLatchLock);
        // Every pin starts high, so that the first report runs the On command of every pin low.
        fIOBits.fill(0xFF);
        fMask = std::move(mask);
        fOutputLength = info.OutputReportLength;
        fDevice = std::move(device);
        return;
    }
    throw EMessage(Translate("IOWarrior device not found."));
}

void TIOWarriorRemote::DoDeactivate() {
    std::unique_ptr<IHIDDevice> device;
    {
        std::lock_guard lock(fLatchLock);
        device = std::move(fDevice);
    }
    // Freed outside the latch lock: it waits for its read thread.
    device.reset();
    TBaseRemote::DoDeactivate();
}

void TIOWarriorRemote::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseRemote::DoProcessMessage(iMessage);
    if (!fActive || iMessage->GetDataCount() < 1)
        return;
    if (iMessage->GetMessageType() == cReport)
        ReportReceived(iMessage->GetData(0).toByteArray());
    else if (iMessage->GetMessageType() == cDataError)
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            QStringLiteral("IOWarrior: Data error %1").arg(iMessage->GetData(0).toInt()));
}

void TIOWarriorRemote::ReportReceived(const QByteArray& iData) {
    QStringList commands;
    {
        std::lock_guard lock(fLatchLock);
        for (std::size_t i = 0; i < fMask.size() && qsizetype(i) < iData.size(); ++i) {
            const auto now = std::uint8_t(iData[qsizetype(i)]);
            const std::uint8_t old = std::exchange(fIOBits[i], now);
            for (int j = 0; j < 8; ++j) {
                const bool wasHigh = (old >> j) & 1;
                const bool isHigh = (now >> j) & 1;
                const int pin = int(i) * 8 + j;
                if (!wasHigh && isHigh)
                    commands << fPortOff.value(pin);
                else if (wasHigh && !isHigh)
                    commands << fPortOn.value(pin);
            }
        }
    }
    for (const QString& command : commands)
        ExecuteCommand(command);
}
