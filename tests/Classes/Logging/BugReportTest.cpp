/*
 * Checks when a bug report is written, where it goes and what the log says about it. Each test has
 * its own temporary root folder, so reports from other runs cannot be mistaken for its own. A
 * TLogWatcher is set up before the calls to collect the log line that accompanies a saved report.
 */
#include "Classes/Logging/BugReport.h"

#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString ReadText(const QString& iPath) {
    QFile file(iPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

TEST(BugReport, OnlyInDebugModeLoggedAndAppendedInTheRootFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = MakeTestInstance(nullptr, root.path());
    const QString report = root.path() + "/bugreport.txt";
    ASSERT_EQ(GetBugReportFilename(instance), report);
    TLogWatcher log(instance);

    try {
        throw EMessage("first failure");
    } catch (const Exception&) {
        // Called inside the handler, where the exception is still current and the report can name
        // it without being passed it.
        SaveBugReportInDebugMode(instance);
    }
    EXPECT_FALSE(QFile::exists(report)) << "no report outside debug mode";

    TGlobalOptions options;
    options.Include(TGlobalOption::goDebugMode);
    instance->SetOptions(options);
    try {
        throw EMessage("second failure");
    } catch (const Exception&) {
        SaveBugReportInDebugMode(instance);
    }
    // No exception is current here, so this report has a call stack but no exception line: two
    // stacks and one exception in the file.
    SaveBugReportInDebugMode(instance);

    const QString text = ReadText(report);
    EXPECT_FALSE(text.contains("first failure"));
    EXPECT_TRUE(text.contains("exception  : second failure")) << text.toStdString();
    EXPECT_EQ(text.count("call stack :"), 2) << "a later report is appended";
    EXPECT_EQ(text.count("exception  :"), 1) << "a report outside a handler names no exception";

    const auto lines = log.SettledLines();
    // One line for each report written; the call outside debug mode logs nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetData(0).toInt(), int(TLogCategory::lcError));
    EXPECT_EQ(lines[0]->GetData(1).toString(), "Bug report saved as " + report);
}

TEST(BugReport, DebugModeReportsGoToTheCrashReportersConfiguredFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto config = std::make_shared<TTestConfiguration>();
    const QString configured = root.path() + "/reports.txt";
    // With this entry set, the default bugreport.txt in the root folder must not appear at all.
    config->Set("Ondalis", "Options", "BugReportFile", configured);
    auto instance = MakeTestInstance(config, root.path());
    EXPECT_EQ(GetBugReportFilename(instance), configured);
    TGlobalOptions options;
    options.Include(TGlobalOption::goDebugMode);
    instance->SetOptions(options);
    TLogWatcher log(instance);

    SaveBugReportInDebugMode(instance);
    EXPECT_TRUE(ReadText(configured).contains("call stack :"));
    EXPECT_FALSE(QFile::exists(root.path() + "/bugreport.txt"));
    // Log messages arrive through a queue, so the line may not be there yet when the save returns.
    ASSERT_TRUE(log.fLines.WaitFor(1));
    EXPECT_EQ(log.fLines.Messages()[0]->GetData(1).toString(), "Bug report saved as " + configured);
}

TEST(BugReport, AnUnwritableFileIsReportedNotRaised) {
    // The folder does not exist, so the file cannot be opened; the caller gets false rather than
    // an exception.
    EXPECT_FALSE(SaveBugReport("/nonexistent-folder/bugreport.txt"));
}
