/*
 * Builds MusiFile containers in memory around a freshly encoded MP2 tone and lets the handler read
 * their markers into a playlist item's cue points. Append16 and Append32 write the numbers,
 * Musifile joins the parts and computes the offsets that link them. The test reads the complete
 * file under both outro options and then a copy cut short, which must raise an exception and leave
 * the outro unset.
 */
#include "modules/AudioFileTypes/MP2FileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;

// Writes the low byte first, whatever the byte order of the machine: 0x0102 becomes 02 01.
void Append16(QByteArray& ioBytes, std::uint16_t iValue) {
    ioBytes.append(char(iValue & 0xFF)).append(char(iValue >> 8));
}
void Append32(QByteArray& ioBytes, std::uint32_t iValue) {
    Append16(ioBytes, std::uint16_t(iValue & 0xFFFF));
    Append16(ioBytes, std::uint16_t(iValue >> 16));
}

// A MusiFile: its header and the Digas header, the MPEG audio, the trailer and the marker
// block with iMarkers (frames, kind).
QByteArray Musifile(const QByteArray& iAudio,
                    const std::vector<std::pair<std::uint32_t, std::uint16_t>>& iMarkers) {
    QByteArray file("MusiFile");
    file.append(QByteArray(36 - 8, '\0'));
    QByteArray digas;
    for (const QChar c : QStringLiteral("Digas Ver  1.00"))
        Append16(digas, c.unicode());
    digas.append(QByteArray(32 - digas.size(), '\0'));
    Append16(digas, 1);
    // The offset counts from the start of the file: 36 and 90 bytes of headers plus the audio, so
    // 24000 bytes of audio put the trailer at 24126.
    const auto trailerAt = std::uint32_t(36 + 90 + iAudio.size());
    Append32(digas, trailerAt);
    digas.append(QByteArray(90 - digas.size(), '\0'));
    file += digas + iAudio;
    QByteArray trailer;
    Append16(trailer, 0);
    trailer.append(QByteArray(88, '\0'));
    // The trailer is 98 bytes long (2 + 88 + 4 + 4), so this offset points just behind it, where
    // the marker block begins.
    Append32(trailer, trailerAt + 98);
    Append32(trailer, 0);
    file += trailer;
    QByteArray block;
    Append16(block, 1);
    Append16(block, 0);
    block.append(QByteArray(2 * 520 + 8, '\0'));
    // The count stands 1052 bytes into the block, after two 16-bit values and 1048 zeros; the
    // records follow it directly, 76 bytes each.
    Append16(block, std::uint16_t(iMarkers.size()));
    for (const auto& [frames, kind] : iMarkers) {
        QByteArray record;
        Append32(record, frames);
        Append16(record, 0);
        Append16(record, kind);
        record.append(QByteArray(76 - record.size(), '\0'));
        block += record;
    }
    return file + block;
}

} // namespace

// At 256 kbit/s and 48 kHz a layer 2 frame has 768 bytes, 24 ms: 1000 frames are 24 s; kind
// 4 is the outro, or the fade-out when the options say so. A file cut inside its markers is
// refused without its markers.
TEST(MP2FileTypeHandler, MusifileMarkersSetTheCuePoints) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto instance = MakeTestInstance();
    const QString wav = dir.filePath("tone.wav");
    WriteFile(wav, WavBytes(TestSignal(48000, 2, 48000), 2, 48000));
    const QString mp2 = dir.filePath("tone.mp2");
    ASSERT_TRUE(Encode(wav, mp2, {"-c:a", "mp2", "-b:a", "256k", "-ar", "48000"}));
    QFile audio(mp2);
    ASSERT_TRUE(audio.open(QIODevice::ReadOnly));
    // Kind 1 is ramp 1 and kind 2 is ramp 2: 500 frames give 12 s, 250 give 6 s. Kind 9 must not
    // make the read fail.
    const QByteArray file = Musifile(audio.readAll(), {{1000, 4}, {500, 1}, {250, 2}, {100, 9}});

    for (const bool outroAsFade : {false, true}) {
        SCOPED_TRACE(outroAsFade ? "outro as fade-out" : "outro");
        TFileImportOptions options = DefaultFileImportOptions();
        if (outroAsFade)
            options.Include(TFileImportOption::fioMP2OutroAsFadeOut);
        else
            options.Exclude(TFileImportOption::fioMP2OutroAsFadeOut);
        instance->GetFactory().SetFileImportOptions(options);
        const QString path = dir.filePath(outroAsFade ? "fade.mus" : "outro.mus");
        WriteFile(path, file);
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(path);
        TMP2FileTypeHandler handler(instance);
        handler.SetItem(item);
        // Starts as true, so that the expected false must come from the call.
        bool cues = true;
        bool gain = true;
        handler.ReadNativeTagsEx(cues, gain);
        EXPECT_FALSE(cues) << "markers are not cue markers; no sidecar file";
        EXPECT_NEAR(item->GetCuePosition(outroAsFade ? T::ptFadeOut : T::ptOutro), 24.0, 1e-9);
        EXPECT_EQ(item->GetCuePosition(outroAsFade ? T::ptOutro : T::ptFadeOut), 0.0);
        EXPECT_NEAR(item->GetCuePosition(T::ptRamp1), 12.0, 1e-9);
        EXPECT_NEAR(item->GetCuePosition(T::ptRamp2), 6.0, 1e-9);
    }

    const QString cut = dir.filePath("cut.mus");
    // With records of 76 bytes, 100 bytes fewer take away the fourth and 24 bytes of the third,
    // while the count still says four.
    WriteFile(cut, file.left(file.size() - 100));
    {
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(cut);
        TMP2FileTypeHandler handler(instance);
        handler.SetItem(item);
        bool cues = false;
        bool gain = false;
        try {
            handler.ReadNativeTagsEx(cues, gain);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().contains("beyond the end of the file"))
                << error.Message().toStdString();
        }
        // The 1000-frame record comes first and is still whole in the cut file, yet it must not
        // reach the item.
        EXPECT_EQ(item->GetCuePosition(T::ptOutro), 0.0);
    }
    ReleaseInstance(instance);
}
