#pragma once

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"

// Brings the streaming encoder into the instance: registers the connection classes,
// declares the encoder's device slots (its local output "Encoder" and its live inputs
// "Encoder_Mic", "Encoder_Line", "Encoder_Aux"), makes the encoder, and publishes its
// player-type inputs (and their regions) as playback devices and its master stages as
// record devices, all of the device class "Encoder".
class TBassStreamingModule : public TBaseModule, public virtual IBassStreamingModule {
    ONDALIS_OBJECT(TBassStreamingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Encoder".
    QString GetDescription() override;
    IStringsPtr GetCommandList() override;
    void Initialize() override;
    void Finalize() override;
    IBassStreamingEncoderPtr GetEncoder() override;

    static inline const QString cDeviceClass = cEncoderDeviceClass;

private:
    void PublishDevices();

    IBassStreamingEncoderPtr fEncoder;
};
