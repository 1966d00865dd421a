#pragma once

#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

// A volume effect for files: it scans the whole decoded file for its peak first, then sets
// the gain that brings the peak to the target level. Never scanned, it assumes a peak of 1.5.
class TNormalizeDSPPlugin : public TBaseBassFXDSPPlugin, public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TNormalizeDSPPlugin, TBaseBassFXDSPPlugin, ClassIDAttribute("Normalize"),
                   ClassDescriptionAttribute("Normalize"))
public:
    explicit TNormalizeDSPPlugin(IInstanceDataPtr iInstance);

    TBassDSPPluginCapabilities GetCapabilities() override;
    // Reads iChannel to its end for the peak and sets it back to its start, also when the
    // scan fails.
    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override;
    float GetPeakLevel();

protected:
    void CreateParameterList() override;
    // The target as a linear factor divided by the peak; a silent file (peak 0) keeps its
    // level, as no gain can bring silence to a target.
    void AdjustParameterValue(int iIndex, double& ioValue) override;

private:
    float fPeakLevel = 1.5f;
};
