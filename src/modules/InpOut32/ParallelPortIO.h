#pragma once

#include "modules/InpOut32/ParallelPortDevice.h"
#include "modules/InpOut32/PortIO.h"

#include <QString>

#include <map>

// Port addresses as scripts know them, mapped onto the parallel ports of the machine: a port's
// base address is its data register, the next its status and the one after its control
// register. The base addresses are those that the kernel reports for each port; no other
// address can be reached, so a script cannot touch any other hardware.
class TParallelPortIO final : public IPortIO {
public:
    // iPortsFolder holds one folder "parportN" per port with the file "base-addr".
    TParallelPortIO(TParallelPortOpener iOpener,
                    QString iPortsFolder = QStringLiteral("/proc/sys/dev/parport"));

    // Fails with EMessage for an address of no port register.
    void Check(std::uint16_t iAddress);
    std::uint8_t Read(std::uint16_t iAddress) override;
    // The status register is read only: writing it fails.
    void Write(std::uint16_t iAddress, std::uint8_t iValue) override;

private:
    enum class TRegister { prData, prStatus, prControl };
    struct TTarget {
        int fPort;
        TRegister fRegister;
    };
    TTarget Find(std::uint16_t iAddress);
    IParallelPortDevice& Device(int iPort);

    TParallelPortOpener fOpener;
    QString fPortsFolder;
    // Each port is opened once, at its first access, and kept for the object's life.
    std::map<int, IParallelPortDevicePtr> fDevices;
};
