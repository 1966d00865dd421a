#include "Classes/Routines/DesktopFileTypes.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <utility>

namespace {

const QString cMimeNamespace = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString cPackageName = QStringLiteral("ondalis-file-types.xml");
const QString cDesktopName = QStringLiteral("ondalis-file-types.desktop");

void WriteAtomically(const QString& iFilename, const QByteArray& iContent) {
    QDir().mkpath(QFileInfo(iFilename).absolutePath());
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(iContent) != iContent.size() || !file.commit())
        throw Exception(Translate("Cannot write %1: %2").arg(iFilename, file.errorString()));
}

void RemoveFile(const QString& iFilename) {
    QFile file(iFilename);
    if (file.exists() && !file.remove())
        throw Exception(Translate("Cannot delete %1: %2").arg(iFilename, file.errorString()));
}

// The glob patterns of a shared-mime-info package.
QStringList PackageGlobs(const QString& iFilename) {
    QFile file(iFilename);
    QStringList globs;
    if (!file.open(QIODevice::ReadOnly))
        return globs;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.hasError())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("glob"))
            globs << xml.attributes().value(QStringLiteral("pattern")).toString();
    return globs;
}

// The patterns of a compiled glob list ("globs2": weight:type:pattern, "globs": type:pattern).
QStringList CompiledGlobs(const QString& iFilename) {
    QFile file(iFilename);
    QStringList globs;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return globs;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(':'));
        if (fields.size() >= 3 && !fields.at(0).isEmpty() && fields.at(0).at(0).isDigit())
            globs << fields.at(2);
        else if (fields.size() >= 2)
            globs << fields.at(1);
    }
    return globs;
}

// The general escapes of a desktop entry's string values.
QString EscapedValue(const QString& iValue) {
    QString result;
    for (const QChar c : iValue) {
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            result += QStringLiteral("\\r");
        else
            result += c;
    }
    return result;
}

void RunIfInstalled(const QString& iTool, const QString& iFolder) {
    const QString program = QStandardPaths::findExecutable(iTool);
    if (program.isEmpty() || !QDir(iFolder).exists())
        return;
    QProcess process;
    process.setChildProcessModifier(CloseDescriptorsOnExec);
    process.start(program, {iFolder});
    if (process.waitForStarted(5000))
        process.waitForFinished(60000);
}

} // namespace

TDesktopFileTypes::TDesktopFileTypes(QString iUserDataFolder, QStringList iDataFolders, QString iExecutable)
    : fUserDataFolder(std::move(iUserDataFolder)), fDataFolders(std::move(iDataFolders)),
      fExecutable(std::move(iExecutable)) {}

TDesktopFileTypes TDesktopFileTypes::FromEnvironment() {
    QString user = qEnvironmentVariable("XDG_DATA_HOME");
    if (user.isEmpty() || QDir::isRelativePath(user))
        user = QDir::homePath() + QStringLiteral("/.local/share");
    QStringList folders;
    for (const QString& folder :
         qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    if (folders.isEmpty())
        folders = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return {user, folders, QCoreApplication::applicationFilePath()};
}

QString TDesktopFileTypes::MimeTypeOf(const QString& iProgID) {
    return QStringLiteral("application/x-") + iProgID.toLower().replace(QLatin1Char('.'), QLatin1Char('-'));
}

QString TDesktopFileTypes::QuotedExecArgument(const QString& iArgument) {
    QString result = QStringLiteral("\"");
    for (const QChar c : iArgument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\');
        // A lone "%" would start a field code.
        if (c == QLatin1Char('%'))
            result += QLatin1Char('%');
        result += c;
    }
    return result + QLatin1Char('"');
}

QString TDesktopFileTypes::ExecLine() const {
    // The launcher hands the file over as one argument: a field code must stand unquoted.
    return EscapedValue(QuotedExecArgument(fExecutable) + QStringLiteral(" -o %f"));
}

QString TDesktopFileTypes::GetPackageFile() const {
    return fUserDataFolder + QStringLiteral("/mime/packages/") + cPackageName;
}

QString TDesktopFileTypes::GetDesktopFile() const {
    return fUserDataFolder + QStringLiteral("/applications/") + cDesktopName;
}

bool TDesktopFileTypes::IsExtensionRegistered(const QString& iExtension) const {
    const QString pattern = QLatin1Char('*') + iExtension;
    QStringList folders{fUserDataFolder};
    folders += fDataFolders;
    for (const QString& folder : std::as_const(folders)) {
        const QString mime = folder + QStringLiteral("/mime/");
        for (const char* list : {"globs2", "globs"})
            if (CompiledGlobs(mime + QLatin1String(list)).contains(pattern, Qt::CaseInsensitive))
                return true;
        const QDir packages(mime + QStringLiteral("packages"));
        for (const QString& name : packages.entryList({QStringLiteral("*.xml")}, QDir::Files))
            if (PackageGlobs(packages.filePath(name)).contains(pattern, Qt::CaseInsensitive))
                return true;
    }
    return false;
}

std::vector<TDesktopFileTypes::TRegisteredType> TDesktopFileTypes::GetRegistered() const {
    std::vector<TRegisteredType> types;
    QFile file(GetPackageFile());
    if (!file.open(QIODevice::ReadOnly))
        return types;
    QStringList opening;
    QFile desktop(GetDesktopFile());
    if (desktop.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!desktop.atEnd()) {
            const QString line = QString::fromUtf8(desktop.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("MimeType=")))
                opening = line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
    QXmlStreamReader xml(&file);
    TRegisteredType* current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QStringLiteral("mime-type")) {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            TRegisteredType entry;
            entry.MimeType = type;
            entry.Open = opening.contains(type);
            types.push_back(entry);
            current = &types.back();
        } else if (current && name == QStringLiteral("comment") && xml.attributes().isEmpty()) {
            current->Description = xml.readElementText();
        } else if (current && name == QStringLiteral("generic-icon")) {
            current->Icon = xml.attributes().value(QStringLiteral("name")).toString();
        } else if (current && name == QStringLiteral("glob")) {
            current->Extension = xml.attributes().value(QStringLiteral("pattern")).toString().mid(1);
        }
    }
    return types;
}

void TDesktopFileTypes::Register(const TDesktopFileType& iType) {
    std::vector<TRegisteredType> types = GetRegistered();
    const TRegisteredType entry{MimeTypeOf(iType.ProgID), iType.Description, iType.Extension, iType.Icon,
                                iType.Open};
    const auto same = std::find_if(types.begin(), types.end(), [&](const TRegisteredType& iOther) {
        return iOther.MimeType == entry.MimeType;
    });
    if (same != types.end())
        *same = entry;
    else
        types.push_back(entry);
    WritePackage(types);
    if (std::any_of(types.begin(), types.end(), [](const TRegisteredType& iEntry) { return iEntry.Open; }))
        WriteDesktopEntry(types);
    RefreshCaches();
}

void TDesktopFileTypes::UnregisterAll() {
    RemoveFile(GetPackageFile());
    RemoveFile(GetDesktopFile());
    RefreshCaches();
}

void TDesktopFileTypes::WritePackage(const std::vector<TRegisteredType>& iTypes) const {
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(cMimeNamespace);
    xml.writeStartElement(cMimeNamespace, QStringLiteral("mime-info"));
    for (const TRegisteredType& type : iTypes) {
        xml.writeStartElement(cMimeNamespace, QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), type.MimeType);
        xml.writeTextElement(cMimeNamespace, QStringLiteral("comment"), type.Description);
        if (!type.Icon.isEmpty()) {
            xml.writeEmptyElement(cMimeNamespace, QStringLiteral("generic-icon"));
            xml.writeAttribute(QStringLiteral("name"), type.Icon);
        }
        xml.writeEmptyElement(cMimeNamespace, QStringLiteral("glob"));
        xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + type.Extension);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    WriteAtomically(GetPackageFile(), content);
}

void TDesktopFileTypes::WriteDesktopEntry(const std::vector<TRegisteredType>& iTypes) const {
    QString mimeTypes;
    for (const TRegisteredType& type : iTypes)
        if (type.Open)
            mimeTypes += type.MimeType + QLatin1Char(';');
    const QString content =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2\n"
                       "MimeType=%3\n"
                       "NoDisplay=true\n"
                       "Terminal=false\n")
            .arg(EscapedValue(QFileInfo(fExecutable).completeBaseName()), ExecLine(), mimeTypes);
    WriteAtomically(GetDesktopFile(), content.toUtf8());
}

void TDesktopFileTypes::RefreshCaches() const {
    RunIfInstalled(QStringLiteral("update-mime-database"), fUserDataFolder + QStringLiteral("/mime"));
    RunIfInstalled(QStringLiteral("update-desktop-database"),
                   fUserDataFolder + QStringLiteral("/applications"));
}
