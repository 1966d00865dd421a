#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/BassAudio/Devices/BassNativePhysicalPlaybackDevice.h"
#include "modules/BassAudio/Devices/BassNativeRecordDevice.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TPeakmeter;
class IBassAudioModule;

// The settings of the native outputs and inputs: the page keeps a working copy of each
// device's settings, which Save gives to the devices (they take effect when a device next
// opens) and SavePermanently stores from the devices, in the section of each device's own
// number. A level meter shows the selected device while it has one: an output while its
// mixer runs, an input while it records.
class TBassNativeConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TBassNativeConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TBassNativeConfigPageForm"))
public:
    // The page's copy of one output's settings.
    struct TPlaybackDeviceInfo {
        TBassNativePlaybackDeviceMode Mode = TBassNativePlaybackDeviceMode::bndmHardwareMixing;
        TBassNativePlaybackDeviceOptions Options;
        int Samplerate = 0;
        int BufferSize = 0;
        int MixerBufferSize = 0;
        IBassNativePhysicalPlaybackDevicePtr Device;
    };
    struct TRecordDeviceInfo {
        int Samplerate = 0;
        TBassNativeRecordDeviceOptions Options;
        IBassNativeRecordDevicePtr Device;
    };

    TBassNativeConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    // Entry i of the lists: output i + 1 of the module, input i.
    const std::vector<TPlaybackDeviceInfo>& GetPlaybackDeviceInfo() const { return fPlaybackDeviceInfo; }
    const std::vector<TRecordDeviceInfo>& GetRecordDeviceInfo() const { return fRecordDeviceInfo; }
    QComboBox* GetPlaybackDeviceList() const { return cbPlaybackDevice; }
    QComboBox* GetRecordDeviceList() const { return cbRecordDevice; }
    QLineEdit* GetSampleRateEdit() const { return edSampleRate; }
    QSpinBox* GetBufferSizeUpDown() const { return udBufferSize; }
    QSpinBox* GetMixerBufferSizeUpDown() const { return udMixerBufferSize; }
    QComboBox* GetModeList() const { return cbMode; }
    QListWidget* GetPlaybackOptionList() const { return lbPlaybackOptions; }
    QLineEdit* GetRecordSampleRateEdit() const { return edRecordSampleRate; }
    QListWidget* GetRecordOptionList() const { return lbRecordOptions; }
    QPushButton* GetPlaybackInfoButton() const { return btnPlaybackInfo; }
    TPeakmeter* GetPlaybackPeakmeter() const { return fPlaybackPeakmeter; }
    TPeakmeter* GetRecordPeakmeter() const { return fRecordPeakmeter; }
    QTabWidget* GetTabs() const { return pcMain; }
    // The lines that "Info..." shows for the selected output.
    QStringList PlaybackInfoLines() const;
    // Gives each meter the level of its selected device, or hides it while there is none.
    void UpdatePeakmeters();

private:
    void ShowPlaybackDevice();
    void ShowRecordDevice();
    // The copies of the outputs and inputs chosen in the lists, none while there is none.
    const TPlaybackDeviceInfo* SelectedPlayback() const;
    TPlaybackDeviceInfo* SelectedPlayback();
    TRecordDeviceInfo* SelectedRecord();

    std::shared_ptr<IBassAudioModule> fModule;
    std::vector<TPlaybackDeviceInfo> fPlaybackDeviceInfo;
    std::vector<TRecordDeviceInfo> fRecordDeviceInfo;
    TPeakmeter* fPlaybackPeakmeter;
    TPeakmeter* fRecordPeakmeter;
    QTabWidget* pcMain;
    QComboBox* cbPlaybackDevice;
    QPushButton* btnPlaybackInfo;
    QLineEdit* edSampleRate;
    QLineEdit* edBufferSize;
    QSpinBox* udBufferSize;
    QLineEdit* edMixerBufferSize;
    QSpinBox* udMixerBufferSize;
    QComboBox* cbMode;
    QListWidget* lbPlaybackOptions;
    QComboBox* cbRecordDevice;
    QPushButton* btnRecordInfo;
    QLineEdit* edRecordSampleRate;
    QListWidget* lbRecordOptions;
};
