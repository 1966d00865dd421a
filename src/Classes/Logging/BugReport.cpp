/*
 * Builds a plain-text report in memory and appends it to a file in one write. The exception text
 * comes from whatever the calling thread is handling at that moment, so a caller that wants it
 * included must call from inside its catch block. The debug-mode entry point adds the option check
 * and the log entry around the same saving routine.
 */
#include "Classes/Logging/BugReport.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/SystemRoutines.h"

#include <QDateTime>
#include <QFile>

#include <cstdlib>
#include <exception>
#include <execinfo.h>

namespace {
QString CurrentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    // Rethrowing a null exception_ptr is undefined, so the case of no exception being handled must
    // leave here. The empty result makes SaveBugReport omit the exception line.
    if (!current)
        return QString();
    try {
        // An exception_ptr gives no access to its object, so it is thrown again locally just to be
        // caught by type.
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return ExceptionMessage(error);
    } catch (...) {
        return QStringLiteral("(not a standard exception)");
    }
}

QStringList CallStack() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    QStringList result;
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return result;
    for (int i = 0; i < count; ++i)
        result.append(QString::fromLocal8Bit(symbols[i]));
    // The array and its strings are one allocation, so only the array is freed, after the strings
    // have been copied.
    std::free(symbols);
    return result;
}
} // namespace

QString GetBugReportFilename(const IInstanceDataPtr& iInstance) {
    // The default joins folder and name without a separator, so the root folder has to end in one.
    return iInstance->GetConfig()->ReadString(cMainCategory, QStringLiteral("Options"),
                                              QStringLiteral("BugReportFile"),
                                              iInstance->GetRootFolder() + QStringLiteral("bugreport.txt"));
}

bool SaveBugReport(const QString& iFilename) {
    QString report;
    report +=
        QStringLiteral("date/time  : %1\n").arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    report += QStringLiteral("version    : %1\n").arg(GetVersionString(true, true));
    report += QStringLiteral("thread id  : %1\n").arg(GetCurrentThreadIdValue());
    const QString exception = CurrentExceptionText();
    if (!exception.isEmpty())
        report += QStringLiteral("exception  : %1\n").arg(exception);
    report += QStringLiteral("call stack :\n");
    for (const QString& frame : CallStack())
        report += QStringLiteral("  %1\n").arg(frame);
    // The blank line separates this report from the next one appended.
    report += u'\n';

    QFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = report.toUtf8();
    return file.write(bytes) == bytes.size();
}

void SaveBugReportInDebugMode(const IInstanceDataPtr& iInstance) {
    if (!iInstance->GetOptions().Contains(TGlobalOption::goDebugMode))
        return;
    const QString filename = GetBugReportFilename(iInstance);
    iInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                      QStringLiteral("Bug report saved as %1").arg(filename));
    SaveBugReport(filename);
}
