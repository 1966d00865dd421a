#include "modules/GraphicalCueing/GraphicalCueingModule.h"

#include "app/ModuleOrder.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/TestInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <utility>

namespace {

// Keeps what the cache hands it, by level and index.
class TRecordingAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
public:
    using TUpdateObject::TUpdateObject;
    void Initialize(const IPlaylistItemPtr&) override {}
    TPeakAnalyzerState GetState() override { return TPeakAnalyzerState::pasReady; }
    bool GetData(TTimeValue, double, std::vector<float>&) override { return true; }
    void SetCacheData(int iLevel, int iIndex, const TPeakData& iData) override {
        fBlocks[{iLevel, iIndex}] = iData[0];
    }
    void ClearCache() override {}
    std::map<std::pair<int, int>, float> fBlocks;
};

TPeakData Block(float iFirst) {
    TPeakData data;
    for (int i = 0; i < cPeakDataCount; ++i)
        data[size_t(i)] = iFirst + float(i) / 1024.0f;
    return data;
}

class GraphicalCueingCacheTest : public testing::Test {
protected:
    GraphicalCueingCacheTest() {
        fInstance = MakeTestInstance(nullptr, fRoot.path());
        fInstance->SetClock([this] { return fNow.load(); });
        fModule = std::make_shared<TGraphicalCueingModule>(fInstance);
    }
    ~GraphicalCueingCacheTest() override { fInstance->SetClock({}); }

    QString DefaultFile() const { return QDir(fRoot.path()).filePath("peakdata.db"); }
    ISQLConnectionPtr Open(const QString& iFile) {
        return CreateSQLConnection("Database=" + iFile + ";DriverID=SQLite");
    }

    QTemporaryDir fRoot;
    // Read by the instance's logging thread too.
    std::atomic<TDateTime> fNow{QDateTimeToDateTime(QDateTime::currentDateTime())};
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TGraphicalCueingModule> fModule;
};

// The first operation drops the old table and makes the current one with its index, in
// exactly the form other readers of the file expect.
TEST_F(GraphicalCueingCacheTest, MakesTheTableAndIndexAndDropsTheOldTable) {
    Open(DefaultFile())->PrepareStatement("CREATE TABLE peakdata (x INT)")->ExecuteUpdatePrepared();
    TPeakData data;
    EXPECT_FALSE(fModule->GetPeakData("file:///a.mp3", 0, data, 0, 0));
    const ISQLResultSetPtr rows = Open(DefaultFile())
                                      ->PrepareStatement("SELECT name, sql FROM sqlite_master ORDER BY name")
                                      ->ExecuteQueryPrepared();
    std::map<QString, QString> schema;
    while (rows->Next())
        schema[rows->GetString(1)] = rows->GetString(2);
    EXPECT_EQ(schema.count("peakdata"), 0u);
    EXPECT_EQ(
        schema["peakdata2"],
        "CREATE TABLE peakdata2 (url VARCHAR NOT NULL, level INT NOT NULL, idx INT NOT NULL, lastaccess "
        "TIMESTAMP NOT NULL, data BLOB, PRIMARY KEY (url,level,idx))");
    EXPECT_EQ(schema["peakdata2_lastaccess"], "CREATE INDEX peakdata2_lastaccess ON peakdata2(lastaccess)");
}

// A block comes back value for value, stored as 4096 little-endian floats, and the
// configured path replaces the default file.
TEST_F(GraphicalCueingCacheTest, BlocksRoundTripAsLittleEndianFloatsInTheConfiguredFile) {
    // A ";" in the path stays part of it.
    const QString file = QDir(fRoot.path()).filePath("else;where.db");
    fInstance->GetConfig()->WriteString("Ondalis", "Options", "PeakdataFile", file);
    TPeakData written = Block(-0.75f);
    written[1] = 1.5f;
    fModule->SetPeakData("file:///a.mp3", 3, written, 7);
    TPeakData read{};
    ASSERT_TRUE(fModule->GetPeakData("file:///a.mp3", 3, read, fNow - 1, 7));
    EXPECT_EQ(read, written);
    EXPECT_FALSE(fModule->GetPeakData("file:///a.mp3", 3, read, fNow - 1, 8));
    EXPECT_FALSE(QFile::exists(DefaultFile()));
    const ISQLResultSetPtr rows = Open(QuoteConnectionStringValue(file))
                                      ->PrepareStatement("SELECT data FROM peakdata2")
                                      ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->Next());
    const QByteArray blob = rows->GetBinaryStream(1);
    ASSERT_EQ(blob.size(), 16384);
    // -0.75f is BF400000; 1.5f is 3FC00000.
    EXPECT_EQ(blob.left(8).toHex(), "000040bf0000c03f");
}

// A blob of another size is a damaged row: the read fails with a warning and the analyzer
// computes the block itself.
TEST_F(GraphicalCueingCacheTest, ABlobOfTheWrongSizeIsLoggedAndNotUsed) {
    fModule->SetPeakData("file:///a.mp3", 0, Block(0), 0);
    Open(DefaultFile())->PrepareStatement("UPDATE peakdata2 SET data=zeroblob(100)")->ExecuteUpdatePrepared();
    TLogWatcher log(fInstance);
    TPeakData read{};
    EXPECT_FALSE(fModule->GetPeakData("file:///a.mp3", 0, read, 0, 0));
    auto shared = std::make_shared<TRecordingAnalyzer>(fInstance);
    fModule->FillCache("file:///a.mp3", shared, 0);
    EXPECT_TRUE(shared->fBlocks.empty());
    std::vector<QString> warnings;
    for (const IBaseMessagePtr& line : log.SettledLines())
        if (line->GetData(0).toInt() == int(TLogCategory::lcWarning))
            warnings.push_back(line->GetData(1).toString());
    const QString expected = "Error reading peak data for file:///a.mp3: Invalid peak data size: 100";
    EXPECT_EQ(warnings, (std::vector<QString>{expected, expected}));
}

// Blocks written before the file changed stay unused, also after a read of a fresh block
// of the same file has refreshed that file's rows.
TEST_F(GraphicalCueingCacheTest, BlocksOlderThanTheFileStayUnusedAfterARead) {
    const TDateTime written = fNow.load();
    fModule->SetPeakData("file:///a.mp3", 0, Block(1), 0);
    fModule->SetPeakData("file:///a.mp3", 1, Block(2), 0);
    const TDateTime changed = written + SecondsToDays(60);
    fNow = changed + SecondsToDays(60);
    fModule->SetPeakData("file:///a.mp3", 0, Block(3), 0);
    fNow = fNow + SecondsToDays(60);
    TPeakData read{};
    ASSERT_TRUE(fModule->GetPeakData("file:///a.mp3", 0, read, changed, 0));
    EXPECT_EQ(read[0], 3.0f);
    EXPECT_FALSE(fModule->GetPeakData("file:///a.mp3", 1, read, changed, 0));
    auto analyzer = std::make_shared<TRecordingAnalyzer>(fInstance);
    fModule->FillCache("file:///a.mp3", analyzer, changed);
    EXPECT_EQ(analyzer->fBlocks, (std::map<std::pair<int, int>, float>{{{0, 0}, 3.0f}}));
    // Before the change both are good.
    analyzer->fBlocks.clear();
    fModule->FillCache("file:///a.mp3", analyzer, written - SecondsToDays(1));
    EXPECT_EQ(analyzer->fBlocks.size(), 2u);
}

// Rows not accessed for the lifetime go at the next write, at most once an hour; deleting a
// file's blocks leaves other files' blocks.
TEST_F(GraphicalCueingCacheTest, OldRowsArePrunedHourlyAndAFilesBlocksCanBeDeleted) {
    const TDateTime realNow = fNow.load();
    fNow = realNow - 20;
    fModule->SetPeakData("file:///old.mp3", 0, Block(1), 0);
    fNow = realNow;
    fModule->SetPeakData("file:///new.mp3", 0, Block(2), 0);
    TPeakData read{};
    EXPECT_FALSE(fModule->GetPeakData("file:///old.mp3", 0, read, 0, 0));
    EXPECT_TRUE(fModule->GetPeakData("file:///new.mp3", 0, read, 0, 0));
    // Within the hour nothing is pruned.
    fNow = realNow - 20;
    fModule->SetPeakData("file:///old.mp3", 0, Block(1), 0);
    fNow = realNow + SecondsToDays(30 * 60);
    fModule->SetPeakData("file:///new.mp3", 1, Block(2), 0);
    EXPECT_TRUE(fModule->GetPeakData("file:///old.mp3", 0, read, 0, 0));
    fModule->DeletePeakData("file:///old.mp3");
    EXPECT_FALSE(fModule->GetPeakData("file:///old.mp3", 0, read, 0, 0));
    EXPECT_TRUE(fModule->GetPeakData("file:///new.mp3", 1, read, 0, 0));
}

// The program's module list has the cache for the peak analyzers and the analyzer itself,
// the mix editor's output slot and the editors' commands.
TEST(GraphicalCueingModuleTest, TheProgramsModulesOfferTheCacheTheSlotAndTheCommands) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        const IInstanceDataPtr data = instance;
        const auto module = FindModule<IGraphicalCueingModule>(data);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetID(), "GraphicalCueing");
        EXPECT_EQ(module->GetDescription(), "Graphical Cueing");
        EXPECT_DOUBLE_EQ(module->GetCacheThreshold(), 120.0);
        const IStringsPtr commands = module->GetCommandList();
        ASSERT_EQ(commands->GetCount(), 14);
        EXPECT_EQ(commands->GetItem(0), "CUEEDITOR ZOOM IN");
        EXPECT_EQ(commands->GetItem(13), "MIXEDITOR CANCEL");
        const IAudioDeviceConfigPtr devices = instance->GetDeviceConfig();
        bool found = false;
        for (int i = 0; i < devices->GetNodeCount(); ++i) {
            const TDeviceConfigNode node = devices->GetNode(i);
            if (node.ID == "MixEditor") {
                found = true;
                EXPECT_EQ(node.DefaultID, "DefaultPFL");
                EXPECT_EQ(node.ReadablePath, "PFL\\Mix Editor");
            }
        }
        EXPECT_TRUE(found);
        // The waveform displays' analyzer, which the cache serves.
        EXPECT_FALSE(instance->GetFactory().GetClasses<IPeakAnalyzer>().empty());
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
}

} // namespace
