#pragma once

#include "modules/BassWASAPI/BassWASAPIModuleInterface.h"

#include <vector>

// Makes every sink and source of the session's PulseAudio (or PipeWire) server a physical
// device at start, and takes their logical devices out of the instance's lists at the end.
// Devices added to the server later are found at the next start.
class TBassWASAPIModule : public TBaseModule, public virtual IBassWASAPIModule {
    ONDALIS_OBJECT(TBassWASAPIModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "WASAPI Audio Output".
    QString GetDescription() override;
    void Initialize() override;
    void Finalize() override;
    int GetPhysicalPlaybackDeviceCount() override;
    // ERangeError for an index outside the list.
    IBassWASAPIPhysicalPlaybackDevicePtr GetPhysicalPlaybackDevice(int iIndex) override;
    int GetPhysicalRecordDeviceCount() override;
    IBassWASAPIPhysicalRecordDevicePtr GetPhysicalRecordDevice(int iIndex) override;

private:
    // Under the update lock.
    void CreateDevices();

    std::vector<IBassWASAPIPhysicalPlaybackDevicePtr> fPhysicalPlaybackDevices;
    std::vector<IBassWASAPIPhysicalRecordDevicePtr> fPhysicalRecordDevices;
};
