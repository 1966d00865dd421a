/*
 * Finds game controllers among the Linux event devices and reads their buttons through libevdev as
 * a 32-bit mask. Listing and opening both scan /dev/input afresh and recognize a controller by an
 * ID computed from its properties, so no device path is kept between calls. An opened device
 * passes to a TEvdevJoystick, which holds it until it is destroyed. The system object itself is
 * shared through the instance's client list.
 */
#include "modules/WindowsJoystick/JoystickSystem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Exceptions.h"

#include <libevdev/libevdev.h>

#include <QDir>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// An open event device with its buttons in key-code order.
struct TEvdev {
    int fd = -1;
    libevdev* device = nullptr;
    std::vector<unsigned> buttons;

    explicit TEvdev(const QString& iPath) {
        // Non-blocking, since Poll reads until the queue is empty and would otherwise hang there.
        fd = ::open(QFile::encodeName(iPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 || libevdev_new_from_fd(fd, &device) < 0) {
            // libevdev leaves the pointer undefined on failure. Null marks the device as unusable
            // for IsJoystick and the destructor, which still closes the descriptor.
            device = nullptr;
            return;
        }
        // A button's number is its position in this list, not its key code: a device with
        // BTN_TRIGGER, BTN_THUMB and BTN_TRIGGER_HAPPY1 has buttons 0, 1 and 2. The limit of 32
        // keeps each number within the mask.
        for (unsigned code = BTN_MISC; code <= KEY_MAX && buttons.size() < 32; ++code)
            // The button codes: the classic block and the extra buttons of large pads.
            if ((code < KEY_OK || (code >= BTN_TRIGGER_HAPPY && code <= BTN_TRIGGER_HAPPY40)) &&
                libevdev_has_event_code(device, EV_KEY, code))
                buttons.push_back(code);
    }
    ~TEvdev() {
        // libevdev_free does not close the descriptor, so both are released here.
        if (device)
            libevdev_free(device);
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would free the device and close the descriptor a second time.
    TEvdev(const TEvdev&) = delete;
    TEvdev& operator=(const TEvdev&) = delete;

    bool IsJoystick() const {
        return device && (libevdev_has_event_code(device, EV_KEY, BTN_JOYSTICK) ||
                          libevdev_has_event_code(device, EV_KEY, BTN_GAMEPAD));
    }
    // Needs an open device, so callers ask IsJoystick first. The unique name and the physical path
    // can be null and then count as empty.
    QString ID() const {
        const auto text = [](const char* iText) { return iText ? QString::fromUtf8(iText) : QString(); };
        return JoystickID(libevdev_get_id_bustype(device), libevdev_get_id_vendor(device),
                          libevdev_get_id_product(device), text(libevdev_get_uniq(device)),
                          text(libevdev_get_phys(device)));
    }
};

QStringList EventDevices() {
    QStringList paths;
    // Device nodes are not regular files, and QDir lists them only with the System filter.
    for (const QString& name :
         QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("event*")}, QDir::System))
        paths << QStringLiteral("/dev/input/") + name;
    return paths;
}

class TEvdevJoystick final : public IJoystickDevice {
public:
    explicit TEvdevJoystick(std::unique_ptr<TEvdev> iDevice) : fDevice(std::move(iDevice)) {}
    bool Poll(std::uint32_t& oButtons) override {
        input_event event{};
        int result = 0;
        // Everything queued since the last poll, resyncing after a dropped run of events.
        do {
            result = libevdev_next_event(fDevice->device, LIBEVDEV_READ_FLAG_NORMAL, &event);
            while (result == LIBEVDEV_READ_STATUS_SYNC)
                result = libevdev_next_event(fDevice->device, LIBEVDEV_READ_FLAG_SYNC, &event);
        } while (result == LIBEVDEV_READ_STATUS_SUCCESS);
        // -EAGAIN is the normal end: the queue is empty or the resync is complete. Any other
        // error, such as the device being gone, leaves oButtons untouched.
        if (result != -EAGAIN)
            return false;
        std::uint32_t buttons = 0;
        // The mask comes from the state libevdev keeps after the events are read, so buttons 0 and
        // 2 held give 5.
        for (std::size_t b = 0; b < fDevice->buttons.size(); ++b)
            if (libevdev_get_event_value(fDevice->device, EV_KEY, fDevice->buttons[b]) != 0)
                buttons |= 1U << b;
        oButtons = buttons;
        return true;
    }

    int ButtonCount() override { return int(fDevice->buttons.size()); }

private:
    std::unique_ptr<TEvdev> fDevice;
};

class TEvdevJoystickSystem final : public IJoystickSystem {
public:
    std::vector<TJoystickInfo> Devices() override {
        std::vector<TJoystickInfo> devices;
        for (const QString& path : EventDevices()) {
            // Closed again at the end of each round; a node that cannot be opened fails IsJoystick
            // and is skipped.
            const TEvdev device(path);
            if (device.IsJoystick()) {
                const QString name = QString::fromUtf8(libevdev_get_name(device.device));
                devices.push_back({device.ID(), name, name});
            }
        }
        return devices;
    }
    std::unique_ptr<IJoystickDevice> Open(const QString& iID) override {
        for (const QString& path : EventDevices()) {
            auto device = std::make_unique<TEvdev>(path);
            if (device->IsJoystick() && device->ID() == iID)
                return std::make_unique<TEvdevJoystick>(std::move(device));
        }
        throw EMessage(QStringLiteral("Create: %1").arg(QStringLiteral("Device not attached")));
    }
};

} // namespace

// The same properties give the same ID in every run, which lets a stored ID find its controller
// again. Bus 3, vendor 10, product 255, "u" and "p" make the name "0003:000a:00ff:u:p". Changing
// the namespace, the format or the upper case would break the match with IDs already stored. As
// the physical path is included, a controller on another port can get another ID.
QString JoystickID(int iBus, int iVendor, int iProduct, const QString& iUniq, const QString& iPhys) {
    static const QUuid cNamespace(QStringLiteral("{6b1f3c2e-94d7-4a55-b0e2-1c8f5a7d3e90}"));
    const QString name = QStringLiteral("%1:%2:%3:%4:%5")
                             .arg(iBus, 4, 16, QLatin1Char('0'))
                             .arg(iVendor, 4, 16, QLatin1Char('0'))
                             .arg(iProduct, 4, 16, QLatin1Char('0'))
                             .arg(iUniq, iPhys);
    return QUuid::createUuidV5(cNamespace, name).toString(QUuid::WithBraces).toUpper();
}

IJoystickSystemPtr JoystickSystem(const IInstanceDataPtr& iInstance) {
    IJoystickSystemPtr result;
    // Lookup and creation happen in one call, so later callers find the object added by the first.
    WithInstanceClients(iInstance, [&](IClientList& iClients) {
        result = iClients.Find<IJoystickSystem>();
        if (result)
            return;
        result = std::make_shared<TEvdevJoystickSystem>();
        iClients.AddStrong(result);
    });
    return result;
}
