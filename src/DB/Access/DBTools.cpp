/*
 * Maps storage URLs to local files and back, and prepares the IDs, paths, folder trees, import
 * file names and SQL scripts that database code works with. The path mapping goes through
 * FindPrefix, which picks the table line and has PathInStorage vet the remainder; MapStoragePath
 * adds the backup location, and AdjustFilePaths applies the result to nested playlist items. An
 * import file name is first built by ExpandImportFilename and then checked by CheckImportFilename.
 * SQL scripts are cut into statements before they run one by one. Nothing is remembered between
 * calls.
 */
#include "DB/Access/DBTools.h"

#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/FileRoutines.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

const QString cStorageURL = QStringLiteral("storage:///");

// The path inside a storage that follows iPrefix, as the replacement takes it; none when it
// climbs out of the storage.
std::optional<QString> PathInStorage(const QString& iPrefix, QString iRest) {
    // Backslashes are turned only when leaving a storage URL; with a location as the prefix the
    // rest keeps its own separators.
    if (iPrefix.startsWith(cStorageURL))
        iRest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A rest without dot segments is returned as it stands, so cleanPath does not touch ordinary
    // names, for example by merging doubled slashes.
    const QStringList parts = iRest.split(QLatin1Char('/'));
    if (!parts.contains(QStringLiteral(".")) && !parts.contains(QStringLiteral("..")))
        return iRest;
    // Dot segments that stay inside are resolved: "a/../b.mp3" becomes "b.mp3". "a/../../b.mp3"
    // becomes "../b.mp3", which still climbs out and gives none.
    const QString cleaned = QDir::cleanPath(iRest);
    if (cleaned == QStringLiteral("..") || cleaned.startsWith(QStringLiteral("../")))
        return std::nullopt;
    return cleaned;
}

// Name keeps the prefix as the table spells it, because MapStoragePath looks up the backup
// location under the same name.
struct TPrefixMatch {
    int Line = -1;
    QString Name;
    QString Value;
    QString Rest;
};

// The first line whose name begins iPath; none when no line does or when the rest leaves
// the storage (only the first matching line counts).
std::optional<TPrefixMatch> FindPrefix(const QString& iPath, const IStringsPtr& iTable) {
    // The guard below ends the read on each way out, including an exception, so the table cannot
    // stay locked for reading.
    iTable->BeginRead();
    struct TEndRead {
        const IStringsPtr& fTable;
        ~TEndRead() { fTable->EndRead(); }
    } endRead{iTable};
    for (int i = 0; i < iTable->GetCount(); ++i) {
        const QString name = iTable->GetName(i);
        if (!iPath.startsWith(name, Qt::CaseSensitive))
            continue;
        // A refused rest ends the search at once; trying further lines could let a later, shorter
        // prefix map the path after all.
        const std::optional<QString> rest = PathInStorage(name, iPath.mid(name.size()));
        if (!rest)
            return std::nullopt;
        return TPrefixMatch{i, name, iTable->GetValueFromIndex(i), *rest};
    }
    return std::nullopt;
}

void AdjustFileItem(const IPlaylistItemPtr& iItem, const IStringsPtr& iTable,
                    const IStringsPtr& iBackupTable) {
    // Items that refer to no file fail the cast and stay unchanged.
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    if (!file)
        return;
    const TMappedStoragePath mapped = MapStoragePath(file->GetFilename(), iTable, iBackupTable);
    file->SetFilename(mapped.Path);
    // The backup name is written even when no prefix matched, and is then cleared. A second pass
    // over paths that are already mapped therefore drops the backup names that the first one set.
    file->SetBackupFilename(mapped.BackupPath == mapped.Path ? QString() : mapped.BackupPath);
}

} // namespace

QString StorageURLPrefix(const QString& iStorageID) {
    // The closing slash keeps IDs apart: without it the prefix of storage 1 would also match the
    // paths of storage 12.
    return cStorageURL + iStorageID + QLatin1Char('/');
}

QString ReplaceStoragePrefix(const QString& iPath, const IStringsPtr& iTable) {
    if (!iTable)
        return QString();
    const std::optional<TPrefixMatch> match = FindPrefix(iPath, iTable);
    // A path that FindPrefix refuses for leaving its storage comes back like one without a match,
    // still with its prefix.
    return match ? match->Value + match->Rest : iPath;
}

TMappedStoragePath MapStoragePath(const QString& iPath, const IStringsPtr& iTable,
                                  const IStringsPtr& iBackupTable) {
    TMappedStoragePath result{iPath, QString()};
    if (!iTable)
        return result;
    const std::optional<TPrefixMatch> match = FindPrefix(iPath, iTable);
    if (!match)
        return result;
    result.Path = match->Value + match->Rest;
    // The backup path reuses the rest already vetted for the main path. A missing line or an empty
    // location leaves it empty.
    if (iBackupTable)
        if (const int backup = iBackupTable->IndexOfName(match->Name); backup >= 0)
            if (const QString location = iBackupTable->GetValueFromIndex(backup); !location.isEmpty())
                result.BackupPath = location + match->Rest;
    return result;
}

void AdjustFilePaths(const IPlaylistItemPtr& iItem, const IStringsPtr& iTable,
                     const IStringsPtr& iBackupTable) {
    ForEachItemRecursive(iItem,
                         [&](const IPlaylistItemPtr& iEach) { AdjustFileItem(iEach, iTable, iBackupTable); });
}

void AdjustFilePaths(const IPlaylistPtr& iPlaylist, const IStringsPtr& iTable,
                     const IStringsPtr& iBackupTable) {
    ForEachPlaylistItemRecursive(
        iPlaylist, [&](const IPlaylistItemPtr& iEach) { AdjustFileItem(iEach, iTable, iBackupTable); });
}

QString GetDBRoleName(TDBUserLevel iLevel) {
    return QStringLiteral("ondalis_") + TEnum<TDBUserLevel>::ToKey(iLevel).toLower();
}

TDBUserLevel MinUserLevel(TDBUserLevel iA, TDBUserLevel iB) {
    // Compares by the order in which the levels are declared, so reordering the enumeration
    // changes which level counts as lower.
    return iA < iB ? iA : iB;
}

TDBSchedulerOptions LoadDBSchedulerOptions(const IDBConnectionPtr& iConnection,
                                           TDBSchedulerOptions iDefault) {
    TDBSchedulerOptions result;
    // Casts the running number to an option, so the options must be numbered from 0 without gaps.
    for (int i = 0; i < EnumCount<TDBSchedulerOption>(); ++i) {
        const auto option = TDBSchedulerOption(i);
        const QString fallback = iDefault.Contains(option) ? QStringLiteral("on") : QStringLiteral("off");
        // Any other text, such as "ON" or "true", switches the option off, even one contained in
        // iDefault.
        if (iConnection->GetConfigValue(TEnum<TDBSchedulerOption>::ToKey(option), fallback) ==
            QStringLiteral("on"))
            result.Include(option);
    }
    return result;
}

QString HourPlaylistPath(TDateTime iSlot) {
    QDate date;
    QTime time;
    DecodeDateTime(iSlot, date, time);
    // The fields are padded with zeros, so month 3 and hour 7 become "03" and "07". Minutes are
    // dropped: all times within an hour give the same path.
    return QStringLiteral("/playlists/%1/%2/%3/%4")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'));
}

void ParseTemplateAssignments(const IPersistentStoragePtr& iAssignments, TTemplateAssignmentGrid& oGrid) {
    // Cleared before the answer is looked at, so an unusable answer leaves an empty grid and not
    // the previous week.
    for (auto& day : oGrid)
        day.fill(QString());
    if (!iAssignments || iAssignments->GetType() != TPersistentType::ptArray)
        return;
    const IPersistentArrayPtr assignments = iAssignments->AsArray();
    for (int i = 0; i < assignments->GetCount(); ++i) {
        const IPersistentStoragePtr element = assignments->GetItem(i);
        if (!element || element->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr assignment = element->AsObject();
        // Both defaults lie outside the accepted ranges, so an object that lacks its day or hour
        // is skipped instead of landing in a valid cell.
        const std::int64_t day = assignment->FindInteger(QStringLiteral("Day"), 0);
        const std::int64_t hour = assignment->FindInteger(QStringLiteral("Hour"), -1);
        // Day 1, hour 0 fills row 0, column 0. When two objects name the same cell, the later one
        // wins.
        if (day >= 1 && day <= 7 && hour >= 0 && hour <= 23)
            oGrid[std::size_t(day - 1)][std::size_t(hour)] =
                assignment->FindString(QStringLiteral("Template"), QString());
    }
}

bool IsPlainDBID(const QString& iID) {
    // "." and ".." consist of permitted characters and would pass the loop, but as path segments
    // they would address another level.
    if (iID.isEmpty() || iID == QLatin1String(".") || iID == QLatin1String(".."))
        return false;
    // The limit of 128 keeps out letters and digits of other scripts, which isLetterOrNumber
    // accepts too.
    for (const QChar c : iID)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char('.'))
            return false;
    return true;
}

QString GetDBItemTitle(const IDatabasePtr& iDatabase, const QString& iID) {
    // A title is for display only, so a failed load must not stop the caller; an item that comes
    // back null ends at the same "?".
    try {
        if (const IPlaylistItemPtr item = iDatabase->CreatePlaylistItem(iID))
            return item->GetTitle();
    } catch (const std::exception&) {
    }
    return QStringLiteral("?");
}

QString FormatDBItemCaption(const IDatabasePtr& iDatabase, const QString& iID) {
    if (iID.isEmpty())
        return QString();
    // Both texts go into one arg call, so a "%2" inside an ID is not taken for the title's place.
    return QStringLiteral("%1: %2").arg(iID, GetDBItemTitle(iDatabase, iID));
}

namespace {

// Works depth first, writing a folder before it descends: folder 4 holding folder 9 gives "4=..."
// with depth 0, then "9=..." with depth 1.
void AddFolders(const IPersistentArrayPtr& iFolders, std::uint32_t iDepth, const IStringsPtr& oLines) {
    for (int i = 0; i < iFolders->GetCount(); ++i) {
        const IPersistentStoragePtr element = iFolders->GetItem(i);
        if (!element || element->GetType() != TPersistentType::ptObject)
            throw Exception(QStringLiteral("Invalid folder tree"));
        const IPersistentObjectPtr folder = element->AsObject();
        const QString id = folder->FindString(QStringLiteral("_id"), QString());
        IPersistentArrayPtr subfolders;
        // A folder without children must still bring an empty array; a missing one raises, so an
        // incomplete tree is not shown as a complete one.
        if (!folder->FindArray(QStringLiteral("Subfolders"), subfolders))
            throw Exception(QStringLiteral("Invalid folder tree: folder %1 has no subfolder list").arg(id));
        oLines->AddObject(id + QLatin1Char('=') + folder->FindString(QStringLiteral("Name"), QString()),
                          iDepth);
        AddFolders(subfolders, iDepth + 1, oLines);
    }
}

} // namespace

IStringsPtr FolderTreeToStrings(const IPersistentStoragePtr& iTree, bool iIncludeUnsorted) {
    IStringsPtr result = std::make_shared<TStringsAdapter>();
    if (!iTree || iTree->GetType() != TPersistentType::ptArray)
        throw Exception(QStringLiteral("Invalid folder tree"));
    AddFolders(iTree->AsArray(), 0, result);
    if (iIncludeUnsorted)
        result->AddObject(QStringLiteral("unsorted=") + Translate("Unsorted"), 0);
    return result;
}

QString ExpandImportFilename(const IInstanceDataPtr& iInstance, const QString& iFolder,
                             const QString& iPattern, int iRegion, int iBlock, TDateTime iSlot) {
    // No folder is no folder: "/" would put the file at the root.
    QString result = IncludeTrailingDelimiterIfAny(iFolder) + iPattern;
    // The replacements cover the folder part as well as the pattern. Block 7 gives "7", "07" and
    // "007"; a number with more digits than the padding is kept whole. "%B" does not occur within
    // "%2B", so the order of the three does not matter.
    const auto numbers = [&](QChar iCode, int iNumber) {
        result.replace(QStringLiteral("%") + iCode, QString::number(iNumber));
        result.replace(QStringLiteral("%2") + iCode,
                       QStringLiteral("%1").arg(iNumber, 2, 10, QLatin1Char('0')));
        result.replace(QStringLiteral("%3") + iCode,
                       QStringLiteral("%1").arg(iNumber, 3, 10, QLatin1Char('0')));
    };
    numbers(QLatin1Char('B'), iBlock);
    numbers(QLatin1Char('N'), iRegion);
    // Run-time data must not bring a path separator into the name.
    return ExpandVariables(result, iInstance, nullptr, QString(), iSlot, 0, TExpansionTarget::etFileName);
}

void CheckImportFilename(const QString& iFolder, const QString& iFilename) {
    const QFileInfo file(iFilename);
    // Without a folder there is nothing to compare with, and only the test for a regular file
    // below remains.
    if (!iFolder.isEmpty()) {
        // Both sides are made absolute and cleaned first, so ".." in the file name is resolved
        // before the comparison.
        const QString folder = QDir::cleanPath(QDir(iFolder).absolutePath());
        const QString path = QDir::cleanPath(file.absoluteFilePath());
        // The delimiter at the end of the folder stops "/import" from accepting "/import2/a.txt".
        bool inside = path.startsWith(IncludeTrailingDelimiterIfAny(folder));
        // Links are followed: one inside the folder may point anywhere.
        if (inside && file.exists()) {
            // canonicalFilePath is empty when the folder cannot be resolved. That must count as
            // outside, because every path begins with an empty text.
            const QString realFolder = QFileInfo(folder).canonicalFilePath();
            inside = !realFolder.isEmpty() &&
                     file.canonicalFilePath().startsWith(IncludeTrailingDelimiterIfAny(realFolder));
        }
        if (!inside)
            throw Exception(
                QStringLiteral("Import file \"%1\" lies outside its folder \"%2\"").arg(iFilename, iFolder));
    }
    // A file that does not exist passes here, so opening it can still fail later.
    if (file.exists() && !file.isFile())
        throw Exception(QStringLiteral("Import file \"%1\" is not a file").arg(iFilename));
}

TDBBackendOptions ToBackendOptions(TDBOptions) {
    return {};
}

QStringList SplitSQLScript(const QString& iScript) {
    QString text = iScript;
    // Line ends become spaces, so a script can hold no "--" comments: such a comment would run on
    // to the end of its statement.
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QRegularExpression cSeparator(QStringLiteral("\\s*;\\s*"));
    QStringList result;
    // Pieces left by doubled or closing semicolons are dropped: "A ; ; B;" splits into "A", "",
    // "B" and "" and yields two statements.
    for (const QString& piece : text.split(cSeparator))
        if (!piece.trimmed().isEmpty())
            result << piece;
    return result;
}

void RunSQLScriptResource(const ISQLConnectionPtr& iConnection, const QString& iName, bool iIgnoreErrors) {
    // Loaded outside the try block, so a missing script raises even with iIgnoreErrors. Bytes are
    // read as Latin-1, so UTF-8 text beyond ASCII would arrive altered.
    const QString script = QString::fromLatin1(LoadResourceData(iName.toUpper(), QStringLiteral("RCDATA")));
    for (const QString& statement : SplitSQLScript(script)) {
        // Caught per statement, so with iIgnoreErrors the statements after a failed one still run.
        // Otherwise the run stops there, and undoing the earlier statements is left to a
        // transaction of the caller.
        try {
            iConnection->PrepareStatement(statement)->ExecuteUpdatePrepared();
        } catch (const std::exception& e) {
            if (!iIgnoreErrors)
                throw EMessage(
                    QStringLiteral("SQL Error: \"%1\". Query: \"%2\"").arg(ExceptionMessage(e), statement));
        }
    }
}
