#pragma once

#include "Classes/Interfaces/Audio/DSPPluginInterface.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QCheckBox;
class QTabWidget;
class QVBoxLayout;
class TPeakmeter;

// The frame of the dialogs of sound-processing plug-ins. They work on the live plug-in: every
// change reaches it at once, so that the operator hears it on the running stream and sees it
// on the meters in front of and behind the plug-in. Cancel puts back what the plug-in had
// when the dialog opened; OK keeps what is set.
class TBaseBassDSPPluginConfigForm : public TBaseConfigForm {
    ONDALIS_FORM(TBaseBassDSPPluginConfigForm, TBaseConfigForm)
public:
    TBaseBassDSPPluginConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject);

    QTabWidget* GetPageControl() const { return pcMain; }
    QCheckBox* GetEnabledBox() const { return cbEnabled; }
    TPeakmeter* GetPeakmeterIn() const { return fPeakmeterIn; }
    TPeakmeter* GetPeakmeterOut() const { return fPeakmeterOut; }

    // Closing the window is cancelling it: the plug-in was changed live.
    void reject() override;

protected:
    void DoLoad() override;
    void DoCancel() override;
    void cbEnabledClick();

    IBassDSPPluginPtr GetPlugin() const;
    // Where the descendants put their controls, below the check box.
    QVBoxLayout* GetSettingsLayout() const { return fSettingsLayout; }

    QTabWidget* pcMain;
    QWidget* tsSettings;
    QCheckBox* cbEnabled;
    QWidget* pnlLevelIn;
    QWidget* pnlLevelOut;
    bool fWasEnabled = true;
    TPeakmeter* fPeakmeterIn = nullptr;
    TPeakmeter* fPeakmeterOut = nullptr;

private:
    QVBoxLayout* fSettingsLayout;
};
