/*
 * Converts paths between their absolute, stored and displayable forms, and tells what kind of
 * place a name or path refers to. Apart from GetExeFolder and IsUNCPath, which ask the system, the
 * functions work on the text alone. Root comparisons first add a trailing delimiter, so that a
 * root matches only at a folder boundary. Stored paths carry the data folder prefix, which
 * MakeDataFolderPath writes, ExpandDataFolderPath resolves and LocalPathFromStored leaves intact.
 */
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Instance/InstanceData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <sys/vfs.h>

namespace {
const QString cDataFolder = QString::fromUtf16(cDataFolderPrefix);

// The magic numbers of statfs(2) for the network file systems.
constexpr unsigned long cNetworkFileSystems[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x00C36400, // Ceph
    0x01021997, // 9P
};
} // namespace

QString GetExeFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Callers get an empty string when the link cannot be read, not "/".
    if (error)
        return QString();
    return IncludeTrailingDelimiter(QString::fromStdString(exe.parent_path().string()));
}

QString ExtractFileBaseName(const QString& iPath) {
    const QString name = iPath.mid(iPath.lastIndexOf(u'/') + 1);
    // Only the last extension goes: "mix.tar.gz" gives "mix.tar", and a name whose only dot comes
    // first gives an empty text.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString IncludeTrailingDelimiterIfAny(const QString& iPath) {
    return iPath.isEmpty() ? iPath : IncludeTrailingDelimiter(iPath);
}

QString IncludeTrailingDelimiter(const QString& iPath) {
    return iPath.endsWith(u'/') ? iPath : iPath + u'/';
}

QString RebasePath(const QString& iOldRoot, const QString& iNewRoot, const QString& iPath) {
    const QString oldRoot = IncludeTrailingDelimiter(iOldRoot);
    // With the delimiter, the root "/data" does not match "/database/a.wav". The root itself,
    // written without a trailing delimiter, does not match either and comes back unchanged.
    if (!iPath.startsWith(oldRoot, Qt::CaseSensitive))
        return iPath;
    return IncludeTrailingDelimiter(iNewRoot) + iPath.mid(oldRoot.size());
}

QString MakeDataFolderPath(const IInstanceDataPtr& iInstance, const QString& iPath) {
    const QString root = IncludeTrailingDelimiter(iInstance->GetRootFolder());
    if (!iPath.startsWith(root, Qt::CaseSensitive))
        return iPath;
    // Only the prefix holds a backslash; the rest keeps its "/". With the root "/srv/data",
    // "/srv/data/a/b.wav" becomes "$DATAFOLDER\a/b.wav".
    return cDataFolder + iPath.mid(root.size());
}

QString ExpandDataFolderPath(const IInstanceDataPtr& iInstance, const QString& iPath) {
    if (!iPath.startsWith(cDataFolder, Qt::CaseSensitive))
        return iPath;
    return IncludeTrailingDelimiter(iInstance->GetRootFolder()) + iPath.mid(cDataFolder.size());
}

QString LocalPathFromStored(const QString& iPath) {
    if (GetLocationKind(iPath) != TLocationKind::lkLocalFile)
        return iPath;
    // Conversion starts behind the prefix, because ExpandDataFolderPath recognises it only with
    // its backslash.
    const qsizetype keep = iPath.startsWith(cDataFolder, Qt::CaseSensitive) ? cDataFolder.size() : 0;
    QString result = iPath;
    for (qsizetype i = keep; i < result.size(); ++i)
        if (result[i] == u'\\')
            result[i] = u'/';
    return result;
}

TLocationKind GetLocationKind(const QString& iFilename) {
    if (iFilename.isEmpty())
        return TLocationKind::lkNone;
    const auto has = [&](const char* iPrefix) {
        return iFilename.startsWith(QLatin1String(iPrefix), Qt::CaseInsensitive);
    };
    if (has("http:") || has("https:") || has("ftp:"))
        return TLocationKind::lkURL;
    if (has("dbserver:"))
        return TLocationKind::lkDBServer;
    if (has("ram:"))
        return TLocationKind::lkRAM;
    return TLocationKind::lkLocalFile;
}

QString NameWithoutUserInfo(const QString& iFilename) {
    const qsizetype schemeEnd = iFilename.indexOf(QLatin1String("://"));
    if (schemeEnd <= 0)
        return iFilename;
    const qsizetype authority = schemeEnd + 3;
    qsizetype authorityEnd = iFilename.size();
    // The host part ends at the first of these characters, so an "@" in the path or query is not
    // taken for the end of user information.
    for (const QChar end : {u'/', u'?', u'#'}) {
        const qsizetype at = iFilename.indexOf(end, authority);
        if (at >= 0)
            authorityEnd = std::min(authorityEnd, at);
    }
    const qsizetype userInfoEnd = iFilename.lastIndexOf(u'@', authorityEnd - 1);
    if (userInfoEnd < authority)
        return iFilename;
    return iFilename.left(authority) + iFilename.mid(userInfoEnd + 1);
}

void RaiseWithoutUserInfo(const Exception& iError, const QString& iFilename) {
    const QString shown = NameWithoutUserInfo(iFilename);
    // The bare throw needs an active handler and keeps the exception's own type. The replacement
    // below is always an EMessage, so outer handlers for the original type do not see it.
    if (shown == iFilename || !iError.Message().contains(iFilename))
        throw;
    throw EMessage(QString(iError.Message()).replace(iFilename, shown));
}

bool IsUNCPath(const QString& iPath) {
    if (iPath.isEmpty())
        return false;
    QString existing = QDir::cleanPath(QFileInfo(iPath).absoluteFilePath());
    // Climbs until something exists, since statfs needs an existing path. A folder that is its own
    // parent is the top, which ends the search.
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return false;
        existing = parent;
    }
    struct statfs fs {};
    if (statfs(QFile::encodeName(existing).constData(), &fs) != 0)
        return false;
    // f_type can be a signed type, so a value with its top bit set, such as 0xFF534D42, may arrive
    // sign-extended; the mask makes it comparable with the table.
    const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL;
    for (unsigned long network : cNetworkFileSystems)
        if (type == network)
            return true;
    return false;
}
