#pragma once

#include "Classes/Lists/ConfigObjectList.h"

// A configured input (hardware or network) that turns events into commands; it hands a
// command to its list as "REMOTE_COMMAND" with the command text. Remote classes are
// registered under this interface.
class IRemote : public virtual IConfigObject {};
using IRemotePtr = std::shared_ptr<IRemote>;

class IRemoteList : public virtual IConfigObjectList {
public:
    virtual IRemotePtr GetItem(int iIndex) = 0;
};
using IRemoteListPtr = std::shared_ptr<IRemoteList>;

// Stored as the sections "Remote0", "Remote1", ...
class TRemoteList : public TConfigObjectList, public virtual IRemoteList {
    ONDALIS_OBJECT(TRemoteList, TConfigObjectList, PersistentXMLNodeNameAttribute("Remotes"),
                   PersistentListGUIDsAttribute::Of<IRemoteList, IRemote>())
public:
    using TConfigObjectList::TConfigObjectList;
    IRemotePtr GetItem(int iIndex) override;
};
