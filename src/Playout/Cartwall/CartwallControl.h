#pragma once

#include "Playout/Cartwall/CartPlayerFactory.h"

// The cartwall's engine object: the open pages, the grid, the defaults of new carts, the
// options, the numbering and the on-air mode, the player state of each cell of the active
// page, and the "CARTWALL" commands. The control, its page list and every page share the
// control's lock.
class TCartwallControl : public TUpdateObject, public virtual ICartwallControl {
    ONDALIS_OBJECT(TCartwallControl, TUpdateObject)
public:
    // Reads the grid size, options, numbering and on-air mode from the configuration. The
    // carts of its pages play on cart players of their own slots (CartPlayerControls).
    explicit TCartwallControl(IInstanceDataPtr iInstance);
    // iPlayerFactory makes the players of the carts of its pages; none: the carts have none.
    TCartwallControl(IInstanceDataPtr iInstance, TCartPlayerFactory iPlayerFactory);

    ICartwallPageControlListPtr GetPages() override { return fPages; }
    qint32 GetGridWidth() override { return GetLocked(fGridWidth); }
    qint32 GetGridHeight() override { return GetLocked(fGridHeight); }
    qint32 GetPlayerCount() override;
    qint32 GetPadding() override { return GetLocked(fPadding); }
    void SetPadding(qint32 iValue) override { SetLockedWithDetails(fPadding, iValue, cdCCOther); }
    qint32 GetDefaultWidth() override { return GetLocked(fDefaultWidth); }
    void SetDefaultWidth(qint32 iValue) override { SetLockedWithDetails(fDefaultWidth, iValue, cdCCOther); }
    qint32 GetDefaultHeight() override { return GetLocked(fDefaultHeight); }
    void SetDefaultHeight(qint32 iValue) override { SetLockedWithDetails(fDefaultHeight, iValue, cdCCOther); }
    TCartwallOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TCartwallOptions iValue) override { SetLockedWithDetails(fOptions, iValue, cdCCOptions); }
    TCartwallNumbering GetNumbering() override { return GetLocked(fNumbering); }
    void SetNumbering(TCartwallNumbering iValue) override {
        SetLockedWithDetails(fNumbering, iValue, cdCCNumbering);
    }
    TCartwallOnAirMode GetOnAirMode() override { return GetLocked(fOnAirMode); }
    void SetOnAirMode(TCartwallOnAirMode iValue) override;
    ICartwallPageControlPtr GetActivePage() override { return GetLocked(fActivePage); }
    void SetActivePage(const ICartwallPageControlPtr& iValue) override {
        SetLockedWithDetails(fActivePage, iValue, cdCCOther);
    }
    void GetActivePagePlayerStates(TPlayerStateArray& oStates) override;
    ICartwallPageControlPtr CreatePage() override;
    void LoadPageListFromXML(const ISXMLNodePtr& iNode) override;
    ISXMLNodePtr SavePageListAsXML(const ISXMLDocumentPtr& iDocument) override;

protected:
    void AfterConstruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void HasChanges(bool& oFlag) override;
    void SendChangeNotification() override;
    void IncUpdateState() override;
    void DoBeginUpdate() override { fOldOnAirMode = fOnAirMode; }

private:
    void ReadConfig();
    void ExecuteCommand(const QString& iCommand);
    // Announces each cell of the active page whose player state changed.
    void UpdatePlayerStates();
    bool IsActivePageListed();

    ICartwallPageControlListPtr fPages;
    ICartwallPageControlPtr fActivePage;
    qint32 fGridWidth = 6;
    qint32 fGridHeight = 6;
    qint32 fPadding = 4;
    qint32 fDefaultWidth = 1;
    qint32 fDefaultHeight = 1;
    TCartwallOptions fOptions;
    TCartwallNumbering fNumbering = TCartwallNumbering::cnLeftToRight;
    TCartwallOnAirMode fOnAirMode = TCartwallOnAirMode::oamOnAir;
    TCartwallOnAirMode fOldOnAirMode = TCartwallOnAirMode::oamOnAir;
    TPlayerStateArray fPlayerStates;
    bool fItemStatesMayHaveChanged = false;
    TCartPlayerFactory fPlayerFactory;
};
