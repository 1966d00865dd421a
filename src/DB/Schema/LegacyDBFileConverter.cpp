/*
 * Moves a database through two runs of the SQLite shell with a text pass between them: the first
 * run dumps the input to SQL, the pass rewrites that text, and the second run feeds it into a new
 * file. The steps hand over only through files in one temporary folder, so each must have finished
 * before the next starts. A failing step throws EMessage, which ends the conversion there.
 */
#include "DB/Schema/LegacyDBFileConverter.h"

#include "DB/Schema/DBMaintenance.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/SystemRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Runs the SQLite shell with its input or output redirected to a file, and
// waits for it without limit, as the conversion of a large file may take long.
void RunSQLiteShell(const QStringList& iArguments, const QString& iInputFile, const QString& iOutputFile) {
    // The shell is looked up in the system's search path on each run, so a missing one gets its
    // own message instead of a start error.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        throw EMessage(QStringLiteral("The SQLite command-line shell (sqlite3) is not installed."));
    QProcess process;
    process.setProgram(program);
    process.setArguments(iArguments);
    // The modifier runs in the child process just before the shell replaces it.
    process.setChildProcessModifier(CloseDescriptorsOnExec);
    if (!iInputFile.isEmpty())
        process.setStandardInputFile(iInputFile);
    if (!iOutputFile.isEmpty())
        process.setStandardOutputFile(iOutputFile);
    process.start();
    if (!process.waitForStarted(-1))
        throw EMessage(QStringLiteral("Error executing %1: %2").arg(program, process.errorString()));
    process.waitForFinished(-1);
    // After a crash the exit code means nothing, so -1 stands in for it and the check below fails
    // as for any nonzero code.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (code != 0)
        throw EMessage(QStringLiteral("Error executing %1 %2. Exit code %3")
                           .arg(program, iArguments.join(QLatin1Char(' ')))
                           .arg(code));
}

} // namespace

// Only the last extension is replaced and the folder stays: "music.old.db" becomes
// "music.old.kxdb" beside it.
QString LegacyDBOutputFilename(const QString& iInput) {
    const QFileInfo info(iInput);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".kxdb"));
}

void ConvertLegacyDump(const QString& iDump, const QString& iUnicodeDump,
                       const std::function<void(const QString&)>& iLog) {
    QFile input(iDump);
    if (!input.open(QIODevice::ReadOnly))
        throw EMessage(QStringLiteral("Cannot open \"%1\": %2").arg(iDump, input.errorString()));
    QFile output(iUnicodeDump);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EMessage(QStringLiteral("Cannot create \"%1\": %2").arg(iUnicodeDump, output.errorString()));
    int lines = 0;
    while (!input.atEnd()) {
        QByteArray line = input.readLine();
        // The last line may lack its line feed; cutting it here and writing one below ends every
        // line alike.
        if (line.endsWith('\n'))
            line.chop(1);
        // The raw bytes are compared, before decoding, and a dropped line does not count towards
        // the progress.
        if (line.startsWith("CREATE VIEW v_items"))
            continue;
        output.write(AnsiToString(line).toUtf8());
        output.write("\n");
        // With 1250 lines written, iLog hears 500 and 1000.
        if (++lines % 500 == 0 && iLog)
            iLog(QStringLiteral("%1 lines...").arg(lines));
    }
    // These follow the whole dump, as the tables must be filled before their slots are rewritten:
    // "2020-01-02 03:04:05" becomes "2020-01-02 03:04:05.000".
    output.write("UPDATE playlist SET slot=strftime('%Y-%m-%d %H:%M:%f', slot);\n");
    output.write("UPDATE playlist_attributes SET slot=strftime('%Y-%m-%d %H:%M:%f', slot);\n");
    // Writes are buffered, so the flush brings out a late error, such as a full disk, before the
    // text is used.
    if (input.error() != QFileDevice::NoError || !output.flush())
        throw EMessage(QStringLiteral("Cannot convert \"%1\": %2").arg(iDump, output.errorString()));
}

void ConvertLegacyDBFile(const QString& iInput, const QString& iOutput, bool iReplace,
                         const std::function<void(const QString&)>& iLog) {
    const auto log = [&](const QString& iLine) {
        if (iLog)
            iLog(iLine);
    };
    // Comes before the look at iReplace, which therefore cannot permit overwriting the input.
    if (IsSameFile(iInput, iOutput))
        throw EMessage(QStringLiteral("The converted file must not replace \"%1\".").arg(iInput));
    if (!QFileInfo(iInput).isFile())
        throw EMessage(QStringLiteral("File not found: \"%1\"").arg(iInput));
    if (QFileInfo::exists(iOutput) && !iReplace)
        throw EMessage(QStringLiteral("%1 already exists").arg(iOutput));
    log(QStringLiteral("Conversion process started"));
    // Only this user reads the dumps, and nobody can place a link under their names; the folder
    // goes with them when the conversion ends.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw EMessage(QStringLiteral("Cannot create a temporary folder: %1").arg(folder.errorString()));
    const QString dump = folder.filePath(QStringLiteral("ondalisdb-dump.txt"));
    const QString unicodeDump = folder.filePath(QStringLiteral("ondalisdb-dump-unicode.txt"));
    log(QStringLiteral("Creating text dump of %1 to %2").arg(iInput, dump));
    // An empty file name leaves that stream unredirected: here only the output goes to a file, in
    // the load below only the input.
    RunSQLiteShell({QStringLiteral("-readonly"), iInput, QStringLiteral(".dump")}, QString(), dump);
    log(QStringLiteral("Converting dump from  %1 to %2").arg(dump, unicodeDump));
    ConvertLegacyDump(dump, unicodeDump, iLog);
    // The new file is loaded beside the output and replaces it only once complete; the shell
    // stops at the first failing statement rather than leave a half-loaded file.
    log(QStringLiteral("Creating %1 from %2").arg(iOutput, unicodeDump));
    WriteDatabaseFileWhole(iOutput, [&](const QString& iPart) {
        RunSQLiteShell({QStringLiteral("-bail"), iPart}, unicodeDump, QString());
    });
    log(QStringLiteral("Finished"));
}
