#pragma once

#include "Classes/Instance/ComPortAdapter.h"

#include <QStringList>

#include <functional>
#include <map>

// The serial ports of the computer, shared by everyone who talks to one (remotes, console
// links, the action that sends to a port). The instance makes one for its whole run.
class ISerialPortManager : public virtual IUpdateObject {
public:
    // A copy of the names of the ports found when the manager was made ("COM1", "COM2"
    // ...), in ascending order.
    virtual IStringsPtr GetPortList() = 0;
    // The one adapter of the port, made (closed) on the first request. A port is named
    // "COM" + n (the n-th serial device, "/dev/ttyS" + (n - 1); case does not count) or by
    // its device: "/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM" or "/dev/pts/" with a number,
    // or a link in "/dev/serial/by-id/" or "/dev/serial/by-path/". Two names of one device
    // share its adapter. Any other name raises "Invalid port: %s".
    virtual IComPortPtr GetPort(const QString& iName) = 0;
};
using ISerialPortManagerPtr = std::shared_ptr<ISerialPortManager>;

class TSerialPortManager : public TUpdateObject, public virtual ISerialPortManager {
    ONDALIS_OBJECT(TSerialPortManager, TUpdateObject)
public:
    // Whether the port "COM" + iNumber is there.
    using TPortProbe = std::function<bool(int iNumber)>;

    // Asks iProbe (IsSerialPortAvailable when empty) about the ports COM1 to COM50.
    explicit TSerialPortManager(IInstanceDataPtr iInstance, const TPortProbe& iProbe = {});

    ~TSerialPortManager() override;

    IStringsPtr GetPortList() override;
    IComPortPtr GetPort(const QString& iName) override;

    // The device of a port name and its number (see IComPort::GetPort); false for a name
    // that is no port.
    static bool ResolvePortName(const QString& iName, QString& oDevice, qint32& oNumber);

    // "COM" + n is the system's n-th serial device, "ttyS" + (n - 1), which is there when
    // the kernel knows a UART behind it (its "type" in iClassFolder is not 0, unknown).
    static bool IsSerialPortAvailable(int iNumber,
                                      const QString& iClassFolder = QStringLiteral("/sys/class/tty"));

private:
    QStringList fPortList;
    // By device.
    std::map<QString, std::shared_ptr<TComPortAdapter>> fPorts;
};
