#pragma once

#include "GUI/Settings/Actions/BaseRemoteActionConfigForm.h"
#include "modules/SAS/SASActions.h"
#include "modules/SAS/SASRemote.h"

class QComboBox;
class QSpinBox;

// The SAS actions' dialog base: the console remote, and a page "Parameters" for the rest.
class TBaseSASActionConfigForm : public TBaseRemoteActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseSASActionConfigForm, TBaseRemoteActionConfigForm)
public:
    TBaseSASActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    QWidget* GetParametersPage() const { return tsParameters; }

protected:
    void DoLoad() override;
    // The remote selected when the dialog loaded; none when the choice is no remote.
    ISASRemotePtr fCurrentRemote;

private:
    QWidget* tsParameters;
};

// The pre-listen and fader-start actions: a console source, offered from the sources of the
// selected remote; OK waits for a name.
class TBaseSASSourceActionConfigForm : public TBaseSASActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseSASSourceActionConfigForm, TBaseSASActionConfigForm)
public:
    TBaseSASSourceActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QComboBox* GetSourceBox() const { return cbSourceName; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void UpdateOk();

    QComboBox* cbSourceName;
};

// The input-gain action: a source and a level in dB.
class TBaseSASSourceLevelActionConfigForm : public TBaseSASSourceActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseSASSourceLevelActionConfigForm, TBaseSASSourceActionConfigForm)
public:
    TBaseSASSourceLevelActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                        IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QSpinBox* GetLevelBox() const { return udLevel; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udLevel;
};

// The fader-level action: a source, a level and the fade time.
class TSASSetFaderLevelActionConfigForm : public TBaseSASSourceLevelActionConfigForm {
    ONDALIS_CONFIG_FORM(TSASSetFaderLevelActionConfigForm, TBaseSASSourceLevelActionConfigForm)
public:
    TSASSetFaderLevelActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                      IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QSpinBox* GetFadeTimeBox() const { return udFadeTime; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udFadeTime;
};

// The GPI actions: the GPI, 1 to 64.
class TBaseSASSetGPIActionConfigForm : public TBaseSASActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseSASSetGPIActionConfigForm, TBaseSASActionConfigForm)
public:
    TBaseSASSetGPIActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QSpinBox* GetNumberBox() const { return udNumber; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udNumber;
};
