#include "GUI/Settings/ConfigUtility/InstallationImport.h"

#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <QSaveFile>
#include <QSet>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const QString cConfigFolder = QStringLiteral("config/");

fs::path ToFsPath(const QString& iPath) {
    return fs::path(QFile::encodeName(iPath).toStdString());
}

QString FromFsPath(const fs::path& iPath) {
    return QFile::decodeName(QByteArray::fromStdString(iPath.native()));
}

QString Refusal(const char* iFormat, const QString& iPath) {
    return Translate(iFormat).replace(QStringLiteral("%s"), iPath);
}

// The folder with every link resolved and a trailing delimiter; empty when it does not exist.
QString CanonicalRoot(const QString& iFolder) {
    const QString canonical = QFileInfo(iFolder).canonicalFilePath();
    return canonical.isEmpty() ? canonical : IncludeTrailingDelimiter(canonical);
}

// The path with every link of the part that exists resolved; the rest as it stands.
QString ResolvedPath(const QString& iPath) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(ToFsPath(iPath), error);
    return error ? QString() : FromFsPath(resolved);
}

// Compared as text with the case as it stands: on a file system that ignores case, another
// spelling of the root counts as outside, which refuses too much but never too little.
bool IsBelow(const QString& iCanonicalRoot, const QString& iResolvedPath) {
    return !iCanonicalRoot.isEmpty() && iResolvedPath.size() > iCanonicalRoot.size() &&
           iResolvedPath.startsWith(iCanonicalRoot, Qt::CaseSensitive);
}

// The path to read iRelative from. A file that does not exist passes: its copy reports it.
QString CheckedSource(const QString& iCanonicalRoot, const QString& iRelative) {
    const QString path = iCanonicalRoot + iRelative;
    QString resolved = ResolvedPath(path);
    if (!IsBelow(iCanonicalRoot, resolved))
        throw EImportRefused(Refusal("%s is not imported: it leads out of the source folder.", iRelative));
    std::error_code error;
    if (!fs::exists(fs::symlink_status(ToFsPath(path), error)))
        return resolved;
    if (!fs::is_regular_file(fs::status(ToFsPath(path), error)))
        throw EImportRefused(Refusal("%s is not imported: it is not a regular file.", iRelative));
    return resolved;
}

// The path to write iRelative to, with every link resolved, so that the write goes exactly
// there and not through a link made later.
QString CheckedTarget(const QString& iCanonicalRoot, const QString& iRelative) {
    const QString path = iCanonicalRoot + iRelative;
    std::error_code error;
    const fs::path target = ToFsPath(path);
    // A dangling link resolves to nothing that can be checked, yet a write would follow it.
    const bool dangling = fs::is_symlink(fs::symlink_status(target, error)) && !fs::exists(target, error);
    QString resolved = ResolvedPath(path);
    if (dangling || !IsBelow(iCanonicalRoot, resolved))
        throw EImportRefused(Refusal("%s is not imported: it leads out of the target folder.", iRelative));
    return resolved;
}

bool BelongsToConfiguration(const QString& iRelative) {
    if (iRelative.startsWith(cConfigFolder, Qt::CaseSensitive))
        return true;
    if (iRelative == QStringLiteral("standard.kxt"))
        return true;
    // The default playlists and event lists lie at the top level only: a subfolder whose name
    // happens to match holds none of them.
    if (iRelative.contains(u'/'))
        return false;
    return RegExTest(QStringLiteral("^standard\\d+.kxp"), iRelative) ||
           RegExTest(QStringLiteral("^standard\\d+.kxe"), iRelative);
}

// Every file below the root, breadth first, as paths relative to it. A link to a folder is
// followed only when the folder lies inside the root, and each folder is visited once.
void ListFiles(const QString& iCanonicalRoot, QStringList& oFiles, QStringList& oRefused) {
    QQueue<QString> folders;
    folders.enqueue(QString());
    QSet<QString> visited{iCanonicalRoot};
    while (!folders.isEmpty()) {
        const QString folder = folders.dequeue();
        const QDir dir(iCanonicalRoot + folder);
        const QFileInfoList files =
            dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo& file : files)
            oFiles.append(folder + file.fileName());
        const QFileInfoList subfolders =
            dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
        for (const QFileInfo& subfolder : subfolders) {
            const QString relative = folder + subfolder.fileName();
            const QString canonical = CanonicalRoot(subfolder.absoluteFilePath());
            if (canonical != iCanonicalRoot && !IsBelow(iCanonicalRoot, canonical)) {
                // Only the configuration folder holds files of the copy list.
                if (IncludeTrailingDelimiter(relative).startsWith(cConfigFolder, Qt::CaseSensitive))
                    oRefused.append(
                        Refusal("%s is not imported: it leads out of the source folder.", relative));
                continue;
            }
            if (visited.contains(canonical))
                continue;
            visited.insert(canonical);
            folders.enqueue(relative + u'/');
        }
    }
}

// The local databases that "database.ini" names below the data folder.
void ListDatabases(const QString& iCanonicalRoot, QStringList& oFiles, QStringList& oRefused) {
    const QString listName = cConfigFolder + QStringLiteral("database.ini");
    std::optional<TAutoSaveMemIniFile> list;
    try {
        list.emplace(CheckedSource(iCanonicalRoot, listName));
    } catch (const EImportRefused& e) {
        oRefused.append(e.Message());
        return;
    } catch (const Exception&) {
        // A list that cannot be read names no database, as a missing one does.
        return;
    }
    for (int n = 0;; ++n) {
        const QString section = QStringLiteral("Database%1").arg(n);
        const QString type = list->ReadValue(section, QStringLiteral("Type")).value_or(QString());
        if (type.isEmpty())
            break;
        if (type != QStringLiteral("OndalisDBLite"))
            continue;
        try {
            const QString relative = DataFolderRelativeName(
                list->ReadValue(section, QStringLiteral("Filename")).value_or(QString()));
            if (!relative.isEmpty())
                oFiles.append(relative);
        } catch (const EImportRefused& e) {
            oRefused.append(e.Message());
        }
    }
}

void CopyFileThroughTemporary(const QString& iSource, const QString& iTarget) {
    QFile source(iSource);
    if (!source.open(QIODevice::ReadOnly))
        throw Exception(source.errorString());
    QSaveFile target(iTarget);
    if (!target.open(QIODevice::WriteOnly))
        throw Exception(target.errorString());
    constexpr qint64 cChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(cChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            throw Exception(source.errorString());
        if (target.write(chunk) != chunk.size())
            throw Exception(target.errorString());
    }
    if (!target.commit())
        throw Exception(target.errorString());
}

} // namespace

QString InstallationsFolder(const QString& iCommonDataFolder) {
    return IncludeTrailingDelimiter(iCommonDataFolder) + QStringLiteral("VELMAR CORAVEL/");
}

std::vector<TInstallation> FindInstallations(const QString& iCommonDataFolder,
                                             const QString& iOwnRootFolder) {
    const QString base = InstallationsFolder(iCommonDataFolder);
    const QString ownRoot = IncludeTrailingDelimiter(iOwnRootFolder);
    std::vector<TInstallation> result;
    const QStringList names =
        QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        if (!RegExTest(QStringLiteral("^\\d+\\.\\d+"), name))
            continue;
        if (IncludeTrailingDelimiter(base + name) == ownRoot)
            continue;
        result.push_back({name, base + name});
    }
    return result;
}

QString DataFolderRelativeName(const QString& iFilename) {
    const QString prefix = QStringLiteral("$DATAFOLDER");
    if (!iFilename.startsWith(prefix, Qt::CaseSensitive) || iFilename.size() <= prefix.size() ||
        (iFilename[prefix.size()] != u'\\' && iFilename[prefix.size()] != u'/'))
        return QString();
    QString rest = iFilename.mid(prefix.size() + 1);
    rest.replace(u'\\', u'/');
    const bool driveLetter = rest.size() >= 2 && rest[1] == u':' && rest[0].isLetter();
    if (rest.startsWith(u'/') || driveLetter)
        throw EImportRefused(Refusal("%s is not imported: the file name is absolute.", iFilename));
    QStringList segments;
    for (const QString& segment : rest.split(u'/')) {
        if (segment.isEmpty() || segment == QStringLiteral("."))
            continue;
        // A zero character would end the name where the system reads it, after the checks.
        if (segment == QStringLiteral("..") || segment.contains(QChar(0)))
            throw EImportRefused(
                Refusal("%s is not imported: it leads out of the source folder.", iFilename));
        segments.append(segment);
    }
    if (segments.isEmpty())
        throw EImportRefused(Refusal("%s is not imported: it is not a regular file.", iFilename));
    return segments.join(u'/');
}

TImportCopyList BuildImportCopyList(const QString& iSource, const QString& iTarget) {
    TImportCopyList result;
    const QString sourceRoot = CanonicalRoot(iSource);
    const QString targetRoot = CanonicalRoot(iTarget);
    if (sourceRoot.isEmpty())
        return result;
    QStringList files;
    ListFiles(sourceRoot, files, result.Refused);
    QStringList candidates;
    for (const QString& file : files)
        if (BelongsToConfiguration(file))
            candidates.append(file);
    ListDatabases(sourceRoot, candidates, result.Refused);
    for (const QString& candidate : candidates) {
        try {
            CheckedSource(sourceRoot, candidate);
            CheckedTarget(targetRoot, candidate);
            result.Entries.append(candidate);
        } catch (const EImportRefused& e) {
            result.Refused.append(e.Message());
        }
    }
    return result;
}

void CopyImportedFile(const QString& iSource, const QString& iTarget, const QString& iRelative) {
    const QString source = CheckedSource(CanonicalRoot(iSource), iRelative);
    const QString targetRoot = CanonicalRoot(iTarget);
    const QString target = CheckedTarget(targetRoot, iRelative);
    const QString folder = QFileInfo(target).path();
    if (!QDir().mkpath(folder))
        throw Exception(Translate("Cannot create the folder %s").replace(QStringLiteral("%s"), folder));
    // The folders made may have met a link that was not there when the path was checked.
    const QString madeFolder = CanonicalRoot(folder);
    if (madeFolder != targetRoot && !IsBelow(targetRoot, madeFolder))
        throw EImportRefused(Refusal("%s is not imported: it leads out of the target folder.", iRelative));
    CopyFileThroughTemporary(source, target);
}
