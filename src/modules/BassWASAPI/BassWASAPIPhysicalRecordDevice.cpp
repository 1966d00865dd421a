#include "modules/BassWASAPI/BassWASAPIPhysicalRecordDevice.h"

namespace {

constexpr int cDefaultBufferSize = 1000;

} // namespace

TBassWASAPIPhysicalRecordDevice::TBassWASAPIPhysicalRecordDevice(IInstanceDataPtr iInstance, int iDeviceIndex,
                                                                 const TDeviceInfo& iInfo, QString iServer,
                                                                 bool iIsDefault)
    : TBaseBassWASAPIPhysicalDevice(std::move(iInstance), iDeviceIndex, iInfo, std::move(iServer), iIsDefault,
                                    cDefaultBufferSize) {
    ReadSettings();
}

QString TBassWASAPIPhysicalRecordDevice::GetConfigSectionName() {
    return QStringLiteral("WASAPI Record Device %1").arg(fDeviceID);
}
