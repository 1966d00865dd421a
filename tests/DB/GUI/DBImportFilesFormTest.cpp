/*
 * Runs the file import window against an SQLite connection and small files on disk. The first test
 * follows one import from the edited list through the run to the status column and the database
 * rows; the second opens the window several times to see which settings it finds again. The source
 * files lie in a folder of their own under the fixture's directory, and the target is folder 12.
 */
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBGUIFixtures.h"
#include "DB/GUI/TreeViews/DBImportFilesTextPlaylistTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DBImportFilesFormTest : public DBGUIFixture {
protected:
    // Writes iCount files and adds a list item for each, from "File 0" upward; 0 gives an empty
    // list, enough for a test of the settings alone.
    IPlaylistPtr Sources(int iCount) {
        QDir().mkpath(fDir.filePath("incoming"));
        auto playlist = CreateObject<TPlaylist>(fInstance);
        for (int i = 0; i < iCount; ++i) {
            const QString name = fDir.filePath(QString("incoming/file %1.mp3").arg(i));
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("audio");
            file.close();
            playlist->Add(LooseFileItem(QString("File %1").arg(i), name));
        }
        return playlist;
    }
    std::unique_ptr<TDBImportFilesForm> Form(const IPlaylistPtr& iItems, const QString& iSuffix = QString()) {
        return std::unique_ptr<TDBImportFilesForm>(CreateInstanceForm<TDBImportFilesForm>(
            nullptr, fInstance, fConnection, iSuffix, QStringLiteral("12"), false, iItems));
    }
};

TEST_F(DBImportFilesFormTest, ARunGoesOnItsOwnThreadAndTheWindowWaitsForIt) {
    auto form = Form(Sources(3));
    form->show();
    ASSERT_EQ(form->cbStorage->count(), 1);
    form->edStorageSubfolder->setText("%Y");
    // What the operator edits in the list before the run is what gets imported.
    std::dynamic_pointer_cast<IPlaylist>(form->tvFiles->GetList())->GetItem(0)->SetTitle("Edited");
    const auto status = [&](int iRow, int iRole) {
        return form->tvFiles->model()->index(iRow, TDBImportFilesTextPlaylistTreeView::colStatus).data(iRole);
    };
    EXPECT_EQ(status(0, Qt::DisplayRole).toString(), "");
    // "Time" is hidden and leaves no room between the number and the title.
    const QHeaderView& header = *form->tvFiles->header();
    EXPECT_EQ(header.sectionPosition(TTextPlaylistTreeView::colTitle),
              header.sectionPosition(TTextPlaylistTreeView::colNumber) +
                  header.sectionSize(TTextPlaylistTreeView::colNumber));
    form->StartStopClicked();
    EXPECT_EQ(form->btnStartStop->text(), "Stop import");
    // close() returns false when the window ignores the close event; after the run the same call
    // has to succeed.
    EXPECT_FALSE(form->close()) << "closing is refused while a run goes on";
    // The run has its own thread while the window lives on this one, so events are processed
    // inside the wait for anything posted to the window to arrive.
    ASSERT_TRUE(WaitUntil([&] {
        QApplication::processEvents();
        return !form->IsRunning();
    }));
    EXPECT_EQ(form->btnStartStop->text(), "Start import");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(status(i, Qt::DisplayRole).toString().startsWith("Done, ID: "));
        EXPECT_FALSE(status(i, Qt::DecorationRole).value<QIcon>().isNull());
    }
    const QStringList rows = ItemRows();
    ASSERT_EQ(rows.size(), 3);
    // The rows are joined so that the check does not depend on their order.
    EXPECT_TRUE(rows.join('\n').contains("Edited")) << rows.join('\n').toStdString();
    EXPECT_TRUE(form->GetDidAddSomething());
    EXPECT_TRUE(form->close());
}

TEST_F(DBImportFilesFormTest, EachUseOfEachDatabaseKeepsItsOwnSettings) {
    {
        // Each block destroys its window before the next one opens, so the values must have been
        // stored by then, without any import having run.
        auto form = Form(Sources(0));
        form->cbOverwritePolicy->setCurrentIndex(2);
        form->edStorageSubfolder->setText("Spots");
    }
    {
        auto voiceTracks = Form(Sources(0), "VT");
        // Index 0 and not the 2 chosen above: the suffix "VT" gives this window a preferences
        // section of its own.
        EXPECT_EQ(voiceTracks->cbOverwritePolicy->currentIndex(), 0);
        EXPECT_EQ(voiceTracks->GetPreferencesSection(),
                  "DBImportFiles " + fConnection->GetUniqueID() + " VT");
    }
    auto again = Form(Sources(0));
    EXPECT_EQ(again->cbOverwritePolicy->currentIndex(), 2);
    EXPECT_EQ(again->edStorageSubfolder->text(), "Spots");
}

} // namespace
