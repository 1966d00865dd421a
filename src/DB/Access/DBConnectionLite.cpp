/*
 * Connects the music database to a local SQLite file. The settings arrive through the setters or
 * the stored configuration, and CreateBackend copies them under the read lock, checks the file and
 * wraps a new SQL connection in a backend. The connection string is built in one static method,
 * which CreateConnection uses as well.
 */
#include "DB/Access/DBConnectionLite.h"

#include "DB/Backend/SQLiteDBBackend.h"

#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QFileInfo>

QString TDBConnectionLite::GetFilename() {
    return GetLocked(fFilename);
}

void TDBConnectionLite::SetFilename(const QString& iValue) {
    SetLocked(fFilename, iValue);
}

QString TDBConnectionLite::GetSynchronousMode() {
    return GetLocked(fSynchronousMode);
}

void TDBConnectionLite::SetSynchronousMode(const QString& iValue) {
    SetLocked(fSynchronousMode, iValue);
}

QString TDBConnectionLite::ConnectionString(const QString& iFilename, const QString& iSynchronousMode,
                                            const QString& iExtraOptions) {
    // The three values are filled in by one call, so a "%2" inside the file name is not taken for
    // a placeholder. An empty mode leaves "Synchronous=" without a value.
    return QStringLiteral("DriverID=SQLite;Database=%1;Synchronous=%2;OpenMode=CreateUTF8;SharedCache=False;"
                          "LockingMode=Normal;StringFormat=Unicode;DateTimeFormat=String;%3")
        .arg(QuoteConnectionStringValue(iFilename),
             iSynchronousMode.isEmpty() ? QString() : QuoteConnectionStringValue(iSynchronousMode),
             iExtraOptions);
}

ISQLConnectionPtr TDBConnectionLite::CreateConnection(const QString& iFilename,
                                                      const QString& iSynchronousMode,
                                                      const QString& iExtraOptions) {
    return CreateSQLConnection(ConnectionString(iFilename, iSynchronousMode, iExtraOptions));
}

IDBBackendPtr TDBConnectionLite::CreateBackend(const QString&, const QString&) {
    QString filename, synchronous, extra;
    {
        TReadLocker lock(*this);
        filename = fFilename;
        synchronous = fSynchronousMode;
        extra = fExtraConnectionOptions;
    }
    // Needed because opening creates a missing file: a mistyped name would otherwise yield a new,
    // empty database.
    if (filename.isEmpty() || !QFileInfo::exists(filename))
        throw EMessage(Translate("File not found."));
    // Compared in lower case, so "Music.KXDB" passes.
    if (QFileInfo(filename).suffix().toLower() != QLatin1String("kxdb"))
        throw EMessage(Translate("This does not seem to be a Unicode database file. Please perform a Unicode "
                                 "conversion from the database connection properties dialog."));
    return CreateObject<TSQLiteDBBackend>(fInstance, CreateConnection(filename, synchronous, extra));
}

void TDBConnectionLite::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseLocalDBConnection::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("Filename"), MakeDataFolderPath(fInstance, fFilename));
    // Left out when empty; reading a missing entry gives an empty string again, so the driver's
    // default survives saving and loading.
    if (!fSynchronousMode.isEmpty())
        iValues->WriteString(QStringLiteral("Synchronous"), fSynchronousMode);
}

void TDBConnectionLite::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseLocalDBConnection::DoSetConfig(iValues);
    fFilename = ExpandDataFolderPath(
        fInstance, LocalPathFromStored(iValues->ReadString(QStringLiteral("Filename"), QString())));
    fSynchronousMode = iValues->ReadString(QStringLiteral("Synchronous"), QString());
}
