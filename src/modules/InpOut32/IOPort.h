#pragma once

#include "Classes/Object/Interface.h"
#include "modules/InpOut32/PortIO.h"

#include <cstdint>

// One I/O port address for scripts. The combining writes read and then write: two accesses,
// which another user of the port may come between.
class IIOPort : public virtual IInterface {
public:
    virtual std::uint8_t Read() = 0;
    virtual void Write(std::uint8_t iValue) = 0;
    virtual void WriteAND(std::uint8_t iValue) = 0;
    virtual void WriteOR(std::uint8_t iValue) = 0;
    virtual void WriteXOR(std::uint8_t iValue) = 0;
};
using IIOPortPtr = std::shared_ptr<IIOPort>;

class TIOPort final : public IIOPort {
public:
    TIOPort(std::uint16_t iPort, IPortIOPtr iIO) : fPort(iPort), fIO(std::move(iIO)) {}

    std::uint8_t Read() override { return fIO->Read(fPort); }
    void Write(std::uint8_t iValue) override { fIO->Write(fPort, iValue); }
    void WriteAND(std::uint8_t iValue) override { Write(Read() & iValue); }
    void WriteOR(std::uint8_t iValue) override { Write(Read() | iValue); }
    void WriteXOR(std::uint8_t iValue) override { Write(Read() ^ iValue); }

private:
    std::uint16_t fPort;
    IPortIOPtr fIO;
};
