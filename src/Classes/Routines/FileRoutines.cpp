#include "Classes/Routines/FileRoutines.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <QSet>

#include <filesystem>

void CopyFileOrRaise(const QString& iSource, const QString& iTarget, bool iOverwrite) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto options = iOverwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (fs::copy_file(fs::path(iSource.toStdString()), fs::path(iTarget.toStdString()), options, error))
        return;
    if (!error)
        error = std::make_error_code(std::errc::file_exists);
    throw EOSError(error.value(), QString::fromStdString(error.message()));
}

IStringsPtr FindFiles(const QString& iPattern, bool iRecursive) {
    const qsizetype split = iPattern.lastIndexOf(u'/') + 1;
    QString mask = iPattern.mid(split);
    if (mask == QStringLiteral("*.*"))
        mask = QStringLiteral("*");
    const QStringList masks{mask};

    auto result = std::make_shared<TStringsAdapter>();
    QQueue<QString> folders;
    folders.enqueue(IncludeTrailingDelimiterIfAny(iPattern.left(split)));
    QSet<QString> visited;
    while (!folders.isEmpty()) {
        const QString folder = folders.dequeue();
        QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        if (iRecursive) {
            // A link back to a folder above would queue it again for ever.
            const QString canonical = dir.canonicalPath();
            if (canonical.isEmpty() || visited.contains(canonical))
                continue;
            visited.insert(canonical);
        }
        const QFileInfoList files =
            dir.entryInfoList(masks, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo& file : files)
            result->Add(folder + file.fileName());
        if (!iRecursive)
            continue;
        const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& subfolder : subfolders)
            folders.enqueue(folder + subfolder.fileName() + u'/');
    }
    return result;
}

QByteArray LoadResourceData(const QString& iName, const QString& iType) {
    QFile resource(QStringLiteral(":/%1/%2").arg(iType, iName));
    if (!resource.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(iName));
    return resource.readAll();
}

QString ResolveShellLink(const QString& iFilename) {
    const QFileInfo info(iFilename);
    if (!info.isSymLink())
        return iFilename;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? iFilename : target;
}
