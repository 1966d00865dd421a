#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QPlainTextEdit;

// The names of the station's regions, one per line. Saving replaces the stored list; the
// running instance keeps the list it read at its start.
class TRegionsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TRegionsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TRegionsConfigPageForm"))
public:
    TRegionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    // Erases the section and writes each line as "Item1", "Item2", ...: a blank line is
    // written as it stands, and the list read at the next start ends before it.
    void SavePermanently() override;

    QPlainTextEdit* memRegions;
};
