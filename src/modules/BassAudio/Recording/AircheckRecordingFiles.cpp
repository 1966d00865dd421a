/*
 * Decides where a recording named by a text command may be written, and turns a byte count into
 * the time shown. The allowed folders come from the configuration and go into the file check,
 * which resolves the requested path and each folder before comparing them. The caller gets the
 * resolved path back, or an exception when the path is refused.
 */
#include "modules/BassAudio/Recording/AircheckRecordingFiles.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path with the links and ".." of its longest existing part resolved; the part that
// does not exist yet follows as cleaned text.
QString ResolvedPath(const QString& iPath) {
    QString existing = QDir::cleanPath(iPath);
    QStringList rest;
    // Walks up until a folder exists. With only /data/Aircheck present, /data/Aircheck/new/a.wav
    // leaves "new" and "a.wav" in rest. A root is its own parent, which ends the loop.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing)
            break;
        rest.prepend(info.fileName());
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    rest.prepend(canonical.isEmpty() ? existing : canonical);
    return QDir::cleanPath(rest.join(QLatin1Char('/')));
}

bool IsInside(const QString& iPath, const QString& iFolder) {
    // The closing slash keeps a sibling out: /data/Aircheck2/a.wav does not begin with
    // /data/Aircheck/. The length test refuses the folder itself.
    const QString folder = iFolder.endsWith(QLatin1Char('/')) ? iFolder : iFolder + QLatin1Char('/');
    return iPath.startsWith(folder) && iPath.size() > folder.size();
}

} // namespace

QStringList AircheckCommandFolders(const IInstanceDataPtr& iInstance) {
    const QString stored = iInstance->GetConfig()->ReadString(cMainCategory, QStringLiteral("Aircheck"),
                                                              QStringLiteral("CommandFolders"), QString());
    QStringList folders;
    for (const QString& folder : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!folder.trimmed().isEmpty())
            folders << QDir::cleanPath(folder.trimmed());
    // A setting of blanks and semicolons only also ends up here, so the list returned has at least
    // one entry.
    if (folders.isEmpty())
        folders << QDir::cleanPath(iInstance->GetRootFolder() + QStringLiteral("Aircheck"));
    return folders;
}

QString AircheckCommandFile(const QString& iPath, const QStringList& iFolders) {
    const auto refuse = [&] {
        return EMessage(Translate("%1 is outside the folders allowed for aircheck recordings").arg(iPath));
    };
    if (iFolders.isEmpty() || iPath.trimmed().isEmpty())
        throw refuse();
    const QString absolute =
        QDir::isAbsolutePath(iPath) ? iPath : iFolders.first() + QLatin1Char('/') + iPath;
    QString resolved = ResolvedPath(absolute);
    bool inside = false;
    for (const QString& folder : iFolders)
        inside = inside || IsInside(resolved, ResolvedPath(folder));
    // Looks at the path before resolution, because the resolved one has already followed a link
    // and would no longer show it.
    const QFileInfo target(QDir::cleanPath(absolute));
    if (!inside || target.isSymLink() || target.isDir())
        throw refuse();
    return resolved;
}

QString AircheckRecordedTime(std::uint64_t iBytes, int iBytesPerSecond) {
    // A rate of 0 or below gives time 0 instead of a division by zero.
    const TTimeValue seconds = iBytesPerSecond > 0 ? double(iBytes) / double(iBytesPerSecond) : 0.0;
    // The time pattern counts hours of a day: a recording of a day and more gives its hours
    // itself, or 25 hours would show as one.
    constexpr double cDay = 86400;
    if (seconds < cDay)
        return FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, seconds);
    // 90061 seconds give 25 whole hours and 61 seconds left over, shown as 25:01:01.
    const auto hours = std::int64_t(seconds / 3600);
    return QString::number(hours) + QLatin1Char(':') +
           FormatTimeValue(QStringLiteral("nn:ss"), false, seconds - double(hours) * 3600);
}
