#include "Classes/FileData/CachedFileData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CachedFileDataTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(TempFolder()));
        fInstance->SetTempFolder(TempFolder());
    }
    QString TempFolder() const { return fDir.filePath(QStringLiteral("tmp")); }
    QString MakeFile(qint64 iSize) {
        const QString path = fDir.filePath(QStringLiteral("item.mp3"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(iSize, 'a'));
        return path;
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

} // namespace

TEST_F(CachedFileDataTest, DestroyingItWhileTheCopyRunsLeavesNoTemporaryFile) {
    const QString path = MakeFile(64 * 1024 * 1024);
    for (int i = 0; i < 5; ++i) {
        auto data = CreateObject<TCachedFileData>(IInstanceDataPtr(fInstance), path, true, false, false);
        EXPECT_TRUE(data->GetTempFilename().endsWith(QStringLiteral(".mp3")));
        char byte = 0;
        EXPECT_EQ(data->Read(1000, &byte, 1), 1);
        EXPECT_EQ(byte, 'a');
    }
    EXPECT_TRUE(QDir(TempFolder()).isEmpty());
}

TEST_F(CachedFileDataTest, AFailedCopyIsLoggedAndReadsStayOnTheFile) {
    const QString path = MakeFile(100000);
    fInstance->SetTempFolder(fDir.filePath(QStringLiteral("no-such-folder")));
    TLogWatcher log(fInstance);
    auto data = CreateObject<TCachedFileData>(IInstanceDataPtr(fInstance), path, true, false, false);
    ASSERT_TRUE(log.fLines.WaitFor(1));
    const IBaseMessagePtr line = log.fLines.Messages().front();
    EXPECT_EQ(line->GetData(0).toInt(), int(TLogCategory::lcWarning));
    EXPECT_TRUE(line->GetData(1).toString().startsWith(QStringLiteral("Error caching ") + path + QStringLiteral(": ")))
        << line->GetData(1).toString().toStdString();
    EXPECT_FALSE(data->IsReadingFromCache());
    QByteArray all(100000, 0);
    EXPECT_EQ(data->Read(0, all.data(), 100000), 100000);
    EXPECT_EQ(all, QByteArray(100000, 'a'));
}
