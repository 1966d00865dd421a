#include "modules/CoreGUI/AlbumArtService.h"

#include "Classes/Logging/Logger.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/TestInstance.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <gtest/gtest.h>

namespace {

QByteArray BigEndian32(std::uint32_t iValue) {
    QByteArray bytes(4, '\0');
    qToBigEndian(iValue, bytes.data());
    return bytes;
}

// An atom of that type around the content (a "meta" atom gets its version and flags).
QByteArray Atom(const char* iType, const QByteArray& iContent) {
    const QByteArray content = qstrcmp(iType, "meta") == 0 ? QByteArray(4, '\0') + iContent : iContent;
    return BigEndian32(std::uint32_t(content.size() + 8)) + iType + content;
}

// An M4A file's atoms up to the cover: other atoms before and beside the path, so that the
// search has siblings to step over at every level.
QByteArray M4AWithCover(std::uint32_t iType, const QByteArray& iPicture) {
    const QByteArray data = Atom("data", BigEndian32(iType) + BigEndian32(0) + iPicture);
    const QByteArray ilst = Atom(
        "ilst", Atom("\251nam", Atom("data", BigEndian32(1) + BigEndian32(0) + "Song")) + Atom("covr", data));
    const QByteArray meta = Atom("meta", Atom("hdlr", QByteArray(25, '\0')) + ilst);
    const QByteArray moov = Atom("moov", Atom("mvhd", QByteArray(100, '\0')) +
                                             Atom("trak", QByteArray(40, '\0')) + Atom("udta", meta));
    return Atom("ftyp", "M4A \0\0\0\0M4A mp42") + Atom("free", QByteArray(16, '\0')) + moov +
           Atom("mdat", QByteArray(64, '\x55'));
}

QByteArray Png(QColor iColor, int iSize = 8) {
    QImage image(iSize, iSize, QImage::Format_RGB32);
    image.fill(iColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void WriteFile(const QString& iName, const QByteArray& iBytes) {
    QFile file(iName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(iBytes), iBytes.size());
}

class AlbumArtServiceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fInstance = MakeTestInstance(nullptr, fRoot.path());
        fService = CreateObject<TAlbumArtService>(fInstance);
    }
    void TearDown() override {
        fService.reset();
        ReleaseInstance(fInstance);
    }
    QString Path(const QString& iName) const { return QDir(fRoot.path()).filePath(iName); }
    // Silent MPEG-1 layer III frames with an ID3v2 tag of the pictures (type, MIME, bytes).
    QString
    MP3With(const QString& iName,
            const std::vector<std::tuple<TagLib::ID3v2::AttachedPictureFrame::Type, const char*, QByteArray>>&
                iPictures) {
        const QString name = Path(iName);
        QByteArray frames;
        for (int i = 0; i < 20; ++i)
            frames += QByteArray::fromHex("FFFB9000") + QByteArray(417 - 4, '\0');
        WriteFile(name, frames);
        TagLib::MPEG::File file(QFile::encodeName(name).constData(), false);
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setTitle("Song");
        for (const auto& [type, mime, bytes] : iPictures) {
            auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
            picture->setMimeType(mime);
            picture->setType(type);
            picture->setPicture(TagLib::ByteVector(bytes.constData(), unsigned(bytes.size())));
            tag->addFrame(picture);
        }
        EXPECT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
        return name;
    }
    struct TResult {
        bool Found = false;
        QString MimeType;
        QByteArray Bytes;
    };
    TResult Extract(const QString& iFilename) {
        TResult result;
        IInlineDataPtr data;
        result.MimeType = QStringLiteral("stale");
        result.Found = fService->ExtractArtwork(iFilename, result.MimeType, data);
        if (data)
            result.Bytes = data->AsString();
        EXPECT_EQ(data != nullptr, result.Found);
        EXPECT_EQ(!result.MimeType.isEmpty(), result.Found) << "cleared at the start";
        return result;
    }
    QStringList Warnings(TLogWatcher& iLog) {
        QStringList texts;
        for (const IBaseMessagePtr& line : iLog.SettledLines())
            if (line->GetData(0).toInt() == int(TLogCategory::lcWarning))
                texts << line->GetData(1).toString();
        return texts;
    }
    int CachedRows() {
        const ISQLResultSetPtr rows =
            fService->OpenCache()->PrepareStatement("SELECT COUNT(*) FROM albumart")->ExecuteQueryPrepared();
        return rows->Next() ? rows->GetInt(1) : -1;
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TInstanceData> fInstance;
    std::shared_ptr<TAlbumArtService> fService;
};

// The cover atom's type picks the MIME type; the picture is exactly the atom's bytes after its
// 16 bytes of header, type and locale.
TEST_F(AlbumArtServiceTest, AnM4ACoverGivesItsExactBytesAndType) {
    const QByteArray png = Png(Qt::red);
    const struct {
        std::uint32_t Type;
        const char* MimeType;
    } cases[] = {{14, "image/png"}, {13, "image/jpeg"}, {0, "image/jpeg"}};
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Type);
        const QString name = Path(QStringLiteral("song%1.M4A").arg(++n));
        WriteFile(name, M4AWithCover(test.Type, png));
        const TResult result = Extract(name);
        EXPECT_TRUE(result.Found);
        EXPECT_EQ(result.MimeType, test.MimeType);
        EXPECT_EQ(result.Bytes, png);
    }
    EXPECT_EQ(CachedRows(), 3);
}

// A crafted file decides sizes: a cover that claims 4 GiB, or more than the file holds, is no
// picture and is never allocated; short and broken atoms end the search.
TEST_F(AlbumArtServiceTest, CraftedM4ASizesGiveNoPictureAndAllocateNothing) {
    TLogWatcher log(fInstance);
    const QByteArray good = M4AWithCover(14, Png(Qt::blue));
    const int dataAt = good.indexOf(QByteArray("data", 4) + BigEndian32(14));
    ASSERT_GT(dataAt, 4);
    const auto withDataSize = [&](std::uint32_t iSize) {
        QByteArray bytes = good;
        bytes.replace(dataAt - 4, 4, BigEndian32(iSize));
        return bytes;
    };
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"huge.m4a", withDataSize(0xFFFFFFF0u)},
        {"beyond.m4a", withDataSize(1u << 20)},
        {"headeronly.m4a", withDataSize(16)},
        {"sixtyfour.m4a", withDataSize(1)},
        {"truncated.m4a", good.left(dataAt + 10)},
        {"zerosized.m4a", BigEndian32(0) + "ftyp" + good},
        {"empty.m4a", QByteArray()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteFile(Path(test.Name), test.Bytes);
        EXPECT_FALSE(Extract(Path(test.Name)).Found);
    }
    const QStringList warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(
        warnings[0].startsWith("Error loading album art for " + Path("huge.m4a") + ": Cover picture of "))
        << warnings[0].toStdString();
    EXPECT_EQ(CachedRows(), 0);
}

// Only the front cover counts, wherever it stands among the tag's pictures.
TEST_F(AlbumArtServiceTest, AnMP3GivesItsFrontCoverOnly) {
    using P = TagLib::ID3v2::AttachedPictureFrame;
    const QByteArray back = Png(Qt::green);
    const QByteArray front = Png(Qt::yellow);
    EXPECT_FALSE(Extract(MP3With("back.mp3", {{P::BackCover, "image/png", back}})).Found);
    const TResult both = Extract(
        MP3With("both.MP2", {{P::BackCover, "image/png", back}, {P::FrontCover, "image/x-test", front}}));
    EXPECT_TRUE(both.Found);
    EXPECT_EQ(both.MimeType, "image/x-test");
    EXPECT_EQ(both.Bytes, front);
    EXPECT_FALSE(Extract(MP3With("none.mp3", {})).Found);
}

// Names that are no local audio files give false at once and leave the cache alone.
TEST_F(AlbumArtServiceTest, StreamsAndOtherFormatsHaveNoPicture) {
    WriteFile(Path("song.flac"), M4AWithCover(14, Png(Qt::red)));
    WriteFile(Path("song.wav"), M4AWithCover(14, Png(Qt::red)));
    for (const QString& name :
         {QString(), QStringLiteral("http://host/a.m4a"), QStringLiteral("HTTPS://host/a.mp3"),
          QStringLiteral("ftp://host/a.mp3"), QStringLiteral("ram:a.m4a"),
          QStringLiteral("dbserver://1/a.m4a"), Path("song.flac"), Path("song.wav"), Path("missing.m4a")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(Extract(name).Found);
    }
    EXPECT_EQ(CachedRows(), 0);
}

// A cached picture serves while it is newer than its file, also once the file is gone; a file
// changed after it was cached is read again and its row replaced.
TEST_F(AlbumArtServiceTest, AChangedFileIsExtractedAgainAndAGoneOneKeepsItsPicture) {
    const QString name = Path("song.m4a");
    const QByteArray first = Png(Qt::red);
    const QByteArray second = Png(Qt::blue, 12);
    WriteFile(name, M4AWithCover(14, first));
    EXPECT_EQ(Extract(name).Bytes, first);
    // Unchanged: the cache answers, even for a file that no longer holds a cover.
    {
        QFile file(name);
        const QDateTime modified = QFileInfo(name).lastModified();
        WriteFile(name, M4AWithCover(14, QByteArray()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Extract(name).Bytes, first);
    // Changed after the row was written.
    WriteFile(name, M4AWithCover(14, second));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Extract(name).Bytes, second);
    EXPECT_EQ(CachedRows(), 1);
    ASSERT_TRUE(QFile::remove(name));
    EXPECT_EQ(Extract(name).Bytes, second);
}

// The service prunes the rows unused for more than 30 days when it is made; a cache it cannot
// open costs a warning, not the service.
TEST_F(AlbumArtServiceTest, ARow31DaysOldIsPrunedAtTheNextStart) {
    const TDateTime now = QDateTimeToDateTime(QDateTime::currentDateTime());
    const ISQLConnectionPtr cache = fService->OpenCache();
    for (const auto& [name, age] : {std::pair{"old.m4a", 31}, std::pair{"recent.m4a", 29}}) {
        const ISQLPreparedStatementPtr insert =
            cache->PrepareStatement("INSERT INTO albumart (filename, mimetype, lastaccess, data) VALUES "
                                    "(:filename, 'image/png', :lastaccess, "
                                    "x'00')");
        insert->SetStringByName("filename", Path(name));
        insert->SetTimestampByName("lastaccess", now - age);
        insert->ExecuteUpdatePrepared();
    }
    CreateObject<TAlbumArtService>(fInstance);
    const ISQLResultSetPtr rows =
        cache->PrepareStatement("SELECT filename FROM albumart")->ExecuteQueryPrepared();
    QStringList left;
    while (rows->Next())
        left << rows->GetString(1);
    EXPECT_EQ(left, QStringList{Path("recent.m4a")});

    QTemporaryDir otherRoot;
    ASSERT_TRUE(QDir(otherRoot.path()).mkpath("AlbumArt.db"));
    auto other = MakeTestInstance(nullptr, otherRoot.path());
    {
        TLogWatcher log(other);
        const auto service = CreateObject<TAlbumArtService>(other);
        const QStringList warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith("Error pruning album art cache: ")) << warnings[0].toStdString();
    }
    ReleaseInstance(other);
}

} // namespace
