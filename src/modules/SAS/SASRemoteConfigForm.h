#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/SAS/SASRemote.h"

#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TCommandGridView;
class TMonitorMemo;
class TOptionCheckList;
class TPlayerTabs;
class TSASRemoteCore;
class TTCPPeerGroup;

// The console remote's dialog: the console sources of the players, the cartwall and voice
// tracking, further sources, the commands of the 64 GPIs, and a monitor of the frames that
// pass. Its working copies are written back only on saving.
class TBaseSASRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseSASRemoteConfigForm, TBaseConfigForm)
public:
    TBaseSASRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);
    ~TBaseSASRemoteConfigForm() override;

    QTabWidget* GetPages() const { return pcMain; }
    // The page "Communication", which the transports' dialogs fill.
    QWidget* GetCommunicationPage() const { return tsCommunication; }
    TPlayerTabs* GetPlayerTabs() const { return fPlayerTabs; }
    QLineEdit* GetPlayerSourceEdit() const { return edPlayerSourceName; }
    TOptionCheckList* GetPlayerOptionsList() const { return clbPlayerOptions; }
    QLineEdit* GetCartwallSourceEdit() const { return edCartwallSource; }
    QLineEdit* GetVTPlayerAEdit() const { return edVTPlayerASource; }
    QLineEdit* GetVTPlayerBEdit() const { return edVTPlayerBSource; }
    QLineEdit* GetVTMicEdit() const { return edVTMicSource; }
    QPlainTextEdit* GetOtherSourcesMemo() const { return memOtherSources; }
    TCommandGridView* GetGPIGrid() const { return tvGPI; }
    TMonitorMemo* GetMonitor() const { return memMonitor; }

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

    ISASRemotePtr fRemote;

private:
    struct TPlayerCopy {
        QString SourceName;
        TSASPlayerOptions Options;
    };
    void ShowPlayer();

    TSASRemoteCore* fCore;
    IStringsPtr fCommandList;
    std::vector<std::vector<TPlayerCopy>> fPlayerConfig;
    QTabWidget* pcMain;
    QWidget* tsCommunication;
    TPlayerTabs* fPlayerTabs;
    QWidget* pnlPlayer;
    QLineEdit* edPlayerSourceName;
    TOptionCheckList* clbPlayerOptions;
    QLineEdit* edCartwallSource;
    QLineEdit* edVTPlayerASource;
    QLineEdit* edVTPlayerBSource;
    QLineEdit* edVTMicSource;
    QPlainTextEdit* memOtherSources;
    TCommandGridView* tvGPI;
    TMonitorMemo* memMonitor;
};

// A console on a serial port: the port, chosen among those the port manager lists.
class TSerialSASRemoteConfigForm : public TBaseSASRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TSerialSASRemoteConfigForm, TBaseSASRemoteConfigForm)
public:
    TSerialSASRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QComboBox* GetPortBox() const { return cbPort; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbPort;
};

// A console over TCP: its host and port.
class TIPSASRemoteConfigForm : public TBaseSASRemoteConfigForm {
    ONDALIS_CONFIG_FORM(TIPSASRemoteConfigForm, TBaseSASRemoteConfigForm)
public:
    TIPSASRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                           IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QLineEdit* GetHostEdit() const;
    QLineEdit* GetPortEdit() const;

protected:
    void DoLoad() override;
    // A port that is no number stores the console's usual 18512.
    void DoSave() override;

private:
    TTCPPeerGroup* fPeer;
};
