#include "Classes/Routines/ShellExecute.h"

#include "Classes/Instance/CommandLine.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/SystemRoutines.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {
QStringList SplitArguments(const QString& iParameters) {
    QStringList result;
    qsizetype cursor = 0;
    qsizetype length = 0;
    QString argument;
    while (NextCmdLineArg(iParameters, cursor, &argument, length))
        result.append(argument);
    return result;
}

// The program file that iFile names, or empty when it names no program.
QString FindProgram(const QString& iFile) {
    if (GetLocationKind(iFile) != TLocationKind::lkLocalFile)
        return QString();
    QFileInfo info(iFile);
    if (!info.exists() && !iFile.contains(u'/'))
        info = QFileInfo(QStandardPaths::findExecutable(iFile));
    if (!info.isFile() || !info.isExecutable())
        return QString();
    return info.absoluteFilePath();
}
// Started on its own, with none of the program's descriptors.
bool StartDetached(const QString& iProgram, const QStringList& iArguments) {
    QProcess process;
    process.setProgram(iProgram);
    process.setArguments(iArguments);
    process.setChildProcessModifier(CloseDescriptorsOnExec);
    return process.startDetached();
}
} // namespace

void ShellExecuteOpen(const QString& iFile, const QString& iParameters, int iShow) {
    if (iFile.isEmpty())
        return;
    const QString program = FindProgram(iFile);
    // A document on a file system that marks every file executable fails to start as a
    // program; it is then opened as a document.
    if (!program.isEmpty() && StartDetached(program, SplitArguments(iParameters)))
        return;
    // A relative name that begins with "-" would be read as an option of the opener.
    const QString document = iFile.startsWith(u'-') ? QStringLiteral("./") + iFile : iFile;
    StartDetached(QStringLiteral("xdg-open"), {document});
}
