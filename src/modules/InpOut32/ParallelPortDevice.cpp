/*
 * Gives access to the registers of one parallel port through its ppdev node, with one ioctl per
 * register access. The constructor opens and claims the port and the destructor releases and
 * closes it, so the register methods in between work on a claimed handle. A failed open, claim,
 * read or write ends in an EMessage with the device name and the system's error text.
 */
#include "modules/InpOut32/ParallelPortDevice.h"

#include "Classes/Object/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

class TPPDevPort final : public IParallelPortDevice {
public:
    explicit TPPDevPort(int iPort) : fName(QStringLiteral("/dev/parport%1").arg(iPort)) {
        fHandle = ::open(fName.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
        if (fHandle < 0)
            throw EMessage(QStringLiteral("Error opening %1: %2").arg(fName, SystemError()));
        // ppdev refuses register access to a port that is not claimed, so this comes before any
        // Get or Set.
        if (::ioctl(fHandle, PPCLAIM) != 0) {
            // The text is taken before close, which may change errno. The handle is closed here
            // because no destructor runs after a throwing constructor.
            const QString error = SystemError();
            ::close(fHandle);
            throw EMessage(QStringLiteral("Error claiming %1: %2").arg(fName, error));
        }
    }
    ~TPPDevPort() override {
        ::ioctl(fHandle, PPRELEASE);
        ::close(fHandle);
    }
    TPPDevPort(const TPPDevPort&) = delete;
    TPPDevPort& operator=(const TPPDevPort&) = delete;

    std::uint8_t ReadData() override { return Get(PPRDATA); }
    void WriteData(std::uint8_t iValue) override { Set(PPWDATA, iValue); }
    std::uint8_t ReadStatus() override { return Get(PPRSTATUS); }
    std::uint8_t ReadControl() override { return Get(PPRCONTROL); }
    void WriteControl(std::uint8_t iValue) override { Set(PPWCONTROL, iValue); }

private:
    std::uint8_t Get(unsigned long iRequest) {
        unsigned char value = 0;
        if (::ioctl(fHandle, iRequest, &value) != 0)
            throw EMessage(QStringLiteral("Error reading %1: %2").arg(fName, SystemError()));
        return value;
    }
    void Set(unsigned long iRequest, std::uint8_t iValue) {
        unsigned char value = iValue;
        if (::ioctl(fHandle, iRequest, &value) != 0)
            throw EMessage(QStringLiteral("Error writing %1: %2").arg(fName, SystemError()));
    }

    QString fName;
    int fHandle = -1;
};

} // namespace

IParallelPortDevicePtr OpenPPDevPort(int iPort) {
    return std::make_shared<TPPDevPort>(iPort);
}
