#pragma once

#include "DB/Access/BaseDBConnection.h"

// A connection that opens the SQL database from this computer.
class ILocalDBConnection : public virtual IDBConnection {
public:
    // The file names of the storage's items (paths inside it) in file-name order, and
    // their item IDs in the same order.
    virtual void GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames,
                                        IStringsPtr& oIDs) = 0;
};
using ILocalDBConnectionPtr = std::shared_ptr<ILocalDBConnection>;

// The base of the SQLite file and the server connections: what only direct access to the
// database and to the storage folders allows. It checks the schema version at every
// connect, stores uploaded files into storage folders, deletes storage files and lists a
// storage's files. It is its own permissions object.
//
// A stored file never leaves its storage: the name inside the storage may use '/' or '\',
// and a name that climbs out with "..", is absolute, holds NUL or control characters, or
// reaches through a link to a place outside the storage's folder is refused before
// anything is written. A file is written under a temporary name first and takes its name
// only once its item is saved, so a failed upload leaves nothing behind.
class TBaseLocalDBConnection : public TBaseDBConnection,
                               public virtual ILocalDBConnection,
                               public virtual IDBPermissions {
    ONDALIS_OBJECT(TBaseLocalDBConnection, TBaseDBConnection)
    ONDALIS_PERSISTENT_FIELDS(TBaseLocalDBConnection,
                              PersistentString(&TBaseLocalDBConnection::fExtraConnectionOptions,
                                               "ExtraConnectionOptions"))
public:
    using TBaseDBConnection::TBaseDBConnection;

    void GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames, IStringsPtr& oIDs) override;
    QString GetExtraConnectionOptions();
    void SetExtraConnectionOptions(const QString& iValue);

    // iFilename when force is off and no file has that name; else the first free name of
    // the folder, the base name, " (n)" and the extension.
    static QString MakeUniqueFilename(const QString& iFilename, bool iForce);

protected:
    void LoadDatabaseInfo() override;
    IDBPermissionsPtr GetPermissions() override;
    IFilePlaylistItemPtr DoUploadFile(QIODevice& iStream, qint64 iLength, const IFilePlaylistItemPtr& iItem,
                                      const QString& iStorage, const QString& iFilename,
                                      const QString& iFolder, const QString& iReplaceID,
                                      TDBOverwritePolicy iPolicy,
                                      const IProgressIndicatorPtr& iProgressIndicator) override;
    void DoDeleteFile(const QString& iFilename) override;

    QString fExtraConnectionOptions;
};
