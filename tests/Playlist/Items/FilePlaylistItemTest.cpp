#include "Playlist/AudioFixtures.h"
#include "Playlist/GoldenFiles.h"
#include "Playlist/PlaylistItemFixtures.h"

#include "Classes/Audio/BaseFileTypeHandler.h"
#include "Classes/FakeDatabase.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Database/DBClientDatabaseInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/LocaleScope.h"
#include "Classes/Storage/ConfigObject.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>

namespace {

using namespace std::chrono_literals;
using T = TCuePositionType;

void WriteFile(const QString& iPath, const QByteArray& iData) {
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << iPath.toStdString();
    file.write(iData);
}

QByteArray Bytes(const IFileDataPtr& iData) {
    QByteArray bytes(qsizetype(iData->GetSize()), 0);
    bytes.resize(iData->Read(0, bytes.data(), int(bytes.size())));
    return bytes;
}

// File data that is still arriving: each wait for its end is answered from a script, and
// every position it reports has arrived.
class TArrivingFileData final : public IFileData {
public:
    struct TStep {
        bool Complete;
        std::int64_t Arrived;
    };
    explicit TArrivingFileData(std::vector<TStep> iSteps) : fSteps(std::move(iSteps)) {}
    std::int64_t GetSize() override { return -1; }
    std::int64_t GetDownloadPosition() override { return fArrived; }
    void WaitForPosition(std::int64_t) override {}
    int Read(std::int64_t, void*, int) override { return 0; }
    bool IsIncomplete() override { return fNext < fSteps.size(); }
    bool WaitForCompletion(std::chrono::milliseconds iTimeout) override {
        fTimeouts.push_back(iTimeout);
        if (fOnWait)
            fOnWait();
        if (fNext >= fSteps.size())
            return true;
        const TStep step = fSteps[fNext++];
        fArrived = step.Arrived;
        return step.Complete;
    }
    std::vector<std::chrono::milliseconds> fTimeouts;
    std::function<void()> fOnWait;

private:
    std::vector<TStep> fSteps;
    std::size_t fNext = 0;
    std::int64_t fArrived = 0;
};

// A file manager whose answers the test gives: file data by name, or the error a name
// that is missing gets.
class TScriptedFileManager final : public TUpdateObject, public IFileManager {
    ONDALIS_OBJECT(TScriptedFileManager, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
    bool GetEnabled() override { return true; }
    void SetEnabled(bool) override {}
    TFileManagementOptions GetOptions() override { return {}; }
    void SetOptions(TFileManagementOptions) override {}
    int GetMemoryFileLimit() override { return 0; }
    void SetMemoryFileLimit(int) override {}
    IFileDataPtr CreateFileDataForFile(const QString& iFilename) override {
        fAsked.append(iFilename);
        if (const auto found = fData.find(iFilename); found != fData.end())
            return found->second;
        throw EMessage(QStringLiteral("Cannot open %1: not found").arg(iFilename));
    }
    std::map<QString, IFileDataPtr> fData;
    QStringList fAsked;
};

class FileItemTest : public PlaylistItemFixture {
protected:
    void SetUp() override {
        PlaylistItemFixture::SetUp();
        ASSERT_TRUE(fFolder.isValid());
        // Saved items hold the class ID, the system's own form.
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(),
                                                             0);
    }
    // The file managers and databases a test gave the instance hold it, as the test device does.
    void TearDown() override {
        fDevice.reset();
        fInstance->SetFileManager(nullptr);
        fInstance->GetDatabases()->Clear();
        PlaylistItemFixture::TearDown();
    }
    QString Path(const QString& iName) const { return fFolder.filePath(iName); }
    // A file of the given content in the test's folder.
    QString File(const QString& iName, const QByteArray& iData = "audio") {
        WriteFile(Path(iName), iData);
        return Path(iName);
    }
    std::shared_ptr<TFilePlaylistItem> Item(const QString& iFilename, const QString& iBackup = QString()) {
        auto item = NewItem<TFilePlaylistItem>();
        item->SetFilename(iFilename);
        item->SetBackupFilename(iBackup);
        return item;
    }
    std::shared_ptr<TScriptedFileManager> ScriptedFileManager() {
        auto manager = CreateObject<TScriptedFileManager>(fInstance);
        fInstance->SetFileManager(manager);
        return manager;
    }
    // The system-log lines of the given category up to now: a line logged last comes
    // after every line logged before it.
    QStringList LogLines(TLogWatcher& iLog, TLogCategory iCategory) {
        const QString sentinel = QStringLiteral("(end of the test's lines)");
        const std::size_t before = iLog.fLines.Count();
        fInstance->GetLogger()->SystemLog(TLogCategory::lcDebug, sentinel);
        QStringList lines;
        for (std::size_t count = before + 1; iLog.fLines.WaitFor(count); ++count) {
            const IBaseMessagePtr last = iLog.fLines.Messages()[count - 1];
            if (last->GetData(1).toString() == sentinel)
                break;
        }
        for (const IBaseMessagePtr& m : iLog.fLines.Messages())
            if (m->GetData(0).toInt() == int(iCategory))
                lines.append(m->GetData(1).toString());
        return lines;
    }

    QTemporaryDir fFolder;
    std::shared_ptr<TTestPlaybackDevice> fDevice = std::make_shared<TTestPlaybackDevice>(fInstance);
};

// ---- the main file and its backup ------------------------------------------------------------

TEST_F(FileItemTest, AMissingMainFileFallsBackToTheBackupWithOneWarningLine) {
    const QString backup = File("backup.mp3", "backup audio");
    const QString missing = Path("missing.mp3");
    struct TCase {
        const char* Name;
        bool FileManager;
        QString Main, Backup;
        const char* Kind;  // of the source built; empty when the build fails
        QString BuiltFrom; // the name the device was given, or the bytes of its file data
        QString Error;     // the start of the caller's error
        int Warnings;
    };
    const QString cannotOpen = QStringLiteral("Cannot open %1: no such file");
    const TCase cases[] = {
        {"directly, main missing", false, missing, backup, "file", backup, QString(), 1},
        {"directly, main there", false, backup, missing, "file", backup, QString(), 0},
        {"directly, no backup", false, missing, QString(), "", QString(), cannotOpen.arg(missing), 0},
        {"directly, both missing", false, missing, Path("gone.mp3"), "", QString(),
         cannotOpen.arg(Path("gone.mp3")), 1},
        {"file manager, main missing", true, missing, backup, "data", "backup audio", QString(), 1},
        {"file manager, no backup", true, missing, QString(), "", QString(),
         QStringLiteral("Cannot open file \"%1\"").arg(missing), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLogWatcher log(fInstance);
        auto item = Item(c.Main, c.Backup);
        if (!c.FileManager)
            item->SetOptions({TPlaylistItemOption::pioNoFileManager});
        IAudioSourcePtr source;
        const QString error = ErrorOf([&] { source = item->BuildSource(fDevice, nullptr); });
        if (QString(c.Kind).isEmpty()) {
            EXPECT_TRUE(error.startsWith(c.Error)) << error.toStdString();
        } else {
            ASSERT_EQ(error, QStringLiteral("(no error)"));
            const TTestAudioSourcePtr built = fDevice->Last();
            ASSERT_EQ(built, source);
            EXPECT_EQ(built->fKind, c.Kind);
            EXPECT_EQ(built->fItem, item);
            EXPECT_EQ(c.FileManager ? QString::fromUtf8(Bytes(built->fData)) : built->fName, c.BuiltFrom);
        }
        const QStringList warnings = LogLines(log, TLogCategory::lcWarning);
        ASSERT_EQ(warnings.size(), c.Warnings) << warnings.join('\n').toStdString();
        if (c.Warnings == 1) {
            const QString prefix = QStringLiteral("Error opening %1: ").arg(c.Main);
            EXPECT_TRUE(warnings[0].startsWith(prefix)) << warnings[0].toStdString();
            EXPECT_TRUE(warnings[0].endsWith(QStringLiteral(". Trying backup file: ") + c.Backup))
                << warnings[0].toStdString();
        }
        if (!c.FileManager && c.Warnings == 1) {
            EXPECT_EQ(warnings[0], QStringLiteral("Error opening %1: %2. Trying backup file: %3")
                                       .arg(c.Main, cannotOpen.arg(c.Main), c.Backup));
        }
    }
}

TEST_F(FileItemTest, TheFileManagerIsPassedByOnlyForLocalFilesAndWhenItIsOffOrTheItemSaysSo) {
    const QString local = File("song.mp3");
    auto manager = ScriptedFileManager();
    manager->fData[local] = std::make_shared<TMemoryFileData>();
    manager->fData[QStringLiteral("http://radio.example/a.mp3")] = std::make_shared<TMemoryFileData>();

    Item(local)->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fKind, "data");
    EXPECT_EQ(fDevice->Last()->fData, manager->fData[local]);

    auto direct = Item(local);
    direct->SetOptions({TPlaylistItemOption::pioNoFileManager});
    direct->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fKind, "file");

    auto url = Item(QStringLiteral("http://radio.example/a.mp3"));
    url->SetOptions({TPlaylistItemOption::pioNoFileManager});
    url->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fKind, "data") << "an address always goes through the file manager";
    EXPECT_EQ(manager->fAsked, (QStringList{local, QStringLiteral("http://radio.example/a.mp3")}));

    // The instance's own manager switched off: local files go to the device directly.
    fInstance->SetFileManager(CreateObject<TFileManager>(fInstance));
    fInstance->GetFileManager()->SetEnabled(false);
    Item(local)->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fKind, "file");
    EXPECT_EQ(fDevice->Last()->fName, local);
}

TEST_F(FileItemTest, AddressesShowNoUserInformationInLogsSummariesAndErrors) {
    const QString secret = QStringLiteral("http://dj:s3cret@radio.example/a.mp3");
    const QString shown = QStringLiteral("http://radio.example/a.mp3");
    const QString backup = File("backup.mp3");
    ScriptedFileManager();
    TLogWatcher log(fInstance);
    auto item = Item(secret, backup);
    item->SetOptions({TPlaylistItemOption::pioNoFileManager});
    EXPECT_EQ(item->GetSummary(), shown);
    EXPECT_EQ(item->GetFilename(), secret) << "the stored name keeps what it needs";
    ASSERT_NO_THROW(item->BuildSource(fDevice, nullptr));
    const QStringList warnings = LogLines(log, TLogCategory::lcWarning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral("Error opening %1: Cannot open %1: not found. Trying backup file: %2")
                  .arg(shown, backup));

    auto alone = Item(secret);
    EXPECT_EQ(ErrorOf([&] { alone->BuildSource(fDevice, nullptr); }),
              QStringLiteral("Cannot open %1: not found").arg(shown));
    EXPECT_EQ(ErrorOf([&] { alone->CreateFileData(); }),
              QStringLiteral("Cannot open %1: not found").arg(shown));
}

TEST_F(FileItemTest, FileDataIsWaitedForWhileItArrivesButNotForeverWhenNothingMoreComes) {
    const QString url = QStringLiteral("http://user:pw@radio.example/show.mp3");
    auto manager = ScriptedFileManager();
    auto arriving = std::make_shared<TArrivingFileData>(
        std::vector<TArrivingFileData::TStep>{{false, 1000}, {false, 5000}, {true, 9000}});
    manager->fData[url] = arriving;
    auto item = Item(url);
    // While the opening waits, others can still read the item.
    arriving->fOnWait = [&] {
        auto reader = std::async(std::launch::async, [&] { return item->GetTitle(); });
        EXPECT_EQ(reader.wait_for(10s), std::future_status::ready) << "the wait holds the item's lock";
    };
    EXPECT_EQ(item->CreateFileData(), arriving);
    EXPECT_EQ(arriving->fTimeouts,
              std::vector<std::chrono::milliseconds>(3, TFilePlaylistItem::cStallTimeout));

    // A download that stops moving ends the wait with an error, and the backup plays.
    const QString backup = File("backup.mp3", "backup audio");
    manager->fData[url] = std::make_shared<TArrivingFileData>(
        std::vector<TArrivingFileData::TStep>{{false, 2000}, {false, 2000}, {true, 2000}});
    manager->fData[backup] = std::make_shared<TMemoryFileData>();
    TLogWatcher log(fInstance);
    item->SetBackupFilename(backup);
    EXPECT_EQ(item->CreateFileData(), manager->fData[backup]);
    EXPECT_EQ(
        LogLines(log, TLogCategory::lcWarning),
        QStringList{QStringLiteral("Error opening http://radio.example/show.mp3: No data arrived for "
                                   "http://radio.example/show.mp3 in 30 seconds. Trying backup file: ") +
                    backup});
}

TEST_F(FileItemTest, ARamItemOpensItsOwnDataForEveryName) {
    auto ram = std::make_shared<TMemoryFileData>();
    ram->Append("ram", 3);
    auto item = Item(QStringLiteral("ram:jingle"), File("backup.mp3"));
    item->SetRAMFileData(ram);
    EXPECT_EQ(item->CreateFileData(), ram);
    item->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fKind, "data");
    EXPECT_EQ(fDevice->Last()->fData, ram);

    // A copy shares the data object.
    const auto copy = std::dynamic_pointer_cast<TFilePlaylistItem>(item->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRAMFileData(), ram);

    auto empty = Item(QStringLiteral("ram:nothing"));
    EXPECT_EQ(ErrorOf([&] { empty->CreateFileData(); }), QStringLiteral("No data in memory for ram:nothing"));
}

TEST_F(FileItemTest, VariablesInTheNamesAreExpandedOnlyWithTheOptionAndCannotLeaveTheirPlace) {
    fInstance->SetClock([] { return EncodeDateTime(QDate(2024, 5, 6), QTime(7, 0)); });
    File("news-07.mp3");
    auto item = Item(Path("news-%h.mp3"));
    item->SetOptions({TPlaylistItemOption::pioNoFileManager});
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(fDevice, nullptr); }),
              QStringLiteral("Cannot open %1: no such file").arg(Path("news-%h.mp3")));
    item->SetOptions({TPlaylistItemOption::pioNoFileManager, TPlaylistItemOption::pioExpandVariables});
    item->BuildSource(fDevice, nullptr);
    EXPECT_EQ(fDevice->Last()->fName, Path("news-07.mp3"));
    EXPECT_EQ(item->GetFilename(), Path("news-%h.mp3"));

    // A title cannot make the name point elsewhere; in an address it is one encoded part.
    item->SetTitle(QStringLiteral("../../etc/x"));
    item->SetFilename(Path("%b.mp3"));
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(fDevice, nullptr); }),
              QStringLiteral("Cannot open %1: no such file").arg(Path("_.._etc_x.mp3")));
    auto manager = ScriptedFileManager();
    manager->fData[QStringLiteral("http://radio.example/..%2F..%2Fetc%2Fx.mp3")] =
        std::make_shared<TMemoryFileData>();
    item->SetFilename(QStringLiteral("http://radio.example/%b.mp3"));
    EXPECT_NO_THROW(item->BuildSource(fDevice, nullptr));
}

// ---- the sidecar -------------------------------------------------------------------------------

// An item with a value in every field that a sidecar may hold, and in those it never holds.
std::shared_ptr<TFilePlaylistItem> FullItem(const std::shared_ptr<TFilePlaylistItem>& iItem) {
    iItem->SetTitle(QStringLiteral("Ünïcode & <Title>"));
    iItem->SetArtist(QStringLiteral("Artist"));
    iItem->SetItemType(TPlaylistItemType::pitJingle);
    iItem->SetDuration(12.5);
    iItem->SetComment(QStringLiteral("Line one"));
    iItem->SetExternalID(QStringLiteral("EXT-7"));
    iItem->SetOptions({TPlaylistItemOption::pioNoFadeOut, TPlaylistItemOption::pioVBR});
    iItem->SetColor(0x00FF8000);
    iItem->SetFadeDuration(1.5);
    iItem->SetAmplification(-3.25);
    iItem->SetTempo(2);
    iItem->SetCuePosition(T::ptCueIn, 0.25);
    iItem->SetCuePosition(T::ptFadeOut, 11);
    iItem->GetAttributes()->SetValue(QStringLiteral("Year"), QStringLiteral("1999"));
    iItem->SetBackupFilename(QStringLiteral("/backup/elsewhere.mp3"));
    iItem->SetDatabase(QStringLiteral("DB1"));
    iItem->SetDatabaseID(QStringLiteral("4711"));
    return iItem;
}

TEST_F(FileItemTest, TheSidecarHasTheGoldenBytesAndLeavesOutNamesAndTheDatabaseLink) {
    const QString song = File("song.mp3");
    FullItem(Item(song))->SaveKMD();
    const QByteArray saved = ReadFileBytes(song + ".kmd");
    const QByteArray golden = ReadFileBytes(PlaylistTestData("Sidecar.kmd"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ByteDifference(saved, golden), QString());
    for (const char* key : {"<Filename", "<BackupFilename", "<Database"})
        EXPECT_FALSE(saved.contains(key)) << key;
}

TEST_F(FileItemTest, TheSidecarRoundTripsAndTheItemKeepsItsFileName) {
    const QString song = File("song.mp3");
    const auto original = FullItem(Item(song));
    original->SaveKMD();

    const auto loaded = Item(song);
    loaded->SetBackupFilename(QStringLiteral("/backup/b.mp3"));
    loaded->SetDatabase(QStringLiteral("DB2"));
    loaded->SetDatabaseID(QStringLiteral("1"));
    Observe(loaded);
    Changes();
    ASSERT_TRUE(loaded->LoadKMD());
    EXPECT_EQ(Changes().size(), 1u) << "one load, one change message";
    EXPECT_EQ(loaded->GetFilename(), song);
    EXPECT_EQ(loaded->GetBackupFilename(), QString()) << "absent fields take their defaults";
    EXPECT_EQ(loaded->GetDatabase(), QString());
    EXPECT_EQ(loaded->GetDatabaseID(), QString());
    // Everything else is the original's.
    EXPECT_EQ(loaded->GetFilteredXML(pidFilename | pidDatabaseLink),
              original->GetFilteredXML(pidFilename | pidDatabaseLink));
    EXPECT_DOUBLE_EQ(loaded->GetCuePosition(T::ptFadeOut), 11);

    // A sidecar that names another file does not move the item.
    WriteFile(song + ".kmd", "<PlaylistItem Class=\"File\"><Filename>/other.mp3</Filename>"
                             "<URL>/other2.mp3</URL><Title>Edited</Title></PlaylistItem>");
    ASSERT_TRUE(loaded->LoadKMD());
    EXPECT_EQ(loaded->GetFilename(), song);
    EXPECT_EQ(loaded->GetTitle(), "Edited");
}

TEST_F(FileItemTest, TheSidecarFolderWinsWhenItHoldsTheSidecar) {
    const QString song = File("song.mp3");
    QDir(fFolder.path()).mkdir(QStringLiteral("kmd"));
    const QString folder = Path("kmd");
    IFactory& factory = fInstance->GetFactory();
    factory.SetKMDFolder(folder);
    EXPECT_EQ(TFilePlaylistItem::KMDFilename(folder, song), folder + "/song.mp3.kmd");
    EXPECT_EQ(TFilePlaylistItem::KMDFilename(QString(), song), song + ".kmd");

    auto item = Item(song);
    item->SetTitle(QStringLiteral("In the folder"));
    item->SaveKMD();
    EXPECT_TRUE(QFile::exists(folder + "/song.mp3.kmd"));
    EXPECT_FALSE(QFile::exists(song + ".kmd"));

    WriteFile(song + ".kmd", "<PlaylistItem Class=\"File\"><Title>Beside</Title></PlaylistItem>");
    auto reader = Item(song);
    ASSERT_TRUE(reader->LoadKMD());
    EXPECT_EQ(reader->GetTitle(), "In the folder");
    QFile::remove(folder + "/song.mp3.kmd");
    ASSERT_TRUE(reader->LoadKMD());
    EXPECT_EQ(reader->GetTitle(), "Beside") << "without one in the folder, the one beside the file";
}

TEST_F(FileItemTest, OnlyLocalFilesHaveASidecarAndABrokenOneIsLoggedAndRefused) {
    for (const QString& name : {QStringLiteral("http://radio.example/a.mp3"),
                                QStringLiteral("dbserver:DB:M:a.mp3"), QStringLiteral("ram:a"), QString()}) {
        auto item = Item(name);
        EXPECT_FALSE(item->LoadKMD()) << name.toStdString();
        EXPECT_NO_THROW(item->SaveKMD());
    }
    EXPECT_TRUE(QDir(fFolder.path()).entryList(QDir::Files).isEmpty()) << "nothing was written";
    EXPECT_FALSE(Item(Path("no-sidecar.mp3"))->LoadKMD());

    const QString song = File("song.mp3");
    WriteFile(song + ".kmd", "<PlaylistItem Class=\"File\"><Title>Half");
    TLogWatcher log(fInstance);
    auto item = Item(song);
    EXPECT_FALSE(item->LoadKMD());
    EXPECT_EQ(item->GetFilename(), song);
    const QStringList warnings = LogLines(log, TLogCategory::lcWarning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Error loading KMD file %1.kmd: ").arg(song)))
        << warnings[0].toStdString();
}

// ---- tilde, handlers, dates, automatic cue ------------------------------------------------------

TEST_F(FileItemTest, ATildeInTheNameSetsThePositionsTheImportOptionsAskFor) {
    using O = TFileImportOption;
    struct TCase {
        const char* Name;
        double Duration;
        TFileImportOptions Options;
        TCuePositionTypes Result;
        double Position; // of every position in Result
    };
    const TCase cases[] = {
        {"Jingle~2.5.mp3", 12, {O::fioTildeAsFadeOut}, {T::ptFadeOut}, 9.5},
        {"Promo~3.mp3", 30, {O::fioTildeAsFadeOut}, {T::ptFadeOut}, 27},
        {"Promo~3.mp3", 30, {O::fioTildeAsStartNext, O::fioTildeAsOutro}, {T::ptStartNext, T::ptOutro}, 27},
        {"Promo~3.mp3", 30, {}, {}, 0},
        {"Promo~x.mp3", 30, {O::fioTildeAsFadeOut}, {}, 0},
        {"Promo~3a.mp3", 30, {O::fioTildeAsFadeOut}, {}, 0},
        {"Promo~.5.mp3", 30, {O::fioTildeAsFadeOut}, {}, 0},
        {"Promo.mp3", 30, {O::fioTildeAsFadeOut}, {}, 0},
        {"Bed~10.25.wav", 60, {O::fioTildeAsOutro}, {T::ptOutro}, 49.75},
    };
    // A decimal comma where the system runs does not change how the name is read.
    TLocaleScope locale("de_DE");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fInstance->GetFactory().SetFileImportOptions(c.Options);
        auto item = Item(Path(c.Name));
        item->SetDuration(c.Duration);
        EXPECT_EQ(item->UpdateTilde(), c.Result);
        for (T type : {T::ptStartNext, T::ptOutro, T::ptFadeOut})
            EXPECT_DOUBLE_EQ(item->GetCuePosition(type), c.Result.Contains(type) ? c.Position : 0)
                << TEnum<T>::ToKey(type).toStdString();
    }
}

// Two handler classes that fit every file equally, and one that fits none.
class TFirstHandler : public TBaseFileTypeHandler {
    ONDALIS_OBJECT(TFirstHandler, TBaseFileTypeHandler)
public:
    using TBaseFileTypeHandler::TBaseFileTypeHandler;
    static int ClassSupportsItem(const IFilePlaylistItemPtr&) { return 5; }
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }
    TFileTypeHandlerCapabilities GetCapabilities() override {
        return {TFileTypeHandlerCapability::fthcGetTagData};
    }
    QString GetTagData(const QString& iTagName) override {
        const IFilePlaylistItemPtr item = GetItem();
        return iTagName + QStringLiteral(" of ") + (item ? item->GetFilename() : QStringLiteral("(gone)"));
    }
    using TBaseFileTypeHandler::GetItem;
};
class TSecondHandler : public TFirstHandler {
    ONDALIS_OBJECT(TSecondHandler, TFirstHandler)
public:
    using TFirstHandler::TFirstHandler;
};
class TUnfitHandler : public TBaseFileTypeHandler {
    ONDALIS_OBJECT(TUnfitHandler, TBaseFileTypeHandler)
public:
    using TBaseFileTypeHandler::TBaseFileTypeHandler;
    static int ClassSupportsItem(const IFilePlaylistItemPtr&) { return -1; }
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }
};

TEST_F(FileItemTest, TheBestFittingHandlerIsChosenOnceAndAgainAfterTheNameChanges) {
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IFileTypeHandler>(TUnfitHandler::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileTypeHandler>(TBaseFileTypeHandler::ClassType().CreateAdapter(), 0);
    // Without a fitting class every call gets a new handler that can do nothing.
    auto item = Item(QStringLiteral("/a.mp3"));
    const IFileTypeHandlerPtr plain = item->GetFileTypeHandler();
    EXPECT_TRUE(plain->GetCapabilities().IsEmpty());
    EXPECT_NE(item->GetFileTypeHandler(), plain);
    EXPECT_EQ(item->GetFileTagData(QStringLiteral("Album")), QString());
    EXPECT_EQ(ErrorOf([&] { plain->GetTagData(QStringLiteral("Album")); }), "GetTagData: Not supported");

    factory.RegisterClass<IFileTypeHandler>(TFirstHandler::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileTypeHandler>(TSecondHandler::ClassType().CreateAdapter(), 0);
    const IFileTypeHandlerPtr first = item->GetFileTypeHandler();
    EXPECT_NE(std::dynamic_pointer_cast<TFirstHandler>(first), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TSecondHandler>(first), nullptr) << "the earlier class wins a tie";
    EXPECT_EQ(item->GetFileTypeHandler(), first);
    EXPECT_EQ(item->GetFileTagData(QStringLiteral("Album")), "Album of /a.mp3");

    Observe(item);
    Changes();
    item->SetFilename(QStringLiteral("/a.mp3"));
    EXPECT_EQ(item->GetFileTypeHandler(), first) << "the same name keeps the handler";
    item->ReleaseFileTypeHandler();
    EXPECT_TRUE(Changes().empty()) << "neither the same name nor a release is a change";
    const IFileTypeHandlerPtr second = item->GetFileTypeHandler();
    EXPECT_NE(second, first);
    item->SetFilename(QStringLiteral("/b.mp3"));
    EXPECT_EQ(Changes(), (std::vector<std::uint32_t>{cdPIItemData}));
    EXPECT_NE(item->GetFileTypeHandler(), second);

    // The handler does not keep its item alive.
    const auto handler = std::dynamic_pointer_cast<TFirstHandler>(item->GetFileTypeHandler());
    ASSERT_TRUE(handler);
    item.reset();
    EXPECT_EQ(handler->GetItem(), nullptr);
}

class TFixtureClientDatabase : public TFakeDatabase, public virtual IDBClientDatabase {
    ONDALIS_OBJECT(TFixtureClientDatabase, TFakeDatabase, ClassIDAttribute("FixtureClient"))
public:
    using TFakeDatabase::TFakeDatabase;
    QString GetUniqueID() override { return fID; }
    bool GetFileDate(const QString& iFilename, TDateTime& oDate) override {
        if (!iFilename.startsWith(QStringLiteral("dbserver:") + fID + QLatin1Char(':')))
            return false;
        oDate = fDate;
        return true;
    }
    bool ResolveDBUrl(const QString&, QString&) override { return false; }
    QString GetServerURL() override { return QString(); }
    QString GetSSLCAFile() override { return QString(); }
    QString fID;
    TDateTime fDate = 0;
};

TEST_F(FileItemTest, TheFileDateComesFromTheFileItsLinkTargetTheBackupOrTheDatabaseServer) {
    const QString song = File("song.mp3");
    const QDateTime modified(QDate(2021, 3, 4), QTime(5, 6, 7));
    {
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    const QString link = Path("link.mp3");
    ASSERT_TRUE(QFile::link(song, link));
    TDateTime date = 0;
    for (const QString& name : {song, link}) {
        date = 0;
        EXPECT_TRUE(Item(name)->GetFileDate(date)) << name.toStdString();
        EXPECT_EQ(DateTimeToQDateTime(date), modified);
    }
    date = 0;
    EXPECT_TRUE(Item(Path("missing.mp3"), song)->GetFileDate(date));
    EXPECT_EQ(DateTimeToQDateTime(date), modified) << "the backup's date";
    EXPECT_FALSE(Item(Path("missing.mp3"))->GetFileDate(date));
    EXPECT_FALSE(Item(QStringLiteral("http://radio.example/a.mp3"))->GetFileDate(date));

    EXPECT_FALSE(Item(QStringLiteral("dbserver:B:Music:a.mp3"))->GetFileDate(date));
    for (const char* id : {"A", "B"}) {
        auto database = CreateObject<TFixtureClientDatabase>(fInstance);
        database->fID = QString::fromLatin1(id);
        database->fDate = id[0] == 'A' ? 1000 : 2000;
        fInstance->GetDatabases()->Add(database);
    }
    EXPECT_TRUE(Item(QStringLiteral("dbserver:B:Music:a.mp3"))->GetFileDate(date));
    EXPECT_EQ(date, 2000);
}

class TRecordingAutoCue : public TInstanceObject, public virtual IAutoCueEngine {
    ONDALIS_OBJECT(TRecordingAutoCue, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;
    void PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem, TCuePositionTypes iTypes) override {
        for (int t = 0; t < cCuePositionTypeCount; ++t)
            if (iTypes.Contains(T(t)))
                iItem->SetCuePosition(T(t), 4.5);
    }
    double GetPeakLevel(const IFileDataPtr&, const IProgressIndicatorPtr&) override { return 0; }
    void PerformAutoCue(const IFilePlaylistItemPtr&) override {}
    void NormalizeFile(const IPlaylistItemPtr&, const IProgressIndicatorPtr&) override {}
    void NormalizeFiles(const IPlaylistPtr&, const IProgressIndicatorPtr&) override {}
};

TEST_F(FileItemTest, AutomaticCueSearchNeedsAnEngineAndSetsTheOnePositionAskedFor) {
    auto item = Item(QStringLiteral("/a.mp3"));
    EXPECT_EQ(ErrorOf([&] { item->AutoSearchPosition(T::ptStartNext); }), "Auto Cue is not available.");
    fInstance->GetFactory().RegisterClass<IAutoCueEngine>(TRecordingAutoCue::ClassType().CreateAdapter(), 0);
    item->AutoSearchPosition(T::ptStartNext);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptStartNext), 4.5);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptFadeOut), 0);
}

// ---- the item itself -------------------------------------------------------------------------------

TEST_F(FileItemTest, ANewItemItsChecksAndItsPlaylistForm) {
    auto item = NewItem<TFilePlaylistItem>();
    EXPECT_EQ(item->GetTitle(), "File");
    using C = TPlaylistItemCapability;
    EXPECT_EQ(item->GetCapabilities(),
              (TPlaylistItemCapabilities{C::picPlayable, C::picCueable, C::picEditDuration, C::picAutoCue}));
    EXPECT_EQ(item->AsFile(), item);
    EXPECT_TRUE(item->IsFile());
    EXPECT_EQ(Lines(item->ConsistencyCheck()), QStringList{"Filename/URL must not be empty."});
    item->SetFilename(QStringLiteral("/a.mp3"));
    EXPECT_TRUE(Lines(item->ConsistencyCheck()).isEmpty());

    item->SetBackupFilename(QStringLiteral("/b.mp3"));
    const QString xml = item->GetXML(false);
    EXPECT_TRUE(xml.contains("<Filename>/a.mp3</Filename><BackupFilename>/b.mp3</BackupFilename>"))
        << xml.toStdString();
    const auto loaded = Load<TFilePlaylistItem>(xml);
    EXPECT_EQ(loaded->GetXML(false), xml);
    EXPECT_EQ(Load<TFilePlaylistItem>("<PlaylistItem Class=\"File\"><URL>/old.mp3</URL></PlaylistItem>")
                  ->GetFilename(),
              "/old.mp3")
        << "older files name the file in a URL element";

    const auto adapter =
        std::dynamic_pointer_cast<IFilePlaylistItemClass>(TFilePlaylistItem::ClassType().CreateAdapter());
    ASSERT_TRUE(adapter);
    EXPECT_TRUE(adapter->SupportsExtension(QStringLiteral("xyz")));
    EXPECT_EQ(adapter->GetClassID(), "File");
}

TEST_F(FileItemTest, AnItemWithoutADeviceToBuildOnFailsCleanly) {
    auto item = Item(File("song.mp3"), File("backup.mp3"));
    TLogWatcher log(fInstance);
    EXPECT_EQ(ErrorOf([&] { item->BuildSource(nullptr, nullptr); }), "No playback device");
    EXPECT_TRUE(LogLines(log, TLogCategory::lcWarning).isEmpty()) << "no fall-back to the backup for it";
}

} // namespace
