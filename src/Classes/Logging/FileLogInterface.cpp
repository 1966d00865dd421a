/*
 * Writes play-log and system-log records to text files. Each record expands the configured file
 * name anew, so the target can change from one record to the next, and then hands the finished
 * line to WriteLogFileLine with the overwrite switch.
 */
#include "Classes/Logging/FileLogInterface.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Logging/LogFileLine.h"

QString TBaseFileLogInterface::DoGetCaption() {
    // Passing both values in one arg call replaces them together, so a "%1" or "%2" in the file
    // name is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fFilename);
}

void TFileLogInterface::DoStartLog(const std::vector<IPlaylistItemPtr>& iItems, quint8,
                                   const QString& iUniqueID) {
    if (!fStartFormat.isEmpty())
        WriteLine(iItems, fStartFormat, 0, iUniqueID);
}

void TFileLogInterface::DoStopLog(const std::vector<IPlaylistItemPtr>& iItems, quint8, TTimeValue iDuration,
                                  const QString& iUniqueID) {
    if (!fStopFormat.isEmpty())
        WriteLine(iItems, fStopFormat, iDuration, iUniqueID);
}

void TFileLogInterface::WriteLine(const std::vector<IPlaylistItemPtr>& iItems, const QString& iFormat,
                                  TTimeValue iDuration, const QString& iUniqueID) {
    // One reading of the clock serves both file name and line, so a record written around midnight
    // cannot disagree with its file's date.
    const TDateTime now = fInstance->FakeNow();
    const QString filename = ExpandPlaylistVariables(fFilename, fInstance, iItems, iUniqueID, now, iDuration,
                                                     TExpansionTarget::etFileName);
    const QString line = ExpandPlaylistVariables(iFormat, fInstance, iItems, iUniqueID, now, iDuration,
                                                 TExpansionTarget::etLine);
    WriteLogFileLine(filename, line, fOverwrite);
}

void TSystemLogFileLogInterface::DoSystemLog(TLogCategory iCategory, const QString& iMessage) {
    if (!fCategories.Contains(iCategory))
        return;
    const TDateTime now = fInstance->FakeNow();
    // A system-log entry belongs to no playlist item, hence the null item, empty ID and zero
    // duration.
    const QString filename =
        ExpandVariables(fFilename, fInstance, nullptr, QString(), now, 0, TExpansionTarget::etFileName);
    WriteLogFileLine(filename, SystemLogFileLine(now, iCategory, iMessage), fOverwrite);
}
