#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/BassWASAPI/BassWASAPIPhysicalDeviceInterface.h"

#include <array>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class TPeakmeter;
class IBassWASAPIModule;

// The settings of the PulseAudio sinks (playback) and sources (record), one tab each: per
// device the mode (shared: the server's own format; exclusive: the sample rate and channel
// count typed here, which the server converts), the buffer length, the update period and the
// options; a level meter shows the device while it is open. The page edits a copy of every
// device's settings; Save gives them to the devices (mode, rate and channels take effect at
// the next start of the program), SavePermanently stores them from the devices.
class TBassWAPIConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TBassWAPIConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TBassWAPIConfigPageForm"))
public:
    // The tabs, in their order.
    enum class TDeviceCategory { dcPlayback, dcRecord };
    // The page's copy of one device's settings.
    struct TWASAPIDeviceSettings {
        TWASAPIMode Mode = TWASAPIMode::wmShared;
        int SampleRate = 0;
        int Channels = 0;
        int BufferSize = 0;
        int UpdatePeriod = 0;
        TWASAPIOptions Options;
        IBassWASAPIPhysicalDevicePtr Device;
    };
    using TWASAPIDeviceSettingsArray = std::vector<TWASAPIDeviceSettings>;

    TBassWAPIConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    const TWASAPIDeviceSettingsArray& GetSettings(TDeviceCategory iCategory) const {
        return fSettings[size_t(iCategory)];
    }
    QTabBar* GetTabs() const { return tcMain; }
    QComboBox* GetDeviceList() const { return cbDevice; }
    QPushButton* GetInfoButton() const { return btnDeviceInfo; }
    QRadioButton* GetSharedButton() const { return rbModeShared; }
    QRadioButton* GetExclusiveButton() const { return rbModeExclusive; }
    QLineEdit* GetSampleRateEdit() const { return edSampleRate; }
    QLineEdit* GetChannelsEdit() const { return edChannels; }
    QSpinBox* GetChannelsUpDown() const { return udChannels; }
    QLineEdit* GetBufferSizeEdit() const { return edBufferSize; }
    QSpinBox* GetBufferSizeUpDown() const { return udBufferSize; }
    QLineEdit* GetUpdatePeriodEdit() const { return edUpdatePeriod; }
    QSpinBox* GetUpdatePeriodUpDown() const { return udUpdatePeriod; }
    QListWidget* GetOptionList() const { return clbOptions; }
    TPeakmeter* GetPeakmeter() const { return fPeakmeter; }
    // The lines that "Info..." shows for the selected device.
    QStringList DeviceInfoLines() const;
    // Gives the meter the level of the selected device, or hides it while the device is closed.
    void UpdatePeakmeter();

private:
    // The record of the selected device of the shown tab, none while there is none.
    const TWASAPIDeviceSettings* Selected() const;
    TWASAPIDeviceSettings* Selected();
    // A number field starting at iStart; what either half shows goes into iField of the
    // selected device's record.
    QSpinBox* AddNumberField(QWidget* iParent, QGridLayout* iGrid, int iRow, const QString& iName,
                             const QString& iLabel, const QString& iUnit, int iMax, int iStep, int iStart,
                             QLineEdit*& oEdit, int TWASAPIDeviceSettings::*iField);
    void ShowCategory();
    void ShowDevice();
    // Enables the format fields for exclusive mode and shows the format the mode plays at.
    void ShowMode();

    std::shared_ptr<IBassWASAPIModule> fModule;
    std::array<TWASAPIDeviceSettingsArray, 2> fSettings;
    TDeviceCategory fCurrentDeviceCategory = TDeviceCategory::dcPlayback;
    int fCurrentIndex = -1;
    TPeakmeter* fPeakmeter;
    QTabBar* tcMain;
    QComboBox* cbDevice;
    QPushButton* btnDeviceInfo;
    QRadioButton* rbModeShared;
    QRadioButton* rbModeExclusive;
    QLineEdit* edSampleRate;
    QLineEdit* edChannels;
    QSpinBox* udChannels;
    QLineEdit* edBufferSize;
    QSpinBox* udBufferSize;
    QLineEdit* edUpdatePeriod;
    QSpinBox* udUpdatePeriod;
    QListWidget* clbOptions;
};
