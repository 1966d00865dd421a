#pragma once

#include "modules/BassWASAPI/BaseBassWASAPIPhysicalDevice.h"

// A source of the server, a sink's monitor among them (named with " (loopback)"): its
// identity and settings. The record device on it comes with the record device base.
class TBassWASAPIPhysicalRecordDevice : public TBaseBassWASAPIPhysicalDevice,
                                        public virtual IBassWASAPIPhysicalRecordDevice {
    ONDALIS_OBJECT(TBassWASAPIPhysicalRecordDevice, TBaseBassWASAPIPhysicalDevice)
public:
    TBassWASAPIPhysicalRecordDevice(IInstanceDataPtr iInstance, int iDeviceIndex, const TDeviceInfo& iInfo,
                                    QString iServer, bool iIsDefault);
    QString GetConfigSectionName() override;
};
