#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The three registers of one parallel port, as the kernel's ppdev driver offers them to a
// normal user: the data lines, the status lines (read only) and the control lines.
class IParallelPortDevice {
public:
    virtual ~IParallelPortDevice() = default;
    virtual std::uint8_t ReadData() = 0;
    virtual void WriteData(std::uint8_t iValue) = 0;
    virtual std::uint8_t ReadStatus() = 0;
    virtual std::uint8_t ReadControl() = 0;
    virtual void WriteControl(std::uint8_t iValue) = 0;
};
using IParallelPortDevicePtr = std::shared_ptr<IParallelPortDevice>;

// Opens the device of a port number (0 for /dev/parport0); fails with EMessage.
using TParallelPortOpener = std::function<IParallelPortDevicePtr(int iPort)>;

// /dev/parportN through ppdev: claimed while open, no root and no raw port access needed
// (the user must be allowed to open the device, as the "lp" group is on Debian).
IParallelPortDevicePtr OpenPPDevPort(int iPort);
