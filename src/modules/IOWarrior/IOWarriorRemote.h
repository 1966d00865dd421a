#pragma once

#include "Classes/Remote/BaseRemote.h"
#include "modules/IOWarrior/HIDController.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class IIOWarriorRemote : public virtual IRemote {
public:
    // Pins 0 to 55 (pin p is bit p mod 8 of port p div 8); above: ERangeError.
    // True when the pin was last known low.
    virtual bool GetPort(int iPort) = 0;
    // True drives the pin low, false releases it; then the output report goes to the board,
    // when one is claimed.
    virtual void SetPort(int iPort, bool iValue) = 0;
    virtual QString GetSerial() = 0;
    // A change restarts a working remote.
    virtual void SetSerial(const QString& iValue) = 0;
};
using IIOWarriorRemotePtr = std::shared_ptr<IIOWarriorRemote>;

// A GPIO board found by its serial number: a pin going low runs its "On" command, going high
// again its "Off" command; the pins without commands are outputs for scripts.
//
// Threads: the board's reports arrive on its read thread, which only posts them; they are
// matched in the remote's own handler. The pin latch and the writes of the output report are
// guarded by the latch lock, since scripts set pins from their own threads.
class TIOWarriorRemote : public TBaseRemote, public virtual IIOWarriorRemote {
    ONDALIS_OBJECT(TIOWarriorRemote, TBaseRemote, ClassIDAttribute("IOWarrior"),
                   ClassDescriptionAttribute("IO-Warrior"))
public:
    static constexpr int cPins = 56;

    using TBaseRemote::TBaseRemote;
    ~TIOWarriorRemote() override;

    bool GetPort(int iPort) override;
    void SetPort(int iPort, bool iValue) override;
    QString GetSerial() override { return GetLocked(fSerial); }
    void SetSerial(const QString& iValue) override { SetLocked(fSerial, iValue); }
    // The commands by pin number; empty: none.
    QString GetPortOn(int iPort);
    QString GetPortOff(int iPort);
    // Every pin's commands at once, by pin number (beyond the lists: none).
    void SetPortCommands(const QStringList& iOn, const QStringList& iOff);

    // Whether a board of this kind carries the pins: the IDs and the input report length.
    static bool IsSupportedBoard(const THIDDeviceInfo& iDevice);

protected:
    QString DoGetCaption() override;
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // "IOWarrior device not found." without a supported board of the serial number.
    void DoActivate() override;
    void DoDeactivate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    void ReportReceived(const QByteArray& iData);
    // Under the latch lock.
    void WriteReport();

    QString fSerial;
    QStringList fPortOn;
    QStringList fPortOff;
    std::mutex fLatchLock;
    std::unique_ptr<IHIDDevice> fDevice;
    int fOutputLength = 0;
    // All pins released until a board reports otherwise.
    std::array<std::uint8_t, 7> fIOBits{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Per port of the claimed board: the pins with a command, which stay inputs.
    std::vector<std::uint8_t> fMask;
};
