/*
 * Takes playlists over real files through an export and back, and reads the result in two ways:
 * with the plain playlist reader, which shows the names as they are stored, and with the importer,
 * which shows them resolved against the folder the document lies in. The fixture supplies the
 * items, both directions and a recursive walk that flattens a list to its file names. Where a copy
 * fails, a progress object with prepared answers takes the user's place. The last cases give the
 * importer documents that the exporter did not write.
 */
#include "modules/PlaylistExport/KXPEPlaylistExporter.h"
#include "modules/PlaylistExport/KXPEPlaylistImporter.h"
#include "modules/PlaylistExport/PlaylistExportModule.h"

#include "Classes/Object/Factory.h"
#include "Classes/Storage/XMLDocument.h"
#include "modules/ModuleTestSupport.h"
#include "Playlist/StorageFixtures.h"

namespace {

// Answers each failed copy from a list, and remembers the questions.
class TAnsweringProgress : public TDummyProgressIndicator {
public:
    explicit TAnsweringProgress(std::vector<TSkipRetryAbort> iAnswers) : fAnswers(std::move(iAnswers)) {}
    TSkipRetryAbort SkipRetryAbort(const QString& iMessage) override {
        fQuestions.append(iMessage);
        // Calling front() on an empty vector is undefined, so once the answers run out every
        // further question is answered with skip. An empty list therefore means "skip everything".
        if (fAnswers.empty())
            return TSkipRetryAbort::srtSkip;
        const TSkipRetryAbort answer = fAnswers.front();
        fAnswers.erase(fAnswers.begin());
        return answer;
    }
    // Stays readable after the export has returned or thrown, so a test can check both how often
    // it was asked and with what text.
    QStringList fQuestions;

private:
    std::vector<TSkipRetryAbort> fAnswers;
};

// A file that cannot be opened gives a marker instead of an empty array, so a comparison tells a
// missing file from an empty one.
QByteArray Contents(const QString& iFilename) {
    QFile file(iFilename);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class KXPEPlaylistTest : public StorageFixture {
protected:
    // The file need not exist. The database and its ID are filled in so that a test can see
    // whether they survive in the source list and are gone after the round trip.
    std::shared_ptr<TFilePlaylistItem> File(const QString& iFilename) {
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFilename);
        item->SetTitle(QFileInfo(iFilename).fileName());
        item->SetDatabase(QStringLiteral("Test:1"));
        item->SetDatabaseID(QStringLiteral("17"));
        return item;
    }
    // Writes an audio file (any bytes serve, nothing decodes them) and gives its item.
    std::shared_ptr<TFilePlaylistItem> Audio(const QString& iName, const QByteArray& iBytes = "audio") {
        return File(Write(iName, iBytes));
    }
    void Export(const IPlaylistPtr& iList, const QString& iFilename,
                const IProgressIndicatorPtr& iProgress = nullptr) {
        CreateObject<TKXPEPlaylistExporter>(fInstance)->SavePlaylist(iList, iFilename, iProgress);
    }
    IPlaylistPtr Import(const QString& iFilename) {
        return CreateObject<TKXPEPlaylistImporter>(fInstance)->LoadPlaylist(iFilename, nullptr, nullptr);
    }
    // The file names of the document as written, through the plain playlist reader.
    QStringList WrittenNames(const QString& iFilename) {
        // This reader leaves the names as they stand in the document, so a bare "a.mp3" here
        // proves that no folder was stored.
        const auto list = NewPlaylist();
        list->LoadFromXMLFile(iFilename);
        return FileNames(list);
    }
    // The names of every file item, containers and regions included, in walking order.
    static QStringList FileNames(const IPlaylistPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item))
                result.append(file->GetFilename());
            // The walk goes down into the container's own playlist, so nested lists appear at the
            // place of their container.
            if (const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(item))
                result += FileNames(container->GetPlaylist());
            // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop
            // would never end. HasContent is asked first, so empty regions add nothing.
            if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item))
                for (int r = 1; r <= 255; ++r)
                    if (regions->HasContent(static_cast<std::uint8_t>(r)))
                        result += FileNames(regions->GetContent(static_cast<std::uint8_t>(r)));
        }
        return result;
    }
};

TEST_F(KXPEPlaylistTest, TheModuleRegistersTheExporterAndTheImporterUnderTheirOwnIDs) {
    QTemporaryDir root;
    // The temporary folder is declared before the instance and is thus destroyed after it.
    auto instance = InstanceWithModule<TPlaylistExportModule>(root.path(), QStringLiteral("PlaylistExport"));
    EXPECT_EQ(instance->GetModules()->GetItem(0)->GetDescription(), "KXPE Playlist Export");
    EXPECT_TRUE(ClassIDs(instance->GetFactory().GetClasses<IPlaylistExporter>()).contains("KXPEExport"));
    EXPECT_TRUE(ClassIDs(instance->GetFactory().GetClasses<IPlaylistImporter>()).contains("KPXEImport"));
}

TEST_F(KXPEPlaylistTest, EveryLocalFileIsCopiedOnceAndTheImportFromAnotherFolderPointsThere) {
    const auto list = NewPlaylist();
    list->Add(Audio("music/a.mp3"));
    // A second item for the same source file: both entries must name the one copy, "a.mp3", and no
    // "a (2).mp3" may appear.
    list->Add(File(Path("music/a.mp3")));
    const auto container = CreateObject<TContainerPlaylistItem>(fInstance);
    container->GetPlaylist()->Add(Audio("jingles/b.mp3"));
    list->Add(container);
    const auto regions = CreateObject<TRegionContainerPlaylistItem>(fInstance);
    // Regions 1 and 3 are filled and 2 is left out, so the export has to cope with a gap between
    // regions.
    regions->GetContent(1)->Add(Audio("north/c.mp3"));
    regions->GetContent(3)->Add(Audio("south/d.mp3"));
    list->Add(regions);
    // A file item whose name is a URL has nothing local to copy and must keep its name unchanged.
    // The stream after it is no file item, so the seven items nested in this list give only six
    // file names.
    list->Add(File(QStringLiteral("http://radio.example/news.mp3")));
    const auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
    stream->SetURL(QStringLiteral("http://radio.example/live"));
    list->Add(stream);

    const QString exported = Path("out/show.kxpe");
    QDir().mkpath(Path("out"));
    Export(list, exported);

    EXPECT_EQ(WrittenNames(exported),
              (QStringList{"a.mp3", "a.mp3", "b.mp3", "c.mp3", "d.mp3", "http://radio.example/news.mp3"}));
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
        EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("out/") + name))) << name;
    // The playlist given is not changed.
    EXPECT_EQ(FileNames(list).first(), Path("music/a.mp3"));
    // The source item keeps its database ID; only the exported side loses it.
    EXPECT_EQ(list->GetItem(0)->GetDatabaseID(), "17");

    // Moved to another place, the export's files are found where it now lies.
    ASSERT_TRUE(QDir().rename(Path("out"), Path("moved")));
    const IPlaylistPtr imported = Import(Path("moved/show.kxpe"));
    EXPECT_EQ(FileNames(imported),
              (QStringList{Path("moved/a.mp3"), Path("moved/a.mp3"), Path("moved/b.mp3"), Path("moved/c.mp3"),
                           Path("moved/d.mp3"), "http://radio.example/news.mp3"}));
    // Index 5 counts top-level items: two files, the container, the region container, the URL
    // file, then the stream.
    EXPECT_EQ(std::dynamic_pointer_cast<IStreamPlaylistItem>(imported->GetItem(5))->GetURL(),
              "http://radio.example/live");
    for (int i = 0; i < imported->GetCount(); ++i) {
        EXPECT_TRUE(imported->GetItem(i)->GetDatabase().isEmpty());
        EXPECT_TRUE(imported->GetItem(i)->GetDatabaseID().isEmpty());
    }
}

TEST_F(KXPEPlaylistTest, SameNamedFilesFromDifferentFoldersEachKeepTheirOwnAudio) {
    QDir().mkpath(Path("out"));
    const auto list = NewPlaylist();
    // This file already lies in the export folder, so it keeps its name and its bytes must not be
    // overwritten. The next two become "song (2).mp3" and "song (3).mp3"; the fourth item repeats
    // the second source and shares its copy.
    list->Add(Audio("out/song.mp3", "here"));
    list->Add(Audio("one/song.mp3", "first"));
    list->Add(Audio("two/song.mp3", "second"));
    list->Add(File(Path("one/song.mp3")));
    Export(list, Path("out/show.kxpe"));

    EXPECT_EQ(WrittenNames(Path("out/show.kxpe")),
              (QStringList{"song.mp3", "song (2).mp3", "song (3).mp3", "song (2).mp3"}));
    const QStringList names = FileNames(Import(Path("out/show.kxpe")));
    ASSERT_EQ(names.size(), 4);
    // The contents are compared because distinct names alone would not show that one copy had
    // replaced another.
    EXPECT_EQ(Contents(names[0]), "here");
    EXPECT_EQ(Contents(names[1]), "first");
    EXPECT_EQ(Contents(names[2]), "second");
    EXPECT_EQ(names[3], names[1]);
}

TEST_F(KXPEPlaylistTest, NamesWithFoldersInAnImportedFileStayInsideItsFolder) {
    // A document written by hand or by another program: its names are not to be trusted.
    const auto list = NewPlaylist();
    // Of each name only the part after the last slash or backslash should remain:
    // "C:\\Audio\\x.mp3" becomes "x.mp3" beside the document, on every platform.
    for (const char* name :
         {"../../etc/passwd", "/etc/hosts", "C:\\Audio\\x.mp3", "sub/dir/y.mp3", "plain.mp3"})
        list->Add(File(QString::fromLatin1(name)));
    QDir().mkpath(Path("in"));
    // Saved directly, not through the exporter, so that the names reach the document with their
    // folders.
    list->SaveToXMLFile(Path("in/crafted.kxpe"));

    EXPECT_EQ(FileNames(Import(Path("in/crafted.kxpe"))),
              (QStringList{Path("in/passwd"), Path("in/hosts"), Path("in/x.mp3"), Path("in/y.mp3"),
                           Path("in/plain.mp3")}));

    const auto parent = NewPlaylist();
    // Here the last part is "..", which names a folder and not a file, so the import has to fail,
    // quoting the whole name.
    parent->Add(File(QStringLiteral("music/..")));
    parent->SaveToXMLFile(Path("in/parent.kxpe"));
    EXPECT_EQ(ErrorOf([&] { Import(Path("in/parent.kxpe")); }),
              "Invalid file name in export playlist: music/..");
}

TEST_F(KXPEPlaylistTest, AFileThatCannotBeCopiedIsAskedAboutAndAnAbortWritesNoExport) {
    QDir().mkpath(Path("out"));
    const auto list = NewPlaylist();
    list->Add(File(Path("gone/missing.mp3")));
    list->Add(Audio("music/kept.mp3"));

    // The file stays missing, so the retry fails again and leads to a second question, which is
    // answered with abort. Hence two questions for one file.
    const auto aborting = std::make_shared<TAnsweringProgress>(
        std::vector<TSkipRetryAbort>{TSkipRetryAbort::srtRetry, TSkipRetryAbort::srtAbort});
    EXPECT_THROW(Export(list, Path("out/show.kxpe"), aborting), EAbort);
    ASSERT_EQ(aborting->fQuestions.size(), 2);
    EXPECT_TRUE(aborting->fQuestions[0].startsWith(
        QStringLiteral("Error copying %1 to %2: ").arg(Path("gone/missing.mp3"), Path("out/missing.mp3"))))
        << aborting->fQuestions[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("out/show.kxpe")));

    const auto skipping = std::make_shared<TAnsweringProgress>(std::vector<TSkipRetryAbort>{});
    Export(list, Path("out/show.kxpe"), skipping);
    EXPECT_EQ(skipping->fQuestions.size(), 1);
    // A skipped file keeps its entry in the document although no copy exists; the files after it
    // are still copied.
    EXPECT_EQ(WrittenNames(Path("out/show.kxpe")), (QStringList{"missing.mp3", "kept.mp3"}));
    EXPECT_TRUE(QFileInfo::exists(Path("out/kept.mp3")));
}

TEST_F(KXPEPlaylistTest, ADamagedOrHugeExportFileLoadsInsideItsFolderOrIsRefusedWithAMessage) {
    const auto list = NewPlaylist();
    list->Add(File(QStringLiteral("a.mp3")));
    list->SaveToXMLFile(Path("whole.kxpe"));
    QFile whole(Path("whole.kxpe"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray document = whole.readAll();
    const QString text = QString::fromUtf8(document);
    // The cases are half of a valid document, the same text as two-byte units without a byte order
    // mark, and 34,952,533 opening tags of three bytes that are never closed.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"truncated", document.left(document.size() / 2)},
        {"UTF-16 without a mark", QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
        {"100 MB", QByteArray("<Playlist>") + QByteArray("<x>").repeated(100 * 1024 * 1024 / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Write(QStringLiteral("damaged.kxpe"), c.Bytes);
        // Both outcomes pass: a list whose names all lie in the document's folder, or an Exception
        // with a text. An exception of another type is not caught here and fails the test.
        try {
            for (const QString& name : FileNames(Import(file)))
                EXPECT_EQ(QFileInfo(name).absolutePath(), fFolder.path());
        } catch (const Exception& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
    // Every element is closed, so the depth is the only reason to refuse: 2000 elements inside the
    // root make 2001 levels.
    EXPECT_EQ(ErrorOf([&] {
                  Import(Write(QStringLiteral("deep.kxpe"),
                               QByteArray("<Playlist>") + QByteArray("<x>").repeated(2000) +
                                   QByteArray("</x>").repeated(2000) + "</Playlist>"));
              }),
              QStringLiteral("XML elements are nested more than %1 levels deep").arg(cMaxXMLDepth))
        << "the reader bounds the nesting";
}
