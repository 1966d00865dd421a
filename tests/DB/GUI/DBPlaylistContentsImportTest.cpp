/*
 * Runs the playlist import from end to end against the fixture's connection, with its modal
 * windows answered by a script. A test writes M3U files, queues one step for each window it
 * expects, calls ImportPlaylistContents and reads the saved playlists back from the connection.
 * The script has to exist before the import is called, because that call does not return until its
 * windows have been answered. The last test skips the import and builds the preview form from
 * playlists made in memory.
 */
#include "DB/GUI/DBPlaylistContentsImport.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"
#include "Playlist/Files/M3UPlaylistImporter.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class DBPlaylistContentsImportTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        // The importer must be in the factory before a file form opens: Choose asserts that the
        // form offers exactly one filter.
        fInstance->GetFactory().RegisterClass<IPlaylistImporter>(
            TM3UPlaylistImporter::ClassType().CreateAdapter(), 0);
    }
    // Returns the full path. The QFile closes, and so flushes, when it goes out of scope, which is
    // why the import can read the file right after the call.
    QString Write(const QString& iName, const QByteArray& iData) {
        const QString name = fDir.filePath(iName);
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iData);
        return name;
    }
    // The file choice as the operator makes it: the files, the style, the split.
    TModalScript::TStep Choose(QStringList iFiles, TPlaylistImportStyle iStyle,
                               TPlaylistSplitMode iSplit = TPlaylistSplitMode::smAutomatic) {
        // Captures by value because the step runs long after Choose has returned and its
        // parameters are gone.
        return [iFiles, iStyle, iSplit](QWidget* iWindow) {
            auto* form = dynamic_cast<TDBPlaylistImportSelectFilesForm*>(iWindow);
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->btnOK->isEnabled());
            ASSERT_EQ(form->GetFilters().size(), 1);
            form->ChooseFiles(iFiles, 0);
            // The enum values double as combo box rows, so the order of the entries must match the
            // order of the enums.
            form->cbImportStyle->setCurrentIndex(int(iStyle));
            form->cbHourSplitMode->setCurrentIndex(int(iSplit));
            // A click on a disabled button does nothing, so the state is asserted before the
            // click.
            ASSERT_TRUE(form->btnOK->isEnabled());
            form->btnOK->click();
        };
    }
    // Reads the slot through the connection, so it shows what was saved and not what the preview
    // held. A slot nothing was saved to gives an empty list.
    QStringList Titles(TDateTime iSlot, int iSubPlaylist) {
        QStringList result;
        const IPlaylistPtr playlist =
            fConnection->GetPlaylistEx(iSlot, fConnection->GetStation(), iSubPlaylist);
        for (int i = 0; i < playlist->GetCount(); ++i)
            result << playlist->GetItem(i)->GetTitle();
        return result;
    }
    // The month is fixed to match the file names: Slot(6, 14) is the hour named by
    // 2026-03-06-14.m3u.
    static TDateTime Slot(int iDay, int iHour) {
        return EncodeDateTime(QDate(2026, 3, iDay), QTime(iHour, 0));
    }
};

TEST_F(DBPlaylistContentsImportTest, AnHourFileAndADayFileAreSavedIntoTheSlotsTheirNamesTell) {
    const QString hour = Write("2026-03-06-14.m3u", "#Ondalis DUMMY 60 Afternoon show\n");
    // The FIXTIME line is the border between two hours: the entry before it belongs to 00:00, the
    // two entries after it to 01:00.
    const QString day = Write("20260305.m3u", "#Ondalis DUMMY 60 Midnight news\n"
                                              "#Ondalis FIXTIME 01:00:00\n"
                                              "#Ondalis DUMMY 60 One o'clock news\n"
                                              "#Ondalis DUMMY 60 Weather\n");
    QStringList messages;
    QStringList previewed;
    const auto preview = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TDBPlaylistImportPreviewForm*>(iWindow);
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < form->lbSlots->count(); ++i)
            previewed << form->lbSlots->item(i)->text();
        form->accept();
    };
    {
        TModalScript script(
            {Choose({hour}, TPlaylistImportStyle::isHour), preview, AnswerMessage(0, messages)});
        EXPECT_EQ(ImportPlaylistContents(nullptr, fConnection, fInstance, 0, nullptr), 1);
        EXPECT_EQ(script.Done(), 3u);
    }
    EXPECT_EQ(previewed, QStringList{FormatDateTime("ddddd t", Slot(6, 14))});
    EXPECT_EQ(Titles(Slot(6, 14), 0), QStringList{"Afternoon show"});

    previewed.clear();
    {
        // Splitting at fixed times yields a playlist for each of the 24 hours, although only the
        // first two have entries in the file.
        TModalScript script({Choose({day}, TPlaylistImportStyle::isDay, TPlaylistSplitMode::smFixedTime),
                             preview, AnswerMessage(0, messages)});
        EXPECT_EQ(ImportPlaylistContents(nullptr, fConnection, fInstance, 0, nullptr), 24);
    }
    ASSERT_EQ(previewed.size(), 24);
    // Rows follow the hours from midnight, so row 1 is 01:00.
    EXPECT_EQ(previewed[1], FormatDateTime("ddddd t", Slot(5, 1)));
    EXPECT_EQ(Titles(Slot(5, 0), 0), QStringList{"Midnight news"});
    EXPECT_EQ(Titles(Slot(5, 1), 0), (QStringList{"One o'clock news", "Weather"}));
    EXPECT_EQ(Titles(Slot(6, 14), 0), QStringList{"Afternoon show"});
    // Unlike previewed, messages is not cleared between the imports, so it holds the closing
    // message of both.
    EXPECT_EQ(messages, (QStringList{"1 playlists saved.", "24 playlists saved."}));

    // The choice is kept for the next import.
    const std::unique_ptr<TDBPlaylistImportSelectFilesForm> again(
        CreateInstanceForm<TDBPlaylistImportSelectFilesForm>(nullptr, fInstance));
    // The later choice wins: day and fixed time from the second import, not the hour style of the
    // first.
    EXPECT_EQ(again->GetImportStyle(), TPlaylistImportStyle::isDay);
    EXPECT_EQ(again->GetHourSplitMode(), TPlaylistSplitMode::smFixedTime);
}

TEST_F(DBPlaylistContentsImportTest, FilesThatCannotBePlacedSaveNothing) {
    const QString good = Write("2026-03-06-14.m3u", "#Ondalis DUMMY 60 Afternoon show\n");
    const QString undated = Write("afternoon.m3u", "#Ondalis DUMMY 60 Stray\n");
    const QString block = Write("2026-03-06-14-1.m3u", "#Ondalis DUMMY 60 Block\n");
    struct TCase {
        QStringList Files;
        TPlaylistImportStyle Style;
        QString Message;
    };
    for (const TCase& c :
         {TCase{{good, undated},
                TPlaylistImportStyle::isHour,
                "Cannot determine date/time from filename: " + undated},
          TCase{{block}, TPlaylistImportStyle::isBlock, "Block-level import is not supported."}}) {
        QStringList messages;
        // There is no step for a preview: the import reports the problem straight after the file
        // choice and ends.
        TModalScript script({Choose(c.Files, c.Style), AnswerMessage(0, messages)});
        EXPECT_EQ(ImportPlaylistContents(nullptr, fConnection, fInstance, 0, nullptr), 0);
        EXPECT_EQ(messages, QStringList{c.Message});
        // The first case includes a good file for this very hour. It stays unsaved too, so one
        // file without a date stops the whole import.
        EXPECT_TRUE(Titles(Slot(6, 14), 0).isEmpty());
    }
}

TEST_F(DBPlaylistContentsImportTest, ThePreviewShowsThePickedHourAndOffersTheSubPlaylists) {
    std::vector<IPlaylistPtr> playlists;
    for (int hour : {6, 7}) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(QString::number(hour));
        playlist->Add(item);
        playlist->SetBaseTime(Slot(5, hour));
        playlists.push_back(playlist);
    }
    const std::unique_ptr<TDBPlaylistImportPreviewForm> form(
        CreateInstanceForm<TDBPlaylistImportPreviewForm>(nullptr, fInstance, fConnection, playlists, 7));
    EXPECT_EQ(form->GetSubPlaylist(), fConnection->GetSubPlaylists()->GetCount() - 1);
    // Comparing the pointers shows that the tree displays the very playlist handed in. Slot rows
    // follow the order of the vector, so row 1 brings up playlists[1].
    EXPECT_EQ(std::dynamic_pointer_cast<IPlaylist>(form->tvPlaylist->GetList()), playlists[0]);
    form->lbSlots->setCurrentRow(1);
    EXPECT_EQ(std::dynamic_pointer_cast<IPlaylist>(form->tvPlaylist->GetList()), playlists[1]);
}

} // namespace
