#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QListWidget;
class QTabWidget;

// The cue editors' favourite marker types, options and waveform options, read by each cue
// editor when it opens.
class TCueEditorConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TCueEditorConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TCueEditorConfigPageForm"))
public:
    TCueEditorConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QTabWidget* GetPages() const { return pcMain; }
    QListWidget* GetFavoritesList() const { return clbFavoriteMarkers; }
    QListWidget* GetOptionsList() const { return clbOptions; }
    QListWidget* GetWaveformList() const { return clbWaveformOptions; }

private:
    QTabWidget* pcMain;
    QListWidget* clbFavoriteMarkers;
    QListWidget* clbOptions;
    QListWidget* clbWaveformOptions;
};
