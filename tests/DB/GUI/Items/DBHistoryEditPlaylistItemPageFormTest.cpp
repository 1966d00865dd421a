/*
 * Checks the history page of a database item, from choosing a period to the text report of the
 * item's plays. The first tests call the free functions for period days, total duration and report
 * lines with fixed dates, so their results do not depend on the current day. The page tests load
 * scripted plays, export the report with hooks in place of user interaction and read the written
 * file back. The last test builds the period chooser twice to see that a confirmed choice outlives
 * its window.
 */
#include "DB/GUI/Items/DBHistoryEditPlaylistItemPageForm.h"
#include "DB/GUI/Items/ItemPageFixtures.h"
#include "DB/GUI/Items/SelectPeriodForm.h"

#include "Classes/Routines/DateTime.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(SelectPeriodTest, EachEntryGivesItsDays) {
    // Today is passed in, so each row can sit on an edge. Weeks begin on Monday: 8 March 2026 is a
    // Sunday and still belongs to the week from 2 March. On 31 March the last month ends on 28
    // February, and on 15 January the last quarter lies in the year before.
    const struct {
        TSelectPeriod Period;
        QDate Today, First, Last;
    } cases[] = {
        {TSelectPeriod::spThisQuarter, QDate(2026, 5, 15), QDate(2026, 4, 1), QDate(2026, 6, 30)},
        {TSelectPeriod::spLastQuarter, QDate(2026, 1, 15), QDate(2025, 10, 1), QDate(2025, 12, 31)},
        {TSelectPeriod::spThisWeek, QDate(2026, 3, 8), QDate(2026, 3, 2), QDate(2026, 3, 8)},
        {TSelectPeriod::spLastWeek, QDate(2026, 3, 2), QDate(2026, 2, 23), QDate(2026, 3, 1)},
        {TSelectPeriod::spLastMonth, QDate(2026, 3, 31), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {TSelectPeriod::spThisYear, QDate(2026, 3, 31), QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {TSelectPeriod::spYesterday, QDate(2026, 3, 1), QDate(2026, 2, 28), QDate(2026, 2, 28)},
    };
    for (const auto& c : cases) {
        // Start values that no row expects, so a day left unset would be noticed.
        QDate first(2000, 1, 1);
        QDate last(2000, 1, 2);
        GetPeriodDays(c.Period, c.Today, first, last);
        EXPECT_EQ(first, c.First) << int(c.Period);
        EXPECT_EQ(last, c.Last) << int(c.Period);
    }
    QDate first(2000, 1, 1);
    QDate last(2000, 1, 2);
    GetPeriodDays(TSelectPeriod::spCustom, QDate(2026, 5, 15), first, last);
    EXPECT_EQ(first, QDate(2000, 1, 1)) << "custom days stay";
}

TEST(HistoryReportTest, TheTotalCountsDaysFromOneDayOn) {
    // A day has 86400 seconds. One second less is still shown as a plain time; from 86400 on the
    // days go in front and only the rest is shown as a time.
    EXPECT_EQ(HistoryTotalDurationText(86399), "23:59:59");
    EXPECT_EQ(HistoryTotalDurationText(86400), "1 days, 00:00:00");
    EXPECT_EQ(HistoryTotalDurationText(86401), "1 days, 00:00:01");

    const TDateTime may15 = EncodeDateTime(QDate(2026, 5, 15), QTime(10, 0));
    // A and C last half a day each, 2 * 43200 = 86400 seconds, which makes the one day in the
    // total. B has no duration but counts as a play. The last entry lies 60 days after 15 May and
    // so falls outside May.
    const std::vector<TDBHistoryEntry> entries{
        {may15, 43200, "A"}, {may15 + 1, 0, "B"}, {may15 + 2, 43200, "C"}, {may15 + 60, 500, "late"}};
    const QStringList lines =
        HistoryReportLines("42", "Shop", "Spot", false, QDate(2026, 5, 1), QDate(2026, 5, 31), entries);
    EXPECT_EQ(lines.first(), "ID:             42");
    // The checks below take lines from the end by index, so a report that is too short ends the
    // test here.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.last(), "Total duration: 1 days, 00:00:00");
    EXPECT_EQ(lines[lines.size() - 2], "Total plays:    3")
        << "an unrecorded duration still counts as a play";
    EXPECT_EQ(lines.filter("late").size(), 0) << "outside the period";
    // An unrecorded duration is printed as a question mark before the studio; the pattern finds it
    // only at the end of the line for B.
    const QStringList unknown = lines.filter(QRegularExpression(" \\? +B$"));
    EXPECT_EQ(unknown.size(), 1) << lines.join('\n').toStdString();
}

class HistoryPageTest : public ItemPageTest {};

TEST_F(HistoryPageTest, ThePlaysAreListedAndTheReportGoesIntoAPrivateFolder) {
    // The script also checks that the page asks for item 42. It answers with the older play first,
    // while the page is expected to list the newer one on top.
    fBackend->Script("GET /playlistlog/", [](const IStringsPtr& iParameters, auto&) {
        EXPECT_EQ(iParameters->GetValue("item"), "42");
        return ParsePersistentJSON(R"([{"Time":"2026-05-15T10:00:00","Duration":3600,"Studio":"A"},)"
                                   R"({"Time":"2026-05-16T10:00:00","Duration":0,"Studio":"B"}])");
    });
    std::unique_ptr<TDBHistoryEditPlaylistItemPageForm> page(
        CreateInstanceForm<TDBHistoryEditPlaylistItemPageForm>(nullptr, fInstance));
    ASSERT_TRUE(page->SupportsItem(fItem, nullptr));
    page->LoadItem(fItem, nullptr, fItem, nullptr);
    ASSERT_EQ(page->vstHistory->topLevelItemCount(), 2);
    EXPECT_EQ(page->vstHistory->topLevelItem(0)->text(2), "B") << "the newest first";
    EXPECT_EQ(page->vstHistory->topLevelItem(0)->text(1), "") << "no recorded duration";

    QString opened;
    // Both hooks have to be set before ExportReport, which asks for the period and then hands over
    // the file's name through them.
    page->OnOpenFile = [&](const QString& iFilename) { opened = iFilename; };
    // Returning true confirms the choice. With oAll set the two days are left as they are, and the
    // report names the entire period.
    page->OnSelectPeriod = [](bool& oAll, QDate&, QDate&) {
        oAll = true;
        return true;
    };
    const QString filename = page->ExportReport();
    EXPECT_EQ(opened, filename);
    EXPECT_EQ(QFileInfo(filename).fileName(), "logexport.txt");
    EXPECT_NE(QFileInfo(filename).absolutePath(), QDir(QDir::tempPath()).absolutePath())
        << "never at a fixed name in the shared folder";
    QFile file(filename);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The total comes from 3600 + 0 seconds, so two plays give one hour.
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Period:         Entire period")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total plays:    2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total duration: 01:00:00")) << text.toStdString();

    fDB->SetOptions(TDBOptions{TDBOption::dboDisableHistoryTab});
    EXPECT_FALSE(page->SupportsItem(fItem, nullptr));
}

TEST_F(HistoryPageTest, TheChooserBringsBackTheLastConfirmedChoice) {
    {
        std::unique_ptr<TSelectPeriodForm> form(CreateInstanceForm<TSelectPeriodForm>(nullptr, fInstance));
        EXPECT_EQ(form->cbPeriod->currentIndex(), int(TSelectPeriod::spToday));
        // Setting a day by hand is enough to switch the chooser from today to the custom entry.
        form->dtpFirstDay->setDate(QDate(2026, 1, 5));
        form->dtpLastDay->setDate(QDate(2026, 2, 7));
        EXPECT_EQ(form->cbPeriod->currentIndex(), int(TSelectPeriod::spCustom));
        // Only a confirmed choice is kept, so the button is clicked before the block ends and
        // destroys the window.
        form->btnOk->click();
    }
    // A new window, so the values it shows must have been kept outside the first one.
    std::unique_ptr<TSelectPeriodForm> form(CreateInstanceForm<TSelectPeriodForm>(nullptr, fInstance));
    EXPECT_EQ(form->cbPeriod->currentIndex(), int(TSelectPeriod::spCustom));
    EXPECT_EQ(form->GetFirstDay(), QDate(2026, 1, 5));
    EXPECT_EQ(form->GetLastDay(), QDate(2026, 2, 7));
    EXPECT_FALSE(form->GetIsAll());
}

} // namespace
