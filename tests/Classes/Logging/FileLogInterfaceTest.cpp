/*
 * Runs the file-writing log interfaces on real files in a temporary folder and compares what is
 * read back. Make builds an interface from "Key=value" lines, then the test drives it with start,
 * stop or system-log calls. The file is read on the same thread directly after the call, so a
 * write has to be finished when the call returns. The instance's clock stands still, which makes
 * the dates in file names and lines exact. A file that was never created reads back as
 * "<missing>", which tells "nothing written" apart from an empty file.
 */
#include "Classes/Lists/ClientList.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/LocaleScope.h"
#include "Classes/LogFixtures.h"
#include "Classes/Logging/FileLogInterface.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileLogInterfaceTest : public ::testing::Test {
protected:
    // With the time held at 14:03:07 on 1 May 2024, the pattern play-%Y%M%D.log names
    // play-20240501.log.
    FileLogInterfaceTest() {
        fInstance->SetClock([] { return EncodeDateTime(QDate(2024, 5, 1), QTime(14, 3, 7)); });
    }
    template <class T>
    std::shared_ptr<T> Make(const QStringList& iLines) {
        auto logInterface = CreateObject<T>(fInstance);
        auto values = std::make_shared<TConfigStringList>();
        for (const QString& line : iLines)
            values->Add(line);
        logInterface->SetConfig(values);
        // Needed for any output: an interface that is enabled but not active writes nothing.
        logInterface->SetActive(true);
        return logInterface;
    }
    QString File(const QString& iName) const { return fFolder.filePath(iName); }

    // Members are built in this order and destroyed in reverse, so the locale is in force before
    // the instance is made and until it is gone.
    TLocaleScope fLocale{"en_US"};
    QTemporaryDir fFolder;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(FileLogInterfaceTest, WritesStartAndStopLinesInTheUsersFormats) {
    // StartFormat is not set, and the start leaves no line. The stop fills %b, %a, %e and %g with
    // title, artist, the 2.5 given to StopLog and "u1". The caption keeps the file name pattern
    // unexpanded.
    const auto log = Make<TFileLogInterface>({"Filename=" + File("play-%Y%M%D.log"), "StopFormat=%b|%a|%e|%g"});
    const auto item = MakeItem(fInstance, "Song", TPlaylistItemType::pitMusic, "Band");
    log->StartLog(item, 0, "u1");
    log->StopLog(item, 0, "u1", 2.5);
    EXPECT_EQ(ReadLogFile(File("play-20240501.log")), "Song|Band|2.5|u1\r\n");
    EXPECT_EQ(log->GetCaption(), "Log file (" + File("play-%Y%M%D.log") + ")");
}

TEST_F(FileLogInterfaceTest, OverwriteKeepsOnlyTheLastLine) {
    const auto log = Make<TFileLogInterface>({"Filename=" + File("now.txt"), "Overwrite=on", "StartFormat=%b"});
    for (const QString title : {"One", "Two", "Three"})
        log->StartLog(MakeItem(fInstance, title), 0, "u");
    // Every start replaced the whole content, so of three lines only the last is left.
    EXPECT_EQ(ReadLogFile(File("now.txt")), "Three\r\n");
}

TEST_F(FileLogInterfaceTest, TitlesCannotForgeLinesOrFields) {
    const auto log = Make<TFileLogInterface>({"Filename=" + File("plays.log"), "StartFormat=%b%t%a"});
    // Each carriage return, line feed or tab inside a title or artist becomes one space, hence two
    // spaces after "Song". The tab that the format itself asks for with %t stays, so one playback
    // remains one line of two fields.
    log->StartLog(MakeItem(fInstance, "Song\r\n2024-05-01\tFake", TPlaylistItemType::pitMusic, "A\tB"), 0, "u");
    EXPECT_EQ(ReadLogFile(File("plays.log")), "Song  2024-05-01 Fake\tA B\r\n");
}

TEST_F(FileLogInterfaceTest, PlusGivesTheNextUpcomingItemOfTheIncludedTypes) {
    const auto current = MakeItem(fInstance, "Now");
    auto other = std::make_shared<TFakePlaybackControl>();
    auto control = std::make_shared<TFakePlaybackControl>();
    // The current item is at index 1 and the next one to play at index 2. The jingle there is
    // passed over because only Music is included, so %+b gives "Next", %++b gives "After", and
    // %+++b runs past the end and gives an empty text.
    control->fEntries = {MakeItem(fInstance, "Old"), current, MakeItem(fInstance, "Jingle", TPlaylistItemType::pitJingle),
                         MakeItem(fInstance, "Next"), MakeItem(fInstance, "After")};
    control->fNextIndex = 2;
    auto engine = std::make_shared<TFakeEngine>();
    // The control without these entries comes first, so the search must go on to the second one to
    // find the current item.
    engine->fControls = {other, control};
    fInstance->GetClients()->Add(engine);

    const auto log = Make<TFileLogInterface>(
        {"Filename=" + File("next.log"), "IncludeItemTypes=Music", "StartFormat=%b>%+b>%++b>%+++b."});
    log->StartLog(current, 0, "u");
    // The jingle's own start is left out by its type, so the file keeps a single line.
    log->StartLog(MakeItem(fInstance, "Jingle", TPlaylistItemType::pitJingle), 0, "u");
    EXPECT_EQ(ReadLogFile(File("next.log")), "Now>Next>After>.\r\n");
}

TEST_F(FileLogInterfaceTest, RegionsFilterThePlaybacks) {
    const auto common = Make<TFileLogInterface>({"Filename=" + File("common.log"), "StartFormat=%b"});
    const auto studios = Make<TFileLogInterface>({"Filename=" + File("studios.log"), "StartFormat=%b", "Regions=1-3"});
    const auto none = Make<TFileLogInterface>({"Filename=" + File("none.log"), "StartFormat=%b", "Regions="});
    // Without a Regions key only region 0 is logged, "1-3" takes region 2, and an empty value
    // takes none. Region 4 reaches no file.
    for (const quint8 region : {0, 2, 4})
        for (const auto& log : {common, studios, none})
            log->StartLog(MakeItem(fInstance, QString::number(region)), region, "u");
    EXPECT_EQ(ReadLogFile(File("common.log")), "0\r\n");
    EXPECT_EQ(ReadLogFile(File("studios.log")), "2\r\n");
    EXPECT_EQ(ReadLogFile(File("none.log")), "<missing>");
    // The configuration read back holds Regions only where it was given, so a missing key stays
    // different from an empty one.
    EXPECT_EQ(studios->GetConfig()->ReadString("Regions", "absent"), "1-3");
    EXPECT_EQ(common->GetConfig()->ReadString("Regions", "absent"), "absent");
}

TEST_F(FileLogInterfaceTest, DisabledOrInactiveInterfacesWriteNothing) {
    // Both switches must be on. "A" meets a disabled interface and "B" an inactive one; neither is
    // kept for later, so the file starts with "C".
    const auto log = Make<TFileLogInterface>({"Filename=" + File("off.log"), "StartFormat=%b", "Enabled=off"});
    log->StartLog(MakeItem(fInstance, "A"), 0, "u");
    log->SetEnabled(true);
    log->SetActive(false);
    log->StartLog(MakeItem(fInstance, "B"), 0, "u");
    EXPECT_EQ(ReadLogFile(File("off.log")), "<missing>");
    log->SetActive(true);
    log->StartLog(MakeItem(fInstance, "C"), 0, "u");
    EXPECT_EQ(ReadLogFile(File("off.log")), "C\r\n");
}

TEST_F(FileLogInterfaceTest, SystemLogFileWritesTheChosenCategoriesWithTheInstanceClock) {
    const auto log = Make<TSystemLogFileLogInterface>(
        {"Filename=" + File("system.log"), "Categories=Error", "IncludeItemTypes=-", "Regions="});
    // Only the Error line passes the Categories setting. The playback below leaves nothing either,
    // as the item types are "-" and Regions is empty.
    log->SystemLog(TLogCategory::lcInfo, "hello");
    log->SystemLog(TLogCategory::lcError, "broken");
    log->SystemLog(TLogCategory::lcWarning, "careful");
    log->StartLog(MakeItem(fInstance, "Song"), 0, "u");
    EXPECT_EQ(ReadLogFile(File("system.log")), "2024-05-01 14:03:07\tError\tbroken\r\n");
}

TEST_F(FileLogInterfaceTest, AnUnwritableFileRaises) {
    // The subfolder "missing" was never created, so the file cannot be opened. The exception
    // leaves StartLog and it is up to the caller to handle it.
    const auto log = Make<TFileLogInterface>({"Filename=" + File("missing/folder.log"), "StartFormat=%b"});
    EXPECT_THROW(log->StartLog(MakeItem(fInstance, "Song"), 0, "u"), EOSError);
}

} // namespace
