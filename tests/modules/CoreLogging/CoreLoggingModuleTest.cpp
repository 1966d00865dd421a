/*
 * Writes configuration files for a play log and a system log, starts the program's modules on them
 * and follows one playlist item through the logger into both files. Along the way it checks the
 * module's place among the first ten, the order of the log interface classes and the concrete
 * types made from the two sections. The configuration must be on disk before the instance is
 * initialized, and the interfaces must be active before anything is logged.
 */
#include "modules/CoreLogging/CoreLoggingModule.h"
#include "app/ModuleOrder.h"
#include "Classes/Logging/FileLogInterface.h"
#include "Classes/Object/Factory.h"

#include "Classes/LocaleScope.h"
#include "Classes/LogFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WriteConfig(const QString& iRoot, const char* iCategory, const QString& iText) {
    QFile file(iRoot + "/config/" + iCategory + ".ini");
    // A failed assertion leaves this helper but not the test that called it. The config folder has
    // to exist, as opening a file does not create it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iText.toUtf8());
}

// The program's start-up with the program's module list, on a root folder whose
// configuration names a play log file and a system log file.
TEST(CoreLoggingModule, TheProgramsStartUpMakesTheConfiguredFileLogInterfacesThatWriteThePlayLog) {
    // Set before the instance is made and kept for the whole test, so that the compared texts do
    // not depend on the machine's locale.
    TLocaleScope locale("en_US");
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path();
    ASSERT_TRUE(QDir(root).mkpath("config"));
    WriteConfig(root, "Ondalis", "[Options]\r\nNoLoggingOffAir=off\r\n");
    // In the formats, %b stands for the title and %a for the artist: "%b by %a" becomes "Song by
    // Band" for the item made below. The second section takes warnings only.
    WriteConfig(root, "logging",
                "[LogInterface0]\r\nType=File\r\nFilename=" + root +
                    "/plays.log\r\nStartFormat=%b by %a\r\n"
                    "StopFormat=%b stopped\r\n\r\n"
                    "[LogInterface1]\r\nType=SystemLogFile\r\nFilename=" +
                    root + "/system.log\r\nCategories=Warning\r\n");
    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();

    QStringList ids;
    for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
        ids << instance->GetModules()->GetItem(i)->GetID();
    // At its place in the program's module order.
    EXPECT_EQ(ids.mid(0, 10),
              (QStringList{"Core", "AdvancedCore", "Playout", "LayoutSkin", "Scripting", "CoreGUI",
                           "AdvancedCoreGUI", "CoreRemote", "AdvancedCoreRemote", "CoreLogging"}));
    // indexOf gives -1 for a missing module, which must not reach GetItem.
    ASSERT_GE(ids.indexOf("CoreLogging"), 0);
    const IModulePtr logging = instance->GetModules()->GetItem(ids.indexOf("CoreLogging"));
    EXPECT_NE(std::dynamic_pointer_cast<TCoreLoggingModule>(logging), nullptr);
    EXPECT_EQ(logging->GetDescription(), "Core Logging Mechanisms");
    QStringList classes;
    for (const IFactoryClassPtr& logClass : instance->GetFactory().GetClasses<ILogInterface>())
        classes << logClass->GetClassID();
    // The SQL databases' play log and the HTTP module's come after them.
    EXPECT_EQ(classes, (QStringList{"File", "SystemLogFile", "Database", "HTTPGET", "HTTPPOST", "Shoutcast",
                                    "Icecast2", "TuneIn"}));

    const ILoggerPtr logger = instance->GetLogger();
    const ILogInterfaceListPtr interfaces = logger->GetLogInterfaces();
    // Fatal, because items 0 and 1 are used next. They follow the numbers of the sections.
    ASSERT_EQ(interfaces->GetCount(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<TFileLogInterface>(interfaces->GetItem(0)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TSystemLogFileLogInterface>(interfaces->GetItem(1)), nullptr);
    // The main window of a mode switches the log interfaces on.
    interfaces->SetActive(true);
    const auto item = MakeItem(instance, "Song", TPlaylistItemType::pitMusic, "Band");
    // The warning falls between start and stop, yet the play log must hold just the two item
    // lines.
    logger->StartLog(item, "NOAUDIO", 0, "u1");
    logger->SystemLog(TLogCategory::lcWarning, "careful");
    logger->StopLog(item, "NOAUDIO", 0, "u1", 180);
    // Waits for the logger to catch up, so that the files are complete when they are read.
    ASSERT_TRUE(SyncLogger(logger));
    EXPECT_EQ(ReadLogFile(root + "/plays.log"), "Song by Band\r\nSong stopped\r\n");
    // Only the end of the line is compared; what stands before the category is left open.
    EXPECT_TRUE(ReadLogFile(root + "/system.log").endsWith("\tWarning\tcareful\r\n"))
        << ReadLogFile(root + "/system.log").toStdString();
    for (const QString& message : LogMessages(logger))
        EXPECT_FALSE(message.startsWith("Error creating object")) << message.toStdString();
    instance->Finalize();
}

} // namespace
