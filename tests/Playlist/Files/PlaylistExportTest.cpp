/*
 * Saves a small playlist as a printable HTML page and as text built from a configured template,
 * then checks the bytes on disk. The page is picked by the extension of the file name, the text by
 * the filter name CustomText. Show() feeds both the golden file comparison and the text test, so a
 * value changed there shifts what both expect.
 */
#include "Playlist/StorageFixtures.h"

#include "Classes/Config/Configuration.h"

// The printable page and the custom text file.
class PlaylistExportTest : public StorageFixture {
protected:
    std::shared_ptr<TTestTimingPlaylist> Show() {
        const auto list = NewPlaylist();
        list->SetTitle(QStringLiteral("Früh & <Spät>"));
        list->SetBaseTime(cDay + At(6, 0));
        const auto song = NewItem<TTestCueableItem>();
        song->SetTitle(QStringLiteral("Rock & <Roll>"));
        song->SetArtist(QStringLiteral("O'Brien  &   \"Co\""));
        song->SetDuration(200);
        song->SetCuePosition(TCuePositionType::ptCueIn, 2);
        song->SetCuePosition(TCuePositionType::ptRamp1, 12);
        song->SetCuePosition(TCuePositionType::ptRamp2, 80);
        // The end type takes any string, so markup placed here has to reach the page escaped like
        // the titles.
        song->SetEndType(QStringLiteral("<script>alert(1)</script>"));
        list->Add(song);
        const auto dummy = NewItem<TDummyPlaylistItem>();
        dummy->SetTitle(QStringLiteral("Talk"));
        dummy->SetArtist(QString());
        dummy->SetDuration(90);
        list->Add(dummy);
        return list;
    }
};

TEST_F(PlaylistExportTest, ThePrintablePageIsTheGoldenFileWithEveryTextEscaped) {
    const QString page = Path(QStringLiteral("show.html"));
    Show()->SaveToFile(page);
    const QByteArray golden = ReadFileBytes(PlaylistTestData("PrintablePlaylist.html"));
    // An empty golden file would let an empty page pass the comparison below.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ByteDifference(ReadFileBytes(page), golden), QString());
    // Holds apart from the golden file: a golden file renewed from a page with the raw tag would
    // still fail here.
    EXPECT_FALSE(ReadFileBytes(page).contains("<script>"));
}

TEST_F(PlaylistExportTest, APageWithoutTitleIsNamedByItsBaseTimeOrUntitled) {
    const struct {
        TDateTime BaseTime;
        QString Title;
    } cases[] = {{0, QStringLiteral("Untitled")},
                 {cDay + At(6, 0), FormatDateTime(QStringLiteral("ddddd t"), cDay + At(6, 0))}};
    for (const auto& c : cases) {
        const auto list = NewPlaylist();
        list->SetBaseTime(c.BaseTime);
        // Both rounds write the same file; the second expects a different title, so content left
        // from the first would not satisfy it.
        const QString page = Path(QStringLiteral("untitled.html"));
        list->SaveToFile(page);
        const QByteArray bytes = ReadFileBytes(page);
        EXPECT_TRUE(bytes.contains(("<title>" + c.Title + "</title>").toLatin1())) << c.Title.toStdString();
        EXPECT_TRUE(bytes.contains(("<h1>" + c.Title + "</h1>").toLatin1())) << c.Title.toStdString();
    }
}

TEST_F(PlaylistExportTest, CustomTextWritesOneLinePerItemFromTheTemplate) {
    const auto list = Show();
    const QString file = Path(QStringLiteral("show.txt"));
    list->SaveToFileWithFilter(file, QStringLiteral("CustomText"));
    // Two items with nothing to print still give two line ends, four bytes.
    EXPECT_EQ(ReadFileBytes(file), QByteArray("\r\n\r\n")) << "an empty template";

    // Set after the first export, so the next save of the same list has to pick up the changed
    // template.
    fInstance->GetConfig()->WriteString(cMainCategory, QStringLiteral("CustomTextExport"),
                                        QStringLiteral("Format"), QStringLiteral("%h:%m:%s %b"));
    list->GetItem(1)->SetTitle(QStringLiteral("Talk\r\nForged line"));
    list->SaveToFileWithFilter(file, QStringLiteral("CustomText"));
    const QStringList lines = QString::fromLatin1(ReadFileBytes(file)).split(QStringLiteral("\r\n"));
    // Splitting "a\r\nb\r\n" gives three pieces, the last one empty. A line break kept from the
    // title would make it four.
    ASSERT_EQ(lines.size(), 3) << "two lines and the end of the last";
    EXPECT_EQ(lines[0], QStringLiteral("06:00:00 Rock & <Roll>"));
    // The second start follows from the timing of the song, so it is asked from the list instead
    // of being written out. Only the beginning of the line is compared, which leaves open what
    // replaces the line break.
    const QString second = FormatDateTime(QStringLiteral("hh:nn:ss"), Start(list, 1));
    EXPECT_TRUE(lines[1].startsWith(second + QStringLiteral(" Talk"))) << lines[1].toStdString();
}
