#pragma once

#include "Classes/Instance/Module.h"
#include "modules/StreamMonitor/MonitoredStreamList.h"

#include <array>

class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;

ONDALIS_ENUM(TStreamMonitorActionList, "smal", (smalOnAir, smalOffAir), ("When on air", "When off air"))

class IStreamMonitorModule : public virtual IModule {
public:
    virtual IMonitoredStreamListPtr GetStreams() = 0;
    virtual IActionListPtr GetActionList(TStreamMonitorActionList iType) = 0;
};
using IStreamMonitorModulePtr = std::shared_ptr<IStreamMonitorModule>;

// Keeps the relay streams of category "StreamMonitor" connected in the playout and, whenever
// the set of reachable streams changes, puts those of the lowest priority value on air and
// takes the others off it. The on-air actions run when the first stream goes on air, the
// off-air actions when the last one leaves it; every state change goes to the system log.
class TStreamMonitorModule : public TBaseModule, public virtual IStreamMonitorModule {
    ONDALIS_OBJECT(TStreamMonitorModule, TBaseModule)
public:
    explicit TStreamMonitorModule(IInstanceDataPtr iInstance);

    // The translated "Stream Monitor".
    QString GetDescription() override;
    void Initialize() override;
    void Finalize() override;

    // None after Finalize.
    IMonitoredStreamListPtr GetStreams() override { return GetLocked(fStreams); }
    IActionListPtr GetActionList(TStreamMonitorActionList iType) override;

    // The file of an action list: "config/StreamMonitor" + "OnAir" or "OffAir" + "Actions.kxa".
    static QString ActionListFilename(const IInstanceDataPtr& iInstance, TStreamMonitorActionList iType);
    // The stream's name in the log: "description (URL)", or the URL without a description.
    static QString StreamName(const QString& iURL, const QString& iDescription);

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    void UpdateOnAir();

    IMonitoredStreamListPtr fStreams;
    std::array<IActionListPtr, 2> fActionLists;
    bool fOnAir = false;
};
