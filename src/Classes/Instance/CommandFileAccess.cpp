/*
 * Decides whether a file named by a command may be used, and under which full name. A URL passes
 * only if the configuration allows it; any other name is resolved to a canonical path that must
 * lie below the root folder or one of the default directories. An empty result means refusal, with
 * the reason in oReason, which CheckedCommandFileName writes to the log.
 */
#include "Classes/Instance/CommandFileAccess.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool HasScheme(const QString& iFilename) {
    // Two letters at least, so that a drive letter is not taken for a scheme.
    static const QRegularExpression sScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return sScheme.match(iFilename).hasMatch();
}

bool HasParentStep(const QString& iFilename) {
    const QStringList parts = QDir::fromNativeSeparators(iFilename).split(QLatin1Char('/'));
    // Compares whole path parts: "a/../b.wav" has such a step, "a..b.wav" has none.
    return parts.contains(QStringLiteral(".."));
}

// The folder's canonical name, empty when it is not set or does not exist.
QString CanonicalFolder(const QString& iFolder) {
    return iFolder.isEmpty() ? QString() : QFileInfo(iFolder).canonicalFilePath();
}

bool IsInside(const QString& iFile, const QString& iFolder) {
    // An unset folder must match nothing; with the slash added below it would become "/" and match
    // every absolute path.
    if (iFolder.isEmpty())
        return false;
    // The closing slash keeps "/data/media" from matching "/data/media2/a.wav".
    const QString folder = iFolder.endsWith(QLatin1Char('/')) ? iFolder : iFolder + QLatin1Char('/');
    return iFile.startsWith(folder);
}

} // namespace

QString CommandFileName(const IInstanceDataPtr& iInstance, const QString& iFilename, QString& oReason) {
    const QString name = iFilename.trimmed();
    const IConfigurationPtr config = iInstance->GetConfig();
    if (name.isEmpty()) {
        oReason = QStringLiteral("no file name");
        return {};
    }
    if (HasScheme(name)) {
        if (config->ReadOnOff(QStringLiteral("Ondalis"), QStringLiteral("Commands"),
                              QStringLiteral("AllowURLs"), false))
            return name;
        oReason = QStringLiteral("URLs are not allowed");
        return {};
    }
    if (HasParentStep(name)) {
        oReason = QStringLiteral("the path leaves its folder");
        return {};
    }
    const QString root = iInstance->GetRootFolder();
    // A relative name counts from the root folder or, when there is none, from the current
    // directory.
    const QFileInfo info(QDir::isAbsolutePath(name) || root.isEmpty() ? name : QDir(root).filePath(name));
    // The file exists for every command that reads one; a file that is to be written is
    // judged by its folder.
    const QString canonical = info.exists()
                                  ? info.canonicalFilePath()
                                  : QDir(CanonicalFolder(info.absolutePath())).filePath(info.fileName());
    // When the folder of a new file does not exist, its canonical name is empty and the joined
    // path stays relative, which is caught here.
    if (canonical.isEmpty() || !QDir::isAbsolutePath(canonical)) {
        oReason = QStringLiteral("the folder does not exist");
        return {};
    }
    // Both sides of the comparison are canonical, so symbolic links are resolved before the
    // prefixes are compared. Folders that are not set stay in the list as empty strings.
    QStringList folders{CanonicalFolder(root)};
    for (const TDefaultDirectory purpose :
         {TDefaultDirectory::ddInsertFiles, TDefaultDirectory::ddOpenPlaylist,
          TDefaultDirectory::ddSavePlaylist, TDefaultDirectory::ddOpenDesktop,
          TDefaultDirectory::ddSaveDesktop})
        folders << CanonicalFolder(GetDefaultDirectory(config, purpose, QString()));
    for (const QString& folder : folders)
        if (IsInside(canonical, folder))
            return canonical;
    oReason = QStringLiteral("outside the allowed folders");
    return {};
}

QString CheckedCommandFileName(const IInstanceDataPtr& iInstance, const QString& iFilename) {
    QString reason;
    const QString name = CommandFileName(iInstance, iFilename, reason);
    // The name is logged as the command gave it, untrimmed. Passing both values to one arg call
    // keeps a "%2" within the file name from being replaced.
    if (name.isEmpty())
        iInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Refused file %1 of a command: %2").arg(iFilename, reason));
    return name;
}
