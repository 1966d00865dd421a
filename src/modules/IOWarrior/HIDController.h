#pragma once

#include "Classes/Object/Interface.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IInstanceData;

// One HID interface of the machine as an enumeration finds it. The report lengths count the
// report ID byte, as the boards' tables give them.
struct THIDDeviceInfo {
    quint16 VendorID = 0;
    quint16 ProductID = 0;
    int InputReportLength = 0;
    int OutputReportLength = 0;
    QString Serial;
    QByteArray Path;
};

// A claimed HID interface: no other user can claim it until it is freed.
class IHIDDevice {
public:
    virtual ~IHIDDevice() = default;
    // From now until the device is freed, a thread of the device hands each input report (the
    // bytes after the report ID) to iOnData, and a failing read's error number to iOnError.
    // Freeing the device waits for a handler that runs.
    virtual void Start(std::function<void(const QByteArray&)> iOnData, std::function<void(int)> iOnError) = 0;
    // One output report, its report ID first.
    virtual void Write(const QByteArray& iReport) = 0;
};

// The HID interfaces of the machine, shared by every user for the run.
class IHIDController : public virtual IInterface {
public:
    // Scans again; interfaces that cannot be opened are left out.
    virtual std::vector<THIDDeviceInfo> Enumerate() = 0;
    // Null when the interface is gone or claimed by another user.
    virtual std::unique_ptr<IHIDDevice> Claim(const THIDDeviceInfo& iDevice) = 0;
};
using IHIDControllerPtr = std::shared_ptr<IHIDController>;

// The lengths of the input and output reports that a HID report descriptor declares, each with
// its report ID byte: what the Input and Output main items add up to.
std::pair<int, int> HIDReportLengths(const QByteArray& iDescriptor);

// The instance's controller: the first of its clients that is one (a substitute put there
// before), else the system's through hidapi, which then joins the clients for the run.
IHIDControllerPtr HIDController(const std::shared_ptr<IInstanceData>& iInstance);
