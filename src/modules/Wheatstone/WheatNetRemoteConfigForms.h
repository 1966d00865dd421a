#pragma once

#include "GUI/Settings/Remotes/BaseTCPRemoteConfigForm.h"
#include "modules/Wheatstone/WheatNetRemotes.h"

class TCommandGridView;

// The networked mixer's dialog: the command of each of the four switch events of 64 inputs.
class TWheatNetMixerRemoteConfigForm : public TBaseTCPRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TWheatNetMixerRemoteConfigForm, TBaseTCPRemoteConfigForm)
public:
    TWheatNetMixerRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    // Row r: input r div 4 + 1, event r mod 4.
    TCommandGridView* GetInputGrid() const { return vstInputCommands; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IWheatstoneMixerRemotePtr fRemote;
    TCommandGridView* vstInputCommands;
};

// The I/O unit's dialog: the on and off commands of its 192 logic signals.
class TWheatNetBladeRemoteConfigForm : public TBaseTCPRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TWheatNetBladeRemoteConfigForm, TBaseTCPRemoteConfigForm)
public:
    TWheatNetBladeRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    TCommandGridView* GetSLIOGrid() const { return vstSLIOCommands; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IWheatstoneBladeRemotePtr fRemote;
    TCommandGridView* vstSLIOCommands;
};
