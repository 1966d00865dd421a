/*
 * Encodes short MP3 files, tags them with TagLib or with the handler itself, and checks what the
 * handler carries between a file and its playlist item. The fixture registers the handlers with
 * the factory, and the items then get theirs through GetFileTypeHandler. Files built by hand cover
 * content that must be filtered or refused, such as a description naming another file or a tag of
 * excessive declared size. Two tests need no fixture: the choice by extension and the XML filter.
 */
#include "modules/AudioFileTypes/MP3FileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "modules/AudioFileTypes/MP2FileTypeHandler.h"
#include "modules/AudioFileTypes/TaggedItemXML.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <gtest/gtest.h>

namespace {

using T = TCuePositionType;

// Gives each test its own directory and instance. Handler and Attributes are static since they
// work on the item alone; MakeMP3 and Item need the directory or the instance.
class MP3FileTypeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fInstance = MakeTestInstance();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
        // Both handlers are registered, so an item that gets the MP3 one has been matched by its
        // file and not for want of another.
        factory.RegisterClass<IFileTypeHandler>(TMP3FileTypeHandler::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IFileTypeHandler>(TMP2FileTypeHandler::ClassType().CreateAdapter(), 0);
    }
    void TearDown() override { ReleaseInstance(fInstance); }

    // One second of stereo tone as an MP3 without tags.
    QString MakeMP3(const QString& iName) {
        const QString wav = fDir.filePath(iName + ".wav");
        WriteFile(wav, WavBytes(TestSignal(44100, 2, 44100), 2, 44100));
        const QString mp3 = fDir.filePath(iName);
        // No ID3v2 tag is written, so one found later comes from the test or the handler. EXPECT
        // is used because ASSERT works only in functions that return void.
        EXPECT_TRUE(Encode(
            wav, mp3, {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "1", "-id3v2_version", "0"}));
        return mp3;
    }
    std::shared_ptr<TFilePlaylistItem> Item(const QString& iFile) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFile);
        return item;
    }
    // Gives null when the item's handler is absent or of another class.
    static std::shared_ptr<TMP3FileTypeHandler> Handler(const std::shared_ptr<TFilePlaylistItem>& iItem) {
        return std::dynamic_pointer_cast<TMP3FileTypeHandler>(iItem->GetFileTypeHandler());
    }
    static QStringList Attributes(const std::shared_ptr<TFilePlaylistItem>& iItem) {
        QStringList lines;
        for (int i = 0; i < iItem->GetAttributes()->GetCount(); ++i)
            lines << iItem->GetAttributes()->GetItem(i);
        return lines;
    }

    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance;
};

// Counts the user text frames described as "Ondalis". The comparison minds upper and lower case,
// unlike the handler, which also takes "ONDALIS" in a test below. A file without an ID3v2 tag
// counts as 0.
int ItemFrames(const QString& iFile) {
    TagLib::MPEG::File file(QFile::encodeName(iFile).constData(), false);
    int count = 0;
    if (TagLib::ID3v2::Tag* tag = file.ID3v2Tag(false))
        for (TagLib::ID3v2::Frame* frame : tag->frameList("TXXX"))
            if (auto* text = dynamic_cast<TagLib::ID3v2::UserTextIdentificationFrame*>(frame))
                count += text->description() == "Ondalis" ? 1 : 0;
    return count;
}

} // namespace

// Works on names alone: none of these paths is created, and upper case counts as lower case. The
// answer is 2 for a supported file and 0 for another; the ending ".01" belongs to the MP2 handler.
TEST(MP3FileTypeHandlerClasses, TheHandlersChooseTheirFilesByExtension) {
    auto instance = MakeTestInstance();
    struct TCase {
        const char* File;
        int MP3;
        int MP2;
    };
    for (const TCase c :
         {TCase{"/a/song.mp3", 2, 0}, TCase{"/a/SONG.MP3", 2, 0}, TCase{"/a/spot.mp2", 0, 2},
          TCase{"/a/spot.MUS", 0, 2}, TCase{"/a/take.01", 0, 2}, TCase{"/a/take.wav", 0, 0}}) {
        auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(c.File);
        EXPECT_EQ(TMP3FileTypeHandler::ClassSupportsItem(item), c.MP3) << c.File;
        EXPECT_EQ(TMP2FileTypeHandler::ClassSupportsItem(item), c.MP2) << c.File;
    }
    ReleaseInstance(instance);
}

// The item goes into the file and comes back; writing again replaces its frame.
TEST_F(MP3FileTypeHandlerTest, WritingTwiceKeepsOneItemFrameThatReadsBack) {
    const QString mp3 = MakeMP3("song.mp3");
    auto item = Item(mp3);
    item->SetTitle("First Title");
    item->SetArtist("Band");
    item->SetCuePosition(T::ptCueIn, 1.25);
    ASSERT_NE(Handler(item), nullptr);
    Handler(item)->WriteTags();
    // The title changes between the writes, so the file shows whether the second one replaced both
    // the item frame and the plain title.
    item->SetTitle("Second Title");
    Handler(item)->WriteTags();
    EXPECT_EQ(ItemFrames(mp3), 1);
    {
        TagLib::MPEG::File file(QFile::encodeName(mp3).constData(), false);
        EXPECT_EQ(QString::fromStdString(file.ID3v2Tag()->title().to8Bit(true)), "Second Title");
    }

    // A fresh item, so that title, artist and cue can only come from the file.
    auto copy = Item(mp3);
    EXPECT_TRUE(Handler(copy)->ReadTags());
    EXPECT_EQ(copy->GetTitle(), "Second Title");
    EXPECT_EQ(copy->GetArtist(), "Band");
    EXPECT_DOUBLE_EQ(copy->GetCuePosition(T::ptCueIn), 1.25);
    EXPECT_EQ(copy->GetFilename(), mp3);
    Handler(copy)->ReadDuration();
    // Exactly the 44100 samples encoded: counting whole MP3 frames of 1152 samples would need at
    // least 39 of them, about 1.019 s.
    EXPECT_EQ(copy->GetDuration(), 1.0);
}

// A file whose bits allow no writing stays byte for byte, also for root, whom the system would
// let replace it; so does the place of a file that has gone.
TEST_F(MP3FileTypeHandlerTest, AReadOnlyOrVanishedFileIsLeftAsItWasAndTheWriteFails) {
    const QString mp3 = MakeMP3("song.mp3");
    auto item = Item(mp3);
    item->SetTitle("Never written");
    const auto bytes = [&] {
        QFile file(mp3);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray original = bytes();
    ASSERT_TRUE(QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_THROW(Handler(item)->WriteTags(), EMessage);
    EXPECT_EQ(bytes(), original);
    // Write permission returns first, so that the second failure is due to the missing file and
    // not to its mode.
    ASSERT_TRUE(QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::rename(mp3, mp3 + ".away"));
    EXPECT_THROW(Handler(item)->WriteTags(), EMessage);
    // The failed write must not create the file again, nor leave one with the ".tagging" ending
    // beside it.
    EXPECT_FALSE(QFile::exists(mp3));
    EXPECT_FALSE(QFile::exists(mp3 + ".tagging"));
}

// A crafted description keeps its metadata and cue data but brings no actions, file names or
// database links, also inside the cue data; text that is not XML is refused.
TEST(TaggedItemXML, OnlyMetadataCuesAndEnvelopesPass) {
    // Each element to be dropped has a recognisable name or value, and the nested cue item repeats
    // the pair of title and file name one level down.
    const QString xml = TrustedItemXML(
        "<?xml version=\"1.0\"?><Item Class=\"File\"><Title>Song</Title><Filename>/etc/passwd</Filename>"
        "<StartActions><Action Class=\"ExecuteCommand\"><Command>rm -rf /</Command></Action></StartActions>"
        "<StopActions/><DatabaseID>7</DatabaseID><Options>ExpandVariables</Options>"
        "<Markers><Marker Type=\"CueIn\" "
        "Position=\"1.5\"/></Markers><CueData><CueDataItem><Title>Bed</Title><Filename>/other.mp3</"
        "Filename></CueDataItem></CueData>"
        "<VolumeEnvelope><EnvelopePoint><Position>1</Position></EnvelopePoint></VolumeEnvelope></Item>");
    for (const char* gone :
         {"passwd", "StartActions", "StopActions", "rm -rf", "DatabaseID", "Options", "other.mp3"})
        EXPECT_FALSE(xml.contains(QLatin1String(gone))) << gone << " in " << xml.toStdString();
    for (const char* kept : {"Class=\"File\"", "Type=\"CueIn\"", "<Title>Song</Title>", "<Title>Bed</Title>",
                             "<Position>1</Position>"})
        EXPECT_TRUE(xml.contains(QLatin1String(kept))) << kept << " in " << xml.toStdString();
    EXPECT_THROW(TrustedItemXML("<Item><Title>open"), Exception);
    EXPECT_THROW(TrustedItemXML("not xml"), Exception);
}

// Reading an item frame whose description names another file leaves the item on its own file.
TEST_F(MP3FileTypeHandlerTest, AnItemFrameCannotMoveTheItemToAnotherFile) {
    const QString mp3 = MakeMP3("crafted.mp3");
    {
        TagLib::MPEG::File file(QFile::encodeName(mp3).constData(), false);
        auto* frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
        // Written in capitals, so the read below also shows that the handler finds its frame in
        // this spelling.
        frame->setDescription("ONDALIS");
        frame->setText("<Item><Title>Crafted</Title><Filename>/etc/passwd</Filename></Item>");
        file.ID3v2Tag(true)->addFrame(frame);
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
    }
    auto item = Item(mp3);
    EXPECT_TRUE(Handler(item)->ReadTags());
    // The title proves that the frame was read at all; an ignored frame would pass the file name
    // check too.
    EXPECT_EQ(item->GetTitle(), "Crafted");
    EXPECT_EQ(item->GetFilename(), mp3);
}

// The cue comment counts in hundreds of nanoseconds and wins over the sidecar file; the front
// cover becomes the item's icon; text frames become attributes; the ID3v1 "a/b" comment sets
// ramp 1.
TEST_F(MP3FileTypeHandlerTest, CueCommentCoverAndTextFramesAreRead) {
    const QString mp3 = MakeMP3("tagged.mp3");
    // The length of 16 includes the literal's closing null byte, so the picture ends in a zero
    // that must come through to the icon data.
    const QByteArray png("\x89PNG\r\n\x1a\n-cover-", 16);
    {
        TagLib::MPEG::File file(QFile::encodeName(mp3).constData(), false);
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setTitle("  Song  ");
        auto* artists = new TagLib::ID3v2::TextIdentificationFrame("TPE1", TagLib::String::UTF8);
        artists->setText(TagLib::StringList().append("Singer").append("Band"));
        tag->addFrame(artists);
        auto* comment = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
        // Ten million units are one second: cue=20000000 becomes 2.0 s and fadeout=50000000
        // becomes 5.0 s.
        comment->setText("Ondalis cue=20000000,ramp=30000000,outro=40000000,fadeout=50000000,endtype=Fade");
        tag->addFrame(comment);
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        picture->setMimeType("image/png");
        picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        picture->setPicture(TagLib::ByteVector(png.constData(), unsigned(png.size())));
        tag->addFrame(picture);
        tag->setAlbum("Album One");
        tag->setGenre("Pop");
        auto* isrc = new TagLib::ID3v2::TextIdentificationFrame("TSRC", TagLib::String::UTF8);
        isrc->setText("DEA123456789");
        tag->addFrame(isrc);
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
    }
    // The sidecar carries a different cue-in, 9 s, so the result tells which source was used.
    WriteFile(mp3 + ".pfmd", "<MediaEntry><cuePoints><cueIn>9</cueIn></cuePoints></MediaEntry>");
    fInstance->GetFactory().SetFileImportOptions(
        DefaultFileImportOptions() |
        TFileImportOptions{TFileImportOption::fioImportComment, TFileImportOption::fioImportTags,
                           TFileImportOption::fioImportArtwork, TFileImportOption::fioStripWhitespace});
    auto item = Item(mp3);
    // Both flags start opposite to what is expected, so the call must set them.
    bool cues = false;
    bool gain = true;
    Handler(item)->ReadNativeTagsEx(cues, gain);
    EXPECT_TRUE(cues);
    EXPECT_FALSE(gain);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptCueIn), 2.0) << "not the sidecar's 9 s";
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptRamp1), 3.0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptOutro), 4.0);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptFadeOut), 5.0);
    EXPECT_EQ(item->GetEndType(), "Fade");
    EXPECT_EQ(item->GetTitle(), "Song ") << "leading and one trailing blank stripped";
    EXPECT_EQ(item->GetArtist(), "Singer, Band");
    EXPECT_EQ(item->GetIconFilename(), "coverfront.png");
    EXPECT_EQ(item->GetIconData()->AsString(), png);
    const QStringList attributes = Attributes(item);
    for (const char* line : {"Album=Album One", "ISRC=DEA123456789", "Genre=Pop"})
        EXPECT_TRUE(attributes.contains(line)) << line << " in " << attributes.join("; ").toStdString();
    EXPECT_EQ(Handler(item)->GetTagData("TALB"), "Album One");
    EXPECT_EQ(Handler(item)->GetTagData("COMM,").left(12), "Ondalis cue=");
    EXPECT_TRUE(Handler(item)->GetTagData("APIC").startsWith("Unsupported ID3v2 frame type: APIC"));

    const QString v1 = MakeMP3("ramp.mp3");
    {
        TagLib::MPEG::File file(QFile::encodeName(v1).constData(), false);
        // Of "12/34" the second number is taken, as seconds: ramp 1 at 34.0.
        file.ID3v1Tag(true)->setComment("12/34");
        file.ID3v1Tag(true)->setTitle("Old Tag");
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v1));
    }
    auto old = Item(v1);
    // Here cues is still true from the first file, so the false below shows that the call resets
    // it when no cue comment is found.
    Handler(old)->ReadNativeTagsEx(cues, gain);
    EXPECT_FALSE(cues);
    EXPECT_DOUBLE_EQ(old->GetCuePosition(T::ptRamp1), 34.0);
    EXPECT_EQ(old->GetTitle(), "Old Tag");
}

// A file may declare an ID3v2 tag of up to 256 MB; one larger than the handler reads is
// refused before anything is read into memory.
TEST_F(MP3FileTypeHandlerTest, AnOversizedTagIsRefused) {
    const QString mp3 = fDir.filePath("bomb.mp3");
    // The length is given because the literal contains null bytes, at which a plain conversion
    // would stop.
    QByteArray header("ID3\x04\x00\x00", 6);
    const std::uint32_t size = 100u << 20;
    // An ID3v2 size has seven bits to a byte, highest first: 104857600 is 50 times 2^21 and
    // becomes 50, 0, 0, 0.
    for (int shift : {21, 14, 7, 0})
        header.append(char((size >> shift) & 0x7F));
    WriteFile(mp3, header + QByteArray(4096, '\0'));
    auto item = Item(mp3);
    bool cues = false;
    bool gain = false;
    try {
        Handler(item)->ReadNativeTagsEx(cues, gain);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // The declared 104857600 bytes plus the 10 bytes of the tag header; the file itself has
        // only 4106 bytes.
        EXPECT_TRUE(error.Message().contains("declares 104857610 bytes")) << error.Message().toStdString();
    }
    // The duration is read by another method, which has to refuse the file too.
    EXPECT_THROW(Handler(item)->ReadDuration(), Exception);
}
