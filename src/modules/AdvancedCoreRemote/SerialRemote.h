#pragma once

#include "Classes/Remote/BaseComPortRemote.h"

// Takes command lines ended by CR from a serial port, in the ANSI code page. A LF after the
// CR leads the next line and is trimmed away by the controller.
class TSerialRemote : public TBaseComPortRemote {
    ONDALIS_OBJECT(TSerialRemote, TBaseComPortRemote, ClassIDAttribute("Serial"),
                   ClassDescriptionAttribute("Serial port"))
public:
    using TBaseComPortRemote::TBaseComPortRemote;

protected:
    // Every line that the chunk completes runs at once.
    void DataReceived(const QByteArray& iData) override;

private:
    // Received and not yet part of a complete line.
    QByteArray fData;
};
