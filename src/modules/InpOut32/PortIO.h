#pragma once

#include <cstdint>
#include <memory>

// Byte access to the I/O addresses that scripts name: the two entries that scripts rely on.
class IPortIO {
public:
    virtual ~IPortIO() = default;
    virtual std::uint8_t Read(std::uint16_t iAddress) = 0;
    virtual void Write(std::uint16_t iAddress, std::uint8_t iValue) = 0;
};
using IPortIOPtr = std::shared_ptr<IPortIO>;
