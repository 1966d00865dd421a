#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class DBImportFilesFormTest : public DBGUIFixture {
protected:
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
    form->StartStopClicked();
    EXPECT_EQ(form->btnStartStop->text(), "Stop import");
    EXPECT_FALSE(form->close()) << "closing is refused while a run goes on";
    ASSERT_TRUE(WaitUntil([&] {
        QApplication::processEvents();
        return !form->IsRunning();
    }));
    EXPECT_EQ(form->btnStartStop->text(), "Start import");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(form->tvFiles->topLevelItem(i)->text(4).startsWith("Done, ID: "));
    EXPECT_EQ(ItemRows().size(), 3);
    EXPECT_TRUE(form->GetDidAddSomething());
    EXPECT_TRUE(form->close());
}

TEST_F(DBImportFilesFormTest, EachUseOfEachDatabaseKeepsItsOwnSettings) {
    {
        auto form = Form(Sources(0));
        form->cbOverwritePolicy->setCurrentIndex(2);
        form->edStorageSubfolder->setText("Spots");
    }
    {
        auto voiceTracks = Form(Sources(0), "VT");
        EXPECT_EQ(voiceTracks->cbOverwritePolicy->currentIndex(), 0);
        EXPECT_EQ(voiceTracks->GetPreferencesSection(),
                  "DBImportFiles " + fConnection->GetUniqueID() + " VT");
    }
    auto again = Form(Sources(0));
    EXPECT_EQ(again->cbOverwritePolicy->currentIndex(), 2);
    EXPECT_EQ(again->edStorageSubfolder->text(), "Spots");
}

} // namespace
