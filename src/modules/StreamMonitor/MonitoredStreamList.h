#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "modules/StreamMonitor/MonitoredStream.h"

// The message the list sends its observers for every state change of one of its streams:
// the stream's object ID (64-bit), old state, new state, URL, description.
inline const QString cMonitoredStreamsStreamStateChange =
    QStringLiteral("MONITOREDSTREAMS_STREAMSTATECHANGE");

class IMonitoredStreamList : public virtual IConfigObjectList {
public:
    virtual IMonitoredStreamPtr GetItem(int iIndex) = 0;
};
using IMonitoredStreamListPtr = std::shared_ptr<IMonitoredStreamList>;

// The monitor's streams, stored as the numbered sections "Stream0", "Stream1", ...
class TMonitoredStreamList : public TConfigObjectList, public virtual IMonitoredStreamList {
    ONDALIS_OBJECT(TMonitoredStreamList, TConfigObjectList,
                   PersistentXMLNodeNameAttribute("MonitoredStreams"),
                   PersistentListGUIDsAttribute::Of<IMonitoredStreamList, IMonitoredStream>())
public:
    explicit TMonitoredStreamList(const IInstanceDataPtr& iInstance) : TConfigObjectList(iInstance, true) {}

    IMonitoredStreamPtr GetItem(int iIndex) override;
    QString GetSectionPrefix() override { return QStringLiteral("Stream"); }

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
};
