#pragma once

#include "Classes/Remote/BaseComPortRemote.h"
#include "modules/SAS/SASLineRemote.h"

// A console on one of the shared serial ports, whose line settings are the port's. Every
// activation resets the console and selects the sources; every deactivation resets it.
class TSerialSASRemote : public TSASLineRemote<TBaseComPortRemote>, public virtual ISerialSASRemote {
    ONDALIS_OBJECT(TSerialSASRemote, TSASLineRemote<TBaseComPortRemote>, ClassIDAttribute("SerialSAS"),
                   ClassDescriptionAttribute("SAS (serial port)"))
public:
    using TSASLineRemote::TSASLineRemote;

protected:
    // Raises when the port is not open.
    void SendData(const QByteArray& iData) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void DataReceived(const QByteArray& iData) override;
};
