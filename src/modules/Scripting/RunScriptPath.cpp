/*
 * Turns a script name into a canonical path and raises unless that path is an existing file
 * beneath the script folder. Checks on the text come first, then folder and file are resolved on
 * disk and compared.
 */
#include "modules/Scripting/RunScriptPath.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFileInfo>

QString ResolveRunScriptPath(const QString& iFolder, const QString& iName) {
    // Backslashes count as separators too, so a ".." between backslashes is split off and refused
    // below.
    const QString name = QString(iName.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty())
        throw Exception(Translate("No script file named"));
    // Refused before anything is looked up: even a ".." that comes back into the folder.
    if (name.split(QLatin1Char('/')).contains(QLatin1String("..")))
        throw Exception(Translate("The file name %1 leaves the script folder").arg(iName));
    // Both sides of the final comparison are canonical. The slash added there keeps
    // "/scripts-old/a.kxs" from passing as a file of "/scripts".
    const QString folder = QFileInfo(iFolder).canonicalFilePath();
    if (folder.isEmpty())
        throw Exception(Translate("The script folder %1 does not exist").arg(iFolder));
    const QFileInfo file(QDir::isAbsolutePath(name) ? name : folder + QLatin1Char('/') + name);
    const QString path = file.canonicalFilePath();
    if (path.isEmpty() || !file.isFile())
        throw Exception(Translate("File not found: %1").arg(iName));
    // Compared as the file system names them: letter case counts.
    if (!path.startsWith(folder + QLatin1Char('/'), Qt::CaseSensitive))
        throw Exception(Translate("The file %1 is outside the script folder %2").arg(iName, folder));
    return path;
}
