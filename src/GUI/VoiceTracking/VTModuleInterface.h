#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Object/EnumKeys.h"
#include "GUI/Controls/ProgressBarColors.h"

#include <memory>

class IBassFileDSPPluginList;
using IBassFileDSPPluginListPtr = std::shared_ptr<IBassFileDSPPluginList>;
class IFileEncoderSettings;
using IFileEncoderSettingsPtr = std::shared_ptr<IFileEncoderSettings>;

ONDALIS_ENUM(TVTOption, "vto", (vtoShowTitle, vtoAdjustPlayerVolume, vtoAutoFadeOutPlayerA),
             ("Show artist and title of item A and B", "Adjust player volume",
              "Auto fadeout player A at Fade Out"))
using TVTOptions = TEnumSet<TVTOption>;

// What the voice-track recorders share: their settings, and the count of open recorders,
// which brackets "VT_START" (the first opens) and "VT_STOP" (the last closes).
class IVTModule : public virtual IModule {
public:
    virtual TVTOptions GetOptions() = 0;
    virtual void SetOptions(TVTOptions iValue) = 0;
    // With "$DATAFOLDER\" expanded.
    virtual QString GetOutputFolder() = 0;
    virtual void SetOutputFolder(const QString& iValue) = 0;
    // The module's own object: callers change it through Assign.
    virtual IFileEncoderSettingsPtr GetFileEncoderSettings() = 0;
    virtual TProgressBarOptions GetProgressBarOptions() = 0;
    virtual void SetProgressBarOptions(TProgressBarOptions iValue) = 0;
    // The effects every recording goes through; the module's own list, edited in place.
    virtual IBassFileDSPPluginListPtr GetDefaultEffects() = 0;
    virtual void VTStarted() = 0;
    virtual void VTStopped() = 0;
    // True while at least one recorder is open.
    virtual bool IsStarted() = 0;
};
using IVTModulePtr = std::shared_ptr<IVTModule>;
