#include "Classes/Routines/ShellExecute.h"

#include "Classes/Instance/CommandLine.h"
#include "Classes/Routines/PathRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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
// Started on its own (its parent is gone, so that it is no child to reap), with the
// standard streams and none of the program's other descriptors, whoever opened them.
// QProcess's detached start would pass on every descriptor opened without close-on-exec.
bool StartDetached(const QString& iProgram, const QStringList& iArguments) {
    const QString program = iProgram.contains(u'/') ? iProgram : QStandardPaths::findExecutable(iProgram);
    if (program.isEmpty())
        return false;
    std::vector<QByteArray> storage{QFile::encodeName(program)};
    for (const QString& argument : iArguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The program's start is told through the pipe: nothing when it runs, errno when not.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a threaded process from here on.
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
        ::execv(argv[0], argv.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    bool started = false;
    if (child > 0) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int error = 0;
        ssize_t read = 0;
        do
            read = ::read(report[0], &error, sizeof error);
        while (read < 0 && errno == EINTR);
        started = read == 0;
    }
    ::close(report[0]);
    return started;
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
