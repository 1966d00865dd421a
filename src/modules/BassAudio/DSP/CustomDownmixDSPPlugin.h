#pragma once

#include "modules/BassAudio/DSP/BaseDownmixDSPPlugin.h"

// A downmix whose matrix the user edits; it stores each output's mask as "Channel%d".
class TCustomDownmixDSPPlugin : public TBaseDownmixDSPPlugin, public virtual ICustomDownmixDSPPlugin {
    ONDALIS_OBJECT(TCustomDownmixDSPPlugin, TBaseDownmixDSPPlugin, ClassIDAttribute("CustomDownmix"),
                   ClassDescriptionAttribute("Custom downmix/remap"))
public:
    using TBaseDownmixDSPPlugin::TBaseDownmixDSPPlugin;

    TDownmixMatrix GetMatrix() override;
    // Sends the matrix to an installed effect at the end of the update, changed or not.
    void SetMatrix(const TDownmixMatrix& iValue) override;

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    // A negative mask raises ERangeError.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
};
