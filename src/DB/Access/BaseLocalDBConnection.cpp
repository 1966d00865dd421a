/*
 * Ties the files in the storage folders to the items of a local SQL database: it lists, uploads
 * and deletes them, and refuses a database whose schema version cannot be read. An upload first
 * turns the requested name into a target inside the storage, then lets the replace ID, the
 * overwrite policy or the external ID decide which item and which file name are used. The bytes go
 * to a temporary file beside the target, the item is saved, and only then does the file get its
 * final name. A failure before that last step leaves a file already at the target as it was.
 */
#include "DB/Access/BaseLocalDBConnection.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/DBTools.h"
#include "DB/Backend/SQLDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "Playlist/Cues/Envelope.h"

#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace {

// The path inside the storage as clean segments joined by '/'; raises the "outside" message
// for a name that would leave the storage, and refuses names with NUL or control
// characters (they are no names a studio gives a file, and some would cut the name short).
QString CleanNameInStorage(const QString& iFilename, const QString& iLocation) {
    for (const QChar c : iFilename)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw EInvalidRequest(
                Translate("Invalid character in file name %1").arg(iFilename.toHtmlEscaped()));
    // From here on the work is on a copy with one kind of separator; iFilename stays as given for
    // the messages. For example, "Music\.\a//b.mp3" ends up as "Music/a/b.mp3".
    QString name = iFilename;
    // Names from the studios of other systems may use '\'.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto outside = [&] {
        return EInvalidRequest(Translate("Destination filename %1 is outside storage location %2")
                                   .arg(iLocation + iFilename, iLocation));
    };
    // Tested after the replacement, so a leading '\' is caught as well. Any second character ':'
    // counts as a drive letter, which also refuses a name like "a:b.mp3".
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name[1] == QLatin1Char(':')))
        throw outside();
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused even where the path would stay inside, as in "a/../b.mp3", so the result never
        // holds a step upwards.
        if (part == QLatin1String(".."))
            throw outside();
        if (part != QLatin1String("."))
            parts << part;
    }
    // Names made only of separators and dots, such as "./", leave no segment.
    if (parts.isEmpty())
        throw EInvalidRequest(Translate("Filename was not specified"));
    return parts.join(QLatin1Char('/'));
}

// Raises unless every part of iTarget that exists lies, with its links followed, inside
// the storage folder iLocation. A link that points nowhere counts as leading out.
void CheckInsideStorage(const QString& iTarget, const QString& iLocation, const QString& iFilename) {
    const QFileInfo location(iLocation);
    // Without the folder there are no links to follow yet; DoUploadFile calls this again once it
    // has created the folders.
    if (!location.exists())
        return;
    const QString root = location.canonicalFilePath();
    const auto outside = [&] {
        return EInvalidRequest(Translate("Destination filename %1 is outside storage location %2")
                                   .arg(iLocation + iFilename, iLocation));
    };
    // From the storage folder down, each existing part in turn.
    QString path = IncludeTrailingDelimiter(iLocation);
    // Relies on iTarget starting with iLocation and its trailing delimiter. With "/data/" and
    // "/data/a/b.mp3" the parts are "a" and "b.mp3", and the paths checked are "/data/a" and
    // "/data/a/b.mp3".
    const QStringList parts = iTarget.mid(path.size()).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        path += part;
        const QFileInfo info(path);
        // exists() follows links, so a dangling link reports false. This test has to come before
        // the next one, which would take such a link for a name still free.
        if (info.isSymLink() && !info.exists())
            throw outside();
        // Nothing can exist below a part that does not, so the rest needs no check.
        if (!info.exists())
            return;
        const QString canonical = info.canonicalFilePath();
        // The delimiter after the root matters: without it "/data2/x" would pass as lying inside
        // "/data".
        if (canonical != root && !canonical.startsWith(IncludeTrailingDelimiter(root)))
            throw outside();
        path += QLatin1Char('/');
    }
}

// Copies iLength bytes (0: the whole stream from its start) into the file.
void CopyStream(QIODevice& iStream, qint64 iLength, QFile& oFile) {
    // Sequential devices such as sockets cannot seek and are read from where they stand.
    if (iLength == 0 && !iStream.isSequential())
        iStream.seek(0);
    // -1 means no known length: it never counts down to 0, so only a read of 0 bytes ends the
    // loop. A length of 150000 with full reads goes in steps of 65536, 65536 and 18928.
    qint64 remaining = iLength == 0 ? -1 : iLength;
    constexpr qsizetype cChunk = qsizetype(64) * 1024;
    QByteArray buffer(cChunk, Qt::Uninitialized);
    while (remaining != 0) {
        const qint64 want = remaining < 0 ? buffer.size() : std::min<qint64>(remaining, buffer.size());
        const qint64 got = iStream.read(buffer.data(), want);
        if (got < 0)
            throw EMessage(Translate("Error reading upload: %1").arg(iStream.errorString()));
        if (got == 0) {
            // With a declared length, running dry early is an error, so a shortened file is not
            // stored as if complete.
            if (remaining > 0)
                throw EMessage(Translate("Upload ended early"));
            break;
        }
        if (oFile.write(buffer.constData(), got) != got)
            throw EMessage(Translate("Error writing %1: %2").arg(oFile.fileName(), oFile.errorString()));
        if (remaining > 0)
            remaining -= got;
    }
    // Writes are buffered, so a full disk may show only here. Flushing brings the error out before
    // the caller saves the item.
    if (!oFile.flush())
        throw EMessage(Translate("Error writing %1: %2").arg(oFile.fileName(), oFile.errorString()));
}

} // namespace

QString TBaseLocalDBConnection::GetExtraConnectionOptions() {
    return GetLocked(fExtraConnectionOptions);
}

void TBaseLocalDBConnection::SetExtraConnectionOptions(const QString& iValue) {
    SetLocked(fExtraConnectionOptions, iValue);
}

IDBPermissionsPtr TBaseLocalDBConnection::GetPermissions() {
    // The connection acts as its own permissions object, so whoever keeps the result also keeps
    // the connection alive. The result is null for a class that does not implement IDBPermissions.
    return std::dynamic_pointer_cast<IDBPermissions>(shared_from_this());
}

void TBaseLocalDBConnection::GetFilenamesForStorage(const QString& iStorage, IStringsPtr& oFilenames,
                                                    IStringsPtr& oIDs) {
    // Checks, locks and checks again as Framed does, but without holding the update lock during
    // the query, so that state and caption stay readable meanwhile.
    CheckConnectedNow();
    TMutexLocker requests(ConnectLock());
    CheckConnectedNow();
    const auto backend = std::dynamic_pointer_cast<ISQLDBBackend>(GetLocked(fBackend));
    // Null both when there is no backend and when it is not an SQL one.
    if (!backend)
        throw Exception(QStringLiteral("Invalid backend"));
    backend->GetFilenamesForStorage(iStorage, oFilenames, oIDs);
}

void TBaseLocalDBConnection::LoadDatabaseInfo() {
    TBaseDBConnection::LoadDatabaseInfo();
    const int version =
        StrToIntDefault(GetConfigValue(QStringLiteral("schemaversion"), QString()).trimmed(), 0);
    // A missing or empty entry, one that is no number and a stored 0 all arrive here as 0.
    if (version == 0)
        throw EMessage(Translate("Unable to retrieve schema version"));
    CheckDBSchemaVersion(version);
}

QString TBaseLocalDBConnection::MakeUniqueFilename(const QString& iFilename, bool iForce) {
    // iForce skips this shortcut, for a name that is taken although no file of it exists.
    if (!iForce && !QFileInfo::exists(iFilename))
        return iFilename;
    const QFileInfo info(iFilename);
    const QString folder = IncludeTrailingDelimiter(info.path());
    // Only the last suffix is split off: "/data/a.tar.gz" gives "/data/a.tar (1).gz", then "(2)"
    // and so on until a name is free. A name without a suffix gets no trailing dot.
    const QString base = info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        QString candidate = QStringLiteral("%1%2 (%3)%4").arg(folder, base).arg(n).arg(extension);
        // A link that points nowhere does not count as existing but still occupies the name, hence
        // the second test.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

IFilePlaylistItemPtr TBaseLocalDBConnection::DoUploadFile(QIODevice& iStream, qint64 iLength,
                                                          const IFilePlaylistItemPtr& iItem,
                                                          const QString& iStorage, const QString& iFilename,
                                                          const QString& iFolder, const QString& iReplaceID,
                                                          TDBOverwritePolicy iPolicy,
                                                          const IProgressIndicatorPtr&) {
    // Works on a clone, so the caller's item keeps its file name and database ID.
    auto result = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem->Clone());
    TDBSaveOptions options{TDBSaveOption::soAddItem};
    if (iFilename.isEmpty())
        throw EInvalidRequest(Translate("Filename was not specified"));
    QString location = GetStorageLocation(iStorage);
    if (location.isEmpty())
        throw EMessage(Translate("Unknown storage: %1").arg(iStorage));
    location = IncludeTrailingDelimiter(location);
    // The rest of the method uses plain file operations, so the storage has to be an absolute
    // local folder.
    if (GetLocationKind(location) != TLocationKind::lkLocalFile || !QDir::isAbsolutePath(location))
        throw EMessage(Translate("Invalid location for storage %1: %2").arg(iStorage, location));

    const QString name = CleanNameInStorage(iFilename, location);
    QString target = location + name;
    CheckInsideStorage(target, location, iFilename);

    QString replaceID = iReplaceID;
    // A given ID wins over the lookup by name: the upload fills that placeholder item, and the
    // file moves to a numbered name only if the wanted one is taken.
    if (!replaceID.isEmpty()) {
        const IPlaylistItemPtr placeholder = CreatePlaylistItem(replaceID);
        const QString classID = placeholder->GetObjectClassID();
        if (classID != QLatin1String("Dummy") && classID != QLatin1String("Error"))
            throw EMessage(Translate("In \"replace ID\" mode, target must by a Dummy or Error item."));
        if (iPolicy != TDBOverwritePolicy::opRename)
            throw EMessage(
                Translate("In \"replace ID\" mode, only the \"rename\" policy is currently supported."));
        target = MakeUniqueFilename(target, false);
    } else if (const IPlaylistItemPtr found = ReverseLookup(target)) {
        switch (iPolicy) {
        case TDBOverwritePolicy::opSkip:
            throw EMessage(
                Translate("File already exists in database: %1 (ID %2)").arg(target, found->GetDatabaseID()));
        case TDBOverwritePolicy::opReplace: {
            // Starts from the stored item, so that what is not set below, such as its title, is
            // kept. Only values that depend on the audio come from the upload.
            const auto existing = std::dynamic_pointer_cast<IFilePlaylistItem>(found->Clone());
            if (!existing)
                throw EMessage(Translate("File already exists in database: %1 (ID %2)")
                                   .arg(target, found->GetDatabaseID()));
            // The option sits on the stored item and protects a duration set there.
            if (!found->GetOptions().Contains(TPlaylistItemOption::pioDontUpdateDuration))
                existing->SetDuration(iItem->GetDuration());
            // Walks the enum by number with both ends included, so it relies on the cue types
            // between ptCueIn and ptAnchor having consecutive values.
            for (int p = int(TCuePositionType::ptCueIn); p <= int(TCuePositionType::ptAnchor); ++p)
                existing->SetCuePosition(TCuePositionType(p), iItem->GetCuePosition(TCuePositionType(p)));
            // The envelope is emptied rather than taken from the upload, since its points were
            // placed on the old audio.
            if (const IEnvelopePtr envelope = existing->GetVolumeEnvelope())
                envelope->Clear();
            result = existing;
            replaceID = found->GetDatabaseID();
            break;
        }
        case TDBOverwritePolicy::opRename:
            // The database knows the name, whether or not a file of it exists.
            target = MakeUniqueFilename(target, true);
            break;
        }
    } else {
        if (iPolicy == TDBOverwritePolicy::opRename)
            // A file on disk that the database does not know is kept as well.
            target = MakeUniqueFilename(target, false);
        // Looked at only when neither a replace ID nor the file name led to an item. An error item
        // under this external ID is taken over by the upload; any other item stops it.
        if (const QString external = iItem->GetExternalID(); !external.isEmpty()) {
            IPlaylistItemPtr byExternal;
            try {
                byExternal = CreatePlaylistItemEx(external, true);
            } catch (const std::exception&) {
                // Not found.
            }
            if (byExternal && std::dynamic_pointer_cast<IErrorPlaylistItem>(byExternal)) {
                replaceID = byExternal->GetDatabaseID();
                options.Include(TDBSaveOption::soForceFolder);
            } else if (byExternal) {
                throw EMessage(Translate("Item with External ID already exists in database: %1 (ID %2)")
                                   .arg(external, byExternal->GetDatabaseID()));
            }
        }
    }

    const QString folder = QFileInfo(target).path();
    if (!QDir().mkpath(folder))
        throw EMessage(Translate("Cannot create folder %1").arg(folder));
    // The folders made may not change where the target lies.
    CheckInsideStorage(target, location, iFilename);
    // Placed in the target folder so that the later rename stays within one file system, where it
    // is a single step and no copy. Qt fills in the XXXXXX.
    QTemporaryFile temporary(folder + QStringLiteral("/.upload-XXXXXX"));
    if (!temporary.open())
        throw EMessage(Translate("Error writing %1: %2").arg(target, temporary.errorString()));
    CopyStream(iStream, iLength, temporary);
    // QTemporaryFile creates its file for the owner alone; this lets group and others read the
    // finished file.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);

    result->SetFilename(target);
    // A replace ID points the item at the existing record. Otherwise both fields are blanked,
    // because the clone may still carry the identity it had elsewhere.
    if (!replaceID.isEmpty()) {
        result->SetDatabase(GetUniqueID());
        result->SetDatabaseID(replaceID);
    } else {
        result->SetDatabase(QString());
        result->SetDatabaseID(QString());
    }
    // Saved before the rename, so that an exception here leaves an older file under this name
    // untouched.
    const IPlaylistItemPtr saved = SaveItem(result, options, iFolder);
    // The item is saved: now the file takes its name (replacing an older one at once). The
    // temporary file is removed by its destructor whenever this is not reached.
    temporary.close();
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses to.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        throw EMessage(Translate("Error writing %1: %2")
                           .arg(target, QString::fromStdString(
                                            std::error_code(errno, std::generic_category()).message())));
    // The file now lives under its final name, so the destructor has nothing left to remove.
    temporary.setAutoRemove(false);
    return std::dynamic_pointer_cast<IFilePlaylistItem>(saved);
}

void TBaseLocalDBConnection::DoDeleteFile(const QString& iFilename) {
    if (GetLocationKind(iFilename) != TLocationKind::lkLocalFile)
        throw EMessage(
            Translate("The file %1 cannot be deleted because it is not a local file.").arg(iFilename));
    // Made absolute and freed of "." and ".." first, so that "/data/x/../a.mp3" is compared as
    // "/data/a.mp3".
    const QString full = QDir::cleanPath(QFileInfo(iFilename).absoluteFilePath());
    // An unchanged result means that no registered storage prefix matched; the replaced path
    // itself is not used.
    if (ReplaceStoragePrefix(full, GetLocked(fStorageLookupBackward)) == full)
        throw EMessage(
            Translate(
                "The file %1 cannot be deleted because it is not located in one of the registered storages.")
                .arg(full));
    // Removes only the file; an item that refers to it is not touched here.
    if (QFile file(full); !file.remove())
        throw EMessage(Translate("Error deleting %1: %2").arg(full, file.errorString()));
}
