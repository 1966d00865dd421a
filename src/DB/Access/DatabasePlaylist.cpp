/*
 * Gives a playlist backtiming options of its own and binds it for life to one database connection,
 * whose ID CreateEmpty passes on.
 */
#include "DB/Access/DatabasePlaylist.h"

TDatabasePlaylist::TDatabasePlaylist(IInstanceDataPtr iInstance, QString iDatabase)
    : TPlaylist(std::move(iInstance)), fDatabase(std::move(iDatabase)) {}

void TDatabasePlaylist::SetBacktimingOptions(TBacktimingOptions iValue) {
    SetLockedWithDetails(fBacktimingOptions, iValue, cdPLBacktiming);
}

IBaseListPtr TDatabasePlaylist::CreateEmpty() {
    return CreateObject<TDatabasePlaylist>(fInstance, fDatabase);
}

QString PlaylistContentHash(const IPlaylistPtr& iPlaylist) {
    return iPlaylist->GetHash(0);
}
