/*
 * Finds HID devices through hidapi, lends each path to one user at a time and reads its reports on
 * a thread. HIDController gives out the instance's controller, Enumerate lists the devices with
 * their report lengths, and Claim opens one of them. The device keeps its controller alive and
 * checks its path in again when it is destroyed, after its reader thread has ended.
 */
#include "modules/IOWarrior/HIDController.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"

#include <hidapi.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <thread>

// Returns the input and output report lengths in bytes, one byte for the report ID included. The
// bytes 75 08 95 08 81 02 set size 8 and count 8 and declare an input: 64 bits, so 8 + 1 = 9. No
// output gives 1, as does an empty descriptor.
std::pair<int, int> HIDReportLengths(const QByteArray& iDescriptor) {
    // Bits of the input and of the output report per report ID; the longest report counts.
    std::map<qint64, std::array<qint64, 2>> bits;
    // Size, count and report ID stay in effect for the following items until they are set again.
    // Fields before the first Report ID are counted under 0.
    qint64 size = 0;
    qint64 count = 0;
    qint64 report = 0;
    for (qsizetype i = 0; i < iDescriptor.size();) {
        const auto prefix = std::uint8_t(iDescriptor[i]);
        // The header of a long item has three bytes: the prefix, the data length and the tag.
        if (prefix == 0xFE) {
            // A long item, skipped whole.
            i += 3 + (i + 1 < iDescriptor.size() ? std::uint8_t(iDescriptor[i + 1]) : 0);
            continue;
        }
        // The low two bits give the data length; 3 stands for four bytes.
        const int length = (prefix & 3) == 3 ? 4 : prefix & 3;
        qint64 value = 0;
        // Data is little-endian: 96 00 01 gives a count of 256. The bound stops the read at the
        // end of a descriptor that is cut short.
        for (int b = 0; b < length && i + 1 + b < iDescriptor.size(); ++b)
            value |= qint64(std::uint8_t(iDescriptor[i + 1 + b])) << (8 * b);
        const qint64 field = std::min<qint64>(size * count, 1 << 20);
        switch (prefix & 0xFC) {
        case 0x74: // Report Size
            // Size and count are capped at 1024 each, so one field adds at most 1,048,576 bits.
            size = std::min<qint64>(value, 1 << 10);
            break;
        case 0x94: // Report Count
            count = std::min<qint64>(value, 1 << 10);
            break;
        case 0x84: // Report ID
            report = value;
            break;
        case 0x80: // Input
            bits[report][0] += field;
            break;
        case 0x90: // Output
            bits[report][1] += field;
            break;
        default:
            break;
        }
        i += 1 + length;
    }
    qint64 input = 0;
    qint64 output = 0;
    for (const auto& [id, lengths] : bits) {
        input = std::max(input, lengths[0]);
        output = std::max(output, lengths[1]);
    }
    // Rounds up to whole bytes before adding the ID byte: 9 bits give 2 + 1 = 3.
    return {int((input + 7) / 8 + 1), int((output + 7) / 8 + 1)};
}

namespace {

// The descriptor of a hidraw node ("/dev/hidraw3"), as the kernel shows it.
QByteArray Descriptor(const QByteArray& iPath) {
    QFile file(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor")
                   .arg(QFileInfo(QString::fromLocal8Bit(iPath)).fileName()));
    // An empty result stands for an unreadable descriptor, and Enumerate leaves such a device out.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class THidapiController;

// An open, claimed device. The shared pointer to the controller makes sure that hid_exit runs only
// after this handle is closed.
class THidapiDevice final : public IHIDDevice {
public:
    THidapiDevice(std::shared_ptr<THidapiController> iOwner, QByteArray iPath, hid_device* iHandle,
                  int iInputLength)
        : fOwner(std::move(iOwner)), fPath(std::move(iPath)), fHandle(iHandle), fInputLength(iInputLength) {}
    ~THidapiDevice() override;

    // Both callbacks run on the reader thread. They must not destroy the device, because its
    // destructor joins that thread. After a read error onError is called once and reading ends; a
    // result of 0 is just a timeout.
    void Start(std::function<void(const QByteArray&)> iOnData, std::function<void(int)> iOnError) override {
        fReader = std::jthread(
            [this, onData = std::move(iOnData), onError = std::move(iOnError)](const std::stop_token& iStop) {
                std::vector<unsigned char> buffer(std::size_t(std::max(fInputLength, 2)));
                while (!iStop.stop_requested()) {
                    // A bounded wait, so that freeing the device ends the thread soon.
                    const int read = hid_read_timeout(fHandle, buffer.data(), buffer.size(), 100);
                    if (read < 0) {
                        onError(errno);
                        return;
                    }
                    // hidraw leaves out a report ID of 0: the bytes are the report's data.
                    if (read > 0)
                        onData(QByteArray(reinterpret_cast<const char*>(buffer.data()), read));
                }
            });
    }
    // hidapi takes the first byte of iReport as the report ID, 0 for a device without numbered
    // reports. The lock keeps writes from several threads apart; reading does not take it.
    void Write(const QByteArray& iReport) override {
        std::lock_guard lock(fWriteLock);
        hid_write(fHandle, reinterpret_cast<const unsigned char*>(iReport.constData()),
                  std::size_t(iReport.size()));
    }

private:
    std::shared_ptr<THidapiController> fOwner;
    QByteArray fPath;
    hid_device* fHandle;
    int fInputLength;
    std::mutex fWriteLock;
    std::jthread fReader;
};

// Has to be owned by a shared_ptr, since Claim calls shared_from_this.
class THidapiController final : public IHIDController,
                                public std::enable_shared_from_this<THidapiController> {
public:
    THidapiController() { hid_init(); }
    ~THidapiController() override { hid_exit(); }

    std::vector<THIDDeviceInfo> Enumerate() override {
        std::lock_guard lock(fLock);
        std::vector<THIDDeviceInfo> devices;
        hid_device_info* all = hid_enumerate(0, 0);
        for (const hid_device_info* d = all; d; d = d->next) {
            THIDDeviceInfo info;
            info.VendorID = d->vendor_id;
            info.ProductID = d->product_id;
            info.Path = QByteArray(d->path);
            // hidapi may give no serial number, which becomes an empty string.
            info.Serial = d->serial_number ? QString::fromWCharArray(d->serial_number) : QString();
            const QByteArray descriptor = Descriptor(info.Path);
            if (descriptor.isEmpty())
                continue;
            std::tie(info.InputReportLength, info.OutputReportLength) = HIDReportLengths(descriptor);
            devices.push_back(info);
        }
        // The list can be freed here because path and serial were copied into the results.
        hid_free_enumeration(all);
        return devices;
    }
    // Returns null if the path is already claimed or cannot be opened. The path is recorded only
    // after a successful open, so a failed attempt can be repeated.
    std::unique_ptr<IHIDDevice> Claim(const THIDDeviceInfo& iDevice) override {
        std::lock_guard lock(fLock);
        if (fClaimed.contains(iDevice.Path))
            return nullptr;
        hid_device* handle = hid_open_path(iDevice.Path.constData());
        if (!handle)
            return nullptr;
        fClaimed.insert(iDevice.Path);
        return std::make_unique<THidapiDevice>(shared_from_this(), iDevice.Path, handle,
                                               iDevice.InputReportLength);
    }
    // Closes the handle before releasing the path, so that a new Claim cannot open the device
    // while the old handle is still open.
    void CheckIn(const QByteArray& iPath, hid_device* iHandle) {
        hid_close(iHandle);
        std::lock_guard lock(fLock);
        fClaimed.erase(iPath);
    }

private:
    std::mutex fLock;
    std::set<QByteArray> fClaimed;
};

// The reader uses fHandle, so it has to end before CheckIn closes the handle. Defined down here
// because it needs the complete THidapiController.
THidapiDevice::~THidapiDevice() {
    if (fReader.joinable()) {
        fReader.request_stop();
        fReader.join();
    }
    fOwner->CheckIn(fPath, fHandle);
}

} // namespace

// Looks for a controller among the instance's clients and adds one if there is none, so that later
// calls find the same controller and share its list of claimed paths.
IHIDControllerPtr HIDController(const IInstanceDataPtr& iInstance) {
    IHIDControllerPtr result;
    WithInstanceClients(iInstance, [&](IClientList& iClients) {
        result = iClients.Find<IHIDController>();
        if (result)
            return;
        result = std::make_shared<THidapiController>();
        iClients.AddStrong(result);
    });
    return result;
}
