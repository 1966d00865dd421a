/*
 * Gives typed access to the folders in the list and builds the stem of their section names: the
 * database ID "abc" gives "abc_Folder".
 */
#include "modules/DBImporter/DBImporterFolderList.h"

TDBImporterFolderList::TDBImporterFolderList(IInstanceDataPtr iInstance)
    : TConfigObjectList(std::move(iInstance), true, false) {}

IDBImporterFolderPtr TDBImporterFolderList::GetItem(int iIndex) {
    return ItemAs<IDBImporterFolder>(iIndex);
}

QString DBImporterSectionPrefix(const QString& iDatabaseUniqueID) {
    return QStringLiteral("%1_Folder").arg(iDatabaseUniqueID);
}
