#include "Classes/Audio/AudioBugReportSection.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Logging/CrashReporter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/TestInstance.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

QByteArray ReadAll(const QString& iFilename) {
    QFile file(iFilename);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CrashReporter, TheAudioSectionListsAssignmentsAndDevicesInCrLfLines) {
    auto instance = MakeTestInstance();
    EXPECT_EQ(AddAudioBugReportSection(instance),
              "Playback Assignment:\r\n\r\ndefault=\r\n\r\n\r\nPlayback Devices:\r\n\r\n\r\n\r\n"
              "Record Assignment:\r\n\r\ndefault=\r\n\r\n\r\nRecord Devices:\r\n\r\n");
}

// Each child crashes on purpose with the program's reporter set up. A child runs this test
// again from its start in a new process, so the parent hands it the root folder through the
// environment, which the child inherits.
TEST(CrashReporterDeathTest, AFatalSignalAppendsAReportWithTheEnabledSections) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static std::optional<QTemporaryDir> sRoot;
    if (qEnvironmentVariableIsEmpty("ONDALIS_CRASH_ROOT")) {
        sRoot.emplace();
        qputenv("ONDALIS_CRASH_ROOT", sRoot->path().toUtf8());
    }
    const QString root = qEnvironmentVariable("ONDALIS_CRASH_ROOT") + QStringLiteral("/");
    const QString report = root + QStringLiteral("bugreport.txt");

    EXPECT_EXIT(
        {
            // Its configuration lies in the root folder: a dying child removes no folder.
            auto instance =
                CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), TModuleConstructors{});
            TCrashReporter reporter;
            ConfigureCrashReporter(reporter, instance);
            reporter.AddSection("off", "off", [] { return QStringLiteral("never written"); });
            reporter.AddSection("broken", "broken", []() -> QString { throw EMessage("no devices"); });
            reporter.EnableSection("broken", true);
            reporter.Install();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const QByteArray first = ReadAll(report);
    EXPECT_TRUE(first.startsWith("date/time  : ")) << first.toStdString();
    EXPECT_TRUE(first.contains("\nsignal     : 11 SIGSEGV (segmentation fault)\n")) << first.toStdString();
    EXPECT_TRUE(first.contains("\ncall stack :\n"));
    EXPECT_TRUE(first.contains("\n[audio]\nPlayback Assignment:\r\n\r\ndefault=")) << first.toStdString();
    EXPECT_TRUE(first.contains("Record Devices:\r\n"));
    EXPECT_TRUE(first.contains("\n[broken]\nno devices")) << "a failing section reports its error";
    EXPECT_FALSE(first.contains("never written")) << "a section that is not enabled";

    // A second crash adds to the file.
    EXPECT_EXIT(
        {
            // Its configuration lies in the root folder: a dying child removes no folder.
            auto instance =
                CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), TModuleConstructors{});
            TCrashReporter reporter;
            ConfigureCrashReporter(reporter, instance);
            reporter.Install();
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const QByteArray both = ReadAll(report);
    EXPECT_TRUE(both.startsWith(first));
    EXPECT_TRUE(both.mid(first.size()).contains("signal     : 6 SIGABRT (abort)"));
}

} // namespace
