#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

class TPeakmeter;

// The page of a chain of sound-processing plug-ins, for the owner of the chain to show: a new
// plug-in joins the running chain before its dialog opens, so that it is heard while it is
// set up, and leaves it again when the dialog is cancelled. The meters below show the
// chain's signal in front of every plug-in and behind them all.
class TBassDSPPluginsConfigPageForm : public TConfigObjectListConfigPageForm {
    ONDALIS_FORM(TBassDSPPluginsConfigPageForm, TConfigObjectListConfigPageForm)
public:
    TBassDSPPluginsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    // A chain (IBassDSPPluginList) binds the meters too; none clears them.
    void SetList(const IBaseListPtr& iValue) override;

    TPeakmeter* GetPeakmeterIn() const { return fPeakmeterIn; }
    TPeakmeter* GetPeakmeterOut() const { return fPeakmeterOut; }

private:
    QWidget* pnlLevelIn;
    QWidget* pnlLevelOut;
    TPeakmeter* fPeakmeterIn = nullptr;
    TPeakmeter* fPeakmeterOut = nullptr;
};
