#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QListWidget;

// The cartwall's options and the progress bar and waveform options of its cart players, read
// when the playout next starts.
class TCartwallOptionsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TCartwallOptionsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TCartwallOptionsConfigPageForm"))
public:
    TCartwallOptionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QListWidget* GetOptionsList() const { return clbOptions; }
    QListWidget* GetProgressBarList() const { return clbProgressBar; }
    QListWidget* GetWaveformList() const { return clbWaveform; }

private:
    QListWidget* clbOptions;
    QListWidget* clbProgressBar;
    QListWidget* clbWaveform;
};
