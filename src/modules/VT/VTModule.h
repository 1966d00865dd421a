#pragma once

#include "GUI/VoiceTracking/VTModuleInterface.h"

// Voice tracking: the recorders' settings (category "VoiceTracking"), their four device
// slots, the count of open recorders, the recorder's commands and the "NOVT " prefix, which
// runs the rest of a command only while no recorder is open. It registers the "vt" run mode.
class TVTModule : public TBaseModule, public virtual IVTModule {
    ONDALIS_OBJECT(TVTModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    static constexpr char16_t cCategory[] = u"VoiceTracking";

    // The translated "Voice Tracking".
    QString GetDescription() override;
    IStringsPtr GetCommandList() override;
    void Initialize() override;
    void Finalize() override;

    TVTOptions GetOptions() override;
    void SetOptions(TVTOptions iValue) override;
    QString GetOutputFolder() override;
    void SetOutputFolder(const QString& iValue) override;
    IFileEncoderSettingsPtr GetFileEncoderSettings() override { return GetLocked(fFileEncoderSettings); }
    TProgressBarOptions GetProgressBarOptions() override;
    void SetProgressBarOptions(TProgressBarOptions iValue) override;
    IBassFileDSPPluginListPtr GetDefaultEffects() override { return GetLocked(fDefaultEffects); }
    void VTStarted() override;
    void VTStopped() override;
    bool IsStarted() override;

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    int fVTCount = 0;
    TVTOptions fOptions;
    QString fOutputFolder;
    IFileEncoderSettingsPtr fFileEncoderSettings;
    TProgressBarOptions fProgressBarOptions;
    IBassFileDSPPluginListPtr fDefaultEffects;
};
