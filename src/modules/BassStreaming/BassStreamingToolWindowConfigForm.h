#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class QListWidget;

// The encoder status window's dialog: which buttons it shows and whether its meter shows
// the level while the encoder is offline.
class TBassStreamingToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TBassStreamingToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TBassStreamingToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                       TBaseToolWindowForm* iForm);

    // 2 for an encoder status window, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    QListWidget* GetOptionsList() const { return clbOptions; }

private:
    QListWidget* clbOptions;
};
