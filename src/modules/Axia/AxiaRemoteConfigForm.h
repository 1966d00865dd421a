#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/Axia/AxiaRemote.h"

class QLineEdit;
class QTabWidget;
class TCommandGridView;
class TTCPPeerGroup;

// The GPIO node remote's dialog base: the High and Low commands of the 5 pins of 24 ports.
class TBaseAxiaRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseAxiaRemoteConfigForm, TBaseConfigForm)
public:
    TBaseAxiaRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    QTabWidget* GetPages() const { return pcMain; }
    // Row r: port r div 5 + 1, pin r mod 5 + 1.
    TCommandGridView* GetEventGrid() const { return vstEvents; }

protected:
    void DoLoad() override;
    void DoSave() override;

    IAxiaRemotePtr fRemote;

private:
    QTabWidget* pcMain;
    TCommandGridView* vstEvents;
};

// The node over TCP: its host and port besides the events.
class TTCPAxiaRemoteConfigForm : public TBaseAxiaRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TTCPAxiaRemoteConfigForm, TBaseAxiaRemoteConfigForm)
public:
    TTCPAxiaRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QLineEdit* GetHostEdit() const;
    QLineEdit* GetPortEdit() const;

protected:
    void DoLoad() override;
    // A port that is no number keeps the remote's.
    void DoSave() override;

private:
    TTCPPeerGroup* fPeer;
};
