#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <array>

class QListWidget;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class IBassAudioModule;

// The audio settings of the whole process: the update period of the outputs, how network
// streams are buffered and time out, the pre-buffer of record-device sources and the
// options of every audio source; and, on its second tab, the versions of the sound
// libraries. Save gives them to the running module; SavePermanently stores what the module
// then holds, so that a period a device lowered is the one stored.
class TBassAudioConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TBassAudioConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TBassAudioConfigPageForm"))
public:
    // The rows of group "Performance", top down.
    enum TRow {
        rUpdatePeriod,
        rNetworkBuffer,
        rNetworkPreBuffer,
        rConnectionTimeout,
        rReadTimeout,
        rAsyncFileBuffer,
        rRecordingPrebuffer,
        rCount
    };

    TBassAudioConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    QLineEdit* GetEdit(TRow iRow) const { return fEdits[size_t(iRow)]; }
    QSpinBox* GetUpDown(TRow iRow) const { return fUpDowns[size_t(iRow)]; }
    // One box per audio option, in the options' order.
    QListWidget* GetOptionList() const { return lbOptions; }
    QListWidget* GetInfoList() const { return lbInfo; }
    QTabWidget* GetTabs() const { return pcMain; }

private:
    void FillInfo();

    std::shared_ptr<IBassAudioModule> fModule;
    std::array<QLineEdit*, rCount> fEdits{};
    std::array<QSpinBox*, rCount> fUpDowns{};
    QTabWidget* pcMain;
    QListWidget* lbOptions;
    QListWidget* lbInfo;
};
