#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class IInstanceData;

// One game controller as the system lists it. The ID is stable for this controller on this
// machine: a GUID text with braces.
struct TJoystickInfo {
    QString ID;
    QString InstanceName;
    QString ProductName;
};

// An open game controller, polled for its buttons.
class IJoystickDevice {
public:
    virtual ~IJoystickDevice() = default;
    // The state of the first 32 buttons, bit b set for button b pressed; false, leaving
    // oButtons as it was, when the controller cannot be read (unplugged).
    virtual bool Poll(std::uint32_t& oButtons) = 0;
    // How many buttons it has, of which the first 32 are polled.
    virtual int ButtonCount() = 0;
};

class IJoystickSystem : public virtual IInterface {
public:
    // The controllers attached now, in the system's order.
    virtual std::vector<TJoystickInfo> Devices() = 0;
    // EMessage "Create: <reason>" when no controller has the ID or it cannot be opened.
    virtual std::unique_ptr<IJoystickDevice> Open(const QString& iID) = 0;
};
using IJoystickSystemPtr = std::shared_ptr<IJoystickSystem>;

// The ID of a controller: a name-based UUID of what tells it apart (bus, vendor, product,
// unique ID and physical path), so that it stays the same from one start to the next.
QString JoystickID(int iBus, int iVendor, int iProduct, const QString& iUniq, const QString& iPhys);

// The instance's controllers: the first of its clients that is an IJoystickSystem (a
// substitute put there before), else the kernel's input devices through libevdev, which then
// join the clients for the run.
IJoystickSystemPtr JoystickSystem(const std::shared_ptr<IInstanceData>& iInstance);
