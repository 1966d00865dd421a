/*
 * Clears out old rows, compacts, backs up and creates database files. The two age-based deletions
 * share one helper that binds the cutoff date. A new file is filled under a temporary name and
 * renamed over the target at the end, so an error on the way leaves an existing file as it was.
 */
#include "DB/Schema/DBMaintenance.h"

#include "DB/Schema/DBSchema.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The SQL must name its parameter "date". With iToday on the 31st and 30 days, the cutoff is the
// 1st: the comparison is a strict "<", so rows of the 1st stay. The age is widened to 64 bits
// before it is negated, so that no int value overflows.
void DeleteBefore(const ISQLConnectionPtr& iConnection, const QString& iSQL, const QDate& iToday,
                  int iMaxAgeDays) {
    const ISQLPreparedStatementPtr remove = iConnection->PrepareStatement(iSQL);
    remove->SetDateByName(QStringLiteral("date"), EncodeDateTime(iToday.addDays(-qint64(iMaxAgeDays))));
    remove->ExecuteUpdatePrepared();
}

} // namespace

void DeleteOldPlaylists(const ISQLConnectionPtr& iConnection, const QDate& iToday, int iMaxAgeDays) {
    DeleteBefore(iConnection, QStringLiteral("DELETE FROM playlist WHERE slot<:date"), iToday, iMaxAgeDays);
}

void DeleteOldHistory(const ISQLConnectionPtr& iConnection, const QDate& iToday, int iMaxAgeDays) {
    DeleteBefore(iConnection, QStringLiteral("DELETE FROM playlistlog WHERE starttime<:date"), iToday,
                 iMaxAgeDays);
}

void DeleteItemIcons(const ISQLConnectionPtr& iConnection) {
    iConnection->PrepareStatement(QStringLiteral("DELETE FROM item_icons"))->ExecuteUpdatePrepared();
}

// SQLite refuses VACUUM inside a transaction, so the connection must have none open.
void VacuumDatabase(const ISQLConnectionPtr& iConnection) {
    iConnection->PrepareStatement(QStringLiteral("VACUUM"))->ExecuteUpdatePrepared();
}

// For "music.db" and version "22" the copy is "music.db.22". If that name is taken, the exception
// stops the caller before it upgrades anything.
QString BackupDatabaseFile(const QString& iFilename, const QString& iVersion) {
    QString backup = iFilename + QLatin1Char('.') + iVersion;
    // QFile::copy never replaces a file, and writes the copy under a temporary name first.
    if (!QFile::copy(iFilename, backup))
        throw EMessage(QStringLiteral("Error copying \"%1\" to \"%2\". Upgrade canceled.")
                           .arg(QDir::toNativeSeparators(iFilename), QDir::toNativeSeparators(backup)));
    return backup;
}

bool IsSameFile(const QString& iFile, const QString& iOther) {
    // An empty name matches nothing, so a source without a file can be passed as it is.
    if (iFile.isEmpty() || iOther.isEmpty())
        return false;
    const auto real = [](const QString& iName) {
        const QFileInfo info(iName);
        // canonicalFilePath is empty for a missing file, which would make any two missing files
        // look the same; hence the way through the folder below.
        if (info.exists())
            return info.canonicalFilePath();
        const QString folder = info.absoluteDir().canonicalPath();
        return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
    };
    return real(iFile) == real(iOther);
}

QString SetupDatabaseFile(const QString& iFilename, const QStringList& iFilesInUse) {
    // Checked before anything is written.
    for (const QString& open : iFilesInUse)
        if (IsSameFile(iFilename, open))
            throw EMessage(QStringLiteral("\"%1\" is a database in use. Please choose another file.")
                               .arg(QDir::toNativeSeparators(iFilename)));
    QString id;
    WriteDatabaseFileWhole(iFilename, [&](const QString& iPart) {
        // The connection is local to the callback, so it is released before the part gets its
        // final name.
        const ISQLConnectionPtr connection = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=%1;OpenMode=CreateUTF8;StringFormat=Unicode;"
                           "DateTimeFormat=String;ForeignKeys=Off")
                .arg(QuoteConnectionStringValue(iPart)));
        // Goes first, since it creates the storages table that the insert below fills.
        id = SetupDatabase(connection, TDBDialect::ddLite);
        // A station's local database takes files at once: its storage is a folder beside the
        // file (made on the first import), so that the first import has somewhere to go.
        const QFileInfo file(iFilename);
        const ISQLPreparedStatementPtr storage = connection->PrepareStatement(
            QStringLiteral("INSERT INTO storages (name, description, defaultLocation) "
                           "VALUES (:name, '', :location)"));
        storage->SetStringByName(QStringLiteral("name"), QStringLiteral("Default"));
        // Built from iFilename, not from the part's name: "/data/station.db" gives "/data/station
        // audio/".
        storage->SetStringByName(
            QStringLiteral("location"),
            QDir(file.absolutePath()).filePath(file.completeBaseName() + QStringLiteral(" audio")) +
                QLatin1Char('/'));
        storage->ExecuteUpdatePrepared();
    });
    return id;
}

// The part lies in the target's own folder, so the rename stays within one file system.
void WriteDatabaseFileWhole(const QString& iFilename,
                            const std::function<void(const QString& iPart)>& iWrite) {
    const QString part = iFilename + QStringLiteral(".part");
    // SQLite would open a part left by an interrupted run and find its old tables in it.
    if (QFile::exists(part) && !QFile::remove(part))
        throw EMessage(QStringLiteral("Cannot delete \"%1\".").arg(part));
    try {
        iWrite(part);
    } catch (...) {
        // Catches everything, including an abort raised by a progress callback, and passes it on
        // unchanged.
        QFile::remove(part);
        throw;
    }
    // QFile::rename refuses a name that is taken, while the POSIX rename replaces the old file in
    // one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(iFilename).constData()) != 0) {
        QFile::remove(part);
        throw EMessage(QStringLiteral("Cannot replace \"%1\".").arg(iFilename));
    }
}
