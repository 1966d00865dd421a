#include "modules/DBImporter/DBImporterFixtures.h"

#include "Playlist/Items/PlaylistItemFromFile.h"

namespace {

// A file that is still being copied is imported once it kept its size for ten seconds:
// then the source and its sidecar are gone, the file is in the storage and the item in
// the folder.
TEST_P(ImporterFixture, AGrowingFileIsImportedOnlyAfterTenSecondsOfStableSize) {
    const QString path = WriteWav("song.wav", 1.0);
    QByteArray whole;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        whole = file.readAll();
        file.resize(whole.size() / 2);
    }
    {
        QFile sidecar(path + ".kmd");
        ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
    }
    Pass(100000);
    EXPECT_EQ(TakeLog(), QStringList{path + QString(": discovered, %1 bytes").arg(whole.size() / 2)});
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(whole.mid(whole.size() / 2));
    }
    Pass(105000);
    EXPECT_EQ(TakeLog(), QStringList{path + QString(": changed, %1 bytes").arg(whole.size())});
    // Ten seconds count from the last change, not from the discovery.
    Pass(114999);
    EXPECT_EQ(TakeLog(), QStringList{});
    ASSERT_EQ(fMonitor->GetCount(), 1);
    EXPECT_EQ(fMonitor->GetEntry(0).State, TImportState::isWaiting);
    EXPECT_TRUE(QFile::exists(path));

    Pass(115000);
    const QStringList log = TakeLog();
    ASSERT_EQ(log.size(), 3) << log.join("\n").toStdString();
    EXPECT_EQ(log[0], path + QString(": ready, %1 bytes").arg(whole.size()));
    EXPECT_EQ(log[1], path + ": uploading: storage 1, filename song.wav, folder 12, policy Rename");
    const TImportInfo entry = fMonitor->GetEntry(0);
    EXPECT_EQ(entry.State, TImportState::isDone) << entry.ErrorMessage.toStdString();
    EXPECT_EQ(log[2], path + ": done, ID: " + entry.ID);
    EXPECT_EQ(TDBImporterMonitor::StatusText(entry), "Done, ID: " + entry.ID);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".kmd"));
    EXPECT_EQ(FilesBelow(fStorage), QStringList{"song.wav"});
    EXPECT_EQ(FolderTitles().size(), 1);
    EXPECT_EQ(fConnection->CreatePlaylistItemEx(entry.ID, false)->GetTitle(), FolderTitles().value(0));
    EXPECT_EQ(FilesBelow(fTemp), QStringList{});

    // The done entry stays, and nothing more happens.
    Pass(130000);
    EXPECT_EQ(TakeLog(), QStringList{});
    EXPECT_EQ(fMonitor->GetCount(), 1);
}

// A file copied slowly, growing for fifteen seconds with the importer's pass looking every
// 2.5 s, is imported once, ten seconds after its last change: never while it grows.
TEST_P(ImporterFixture, AFileCopiedSlowlyForFifteenSecondsIsImportedOnceWhenComplete) {
    const QString path = WriteWav("slow.wav", 1.0);
    QByteArray whole;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        whole = file.readAll();
        file.resize(0);
    }
    const int steps = 7;
    const qsizetype chunk = (whole.size() + steps - 1) / steps;
    int time = 100000;
    for (int step = 0; step < steps; ++step, time += 2500) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(whole.mid(step * chunk, chunk));
        }
        Pass(time);
        ASSERT_EQ(fMonitor->GetCount(), 1);
        EXPECT_NE(fMonitor->GetEntry(0).State, TImportState::isDone) << "imported while still growing";
        EXPECT_TRUE(QFile::exists(path));
    }
    // The last piece came at 115 s, fifteen seconds after the first.
    Pass(124999);
    EXPECT_EQ(fMonitor->GetEntry(0).State, TImportState::isWaiting);
    Pass(125000);
    Pass(130000);
    Pass(140000);
    ASSERT_EQ(fMonitor->GetCount(), 1);
    EXPECT_EQ(fMonitor->GetEntry(0).State, TImportState::isDone)
        << fMonitor->GetEntry(0).ErrorMessage.toStdString();
    EXPECT_EQ(LogWith(TakeLog(), "slow.wav: done, ID: ").size(), 1);
    EXPECT_EQ(FilesBelow(fStorage), QStringList{"slow.wav"});
    EXPECT_EQ(FolderTitles().size(), 1) << "imported once";
    EXPECT_FALSE(QFile::exists(path));
}

// Only the audio and playlist files of the folder itself are imported: a text file, a
// sidecar without its audio and the files of a subfolder never enter the list, a folder
// with an empty path is not scanned, and names that differ only in case are two files
// (the storage names the second as it does any clash).
TEST_P(ImporterFixture, OnlyAudioFilesOfTheFolderItselfEnterTheList) {
    for (const QString& name : {QString("notes.txt"), QString("lonely.wav.kmd")}) {
        QFile file(fWatched + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text");
    }
    ASSERT_TRUE(QDir(fWatched).mkdir("sub"));
    WriteWav("sub/deep.wav", 0.1);
    WriteWav("A.wav", 0.1);
    WriteWav("a.wav", 0.2);
    const auto empty = CreateObject<TDBImporterFolder>(fInstance);
    fFolders->Add(empty);

    Pass(100000);
    QStringList names;
    for (const TImportInfo& entry : fMonitor->GetEntries())
        names << entry.Filename;
    names.sort();
    EXPECT_EQ(names, (QStringList{fWatched + "/A.wav", fWatched + "/a.wav"}));
    Pass(110000);
    EXPECT_EQ(FilesBelow(fStorage).size(), 2) << FilesBelow(fStorage).join(' ').toStdString();
    EXPECT_EQ(FolderTitles().size(), 2);
    EXPECT_EQ(FilesBelow(fWatched), (QStringList{"lonely.wav.kmd", "notes.txt", "sub/deep.wav"}));
}

// A file that cannot be imported stays in the folder with its reason logged while the
// others go on; left as it is it is not tried again, changed it starts over.
TEST_P(ImporterFixture, AFailedFileStaysWithItsReasonUntilItChanges) {
    const QString broken = fWatched + "/broken.wav";
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no audio at all");
    }
    WriteWav("good.wav", 0.1);
    Pass(100000);
    TakeLog();
    Pass(110000);
    const QStringList log = TakeLog();
    ASSERT_EQ(LogWith(log, "broken.wav: error: ").size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(LogWith(log, "good.wav: done, ID: ").size(), 1) << log.join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(broken));
    EXPECT_EQ(FilesBelow(fStorage), QStringList{"good.wav"});
    std::vector<TImportInfo> entries = fMonitor->GetEntries();
    const auto failed = std::find_if(entries.begin(), entries.end(),
                                     [&](const TImportInfo& iEntry) { return iEntry.Filename == broken; });
    ASSERT_NE(failed, entries.end());
    EXPECT_EQ(failed->State, TImportState::isError);
    EXPECT_FALSE(failed->ErrorMessage.isEmpty());
    EXPECT_EQ(TDBImporterMonitor::StatusText(*failed), "Error: " + failed->ErrorMessage);
    EXPECT_EQ(LogWith(log, "broken.wav: error: ")[0], broken + ": error: " + failed->ErrorMessage);

    Pass(120000);
    Pass(130000);
    EXPECT_EQ(TakeLog(), QStringList{});

    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(" still none");
    }
    Pass(140000);
    EXPECT_EQ(LogWith(TakeLog(), "broken.wav: discovered").size(), 1);
}

// A thousand files dropped at once are all imported, each once, though the status list
// shows only the newest 200; one bad file among them does not stop the others.
TEST_P(ImporterFixture, AThousandFilesDroppedAtOnceAreEachImportedOnce) {
    if (GetParam() == TImporterBackend::ibPG)
        GTEST_SKIP() << "the SQLite run shows it; PostgreSQL shares the import path";
    for (int i = 0; i < 1000; ++i)
        WriteWav(QString("drop %1.wav").arg(i, 4, 10, QChar('0')), 0.01);
    {
        QFile file(fWatched + "/drop bad.wav");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no audio");
    }
    QStringList log;
    for (std::uint64_t at = 100000; at <= 200000 && FilesBelow(fWatched).size() > 1; at += 5000) {
        Pass(at);
        log << TakeLog();
    }
    EXPECT_EQ(FilesBelow(fWatched), QStringList{"drop bad.wav"});
    EXPECT_EQ(FilesBelow(fStorage).size(), 1000);
    EXPECT_EQ(FilesBelow(fStorage).filter("(").size(), 0) << "a file was stored twice";
    const QStringList done = LogWith(log, ": done, ID: ");
    EXPECT_EQ(done.size(), 1000);
    EXPECT_EQ(QSet<QString>(done.begin(), done.end()).size(), 1000);
    EXPECT_EQ(FolderTitles().size(), 1000);
    EXPECT_EQ(LogWith(log, "drop bad.wav: error: ").size(), 1);
    EXPECT_LE(fMonitor->GetCount(), TDBImporterMonitor::cMaxStatusEntries + 1);
}

// With "Convert" on, the file reaches the storage under its base name with the encoder's
// extension; its temporary folder is gone afterwards, also when the upload fails.
TEST_P(ImporterFixture, ConvertingLeavesNoTemporaryFolderEvenAfterAFailedUpload) {
    if (GetParam() == TImporterBackend::ibPG)
        GTEST_SKIP() << "the conversion comes before the database; the SQLite run shows it";
    fFolder->SetConvert(true);
    ASSERT_NE(fFolder->GetEncoderSettings(), nullptr) << "the program's encoder settings are registered";
    const QString extension = fFolder->GetEncoderSettings()->GetExtension();
    WriteWav("take.wav", 0.5);
    Pass(100000);
    Pass(110000);
    QStringList log = TakeLog();
    ASSERT_EQ(LogWith(log, ": done, ID: ").size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(LogWith(log, "take.wav: converting").size(), 1);
    EXPECT_EQ(FilesBelow(fStorage), QStringList{"take." + extension});
    EXPECT_EQ(QDir(fTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});

    fFolder->SetDBStorage("99");
    const QString kept = WriteWav("kept.wav", 0.5);
    Pass(120000);
    Pass(130000);
    log = TakeLog();
    ASSERT_EQ(LogWith(log, "kept.wav: error: ").size(), 1) << log.join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(FilesBelow(fStorage), QStringList{"take." + extension});
    EXPECT_EQ(QDir(fTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// The storage subfolder is expanded with the item's values, which cannot bring a path of
// their own: "AC/DC" stays one folder and ".." climbs nowhere.
TEST_P(ImporterFixture, TheStorageSubfolderTakesTheItemsValuesAsOneFolderEach) {
    if (GetParam() == TImporterBackend::ibPG)
        GTEST_SKIP() << "the storage path is made before the database; the SQLite run shows it";
    struct TCase {
        QString Subfolder, Artist, Stored;
    };
    const std::vector<TCase> cases{{"", "Anyone", "one.wav"},
                                   {"%a", "AC/DC", "AC_DC/two.wav"},
                                   {"Artists/%a", "../..", "Artists/_../three.wav"}};
    fFolder->SetImportTasks({TFileImportTask::fitKMD, TFileImportTask::fitDuration});
    std::uint64_t at = 100000;
    QStringList expected;
    for (const TCase& c : cases) {
        const QString name = QFileInfo(c.Stored).fileName();
        const QString path = WriteWav(name, 0.1);
        const auto item = std::dynamic_pointer_cast<IFilePlaylistItem>(
            CreatePlaylistItemFromFile(fInstance, path, {TFileImportTask::fitDuration}, nullptr));
        ASSERT_NE(item, nullptr);
        item->SetArtist(c.Artist);
        item->SaveKMD();
        ASSERT_TRUE(QFile::exists(path + ".kmd"));
        fFolder->SetStorageSubfolder(c.Subfolder);
        Pass(at);
        Pass(at + 10000);
        at += 20000;
        expected << c.Stored;
        expected.sort();
        EXPECT_EQ(FilesBelow(fStorage), expected) << c.Subfolder.toStdString();
        EXPECT_FALSE(QFile::exists(path + ".kmd"));
    }
    EXPECT_EQ(FilesBelow(fDir.path()).filter("three.wav"), QStringList{"storage/Artists/_../three.wav"});
}

INSTANTIATE_TEST_SUITE_P(Backends, ImporterFixture,
                         ::testing::Values(TImporterBackend::ibLite, TImporterBackend::ibPG),
                         [](const ::testing::TestParamInfo<TImporterBackend>& iInfo) {
                             return iInfo.param == TImporterBackend::ibLite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
