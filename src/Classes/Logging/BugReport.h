#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

// Bug reports of the crash reporter: the program's version, the time, the thread, the
// exception being handled (when there is one) and the call stack, appended to the report
// file, so that earlier reports stay.

// The crash reporter's report file: "Ondalis"/"Options"/"BugReportFile", by default
// "bugreport.txt" in the instance's root folder.
QString GetBugReportFilename(const IInstanceDataPtr& iInstance);
// Appends a report of the current state to iFilename; false when it cannot be written.
bool SaveBugReport(const QString& iFilename);
// Only with the global option goDebugMode: logs "Bug report saved as %s" as an error,
// then saves a report to the instance's report file.
void SaveBugReportInDebugMode(const IInstanceDataPtr& iInstance);
