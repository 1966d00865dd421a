/*
 * Loads playlist items by ID and keeps the loaded originals in a map, handing out clones so that a
 * caller's changes do not reach later callers. CreatePlaylistItem is the strict form built on
 * CreatePlaylistItemEx.
 */
#include "DB/Access/DBItemCache.h"

#include "DB/Access/DBRequestErrors.h"

TDBItemCache::TDBItemCache(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase)
    : fInstance(std::move(iInstance)), fDatabase(std::move(iDatabase)) {}

IPlaylistItemPtr TDBItemCache::CreatePlaylistItem(const QString& iID) {
    IPlaylistItemPtr result;
    // The returned bool is ignored because a replacement from the handler is as good here as a
    // loaded item.
    CreatePlaylistItemEx(iID, result);
    if (!result)
        throw EInvalidItem(QStringLiteral("Invalid item."));
    return result;
}

bool TDBItemCache::CreatePlaylistItemEx(const QString& iID, IPlaylistItemPtr& oItem) {
    oItem.reset();
    IPlaylistItemPtr item;
    bool loaded = true;
    if (const auto found = fCache.find(iID); found != fCache.end()) {
        item = found->second;
    } else {
        try {
            item = fDatabase->CreatePlaylistItem(iID);
            fCache[iID] = item;
        } catch (const std::exception& e) {
            if (!OnInvalidItem)
                throw;
            // The replacement is not put into fCache, so the next request for this ID tries the
            // database again.
            loaded = false;
            OnInvalidItem(*this, iID, ExceptionMessage(e), item);
        }
    }
    // A handler that supplies nothing leaves the caller without an item, not with a copy
    // of nothing.
    if (!item)
        return false;
    oItem = std::dynamic_pointer_cast<IPlaylistItem>(item->Clone());
    return loaded;
}
