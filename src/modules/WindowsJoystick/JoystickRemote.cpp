/*
 * Runs a command for each button change that a poll thread sees on an open game controller.
 * Activation checks the settings, opens the controller and hands it to the thread; deactivation
 * and destruction both end the thread through StopPolling. The command lists are shared with that
 * thread under fPollLock, while the interval is copied to it at the start.
 */
#include "modules/WindowsJoystick/JoystickRemote.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/ConfigValues.h"

#include <QUuid>

#include <chrono>

// The thread uses this object's lock, lists and wait condition, so it must have ended before they
// are destroyed.
TJoystickRemote::~TJoystickRemote() {
    StopPolling();
}

QString TJoystickRemote::GetButtonDown(int iButton) {
    std::lock_guard lock(fPollLock);
    // A number outside the list gives an empty text, so short lists need no padding.
    return fButtonDown.value(iButton);
}

void TJoystickRemote::SetButtonCommands(const QStringList& iDown, const QStringList& iUp) {
    // Taken before the poll lock and released after it: a deactivation inside the update locks
    // fPollLock in StopPolling and would wait for itself otherwise.
    TUpdateLocker lock(*this);
    // The poll thread reads them under the poll lock only.
    std::lock_guard poll(fPollLock);
    fButtonDown = iDown.mid(0, cButtons);
    fButtonUp = iUp.mid(0, cButtons);
}

QString TJoystickRemote::GetButtonUp(int iButton) {
    std::lock_guard lock(fPollLock);
    return fButtonUp.value(iButton);
}

QString TJoystickRemote::DoGetCaption() {
    QString caption = GetObjectClassDescription();
    if (!fProductName.isEmpty())
        caption += QStringLiteral(" (%1 %2)").arg(fProductName, fGUID);
    return caption;
}

void TJoystickRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("JoystickID"), fGUID);
    iValues->WriteString(QStringLiteral("ProductName"), fProductName);
    iValues->WriteInteger(QStringLiteral("PollInterval"), fPollInterval);
    std::lock_guard lock(fPollLock);
    // Keys count from 1, so index 0 is stored as "Down1". Empty commands are left out and read
    // back as empty.
    for (int i = 0; i < fButtonDown.size(); ++i)
        if (!fButtonDown[i].isEmpty())
            iValues->WriteString(QStringLiteral("Down%1").arg(i + 1), fButtonDown[i]);
    for (int i = 0; i < fButtonUp.size(); ++i)
        if (!fButtonUp[i].isEmpty())
            iValues->WriteString(QStringLiteral("Up%1").arg(i + 1), fButtonUp[i]);
}

void TJoystickRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    fGUID = iValues->ReadString(QStringLiteral("JoystickID"), QString());
    fProductName = iValues->ReadString(QStringLiteral("ProductName"), QString());
    fPollInterval = iValues->ReadInteger(QStringLiteral("PollInterval"), 10);
    std::lock_guard lock(fPollLock);
    fButtonDown.clear();
    fButtonUp.clear();
    for (int i = 1; i <= cButtons; ++i) {
        fButtonUp << iValues->ReadString(QStringLiteral("Up%1").arg(i), QString());
        fButtonDown << iValues->ReadString(QStringLiteral("Down%1").arg(i), QString());
    }
}

void TJoystickRemote::DoActivate() {
    TBaseRemote::DoActivate();
    const QUuid id(fGUID);
    if (id.isNull())
        throw EMessage(QStringLiteral("'%1' is not a valid GUID value").arg(fGUID));
    // The checks and the opening come before the thread is made, so a failure in them starts no
    // polling.
    std::unique_ptr<IJoystickDevice> device = JoystickSystem(fInstance)->Open(fGUID);
    if (fPollInterval < 0)
        throw ERangeError();
    StopPolling();
    // The device moves into the thread, which closes it when Poll returns.
    fPollThread = std::jthread(
        [this, interval = fPollInterval](const std::stop_token& iStop,
                                         std::unique_ptr<IJoystickDevice> iDevice) {
            Poll(iStop, std::move(iDevice), interval);
        },
        std::move(device));
}

void TJoystickRemote::DoDeactivate() {
    StopPolling();
    TBaseRemote::DoDeactivate();
}

void TJoystickRemote::StopPolling() {
    if (fPollThread.joinable()) {
        fPollThread.request_stop();
        {
            // The lock is released before the join, because the poll thread has to take it again
            // to leave its wait.
            std::lock_guard lock(fPollLock);
            fWake.notify_all();
        }
        fPollThread.join();
    }
}

void TJoystickRemote::Poll(const std::stop_token& iStop, std::unique_ptr<IJoystickDevice> iDevice,
                           int iInterval) {
    // All up at the start: buttons held now count as pressed at the first poll.
    std::uint32_t previous = 0;
    while (!iStop.stop_requested()) {
        std::uint32_t current = previous;
        // A controller that cannot be read (unplugged) reports nothing.
        if (iDevice->Poll(current)) {
            for (int b = 0; b < cButtons; ++b) {
                const std::uint32_t bit = 1U << b;
                // Only changed bits count: from 0101 to 0110, button 0 runs its Up command, button
                // 1 its Down command, and button 2, still held, nothing.
                if ((current & bit) == (previous & bit))
                    continue;
                QString command;
                {
                    // Held just for the copy, so a long command does not block the setters or
                    // StopPolling.
                    std::lock_guard lock(fPollLock);
                    command = ((current & bit) != 0 ? fButtonDown : fButtonUp).value(b);
                }
                ExecuteCommand(command);
            }
            previous = current;
        }
        std::unique_lock lock(fPollLock);
        // The predicate is never true, so the wait ends at the interval or at a stop request, and
        // a bare notification does not shorten it.
        fWake.wait_for(lock, iStop, std::chrono::milliseconds(iInterval), [] { return false; });
    }
}
