#pragma once

#include "Classes/Lists/Strings.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "modules/BassASIO/BassASIOPhysicalDeviceInterface.h"

#include <array>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TPeakmeter;
class IBassASIOModule;

// The settings of the JACK servers: per server its options, the channel groups of its
// playback and capture ports (stereo pairs ticked in a list, or groups typed by hand), and
// the sample rate and buffer size kept for it; level meters show a server's outputs and
// inputs while its clients are open. The page edits a copy of each server's settings; Save
// gives them to the devices (groups take effect at the next start of the program),
// SavePermanently stores them from the devices. Ticking an option applies the page at once.
class TBassASIOConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TBassASIOConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TBassASIOConfigPageForm"))
public:
    // The page's copy of one server's settings.
    struct TASIOConfig {
        TBassASIODeviceOptions Options;
        int Samplerate = 0;
        int BufferSize = 0;
        IStringsPtr OutputChannelNames;
        QString OutputChannelGroups;
        IStringsPtr InputChannelNames;
        QString InputChannelGroups;
        IBassASIOPhysicalDevicePtr Device;
    };
    // The two tabs of channel groups.
    enum class TDirection { dOutputs, dInputs };

    TBassASIOConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    const std::vector<TASIOConfig>& GetConfigs() const { return fConfigs; }
    QComboBox* GetDeviceList() const { return cbDevice; }
    QPushButton* GetInfoButton() const { return btnDeviceInfo; }
    QLabel* GetVersionLabel() const { return lblVersion; }
    QTabWidget* GetTabs() const { return pcMain; }
    QLineEdit* GetSampleRateEdit() const { return edDeviceSampleRate; }
    QLineEdit* GetBufferSizeEdit() const { return edDeviceBufferSize; }
    QSpinBox* GetBufferSizeUpDown() const { return udDeviceBufferSize; }
    QListWidget* GetOptionList() const { return clbDeviceOptions; }
    QRadioButton* GetStereoButton(TDirection iDirection) const { return Side(iDirection).Stereo; }
    QListWidget* GetPairList(TDirection iDirection) const { return Side(iDirection).Pairs; }
    QRadioButton* GetManualButton(TDirection iDirection) const { return Side(iDirection).Manual; }
    QLineEdit* GetGroupsEdit(TDirection iDirection) const { return Side(iDirection).Groups; }
    TPeakmeter* GetPeakmeter(TDirection iDirection) const { return Side(iDirection).Meter; }
    // The lines that "Info..." shows for the selected server; the server is asked afresh.
    // Raises when it does not answer.
    QStringList DeviceInfoLines() const;
    // Gives each meter the level of the selected server's clients, or hides it while they
    // are closed.
    void UpdatePeakmeters();

private:
    struct TSide {
        QRadioButton* Stereo = nullptr;
        QListWidget* Pairs = nullptr;
        QRadioButton* Manual = nullptr;
        QLineEdit* Groups = nullptr;
        TPeakmeter* Meter = nullptr;
    };

    const TSide& Side(TDirection iDirection) const { return fSides[size_t(iDirection)]; }
    QWidget* CreateSideTab(TDirection iDirection);
    // The record of the server chosen in the list, none while there is none.
    const TASIOConfig* Selected() const;
    TASIOConfig* Selected();
    void ShowDevice();
    void ShowSide(TDirection iDirection, const TASIOConfig* iConfig);
    void EnableSide(TDirection iDirection, bool iSelected);
    // The selected server's group text of that direction from the ticked pairs, while
    // "stereo pairs" is chosen.
    void StorePairs(TDirection iDirection);

    std::shared_ptr<IBassASIOModule> fModule;
    std::vector<TASIOConfig> fConfigs;
    std::array<TSide, 2> fSides;
    QComboBox* cbDevice;
    QPushButton* btnDeviceInfo;
    QLabel* lblVersion;
    QTabWidget* pcMain;
    QLineEdit* edDeviceSampleRate;
    QLineEdit* edDeviceBufferSize;
    QSpinBox* udDeviceBufferSize;
    QListWidget* clbDeviceOptions;
};
