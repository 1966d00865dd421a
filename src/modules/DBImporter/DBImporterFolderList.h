#pragma once

#include "modules/DBImporter/DBImporterFolder.h"

#include "Classes/Lists/ConfigObjectList.h"

class IDBImporterFolderList : public virtual IConfigObjectList {
public:
    virtual IDBImporterFolderPtr GetItem(int iIndex) = 0;
};
using IDBImporterFolderListPtr = std::shared_ptr<IDBImporterFolderList>;

// The monitored folders of one database. The configuration keeps one list per database,
// in the sections named by DBImporterSectionPrefix.
class TDBImporterFolderList : public TConfigObjectList, public virtual IDBImporterFolderList {
    ONDALIS_OBJECT(TDBImporterFolderList, TConfigObjectList,
                   PersistentXMLNodeNameAttribute("DBImporterFolders"),
                   PersistentListGUIDsAttribute::Of<IDBImporterFolderList, IDBImporterFolder>())
public:
    explicit TDBImporterFolderList(IInstanceDataPtr iInstance);

    IDBImporterFolderPtr GetItem(int iIndex) override;
};

// The configuration category of the importer, and where it keeps its log file's name.
inline const QString cDBImporterCategory = QStringLiteral("dbimporter");
inline const QString cDBImporterOptionsSection = QStringLiteral("Options");
inline const QString cDBImporterLogfileKey = QStringLiteral("Logfile");

// "<unique ID of the database>_Folder": the stem of the numbered sections of its folders.
QString DBImporterSectionPrefix(const QString& iDatabaseUniqueID);
