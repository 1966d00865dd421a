#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/TestInstance.h"
#include "modules/AudioFileTypes/MP2FileTypeHandler.h"
#include "modules/AudioFileTypes/MP3FileTypeHandler.h"
#include "modules/AutoCue/BassAutoCueEngine.h"
#include "modules/BassAudio/Files/BassFileTypeHandler.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "TargetPaths.h"

namespace {

// The most address space the process has held at once, in bytes: an allocation counts here
// even when its pages are never touched.
std::int64_t PeakAddressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}

QByteArray SyncSafe(std::uint32_t iValue) {
    QByteArray bytes;
    for (int shift : {21, 14, 7, 0})
        bytes.append(char((iValue >> shift) & 0x7F));
    return bytes;
}

// An ID3v2.4 tag of 100 MB holding one front cover, before real MPEG audio; written in
// pieces, so that the test's own memory stays small.
void WriteTagBomb(const QString& iPath, const QByteArray& iAudio) {
    constexpr std::uint32_t cPicture = 100u << 20;
    const QByteArray head("\x00image/png\x00\x03\x00", 13);
    const auto payload = std::uint32_t(head.size()) + cPicture;
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("ID3\x04\x00\x00", 6) + SyncSafe(payload + 10));
    file.write("APIC" + SyncSafe(payload) + QByteArray(2, '\0') + head);
    const QByteArray block(1 << 20, '\0');
    for (std::uint32_t i = 0; i < cPicture / block.size(); ++i)
        file.write(block);
    file.write(iAudio);
}

// Keeps what a normalization run reports for the operator to read.
class TMessageLog : public TDummyProgressIndicator {
public:
    void AddMessage(const QString& iValue) override { fMessages << iValue; }
    QStringList fMessages;
};

} // namespace

// What the program learns from a file before it plays it (duration, tags, cue points, peak
// level) from files that broke the decoder, a cut MP3, an empty file and a 100 MB tag: each
// is analysed or refused with an error that says why, without a huge allocation.
TEST(DamagedFileAnalysis, EveryFileIsAnalysedOrRefusedWithinBounds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto instance = MakeTestInstance();
    IFactory& factory = instance->GetFactory();
    factory.RegisterClass<IFileTypeHandler>(TBassFileTypeHandler::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileTypeHandler>(TMP3FileTypeHandler::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IFileTypeHandler>(TMP2FileTypeHandler::ClassType().CreateAdapter(), 0);

    QStringList files;
    const QDir bad(ONDALIS_TEST_DATA + QStringLiteral("/bad-audio"));
    for (const QString& name : bad.entryList(QDir::Files))
        if (!name.endsWith(QStringLiteral(".md")))
            files << bad.filePath(name);
    ASSERT_GE(files.size(), 4);
    const QString wav = dir.filePath("tone.wav");
    WriteFile(wav, WavBytes(TestSignal(44100 * 3, 2, 44100), 2, 44100));
    const QString mp3 = dir.filePath("tone.mp3");
    ASSERT_TRUE(Encode(wav, mp3, {"-c:a", "libmp3lame", "-b:a", "128k"}));
    QFile source(mp3);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray audio = source.readAll();
    WriteFile(dir.filePath("truncated.mp3"), audio.left(audio.size() / 3));
    WriteFile(dir.filePath("empty.mp3"), QByteArray());
    WriteTagBomb(dir.filePath("bomb.mp3"), audio);
    files << dir.filePath("truncated.mp3") << dir.filePath("empty.mp3") << dir.filePath("bomb.mp3");

    auto engine = CreateObject<TBassAutoCueEngine>(instance);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const std::int64_t before = PeakAddressSpace();
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(path);
        QStringList errors;
        auto attempt = [&](auto&& iStep) {
            try {
                iStep();
            } catch (const std::exception& error) {
                errors << ExceptionMessage(error);
            }
        };
        const IFileTypeHandlerPtr handler = item->GetFileTypeHandler();
        ASSERT_NE(handler, nullptr);
        const TFileTypeHandlerCapabilities capabilities = handler->GetCapabilities();
        if (capabilities.Contains(TFileTypeHandlerCapability::fthcReadDuration))
            attempt([&] { handler->ReadDuration(); });
        if (capabilities.Contains(TFileTypeHandlerCapability::fthcReadNativeTags))
            attempt([&] {
                bool cues = false;
                bool gain = false;
                handler->ReadNativeTagsEx(cues, gain);
            });
        attempt([&] { engine->PerformAutoCue(item); });
        attempt([&] { engine->GetPeakLevel(item->CreateFileData(), nullptr); });
        for (const QString& error : errors)
            EXPECT_FALSE(error.trimmed().isEmpty());
        if (path.endsWith(QStringLiteral("empty.mp3")) ||
            path.endsWith(QStringLiteral("huge-info-chunk.wav"))) {
            EXPECT_FALSE(errors.isEmpty()) << "nothing to analyse is an error";
        }
        if (path.endsWith(QStringLiteral("bomb.mp3"))) {
            EXPECT_TRUE(errors.filter(QStringLiteral("declares")).size() >= 1)
                << errors.join("\n").toStdString();
        }
        EXPECT_LT(PeakAddressSpace() - before, std::int64_t(64) << 20) << errors.join("\n").toStdString();
    }

    // A normalization run over all of them reports each file once, by its name, and goes on
    // after the ones it cannot read.
    auto playlist = CreateObject<TPlaylist>(instance, false);
    for (const QString& path : files) {
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(path);
        playlist->Add(item);
    }
    const auto log = std::make_shared<TMessageLog>();
    engine->NormalizeFiles(playlist, log);
    ASSERT_EQ(log->fMessages.size(), files.size()) << log->fMessages.join("\n").toStdString();
    for (int i = 0; i < files.size(); ++i) {
        const QString summary = playlist->GetItem(i)->GetSummary();
        EXPECT_TRUE(log->fMessages[i].startsWith(summary + ": ")) << log->fMessages[i].toStdString();
        EXPECT_GT(log->fMessages[i].size(), summary.size() + 2) << "the line says what became of the file";
    }
    playlist.reset();
    engine.reset();
    ReleaseInstance(instance);
}
