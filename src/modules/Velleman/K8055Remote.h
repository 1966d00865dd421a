#pragma once

#include "Classes/Remote/BaseRemote.h"
#include "modules/Velleman/K8055Library.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class IK8055Remote : public virtual IRemote {
public:
    virtual qint32 GetDeviceAddress() = 0;
    // Used from the next activation on.
    virtual void SetDeviceAddress(qint32 iValue) = 0;
    virtual qint32 GetUpdateInterval() = 0;
    // A running poll uses it from its next wait on.
    virtual void SetUpdateInterval(qint32 iValue) = 0;
    // Inputs 1 to 5, for the input switching on (true) or off; another input: ERangeError.
    virtual QString GetCommand(int iInput, bool iState) = 0;
    virtual void SetCommand(int iInput, bool iState, const QString& iValue) = 0;
    // Queued for the poll thread, which carries them out in order before its next read; they
    // wait there while the remote is not working.
    virtual void SetDigitalChannel(qint32 iChannel) = 0;
    virtual void ClearDigitalChannel(qint32 iChannel) = 0;
    virtual void ClearAllDigital() = 0;
};
using IK8055RemotePtr = std::shared_ptr<IK8055Remote>;

// A USB experiment board: its five digital inputs run a command each for on and for off, and
// scripts switch its digital outputs. All calls into the library are made by the poll thread.
//
// Threads: the poll thread reads the commands and the interval under the poll lock, which
// guards the output queue too, never under the remote's lock: the deactivation waits for the
// thread inside the remote's update.
class TK8055Remote : public TBaseRemote, public virtual IK8055Remote {
    ONDALIS_OBJECT(TK8055Remote, TBaseRemote, ClassIDAttribute("K8055"),
                   ClassDescriptionAttribute("Velleman K8055/K8055N"))
public:
    using TBaseRemote::TBaseRemote;
    ~TK8055Remote() override;

    qint32 GetDeviceAddress() override;
    void SetDeviceAddress(qint32 iValue) override;
    qint32 GetUpdateInterval() override;
    void SetUpdateInterval(qint32 iValue) override;
    QString GetCommand(int iInput, bool iState) override;
    void SetCommand(int iInput, bool iState, const QString& iValue) override;
    void SetDigitalChannel(qint32 iChannel) override { Queue(TPendingCommandType::ctSetDigital, iChannel); }
    void ClearDigitalChannel(qint32 iChannel) override {
        Queue(TPendingCommandType::ctClearDigital, iChannel);
    }
    void ClearAllDigital() override { Queue(TPendingCommandType::ctClearAllDigital, 0); }

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    enum class TPendingCommandType { ctSetDigital, ctClearDigital, ctClearAllDigital };
    struct TPendingCommand {
        TPendingCommandType CommandType;
        qint32 Channel;
    };
    void Queue(TPendingCommandType iType, qint32 iChannel);
    void Poll(const std::stop_token& iStop);
    // Under the poll lock.
    QString& Command(int iInput, bool iState);
    void StopPolling();

    std::mutex fPollLock;
    std::condition_variable_any fWake;
    std::deque<TPendingCommand> fPendingCommands;
    // Inputs 1 to 5, off and on.
    std::array<std::array<QString, 2>, 5> fCommands;
    qint32 fDeviceAddress = 0;
    qint32 fUpdateInterval = 50;
    bool fWoken = false;
    std::jthread fPollThread;
};
