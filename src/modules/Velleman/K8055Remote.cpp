#include "modules/Velleman/K8055Remote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/ConfigValues.h"

#include <chrono>

namespace {

constexpr int cInputs = 5;

QString CommandKey(int iInput, bool iState) {
    return QStringLiteral("Port%1%2").arg(iInput).arg(iState ? QStringLiteral("on") : QStringLiteral("off"));
}

} // namespace

TK8055Remote::~TK8055Remote() {
    StopPolling();
}

QString& TK8055Remote::Command(int iInput, bool iState) {
    if (iInput < 1 || iInput > cInputs)
        throw ERangeError();
    return fCommands[std::size_t(iInput - 1)][iState ? 1 : 0];
}

qint32 TK8055Remote::GetDeviceAddress() {
    std::lock_guard lock(fPollLock);
    return fDeviceAddress;
}

void TK8055Remote::SetDeviceAddress(qint32 iValue) {
    TUpdateLocker update(*this);
    std::lock_guard lock(fPollLock);
    if (std::exchange(fDeviceAddress, iValue) != iValue)
        fChanged |= fDefaultChangedDetails;
}

qint32 TK8055Remote::GetUpdateInterval() {
    std::lock_guard lock(fPollLock);
    return fUpdateInterval;
}

void TK8055Remote::SetUpdateInterval(qint32 iValue) {
    std::lock_guard lock(fPollLock);
    fUpdateInterval = iValue;
}

QString TK8055Remote::GetCommand(int iInput, bool iState) {
    std::lock_guard lock(fPollLock);
    return Command(iInput, iState);
}

void TK8055Remote::SetCommand(int iInput, bool iState, const QString& iValue) {
    std::lock_guard lock(fPollLock);
    Command(iInput, iState) = iValue;
}

void TK8055Remote::Queue(TPendingCommandType iType, qint32 iChannel) {
    std::lock_guard lock(fPollLock);
    fPendingCommands.push_back({iType, iChannel});
    fWoken = true;
    fWake.notify_all();
}

void TK8055Remote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    std::lock_guard lock(fPollLock);
    iValues->WriteInteger(QStringLiteral("DeviceAddress"), fDeviceAddress);
    iValues->WriteInteger(QStringLiteral("UpdateInterval"), fUpdateInterval);
    for (int i = 1; i <= cInputs; ++i)
        for (const bool state : {false, true})
            iValues->WriteString(CommandKey(i, state), Command(i, state));
}

void TK8055Remote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    std::lock_guard lock(fPollLock);
    fDeviceAddress = iValues->ReadInteger(QStringLiteral("DeviceAddress"), 0);
    fUpdateInterval = iValues->ReadInteger(QStringLiteral("UpdateInterval"), 50);
    for (int i = 1; i <= cInputs; ++i)
        for (const bool state : {false, true})
            Command(i, state) = iValues->ReadString(CommandKey(i, state), QString());
}

void TK8055Remote::DoActivate() {
    TBaseRemote::DoActivate();
    StopPolling();
    fPollThread = std::jthread([this](const std::stop_token& iStop) { Poll(iStop); });
}

void TK8055Remote::DoDeactivate() {
    StopPolling();
    TBaseRemote::DoDeactivate();
}

void TK8055Remote::StopPolling() {
    if (fPollThread.joinable()) {
        fPollThread.request_stop();
        {
            std::lock_guard lock(fPollLock);
            fWake.notify_all();
        }
        fPollThread.join();
    }
}

void TK8055Remote::Poll(const std::stop_token& iStop) {
    try {
        const IK8055LibraryPtr library = LoadK8055Library(fInstance);
        if (!library)
            throw EMessage(Translate("Error loading K8055D.dll"));
        const qint32 address = GetDeviceAddress();
        qint32 previous = 0;
        if (const qint32 result = library->OpenDevice(address); result != address)
            throw EMessage(QStringLiteral("OpenDevice(%1): %2").arg(address).arg(result));
        struct TClose {
            IK8055Library& Library;
            qint32 Address;
            ~TClose() {
                Library.SetCurrentDevice(Address);
                Library.CloseDevice();
            }
        } close{*library, address};
        while (!iStop.stop_requested()) {
            for (;;) {
                TPendingCommand command{};
                {
                    std::lock_guard lock(fPollLock);
                    if (fPendingCommands.empty())
                        break;
                    command = fPendingCommands.front();
                    fPendingCommands.pop_front();
                }
                switch (command.CommandType) {
                case TPendingCommandType::ctSetDigital:
                    library->SetDigitalChannel(command.Channel);
                    break;
                case TPendingCommandType::ctClearDigital:
                    library->ClearDigitalChannel(command.Channel);
                    break;
                case TPendingCommandType::ctClearAllDigital:
                    library->ClearAllDigital();
                    break;
                }
            }
            const qint32 current = library->ReadAllDigital();
            for (int i = 1; i <= cInputs; ++i) {
                const qint32 bit = 1 << (i - 1);
                if ((current & bit) == (previous & bit))
                    continue;
                QString text;
                {
                    std::lock_guard lock(fPollLock);
                    text = Command(i, (current & bit) != 0);
                }
                ExecuteCommand(text);
            }
            previous = current;
            std::unique_lock lock(fPollLock);
            if (fUpdateInterval < 0)
                throw ERangeError();
            // A wake-up of a command queued since the queue was drained is not lost.
            fWake.wait_for(lock, iStop, std::chrono::milliseconds(fUpdateInterval),
                           [this] { return std::exchange(fWoken, false); });
        }
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                          QStringLiteral("K8055 error: %1").arg(e.Message()));
    }
}
