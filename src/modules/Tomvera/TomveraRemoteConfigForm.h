#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/Tomvera/TomveraRemote.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TCommandGridView;
class TOptionCheckList;
class TPlayerTabs;

// The Tomvera console's dialog: the USB channels and options of the players, the cartwall's
// switches and the LED appearance of the seven cart player states that the console shows,
// the commands of the 38 control signals, and the library's read mode. It edits copies and
// writes them back only on saving.
class TTomveraRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TTomveraRemoteConfigForm, TBaseConfigForm)
public:
    TTomveraRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    // The columns of the LED tree.
    enum TLEDColumn { lcState, lcColor, lcBlink, lcBlinkColor, lcSpeed };

    QTabWidget* GetPages() const { return pcMain; }
    TPlayerTabs* GetPlayerTabs() const { return fPlayerTabs; }
    QComboBox* GetUSBChannelBox() const { return cbPlayerUSBChannel; }
    TOptionCheckList* GetPlayerOptionsList() const { return clbPlayerOptions; }
    QCheckBox* GetCartwallEnabledBox() const { return cbCartwallEnabled; }
    QComboBox* GetCartwallButtonsBox() const { return cbCartwallButtons; }
    // One row per player state in ordinal order; only the configurable ones show.
    QTreeWidget* GetLEDTree() const { return vstLEDConfig; }
    TCommandGridView* GetSwitchGrid() const { return vstSwitches; }
    QComboBox* GetReadModeBox() const { return cbReadMode; }
    QLineEdit* GetTimeoutEdit() const { return edTimeout; }
    QCheckBox* GetEnableLoggingBox() const { return cbEnableLogging; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ShowPlayer();
    void PaintLEDRow(int iRow);

    ITomveraRemotePtr fRemote;
    IStringsPtr fCommandList;
    std::vector<std::vector<TTomveraPlayerConfig>> fPlayerConfig;
    bool fShowing = false;
    QTabWidget* pcMain;
    TPlayerTabs* fPlayerTabs;
    QWidget* pnlPlayer;
    QComboBox* cbPlayerUSBChannel;
    TOptionCheckList* clbPlayerOptions;
    QCheckBox* cbCartwallEnabled;
    QComboBox* cbCartwallButtons;
    QTreeWidget* vstLEDConfig;
    TCommandGridView* vstSwitches;
    QComboBox* cbReadMode;
    QLineEdit* edTimeout;
    QCheckBox* cbEnableLogging;
};
