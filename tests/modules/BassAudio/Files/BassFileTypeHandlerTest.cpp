/*
 * Checks how the file type handler fills a playlist item from real audio files: duration, title,
 * artist, comment, attributes, cue points and amplification. WAV files with chosen chunks are put
 * together byte by byte, the other formats are encoded from a plain WAV by ffmpeg, and all are
 * written to the fixture's temporary directory. A test then creates an item for the path, takes
 * the handler from the item, calls ReadDuration or ReadNativeTagsEx on it and looks at the item,
 * since the handler writes its results there. The two flags passed to ReadNativeTagsEx come back
 * telling whether cue points came from a sidecar file and whether a ReplayGain value was found.
 */
#include "modules/BassAudio/Files/BassFileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <taglib/asffile.h>

#include <cmath>

namespace {

// Gives a test its own instance and its own temporary directory, so files and import options of
// one test do not reach the next. The handler and cue classes have to be registered with the
// factory before an item is asked for its handler.
class BassFileTypeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeTestInstance();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IFileTypeHandler>(TBassFileTypeHandler::ClassType().CreateAdapter(), 0);
    }
    void TearDown() override { ReleaseInstance(fInstance); }

    std::shared_ptr<TFilePlaylistItem> Item(const QString& iFile) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFile);
        return item;
    }
    // The result is null when the item has no handler or one of another class, which is why the
    // tests assert on it before going on to the details.
    static std::shared_ptr<TBassFileTypeHandler> Handler(const std::shared_ptr<TFilePlaylistItem>& iItem) {
        return std::dynamic_pointer_cast<TBassFileTypeHandler>(iItem->GetFileTypeHandler());
    }
    // Lists the attributes as "Name=Value" lines in the order the item holds them, which need not
    // be the order of the tags in the file.
    static QStringList Attributes(const std::shared_ptr<TFilePlaylistItem>& iItem) {
        QStringList lines;
        for (int i = 0; i < iItem->GetAttributes()->GetCount(); ++i)
            lines << iItem->GetAttributes()->GetItem(i);
        return lines;
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
};

// A RIFF chunk: its id, its length and its data, padded to an even length.
QByteArray Chunk(const char* iId, const QByteArray& iData) {
    // Takes exactly four bytes of the id, without its terminating zero.
    QByteArray chunk(iId, 4);
    // The length leaves out the padding byte. "News Intro" with its zero is 11 bytes: the chunk
    // says 11, one byte of padding follows, and the whole takes 8 + 11 + 1 = 20 bytes.
    const auto length = std::uint32_t(iData.size());
    // RIFF numbers are little-endian, so the lowest byte goes first.
    for (int i = 0; i < 4; ++i)
        chunk.append(char((length >> (8 * i)) & 0xFF));
    chunk.append(iData);
    if (iData.size() % 2)
        chunk.append('\0');
    return chunk;
}

// A WAV file of iSeconds of 8000 Hz mono silence whose chunks before the data are iChunks.
QByteArray WavWithChunks(int iSeconds, const QByteArray& iChunks) {
    const QByteArray plain = WavBytes(std::vector<int16_t>(size_t(8000 * iSeconds), 0), 1, 8000);
    // The plain file is "RIFF", its length, "WAVE", then the format and data chunks.
    const int data = plain.indexOf("data");
    // Skips the 12 bytes of "RIFF", length and "WAVE", and puts the new chunks between the format
    // chunk and the data chunk.
    QByteArray body = plain.mid(12, data - 12) + iChunks + plain.mid(data);
    QByteArray file("RIFF");
    // The RIFF length counts what follows it, so the 4 bytes of "WAVE" are added to the chunks.
    // The length of the plain file would be too small once chunks are inserted.
    const auto length = std::uint32_t(body.size() + 4);
    for (int i = 0; i < 4; ++i)
        file.append(char((length >> (8 * i)) & 0xFF));
    return file + "WAVE" + body;
}

// Builds a LIST chunk of type INFO with one inner chunk per field. The texts end in a zero that
// counts towards their length, and Chunk pads the inner chunks as well as the list.
QByteArray Info(const std::vector<std::pair<const char*, const char*>>& iFields) {
    QByteArray list("INFO");
    for (const auto& [id, text] : iFields)
        list += Chunk(id, QByteArray(text) + '\0');
    return Chunk("LIST", list);
}

} // namespace

// The INFO list gives the title, artist and comment, the cue points counted in milliseconds
// (IMED before the end: the start-next when BFAD is -1, else the fade-out) and the attributes;
// the broadcast extension's title gives way to INAM.
TEST_F(BassFileTypeHandlerTest, AWavFileTakesItsInfoListAndBroadcastExtension) {
    struct TCase {
        const char* Fade;
        TCuePositionType Point;
    };
    for (const TCase c :
         {TCase{"-1", TCuePositionType::ptStartNext}, TCase{"0", TCuePositionType::ptFadeOut}}) {
        SCOPED_TRACE(c.Fade);
        // The broadcast extension starts with 256 bytes of description and 32 bytes of originator,
        // both filled up with zeros.
        QByteArray bext(256 + 32, '\0');
        bext.replace(0, 11, "Description");
        bext.replace(256, 10, "Originator");
        const QString path = fDir.filePath(QStringLiteral("spot%1.wav").arg(c.Fade));
        // The added zeros bring the extension to 602 bytes, the size of its fixed part: 288 bytes
        // from above and 314 more.
        WriteFile(path, WavWithChunks(180, Chunk("bext", bext + QByteArray(602 - 288, '\0')) +
                                               Info({{"INAM", "News Intro"},
                                                     {"ICMT", "for the hour"},
                                                     {"IMED", "5000"},
                                                     {"BFAD", c.Fade},
                                                     {"HKST", "1500"},
                                                     {"IALB", "Jingles"},
                                                     {"ICRD", "2024-03-01"},
                                                     {"IBPM", "120"}})));
        auto item = Item(path);
        const auto handler = Handler(item);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetStreamType(), TTaggedStreamType::tstWAV);
        EXPECT_EQ(handler->GetCapabilities(),
                  (TFileTypeHandlerCapabilities{TFileTypeHandlerCapability::fthcReadDuration,
                                                TFileTypeHandlerCapability::fthcReadNativeTags,
                                                TFileTypeHandlerCapability::fthcGetTagData}));
        handler->ReadDuration();
        EXPECT_DOUBLE_EQ(item->GetDuration(), 180.0);
        // Both flags start as true, so the call has to clear them; the Ogg test starts them as
        // false and expects them set.
        bool cues = true;
        bool gain = true;
        handler->ReadNativeTagsEx(cues, gain);
        EXPECT_FALSE(cues) << "no sidecar file";
        EXPECT_FALSE(gain);
        EXPECT_EQ(item->GetTitle(), "News Intro");
        // The INFO list here has no artist field, so the originator fills the gap, while the title
        // has INAM and does not need the description.
        EXPECT_EQ(item->GetArtist(), "Originator") << "from the broadcast extension";
        EXPECT_EQ(item->GetComment(), "for the hour");
        // 5000 ms before the end of 180 s is 175 s. The fade field decides which of the two points
        // receives it, not where it lies.
        EXPECT_DOUBLE_EQ(item->GetCuePosition(c.Point), 175.0);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptHookIn), 1.5);
        // The whole list is compared, so IMED, BFAD and HKST, which became cue points, must not
        // turn up as attributes too.
        EXPECT_EQ(Attributes(item), (QStringList{"Album=Jingles", "BPM=120", "Date=2024-03-01"}));
        // Raw tags are read by their id in the file, with the text as stored; an id the file lacks
        // gives an empty string.
        EXPECT_EQ(handler->GetTagData("IMED"), "5000");
        EXPECT_EQ(handler->GetTagData("IXXX"), "");
    }
}

// Vorbis comments: named fields, others under their own name, the date as year and date, the
// ReplayGain limited by the peak; a sidecar file beside the audio file gives the cue points.
TEST_F(BassFileTypeHandlerTest, AnOggFileTakesItsCommentsReplayGainAndSidecarCuePoints) {
    const QString wav = fDir.filePath("tone.wav");
    WriteFile(wav, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
    const QString ogg = fDir.filePath("tone.ogg");
    ASSERT_TRUE(Encode(wav, ogg,
                       {"-c:a", "libvorbis", "-metadata", "TITLE=Song", "-metadata", "ARTIST=Band",
                        "-metadata", "DATE=1987-05-01", "-metadata", "ISRC=DEA123456789", "-metadata",
                        "LICENSE=CC-BY", "-metadata", "MOOD=calm", "-metadata",
                        "REPLAYGAIN_TRACK_GAIN=+2.0 dB", "-metadata", "REPLAYGAIN_TRACK_PEAK=1.2"}))
        << "ffmpeg with Vorbis";
    // The sidecar's name is the full audio name with its ending added, tone.ogg.pfmd. The times
    // mix a decimal comma and a decimal point, and both must be read as seconds.
    WriteFile(ogg + ".pfmd",
              "<MediaEntry><cuePoints><cueIn>0,5</cueIn><next>0.75</next></cuePoints>"
              "<otherCuePoints><name>HOOK</name><cueIn>0.25</cueIn><cueOut>0.5</cueOut></otherCuePoints>"
              "</MediaEntry>");
    // Added to the defaults before the item is read. With this option a DATE gives a Year as well
    // as a Date; the FLAC case further down runs without it and expects no Year.
    fInstance->GetFactory().SetFileImportOptions(DefaultFileImportOptions() |
                                                 TFileImportOptions{TFileImportOption::fioVorbisDateAsYear});
    auto item = Item(ogg);
    const auto handler = Handler(item);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetStreamType(), TTaggedStreamType::tstOggVorbis);
    handler->ReadDuration();
    EXPECT_NEAR(item->GetDuration(), 1.0, 0.01);
    bool cues = false;
    bool gain = false;
    handler->ReadNativeTagsEx(cues, gain);
    EXPECT_TRUE(cues);
    EXPECT_TRUE(gain);
    EXPECT_EQ(item->GetTitle(), "Song");
    EXPECT_EQ(item->GetArtist(), "Band");
    const QStringList attributes = Attributes(item);
    // Known fields get the item's own spelling, as LICENSE becomes License, while the unknown MOOD
    // keeps the name it has in the file.
    for (const char* line :
         {"Year=1987", "Date=1987-05-01", "ISRC=DEA123456789", "License=CC-BY", "MOOD=calm"})
        EXPECT_TRUE(attributes.contains(line)) << line << " in " << attributes.join("; ").toStdString();
    // A gain of +2 dB is a factor of about 1.26 and would lift the peak of 1.2 to about 1.51. The
    // most that keeps the peak at 1 is 1 / 1.2, about -1.58 dB, so the item is turned down instead
    // of up.
    EXPECT_NEAR(item->GetAmplification(), 20 * std::log10(1 / 1.2), 1e-6) << "limited by the peak";
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptCueIn), 0.5);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptStartNext), 0.75);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptHookIn), 0.25);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptHookOut), 0.5);
    EXPECT_EQ(handler->GetTagData("MOOD"), "calm");
}

// A format without tags of its own has only its duration; a file the decoder cannot open
// leaves the handler with nothing.
TEST_F(BassFileTypeHandlerTest, OtherFilesHaveOnlyTheirDurationAndBadOnesNothing) {
    const QString wav = fDir.filePath("tone.wav");
    WriteFile(wav, WavBytes(TestSignal(22050, 1, 22050), 1, 22050));
    const QString aiff = fDir.filePath("tone.aiff");
    ASSERT_TRUE(Encode(wav, aiff, {"-c:a", "pcm_s16be"}));
    auto item = Item(aiff);
    const auto handler = Handler(item);
    ASSERT_NE(handler, nullptr);
    // Without the tag capabilities a caller knows there is nothing but the duration to ask for.
    EXPECT_EQ(handler->GetCapabilities(),
              TFileTypeHandlerCapabilities{TFileTypeHandlerCapability::fthcReadDuration});
    handler->ReadDuration();
    EXPECT_NEAR(item->GetDuration(), 1.0, 0.001);

    // An MP3 whose header counts 1,445,000 frames (37,746 s) holds one second.
    const QString mp3 = fDir.filePath("damaged.mp3");
    ASSERT_TRUE(Encode(wav, mp3, {"-c:a", "libmp3lame", "-b:a", "64k"}));
    QFile file(mp3);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // LAME marks the header frame of a file with constant bit rate with "Info". Four bytes of
    // flags follow the mark, and then the frame count, hence the offset of 8 below.
    const qsizetype info = bytes.indexOf("Info");
    ASSERT_GT(info, 0);
    // This count is big-endian, unlike the RIFF lengths above: 1445000 is stored as 00 16 0C 88.
    for (int i = 0; i < 4; ++i)
        bytes[info + 8 + i] = char((1445000u >> (8 * (3 - i))) & 0xFF);
    // The length is unchanged, so writing from the start replaces the whole content; closing
    // flushes it before the handler opens the file.
    file.seek(0);
    file.write(bytes);
    file.close();
    auto damaged = Item(mp3);
    Handler(damaged)->ReadDuration();
    // At 576 samples per frame and 22050 Hz the false count would give over ten hours, so the
    // handler must not rely on it. The tolerance leaves room for the encoder's padding and whole
    // frames.
    EXPECT_NEAR(damaged->GetDuration(), 1.0, 0.1);

    const QString bad = fDir.filePath("bad.ogg");
    WriteFile(bad, QByteArray(4096, 'x'));
    auto broken = Item(bad);
    // The item still has a handler for a file that cannot be opened, told by its empty
    // capabilities; asking it for the duration throws.
    EXPECT_TRUE(Handler(broken)->GetCapabilities().IsEmpty());
    EXPECT_THROW(Handler(broken)->ReadDuration(), Exception);
}

// Covers a unit with a space, without one and missing altogether. Text without a number and empty
// text are refused through the result, and the value is then not looked at.
TEST(ReplayGain, ValuesReadWithTheirUnitAndEitherSeparator) {
    struct TCase {
        const char* Text;
        bool Ok;
        double Value;
    };
    const TCase cases[] = {{"+2.0 dB", true, 2.0},   {"-3,5 dB", true, -3.5}, {"0.98", true, 0.98},
                           {"-7.25dB", true, -7.25}, {"loud", false, 0},      {"", false, 0}};
    for (const TCase& c : cases) {
        double value = 0;
        EXPECT_EQ(TBaseFileTypeHandler::ParseReplayGainValue(c.Text, value), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
        }
    }
}

// Each container's own tags map to the item's fields and attributes: Vorbis comments in FLAC,
// the MP4 atoms, the ASF attributes, and a WAV file's DISP text standing in for the broadcast
// extension's title. ffmpeg writes the tags under the container's own names.
TEST_F(BassFileTypeHandlerTest, EachContainersTagsMapToTheItem) {
    struct TCase {
        const char* File;
        QStringList Arguments;
        TTaggedStreamType Type;
        const char* Title;
        const char* Artist;
        const char* Comment;
        QStringList Attributes;
        QStringList NotAttributes;
        double Amplification;
    };
    // The bitexact flag keeps ffmpeg from writing its own version into the tags.
    const QStringList common = {"-fflags",    "+bitexact", "-metadata",
                                "title=Song", "-metadata", "artist=Band"};
    // An amplification of 0 stands for a file without ReplayGain, and the gain flag is expected to
    // match. The FLAC gain of -3,5 dB has no peak beside it and arrives unchanged. A date of 1999
    // in the MP4 file becomes a Year and not a Date, and its composer is left out, whereas the WMA
    // composer is taken. The WMA file is given no comment, so the item's stays empty.
    const TCase cases[] = {
        {"tone.flac",
         common + QStringList{"-c:a", "flac", "-metadata", "ALBUM=Hits", "-metadata", "TRACKNUMBER=3",
                              "-metadata", "GENRE=Pop", "-metadata", "DESCRIPTION=for the hour", "-metadata",
                              "DATE=1987-05-01", "-metadata", "ORGANIZATION=Label", "-metadata", "MOOD=calm",
                              "-metadata", "REPLAYGAIN_TRACK_GAIN=-3,5 dB"},
         TTaggedStreamType::tstFLAC,
         "Song",
         "Band",
         "for the hour",
         {"Album=Hits", "Track=3", "Genre=Pop", "Date=1987-05-01", "Organization=Label", "MOOD=calm"},
         {"Year=1987"},
         -3.5},
        {"tone.m4a",
         common + QStringList{"-c:a", "aac", "-b:a", "64k", "-metadata", "album=Hits", "-metadata",
                              "track=3/12", "-metadata", "genre=Pop", "-metadata", "comment=for the hour",
                              "-metadata", "copyright=Label", "-metadata", "date=1999", "-metadata",
                              "composer=Writer"},
         TTaggedStreamType::tstMP4,
         "Song",
         "Band",
         "for the hour",
         {"Album=Hits", "Track=3/12", "Genre=Pop", "Copyright=Label", "Year=1999"},
         {"Date=1999", "Composer=Writer"},
         0},
        {"tone.wma",
         common + QStringList{"-c:a", "wmav2", "-b:a", "64k", "-metadata", "album=Hits", "-metadata",
                              "track=3", "-metadata", "genre=Pop", "-metadata", "WM/Year=1999", "-metadata",
                              "composer=Writer", "-metadata", "publisher=Label"},
         TTaggedStreamType::tstWMA,
         "Song",
         "Band",
         "",
         {"Genre=Pop", "Album=Hits", "Track=3", "Year=1999", "Composer=Writer", "Publisher=Label"},
         {},
         0},
    };
    const QString wav = fDir.filePath("tone.wav");
    WriteFile(wav, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const QString path = fDir.filePath(c.File);
        ASSERT_TRUE(Encode(wav, path, c.Arguments));
        auto item = Item(path);
        const auto handler = Handler(item);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetStreamType(), c.Type);
        bool cues = true;
        bool gain = false;
        handler->ReadNativeTagsEx(cues, gain);
        EXPECT_FALSE(cues);
        EXPECT_EQ(gain, c.Amplification != 0);
        EXPECT_EQ(item->GetTitle(), c.Title);
        EXPECT_EQ(item->GetArtist(), c.Artist);
        EXPECT_EQ(item->GetComment(), c.Comment);
        const QStringList attributes = Attributes(item);
        // Looks for the expected lines and does not compare whole lists, so further attributes in
        // a file do no harm.
        for (const QString& line : c.Attributes)
            EXPECT_TRUE(attributes.contains(line))
                << line.toStdString() << " in " << attributes.join("; ").toStdString();
        for (const QString& line : c.NotAttributes)
            EXPECT_FALSE(attributes.contains(line)) << line.toStdString();
        EXPECT_DOUBLE_EQ(item->GetAmplification(), c.Amplification);
    }

    // A track number stored as a number, as other writers than ffmpeg store it, is read too.
    {
        // Works on the WMA file the loop above has left behind. The block closes the TagLib file
        // before a handler opens the same path.
        const QString wma = fDir.filePath("tone.wma");
        TagLib::ASF::File file(wma.toLocal8Bit().constData());
        ASSERT_TRUE(file.isValid());
        // Replaces the text "3" that ffmpeg wrote by the number 7, so a reader that knew texts
        // alone could not come up with Track=7.
        file.tag()->setAttribute("WM/TrackNumber", TagLib::ASF::Attribute(7u));
        ASSERT_TRUE(file.save());
    }
    {
        auto item = Item(fDir.filePath("tone.wma"));
        bool cues = true;
        bool gain = true;
        Handler(item)->ReadNativeTagsEx(cues, gain);
        EXPECT_TRUE(Attributes(item).contains("Track=7")) << Attributes(item).join("; ").toStdString();
    }

    // DISP clipboard text (format 1) is the title over the broadcast extension's description.
    QByteArray bext(602, '\0');
    bext.replace(0, 11, "Description");
    bext.replace(256, 10, "Originator");
    // The length has to be given, as the bytes contain zeros and the string would otherwise end
    // after the first byte. They are the format number 1, little-endian.
    QByteArray disp("\x01\x00\x00\x00", 4);
    disp += "Station ID";
    disp += '\0';
    const QString spot = fDir.filePath("spot.wav");
    // There is no INFO list here, so the title is decided between DISP and the broadcast extension
    // alone; the artist still comes from the originator.
    WriteFile(spot, WavWithChunks(2, Chunk("bext", bext) + Chunk("DISP", disp)));
    auto item = Item(spot);
    bool cues = true;
    bool gain = true;
    Handler(item)->ReadNativeTagsEx(cues, gain);
    EXPECT_EQ(item->GetTitle(), "Station ID");
    EXPECT_EQ(item->GetArtist(), "Originator");
}
