#pragma once

#include "Classes/Remote/BaseComPortRemote.h"

#include <array>
#include <memory>

inline constexpr int cDurnokChannelCount = 16;
inline constexpr int cDurnokOnAirCount = 2;

// A console on a serial line that reports its channels 1 to 16 and its two on-air signals
// switching on and off, in messages of 3 bytes; each runs the command of its channel or
// signal and new state. It sends nothing to the console.
class IDurnokRemote : public virtual IBaseComPortRemote {
public:
    // ERangeError outside channels 1 to 16 or signals 1 and 2.
    virtual QString GetChannelCommand(qint32 iChannel, bool iState) = 0;
    virtual void SetChannelCommand(qint32 iChannel, bool iState, const QString& iValue) = 0;
    virtual QString GetOnAirCommand(qint32 iOnAir, bool iState) = 0;
    virtual void SetOnAirCommand(qint32 iOnAir, bool iState, const QString& iValue) = 0;
};
using IDurnokRemotePtr = std::shared_ptr<IDurnokRemote>;

class TDurnokRemote : public TBaseComPortRemote, public virtual IDurnokRemote {
    ONDALIS_OBJECT(TDurnokRemote, TBaseComPortRemote, ClassIDAttribute("Durnok"),
                   ClassDescriptionAttribute("VELMAR Durnok"))
public:
    explicit TDurnokRemote(const IInstanceDataPtr& iInstance);

    QString GetChannelCommand(qint32 iChannel, bool iState) override;
    void SetChannelCommand(qint32 iChannel, bool iState, const QString& iValue) override;
    QString GetOnAirCommand(qint32 iOnAir, bool iState) override;
    void SetOnAirCommand(qint32 iOnAir, bool iState, const QString& iValue) override;

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    // A key that is missing clears its command.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void DataReceived(const QByteArray& iData) override;

private:
    QString& Command(bool iOnAir, qint32 iNumber, bool iState);
    void Run(const QString& iCommand);

    // By channel less one, then off and on.
    std::array<std::array<QString, 2>, cDurnokChannelCount> fChannelCommands;
    std::array<std::array<QString, 2>, cDurnokOnAirCount> fOnAirCommands;
    // At most the first two bytes of a message.
    QByteArray fBuffer;
};
