#pragma once

#include "Classes/Remote/BaseRemote.h"
#include "modules/WindowsJoystick/JoystickSystem.h"

#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

class IJoystickRemote : public virtual IInterface {
public:
    virtual QString GetGUID() = 0;
    // Both setters restart a working remote.
    virtual void SetGUID(const QString& iValue) = 0;
    virtual QString GetProductName() = 0;
    virtual void SetProductName(const QString& iValue) = 0;
    // The command per button (from 0) for its press and for its release; empty: none.
    virtual QString GetButtonDown(int iButton) = 0;
    virtual QString GetButtonUp(int iButton) = 0;
};
using IJoystickRemotePtr = std::shared_ptr<IJoystickRemote>;

// The buttons of a game controller, polled every "PollInterval" milliseconds: a press runs the
// button's Down command, a release its Up command. Buttons held when the remote starts count as
// pressed at the first poll.
//
// Threads: the poll thread reads the commands under the poll lock, never under the remote's:
// the deactivation waits for it inside the remote's update.
class TJoystickRemote : public TBaseRemote, public virtual IJoystickRemote {
    ONDALIS_OBJECT(TJoystickRemote, TBaseRemote, ClassIDAttribute("Joystick"),
                   ClassDescriptionAttribute("Joystick/Gamepad"))
public:
    static constexpr int cButtons = 32;

    using TBaseRemote::TBaseRemote;
    ~TJoystickRemote() override;

    QString GetGUID() override { return GetLocked(fGUID); }
    void SetGUID(const QString& iValue) override { SetLocked(fGUID, iValue); }
    QString GetProductName() override { return GetLocked(fProductName); }
    void SetProductName(const QString& iValue) override { SetLocked(fProductName, iValue); }
    QString GetButtonDown(int iButton) override;
    QString GetButtonUp(int iButton) override;
    // Every button's commands at once, by button number from 0 (beyond the lists: none).
    void SetButtonCommands(const QStringList& iDown, const QStringList& iUp);

protected:
    QString DoGetCaption() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // A text that is no GUID, a controller that is not there and a negative interval fail.
    void DoActivate() override;
    void DoDeactivate() override;

private:
    void Poll(const std::stop_token& iStop, std::unique_ptr<IJoystickDevice> iDevice, int iInterval);
    void StopPolling();

    QString fGUID;
    QString fProductName;
    int fPollInterval = 10;
    std::mutex fPollLock;
    std::condition_variable_any fWake;
    QStringList fButtonDown;
    QStringList fButtonUp;
    std::jthread fPollThread;
};
