#pragma once

#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabBar;
class QTabWidget;
class TBassDSPPluginsConfigPageForm;
class TEncoderConnectionsConfigPageForm;

// Marks the encoder's page, so that other windows can ask the settings window to open it.
class IBassStreamingConfigPage : public virtual IConfigPage {};

// The page "Encoder": the running encoder's connections (edited in place), its options and
// numbers (applied on Save) and the sound processing of its master and of each input
// (edited live). SavePermanently writes all of it to the category "encoder", where the
// encoder reads it at its next start.
class TBassStreamingConfigPageForm : public TBaseConfigPageForm, public virtual IBassStreamingConfigPage {
    ONDALIS_CONFIG_PAGE(TBassStreamingConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TBassStreamingConfigPageForm"))
public:
    // Raises "Module not found" without the streaming module.
    TBassStreamingConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);
    ~TBassStreamingConfigPageForm() override;

    void Save() override;
    void SavePermanently() override;

    QTabWidget* GetPages() const { return pcMain; }
    TEncoderConnectionsConfigPageForm* GetConnectionsPage() const { return fConnectionsPage; }
    TBassDSPPluginsConfigPageForm* GetDSPPage() const { return fDSPPage; }
    QTabBar* GetDSPTabs() const { return tcDSPPlugins; }
    QListWidget* GetOptionsList() const { return clbOptions; }
    QLineEdit* GetSamplerateEdit() const { return edSamplerate; }
    QSpinBox* GetDuckLevelEdit() const { return edDuckLevel; }
    QSpinBox* GetDuckSpeedEdit() const { return edDuckSpeed; }
    QSpinBox* GetHighPriorityFadeDurationEdit() const { return edHighPriorityFadeDuration; }

private:
    void ShowDSPChain(int iTab);

    static constexpr int cDSPHookCount = 1;

    IBassStreamingModulePtr fModule;
    IBassStreamingEncoderPtr fEncoder;
    TEncoderConnectionsConfigPageForm* fConnectionsPage = nullptr;
    TBassDSPPluginsConfigPageForm* fDSPPage = nullptr;
    QTabWidget* pcMain;
    QListWidget* clbOptions;
    QLineEdit* edSamplerate;
    QSpinBox* edDuckLevel;
    QSpinBox* edDuckSpeed;
    QSpinBox* edHighPriorityFadeDuration;
    QTabBar* tcDSPPlugins;
};
