#pragma once

#include "Classes/Object/UpdateObject.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

// A cartwall for tests of what observes one: every operation does nothing and answers empty,
// so a fake overrides just what its test reads and announces what its test needs.
class TFakeCartwallBase : public TUpdateObject, public virtual ICartwallControl {
    ONDALIS_OBJECT(TFakeCartwallBase, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;

    ICartwallPageControlListPtr GetPages() override { return nullptr; }
    qint32 GetGridWidth() override { return 0; }
    qint32 GetGridHeight() override { return 0; }
    qint32 GetPlayerCount() override { return 0; }
    qint32 GetPadding() override { return 0; }
    void SetPadding(qint32) override {}
    qint32 GetDefaultWidth() override { return 0; }
    void SetDefaultWidth(qint32) override {}
    qint32 GetDefaultHeight() override { return 0; }
    void SetDefaultHeight(qint32) override {}
    TCartwallOptions GetOptions() override { return {}; }
    void SetOptions(TCartwallOptions) override {}
    TCartwallNumbering GetNumbering() override { return {}; }
    void SetNumbering(TCartwallNumbering) override {}
    TCartwallOnAirMode GetOnAirMode() override { return TCartwallOnAirMode::oamOnAir; }
    void SetOnAirMode(TCartwallOnAirMode) override {}
    ICartwallPageControlPtr GetActivePage() override { return nullptr; }
    void SetActivePage(const ICartwallPageControlPtr&) override {}
    void GetActivePagePlayerStates(TPlayerStateArray&) override {}
    ICartwallPageControlPtr CreatePage() override { return nullptr; }
    void LoadPageListFromXML(const ISXMLNodePtr&) override {}
    ISXMLNodePtr SavePageListAsXML(const ISXMLDocumentPtr&) override { return nullptr; }
};
