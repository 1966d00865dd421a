/*
 * Moves tags between MPEG audio files and a playlist item with the help of TagLib. SetItem stores
 * the filename, and the reading methods open that file through OpenFile, which checks the declared
 * tag size before TagLib parses anything. ReadTags restores an item from the XML that WriteTags
 * keeps in a TXXX frame, while ReadNativeTagsEx maps ordinary ID3v1 and ID3v2 frames onto the item
 * and can fall back to a sidecar cue file. Methods such as ReadTags hold fLock while FileName
 * takes it again, so the mutex has to be recursive.
 */
#include "modules/AudioFileTypes/MP3FileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/SerializableObject.h"
#include "Classes/Storage/XMLDocument.h"
#include "modules/AudioFileTypes/TaggedItemXML.h"
#include "Platform/Sound/Decode/ID3v2Tag.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/popularimeterframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/urllinkframe.h>

#include <cstdio>

namespace {

// The description that marks the TXXX frame with the item's XML. Changing it would leave the items
// in already tagged files unread.
const QString cItemFrame = QStringLiteral("Ondalis");

QString ToQString(const TagLib::String& iText) {
    return QString::fromStdWString(iText.toWString());
}

TagLib::String ToTagString(const QString& iText) {
    return TagLib::String(iText.toStdWString());
}

// The bytes an ID3v2 tag at the start of the file takes, header and footer included; 0
// without one.
std::int64_t LeadingTagBytes(const QString& iFileName) {
    QFile file(iFileName);
    // A file that cannot be opened counts as having no tag here; OpenFile raises for it
    // afterwards.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Ten bytes are a whole ID3v2 header. A shorter file passes on the size it really has.
    const QByteArray header = file.read(10);
    return ID3v2TagBytes(reinterpret_cast<const std::uint8_t*>(header.constData()),
                         std::size_t(header.size()));
}

// The text fields of a text frame, each stripped.
QStringList Fields(const TagLib::ID3v2::Tag& iTag, const char* iFrame) {
    QStringList fields;
    // Fields are added as they are stored; ReadMP3Tags does the stripping where it needs it.
    for (const TagLib::ID3v2::Frame* frame : iTag.frameList(iFrame))
        if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame))
            for (const TagLib::String& field : text->fieldList())
                fields << ToQString(field);
    return fields;
}

// The genre name of a TCON field: a number, "(number)" with or without a refinement, or a name.
QString GenreName(const QString& iField) {
    // "17" and "(17)" both give Rock, and "(4)Eurodisco" gives Eurodisco. A number outside the
    // ID3v1 list gives an empty name, which ReadMP3Tags leaves out.
    static const QRegularExpression cReference(QStringLiteral("^\\((\\d+)\\)(.*)$"));
    bool number = false;
    const int index = iField.toInt(&number);
    if (number)
        return ToQString(TagLib::ID3v1::genre(index));
    const QRegularExpressionMatch match = cReference.match(iField);
    if (match.hasMatch())
        return match.captured(2).isEmpty() ? ToQString(TagLib::ID3v1::genre(match.captured(1).toInt()))
                                           : match.captured(2);
    return iField;
}

// The class of a frame for the message of an unsupported one.
QString FrameClassName(const TagLib::ID3v2::Frame* iFrame) {
    if (dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(iFrame))
        return QStringLiteral("AttachedPictureFrame");
    return QStringLiteral("UnknownFrame");
}

} // namespace

int TMP3FileTypeHandler::ClassSupportsItem(const IFilePlaylistItemPtr& iItem) {
    return QFileInfo(iItem->GetFilename()).suffix().toUpper() == QStringLiteral("MP3") ? 2 : 0;
}

// The name is taken once, here, and the methods below open that file even if the item's filename
// changes later. A null item clears it.
void TMP3FileTypeHandler::SetItem(const IFilePlaylistItemPtr& iItem) {
    TBaseFileTypeHandler::SetItem(iItem);
    std::lock_guard lock(fLock);
    fFileName = iItem ? iItem->GetFilename() : QString();
}

QString TMP3FileTypeHandler::FileName() {
    std::lock_guard lock(fLock);
    return fFileName;
}

TFileTypeHandlerCapabilities TMP3FileTypeHandler::GetCapabilities() {
    using C = TFileTypeHandlerCapability;
    return {C::fthcReadDuration, C::fthcReadTags, C::fthcWriteTags, C::fthcReadNativeTags, C::fthcGetTagData};
}

// Raises instead of returning null. Pass true only where audioProperties() is needed: with false
// TagLib does not read them and returns null.
std::unique_ptr<TagLib::MPEG::File> TMP3FileTypeHandler::OpenFile(bool iReadProperties) {
    const QString name = FileName();
    const std::int64_t tagBytes = LeadingTagBytes(name);
    // Checked from the header alone, before TagLib loads the tag into memory.
    if (tagBytes > cMaxTagBytes)
        throw EMessage(
            QStringLiteral("The ID3v2 tag of %1 declares %2 bytes, more than the %3 bytes that are read")
                .arg(name)
                .arg(tagBytes)
                .arg(cMaxTagBytes));
    auto file = std::make_unique<TagLib::MPEG::File>(QFile::encodeName(name).constData(), iReadProperties,
                                                     TagLib::AudioProperties::Average);
    if (!file->isOpen() || !file->isValid())
        throw EMessage(QStringLiteral("Cannot read the MPEG file %1").arg(name));
    return file;
}

void TMP3FileTypeHandler::ReadDuration() {
    std::lock_guard lock(fLock);
    const auto file = OpenFile(true);
    const IFilePlaylistItemPtr item = GetItem();
    // TagLib gives whole seconds here, so 205.9 seconds become 205.
    if (item && file->audioProperties())
        item->SetDuration(file->audioProperties()->lengthInSeconds());
}

// Gives the bit rate in kbit/s and the frame length in bytes without padding. Without a usable
// sample rate, info goes back as constructed, and the caller has to test it before dividing.
TMPEGFrameInfo TMP3FileTypeHandler::ReadFrameInfo() {
    const auto file = OpenFile(true);
    const TagLib::MPEG::Properties* properties = file->audioProperties();
    TMPEGFrameInfo info;
    if (!properties || properties->sampleRate() <= 0)
        return info;
    info.BitRate = properties->bitrate();
    const int bitsPerSecond = properties->bitrate() * 1000;
    const int rate = properties->sampleRate();
    switch (properties->layer()) {
    case 1:
        // Layer 1 counts in slots of 4 bytes, so the division is cut to whole slots first: 384
        // kbit/s at 44100 Hz gives 104 slots, 416 bytes.
        info.FrameLength = 12 * bitsPerSecond / rate * 4;
        break;
    case 2:
        info.FrameLength = 144 * bitsPerSecond / rate;
        break;
    default:
        // MPEG 1 layer 3 holds 1152 samples a frame, later versions 576, hence 144 or 72: 128
        // kbit/s at 44100 Hz gives 417 bytes.
        info.FrameLength =
            (properties->version() == TagLib::MPEG::Header::Version1 ? 144 : 72) * bitsPerSecond / rate;
        break;
    }
    return info;
}

// True means that a matching frame was found and loaded; no item, no tag or no such frame gives
// false. Several matching frames load in turn, the later over the earlier.
bool TMP3FileTypeHandler::ReadTags() {
    std::lock_guard lock(fLock);
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return false;
    const auto file = OpenFile(false);
    TagLib::ID3v2::Tag* tag = file->ID3v2Tag(false);
    if (!tag)
        return false;
    bool found = false;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("TXXX")) {
        const auto* text = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame);
        if (!text || ToQString(text->description()).toUpper() != cItemFrame.toUpper())
            continue;
        found = true;
        const TagLib::StringList fields = text->fieldList();
        // In TagLib's field list of a TXXX frame, entry 0 is the description and entry 1 the
        // value.
        const QString xml = fields.size() > 1 ? ToQString(fields[1]) : QString();
        // Loading may overwrite the filename with one stored in the XML. It is put back on success
        // and on failure, so the item keeps pointing to the file it had.
        const QString filename = item->GetFilename();
        try {
            const ISXMLDocumentPtr document =
                fInstance->GetFactory().CreateXMLDocumentFromString(TrustedItemXML(xml));
            if (const ISXMLNodePtr root = document->GetDocumentElement())
                item->LoadFromXML(root);
        } catch (...) {
            item->SetFilename(filename);
            throw;
        }
        item->SetFilename(filename);
    }
    return found;
}

// The file is written as a copy beside it that replaces it once complete, so that a failed
// write leaves the file as it was.
void TMP3FileTypeHandler::WriteTags() {
    std::lock_guard lock(fLock);
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return;
    const QString name = FileName();
    // A file marked read-only stays as it is, also for a user (root) whom the system would
    // let write it: the copy written here would take its place. The file's own bits count,
    // not what the current user may do.
    constexpr QFileDevice::Permissions cWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (QFile::exists(name) && !(QFile::permissions(name) & cWrite))
        throw EMessage(QStringLiteral("Cannot write the tags of %1: the file is read-only").arg(name));
    const QString temporary = name + QStringLiteral(".tagging");
    // QFile::copy refuses an existing target, so a copy left by an interrupted write has to go
    // first.
    QFile::remove(temporary);
    if (!QFile::copy(name, temporary))
        throw EMessage(QStringLiteral("Cannot write the tags of %1: the file cannot be copied").arg(name));
    bool saved = false;
    {
        // The block ends the TagLib file's life, and with it the open handle, before the copy is
        // renamed or removed.
        TagLib::MPEG::File file(QFile::encodeName(temporary).constData(), false);
        if (file.isValid() && !file.readOnly()) {
            TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
            // Loops over a copy of the list, because removeFrame changes the tag's own list and
            // deletes the frame.
            for (TagLib::ID3v2::Frame* frame : TagLib::ID3v2::FrameList(tag->frameList("TXXX"))) {
                const auto* text = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame);
                if (text && ToQString(text->description()) == cItemFrame)
                    tag->removeFrame(frame);
            }
            tag->setTitle(ToTagString(item->GetTitle()));
            // Removed first so that an empty artist leaves no old TPE1 frame behind.
            tag->removeFrames("TPE1");
            if (!item->GetArtist().isEmpty())
                tag->setArtist(ToTagString(item->GetArtist()));
            // addFrame hands the frame to the tag, which then owns it, so it is not deleted here.
            // UTF-8 text needs ID3v2.4, the version saved below.
            auto* frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
            frame->setDescription(ToTagString(cItemFrame));
            frame->setText(ToTagString(item->GetFilteredXML(pidFilename | pidDatabaseLink)));
            tag->addFrame(frame);
            // Writes only the ID3v2 tag; StripNone keeps other tags in the file and DoNotDuplicate
            // copies nothing between ID3v1 and ID3v2.
            saved = file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
                              TagLib::File::DoNotDuplicate);
        }
    }
    // A failed save skips the rename and drops the copy. std::rename can replace the target, which
    // QFile::rename refuses to do.
    if (!saved ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(name).constData()) != 0) {
        QFile::remove(temporary);
        throw EMessage(QStringLiteral("Cannot write the tags of %1").arg(name));
    }
}

// Looks up one frame ID, optionally with a description after the last comma: "COMM,Mood" wants the
// comment described as Mood, "COMM" the one without a description. Only comments and lyrics are
// compared with it. If several frames fit, the last one wins.
QString TMP3FileTypeHandler::GetTagData(const QString& iTag) {
    std::lock_guard lock(fLock);
    static const QRegularExpression cWithDescription(QStringLiteral("^(.*),(.*)$"));
    const QRegularExpressionMatch match = cWithDescription.match(iTag);
    const QString id = match.hasMatch() ? match.captured(1) : iTag;
    const QString description = match.hasMatch() ? match.captured(2) : QString();
    const auto file = OpenFile(false);
    TagLib::ID3v2::Tag* tag = file->ID3v2Tag(false);
    if (!tag)
        return QString();
    QString result;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList(id.toLatin1().constData())) {
        if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame)) {
            if (ToQString(comment->description()) == description)
                result = ToQString(comment->text());
        } else if (const auto* lyrics =
                       dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame)) {
            if (ToQString(lyrics->description()) == description)
                result = ToQString(lyrics->text());
        } else if (const auto* counter = dynamic_cast<const TagLib::ID3v2::PopularimeterFrame*>(frame)) {
            result = QString::number(counter->counter());
        } else if (const auto* url = dynamic_cast<const TagLib::ID3v2::UrlLinkFrame*>(frame)) {
            result = ToQString(url->url());
        } else if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
            result = ToQString(text->toString());
        } else {
            // The message is returned in place of the tag's text; no exception is raised.
            result = QStringLiteral("Unsupported ID3v2 frame type: %1, %2").arg(iTag, FrameClassName(frame));
        }
    }
    return result;
}

// Cue markers from the tag take precedence; the sidecar file is read only when ReadMP3Tags
// reported none.
void TMP3FileTypeHandler::ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) {
    oCueMarkersFound = false;
    oAmplificationFound = false;
    std::lock_guard lock(fLock);
    ReadMP3Tags(oCueMarkersFound, oAmplificationFound);
    if (!oCueMarkersFound)
        oCueMarkersFound = ReadSidecarCueFile();
}

// Expects the caller to hold fLock and to have cleared both flags, since it writes them only on
// some paths. ID3v1 values are set first and ID3v2 values after them, so an ID3v2 title or artist
// replaces the older one.
void TMP3FileTypeHandler::ReadMP3Tags(bool& oCueMarkersFound, bool& oAmplificationFound) {
    using T = TCuePositionType;
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return;
    const TFileImportOptions options = fInstance->GetFactory().GetFileImportOptions();
    const bool comments = options.Contains(TFileImportOption::fioImportComment);
    const auto file = OpenFile(false);
    TUpdateObject::TUpdateLocker update(*item);
    QStringList genres;

    if (const TagLib::ID3v1::Tag* v1 = file->hasID3v1Tag() ? file->ID3v1Tag(false) : nullptr) {
        const QString artist = StripWhitespace(ToQString(v1->artist()));
        const QString title = StripWhitespace(ToQString(v1->title()));
        if (!artist.isEmpty())
            item->SetArtist(artist);
        if (!title.isEmpty())
            item->SetTitle(title);
        const QString comment = ToQString(v1->comment());
        if (comments && !comment.isEmpty()) {
            static const QRegularExpression cRamp(QStringLiteral("^(-|\\d+)\\/(-|\\d+)$"));
            const QRegularExpressionMatch ramp = cRamp.match(comment);
            // For example, 12/15 sets ptRamp1 to 15 seconds and 12/- sets nothing. Either way the
            // text is not taken as a comment.
            if (ramp.hasMatch()) {
                bool number = false;
                const int seconds = ramp.captured(2).toInt(&number);
                if (number)
                    item->SetCuePosition(T::ptRamp1, seconds);
            } else {
                item->SetComment(StripWhitespace(comment));
            }
        }
        const QString genre = ToQString(v1->genre());
        if (!genre.isEmpty())
            genres << genre;
    }

    TagLib::ID3v2::Tag* tag = file->ID3v2Tag(false);
    if (tag) {
        // Several artists are kept as one text: A and B become "A, B".
        const QStringList artists = Fields(*tag, "TPE1");
        if (!artists.isEmpty()) {
            QStringList stripped;
            for (const QString& artist : artists)
                stripped << StripWhitespace(artist);
            item->SetArtist(stripped.join(QStringLiteral(", ")));
        }
        const QString title = StripWhitespace(Fields(*tag, "TIT2").join(QStringLiteral(" ")));
        if (!title.isEmpty())
            item->SetTitle(title);

        if (comments) {
            static const QRegularExpression cCue(
                QStringLiteral("^Ondalis cue=(\\d+),ramp=(\\d+),outro=(\\d+),fadeout=(\\d+),endtype=(.*)"));
            // Frames with a description are skipped. Of the rest, cue text sets positions and any
            // other text sets the item's comment, the last one winning.
            for (const TagLib::ID3v2::Frame* frame : tag->frameList("COMM")) {
                const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
                if (!comment || !comment->description().isEmpty())
                    continue;
                const QString text = ToQString(comment->text());
                const QRegularExpressionMatch cue = cCue.match(text);
                if (!cue.hasMatch()) {
                    item->SetComment(StripWhitespace(text));
                    continue;
                }
                // An item that is not cueable still gets the end type below, but oCueMarkersFound
                // stays as it was, so ReadNativeTagsEx goes on to the sidecar file.
                if (item->IsCueable()) {
                    // Hundreds of nanoseconds.
                    auto seconds = [&](int iGroup) { return cue.captured(iGroup).toDouble() / 10000000.0; };
                    // For example, ramp=120000000 becomes 12 seconds.
                    item->SetCuePosition(T::ptCueIn, seconds(1));
                    item->SetCuePosition(T::ptRamp1, seconds(2));
                    item->SetCuePosition(T::ptOutro, seconds(3));
                    item->SetCuePosition(T::ptFadeOut, seconds(4));
                    oCueMarkersFound = true;
                }
                item->SetEndType(cue.captured(5));
            }
        }

        if (options.Contains(TFileImportOption::fioImportTags)) {
            auto text = [&](const char* iFrame) {
                return StripWhitespace(Fields(*tag, iFrame).join(QStringLiteral(" ")));
            };
            auto setAttribute = [&](const QString& iName, const QString& iValue) {
                if (!iValue.isEmpty())
                    item->GetAttributes()->SetValue(iName, iValue);
            };
            AddAttribute(QStringLiteral("Album"), text("TALB"));
            // Text that is no number converts to 0, so only a positive tempo is stored.
            if (text("TBPM").toDouble() > 0)
                AddAttribute(QStringLiteral("BPM"), text("TBPM"));
            setAttribute(Translate("Composer"),
                         StripWhitespace(Fields(*tag, "TCOM").join(QStringLiteral("/"))));
            AddAttribute(QStringLiteral("Copyright"), text("TCOP"));
            setAttribute(Translate("Language"),
                         StripWhitespace(Fields(*tag, "TLAN").join(QStringLiteral("/"))));
            AddAttribute(QStringLiteral("Publisher"), text("TPUB"));
            // TYER is the ID3v2.3 year and TDRC the ID3v2.4 recording time; of 2004-05-17 the
            // first four characters, 2004, are kept.
            const QString year = text(tag->frameList("TYER").isEmpty() ? "TDRC" : "TYER");
            if (year.left(4).toInt() > 0)
                AddAttribute(QStringLiteral("Year"), year.left(4));
            AddAttribute(QStringLiteral("Track"), text("TRCK"));
            AddAttribute(QStringLiteral("ISRC"), text("TSRC"), true);
            QStringList contentTypes;
            for (const QString& field : Fields(*tag, "TCON"))
                if (const QString name = GenreName(field); !name.isEmpty())
                    contentTypes << name;
            // Content types replace the ID3v1 genre rather than adding to it; if none has a name,
            // the ID3v1 genre stays.
            if (!contentTypes.isEmpty())
                genres = contentTypes;
        }

        if (options.Contains(TFileImportOption::fioImportArtwork)) {
            for (const TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
                const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
                if (!picture || picture->type() != TagLib::ID3v2::AttachedPictureFrame::FrontCover)
                    continue;
                const QString mime = ToQString(picture->mimeType()).toLower();
                const QString icon = mime == QStringLiteral("image/png") ? QStringLiteral("coverfront.png")
                                     : mime == QStringLiteral("image/jpeg") || mime == QStringLiteral("jpeg")
                                         ? QStringLiteral("coverfront.jpg")
                                         : QString();
                // The icon's name carries the format, so a picture of another MIME type is passed
                // over and leaves the item's icon data untouched.
                if (icon.isEmpty())
                    continue;
                QByteArray bytes(picture->picture().data(), int(picture->picture().size()));
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                item->GetIconData()->LoadFromStream(buffer);
                item->SetIconFilename(icon);
            }
        }

        if (options.Contains(TFileImportOption::fioImportReplayGain)) {
            TTagList pairs;
            for (const TagLib::ID3v2::Frame* frame : tag->frameList("TXXX"))
                if (const auto* text =
                        dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame)) {
                    const TagLib::StringList fields = text->fieldList();
                    // A frame without a value still gives a pair, with an empty second part.
                    pairs.emplace_back(ToQString(text->description()),
                                       fields.size() > 1 ? ToQString(fields[1]) : QString());
                }
            oAmplificationFound = ReadReplayGain(pairs);
        }
    }
    // Added only now, because an ID3v2 tag may have replaced the list. This also runs without an
    // ID3v2 tag or with tag import switched off, and then the ID3v1 genre is used.
    for (const QString& genre : genres)
        AddAttribute(QStringLiteral("Genre"), genre);
}
