/*
 * Builds the entries of a music block and hands them out under their own interface.
 */
#include "DB/Templates/DBMusicBlockConfig.h"

#include "Classes/Lists/StringsAdapter.h"

// Creates the list up front, so that GetAttributes has one to return for a new entry.
TDBMusicBlockConfigItem::TDBMusicBlockConfigItem(IInstanceDataPtr iInstance)
    : TPersistentListItem(std::move(iInstance)), fAttributes(std::make_shared<TStringsAdapter>()) {}

IDBMusicBlockConfigItemPtr TDBMusicBlockConfig::GetItem(int iIndex) {
    // Gives null for an entry without this interface.
    return std::dynamic_pointer_cast<IDBMusicBlockConfigItem>(GetListItem(iIndex));
}

IPersistentListItemPtr TDBMusicBlockConfig::CreateItem(const std::vector<IFactoryClassPtr>&, const QString&) {
    return std::static_pointer_cast<IDBMusicBlockConfigItem>(
        CreateObject<TDBMusicBlockConfigItem>(fInstance));
}
