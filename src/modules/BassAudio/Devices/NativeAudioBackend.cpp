/*
 * Lists the sound layer's devices in an order that does not depend on ALSA card numbers, and opens
 * them by name. Both lists go through StableOrder, which gets a sort key for each device from
 * StableDeviceKey, which in turn asks AlsaCardId for the card's id.
 */
#include "modules/BassAudio/Devices/NativeAudioBackend.h"

#include "Platform/Sound/Devices/NativeDevice.h"
#include "Platform/Sound/Devices/NativeInput.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The id string of ALSA card iCard, as the kernel keeps it.
QString AlsaCardId(int iCard) {
    // A card whose file cannot be opened yields an empty string, which makes StableDeviceKey fall
    // back to the plain device name.
    QFile file(QStringLiteral("/proc/asound/card%1/id").arg(iCard));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readLine()).trimmed();
}

// The devices with the backend's default first, then by their keys.
std::vector<TDeviceInfo> StableOrder(std::vector<TDeviceInfo> iDevices) {
    std::vector<std::pair<QString, TDeviceInfo>> keyed;
    keyed.reserve(iDevices.size());
    // The key is complete before the pair's constructor moves the device, since std::move by
    // itself moves nothing; device.Name is still intact when it is read.
    for (TDeviceInfo& device : iDevices)
        keyed.emplace_back(StableDeviceKey(device.Name, AlsaCardId), std::move(device));
    // Devices with equal default flags and equal keys keep the order in which the sound layer
    // listed them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& iLeft, const auto& iRight) {
        if (iLeft.second.IsDefault != iRight.second.IsDefault)
            return iLeft.second.IsDefault;
        return iLeft.first < iRight.first;
    });
    std::vector<TDeviceInfo> result;
    result.reserve(keyed.size());
    for (auto& entry : keyed)
        result.push_back(std::move(entry.second));
    return result;
}

class TPortAudioBackend final : public INativeAudioBackend {
public:
    std::vector<TDeviceInfo> Outputs() override { return StableOrder(TNativeDevice::Outputs()); }
    std::vector<TDeviceInfo> Inputs() override { return StableOrder(TNativeDevice::Inputs()); }
    TInputDevicePtr OpenInput(const TDeviceInfo& iDevice, int iSampleRate, int iChannels,
                              TPcmFormat iFormat) override {
        // The name goes to the sound layer unchanged; the sort key is used for ordering only and
        // opens nothing.
        return TNativeInput::Open(iDevice.Name, iSampleRate, iChannels, TDeviceBuffer{}, iFormat);
    }

    TOutputDevicePtr OpenOutput(const TDeviceInfo& iDevice, int iSampleRate, int iChannels,
                                const TDeviceBuffer& iBuffer) override {
        return TNativeDevice::Open(iDevice.Name, iSampleRate, iChannels, iBuffer);
    }
};

} // namespace

QString StableDeviceKey(const QString& iName, const std::function<QString(int)>& iCardId) {
    static const QRegularExpression card(QStringLiteral("\\(hw:(\\d+),"));
    const QRegularExpressionMatch match = card.match(iName);
    if (!match.hasMatch())
        return iName;
    const QString id = iCardId(match.captured(1).toInt());
    if (id.isEmpty())
        return iName;
    // PortAudio's name begins with the card's name, which cards may share: the id decides.
    QString key = iName;
    // The number inside the name is replaced too, or it would still affect the order of devices
    // that share an id. With id "USB", "Audio (hw:1,0)" becomes "USB", a tab and "Audio
    // (hw:USB,0)", and card number 2 would give the same key.
    key.replace(match.capturedStart(1), match.capturedLength(1), id);
    return id + QLatin1Char('\t') + key;
}

INativeAudioBackendPtr CreatePortAudioBackend() {
    return std::make_shared<TPortAudioBackend>();
}
