#pragma once

#include "Classes/Object/UpdateObject.h"

#include <QStringList>

#include <functional>

// The serial ports of the computer, shared by everyone who talks to one (remotes, console
// links, the action that sends to a port). The instance makes one for its whole run.
class ISerialPortManager : public virtual IUpdateObject {
public:
    // A copy of the names of the ports found when the manager was made ("COM1", "COM2"
    // ...), in ascending order.
    virtual IStringsPtr GetPortList() = 0;
};
using ISerialPortManagerPtr = std::shared_ptr<ISerialPortManager>;

class TSerialPortManager : public TUpdateObject, public virtual ISerialPortManager {
    ONDALIS_OBJECT(TSerialPortManager, TUpdateObject)
public:
    // Whether the port "COM" + iNumber is there.
    using TPortProbe = std::function<bool(int iNumber)>;

    // Asks iProbe (IsSerialPortAvailable when empty) about the ports COM1 to COM50.
    explicit TSerialPortManager(IInstanceDataPtr iInstance, const TPortProbe& iProbe = {});

    IStringsPtr GetPortList() override;

    // "COM" + n is the system's n-th serial device, "ttyS" + (n - 1), which is there when
    // the kernel knows a UART behind it (its "type" in iClassFolder is not 0, unknown).
    static bool IsSerialPortAvailable(int iNumber,
                                      const QString& iClassFolder = QStringLiteral("/sys/class/tty"));

private:
    QStringList fPortList;
};
