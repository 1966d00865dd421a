#pragma once

#include "DB/Access/DBConnection.h"

#include <functional>
#include <map>

class TDBItemCache;

// Called when an item cannot be loaded: the handler may set oItem to a replacement.
using TInvalidItemEvent = std::function<void(TDBItemCache& iSender, const QString& iID,
                                             const QString& iMessage, IPlaylistItemPtr& oItem)>;

// The items that one run of work (a playlist generation, an advertising pass) loads from a
// connection by ID, each loaded once; every caller gets a copy of its own. A cache belongs
// to one run in one thread.
class TDBItemCache {
public:
    TDBItemCache(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase);

    // A copy of the item; what the handler supplied when it cannot be loaded, or the load's
    // error without a handler. Raises "Invalid item." when neither gives an item.
    IPlaylistItemPtr CreatePlaylistItem(const QString& iID);
    // True when the item came from the cache or the database; false when the handler
    // supplied it, or supplied none (oItem is then empty). Without a handler a failing
    // load raises. Only items that loaded are kept, so a failed ID is asked again next time.
    bool CreatePlaylistItemEx(const QString& iID, IPlaylistItemPtr& oItem);

    TInvalidItemEvent OnInvalidItem;

private:
    IInstanceDataPtr fInstance;
    IDBConnectionPtr fDatabase;
    std::map<QString, IPlaylistItemPtr> fCache;
};
