#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/VoiceTracking/VTModuleInterface.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TConfigObjectListConfigPageForm;

// The page "Voice Tracking": where and in which format voice tracks are stored, the recorder's
// options and progress bars, and the effects every recording goes through (edited in place
// on the module's own list).
class TVTConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TVTConfigPageForm, TBaseConfigPageForm, ClassIDAttribute("TVTConfigPageForm"))
public:
    // The progress-bar options the page offers; the fifth (AutoHide) is kept as it is.
    static constexpr std::array<TProgressBarOption, 4> cShownBarOptions = {
        TProgressBarOption::pboEnabled, TProgressBarOption::pboRamp, TProgressBarOption::pboSplit,
        TProgressBarOption::pboNearestRamp};

    TVTConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);
    ~TVTConfigPageForm() override;

    void Save() override;
    void SavePermanently() override;

    QLineEdit* OutputFolderEdit() const { return edOutputFolder; }
    QLabel* FileFormatLabel() const { return lblFileFormat; }
    QPushButton* SelectFileFormatButton() const { return btnSelectFileFormat; }
    QListWidget* OptionsList() const { return clbOptions; }
    QListWidget* ProgressBarOptionsList() const { return clbProgressBarOptions; }
    TConfigObjectListConfigPageForm* EffectsPage() const { return fEffectsForm; }
    IFileEncoderSettingsPtr WorkingEncoderSettings() const { return fFileEncoderSettings; }

private:
    void SelectFileFormat();

    IVTModulePtr fModule;
    TConfigObjectListConfigPageForm* fEffectsForm = nullptr;
    IFileEncoderSettingsPtr fFileEncoderSettings;
    QTabWidget* pcMain = nullptr;
    QLineEdit* edOutputFolder = nullptr;
    QPushButton* btnSelectOutputFolder = nullptr;
    QLabel* lblFileFormat = nullptr;
    QPushButton* btnSelectFileFormat = nullptr;
    QListWidget* clbOptions = nullptr;
    QListWidget* clbProgressBarOptions = nullptr;
};
