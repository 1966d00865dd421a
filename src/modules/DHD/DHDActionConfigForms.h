#pragma once

#include "GUI/Settings/Actions/BaseRemoteActionConfigForm.h"
#include "modules/DHD/DHDActions.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

// The DHD actions' dialog base: the console remote among the DHD remotes (the "Set all PFL
// off" action has nothing more).
class TBaseRM4200DActionConfigForm : public TBaseRemoteActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseRM4200DActionConfigForm, TBaseRemoteActionConfigForm)
public:
    TBaseRM4200DActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

protected:
    // The page "General" with its group "Settings", for the dialogs that have parameters.
    QWidget* SettingsGroup();
    // "Value:" with the radios "On" and "Off" in the settings group.
    void AddValueRadios();
    QRadioButton* rbOn = nullptr;
    QRadioButton* rbOff = nullptr;

private:
    QWidget* fSettings = nullptr;
};

// A channel (0 to 32767) switched on or off: the fader-on action.
class TBaseRM4200DChannelValueActionConfigForm : public TBaseRM4200DActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseRM4200DChannelValueActionConfigForm, TBaseRM4200DActionConfigForm)
public:
    TBaseRM4200DChannelValueActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QSpinBox* GetChannelBox() const { return udChannel; }
    QRadioButton* GetOnRadio() const { return rbOn; }
    QRadioButton* GetOffRadio() const { return rbOff; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udChannel;
};

// The pre-listen action: a channel, on or off, and whether the others' pre-listen goes off.
class TRM4200DSetPFLActionConfigForm : public TBaseRM4200DChannelValueActionConfigForm {
    ONDALIS_CONFIG_FORM(TRM4200DSetPFLActionConfigForm, TBaseRM4200DChannelValueActionConfigForm)
public:
    TRM4200DSetPFLActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QCheckBox* GetAutoMuteBox() const { return cbAutoMute; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QCheckBox* cbAutoMute;
};

// The logic action: an address (0 to 4095) switched on or off.
class TRM4200DSetLogicActionConfigForm : public TBaseRM4200DActionConfigForm {
    ONDALIS_CONFIG_FORM(TRM4200DSetLogicActionConfigForm, TBaseRM4200DActionConfigForm)
public:
    TRM4200DSetLogicActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                     IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QSpinBox* GetAddressBox() const { return udAddress; }
    QRadioButton* GetOnRadio() const { return rbOn; }
    QRadioButton* GetOffRadio() const { return rbOff; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udAddress;
};
