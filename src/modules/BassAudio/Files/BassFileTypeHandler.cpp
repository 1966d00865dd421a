/*
 * Finds out what kind of audio file an item has and copies its length and tags to the item.
 * SetItem opens the data once, notes duration and type and keeps the data; the tags are read from
 * it at the first call of Tags() and cached. ReadNativeTagsEx then picks the reader for the type,
 * which translates the format's tag names into the item's title, artist, cue positions and
 * attributes. The cached state is guarded by fLock, and the readers work on copies taken under it.
 */
#include "modules/BassAudio/Files/BassFileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Files/TagLibFileDataStream.h"
#include "Platform/Sound/Decode/DecodeStream.h"

#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/oggflacfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <cstring>
#include <optional>

namespace {

QString ToQString(const TagLib::String& iText) {
    return QString::fromStdWString(iText.toWString());
}

// A field with several values gives one entry for each, under the same name. Files without a
// comment block arrive here as a null pointer and add nothing.
void AddXiphComment(const TagLib::Ogg::XiphComment* iComment, TTagList& oTags) {
    if (!iComment)
        return;
    for (const auto& [name, values] : iComment->fieldListMap())
        for (const TagLib::String& value : values)
            oTags.emplace_back(ToQString(name), ToQString(value));
}

// An ASF attribute as text. Many writers store numbers such as WM/TrackNumber and WM/Year
// as numbers rather than text; pictures and other binary values have no text.
std::optional<QString> AsfAttributeText(const TagLib::ASF::Attribute& iAttribute) {
    switch (iAttribute.type()) {
    case TagLib::ASF::Attribute::UnicodeType:
        return ToQString(iAttribute.toString());
    case TagLib::ASF::Attribute::DWordType:
        return QString::number(iAttribute.toUInt());
    case TagLib::ASF::Attribute::QWordType:
        return QString::number(iAttribute.toULongLong());
    case TagLib::ASF::Attribute::WordType:
        return QString::number(iAttribute.toUShort());
    // Booleans and GUIDs end up here too and are left out of the tag list.
    default:
        return std::nullopt;
    }
}

// The bytes [iOffset, iOffset + iCount) of the data; fewer at its end.
QByteArray ReadBytes(IFileData& iData, std::int64_t iOffset, int iCount) {
    QByteArray bytes(iCount, '\0');
    iData.WaitForPosition(iOffset + iCount);
    int done = 0;
    // A read may deliver less than was asked for, so it is repeated until the count is reached or
    // nothing more comes.
    while (done < iCount) {
        const int got = iData.Read(iOffset + done, bytes.data() + done, iCount - done);
        if (got <= 0)
            break;
        done += got;
    }
    // The size tells the caller how much was really there; the header check in ReadRiffChunks
    // depends on it.
    bytes.resize(done);
    return bytes;
}

// Text up to its first NUL, in the system's code page.
QString AnsiText(const QByteArray& iBytes) {
    const int end = iBytes.indexOf('\0');
    return AnsiToString(end < 0 ? iBytes : iBytes.left(end)).trimmed();
}

// Built byte by byte, so the result does not depend on the machine's byte order: 10 01 00 00 (hex)
// gives 272. The cast to unsigned char keeps bytes from 80 (hex) upwards from being sign-extended
// into the higher bits.
std::uint32_t LittleEndian32(const char* iBytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(iBytes[i]);
    return value;
}

// The description and originator of the broadcast extension chunk, and the text of a DISP
// chunk of clipboard text, of a RIFF WAVE file.
void ReadRiffChunks(IFileData& iData, QString& oDescription, QString& oOriginator, QString& oDisplay) {
    constexpr std::uint32_t cClipboardText = 1;
    const std::int64_t size = iData.GetSize();
    // The chunks start at 12, after "RIFF", the size and "WAVE". Only the 8-byte header of a chunk
    // is read unless its id is one of the two wanted, so the audio data is skipped over.
    for (std::int64_t at = 12; at + 8 <= size;) {
        const QByteArray header = ReadBytes(iData, at, 8);
        if (header.size() < 8)
            return;
        const std::uint32_t length = LittleEndian32(header.constData() + 4);
        const QByteArray id = header.left(4);
        if (id == "bext") {
            // The description takes the first 256 bytes and the originator the next 32, so 288 are
            // enough however long the chunk is. From a shorter chunk the missing part comes out as
            // empty text.
            const QByteArray bext = ReadBytes(iData, at + 8, int(std::min<std::uint32_t>(length, 288)));
            oDescription = AnsiText(bext.left(256));
            oOriginator = AnsiText(bext.mid(256, 32));
        } else if (id == "DISP" && length >= 4 && length < (1u << 20)) {
            const QByteArray disp = ReadBytes(iData, at + 8, int(length));
            // The first four bytes of the chunk give the clipboard format and the text follows
            // them. The length was limited to less than 1 MiB above, which bounds the buffer
            // allocated for it.
            if (disp.size() >= 4 && LittleEndian32(disp.constData()) == cClipboardText)
                oDisplay = AnsiText(disp.mid(4));
        }
        // Chunks are padded to an even size: a length of 5 advances by 8 + 5 + 1 = 14. The sum is
        // made in 64 bits, so a length near 4 GiB cannot wrap around, and even an empty chunk
        // moves on by 8, so the loop ends.
        at += 8 + std::int64_t(length) + (length & 1);
    }
}

// Text that is not a whole number counts as 0, so a malformed position tag puts its marker at an
// offset of 0 instead of raising an error.
int Milliseconds(const QString& iText) {
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TBassFileTypeHandler::~TBassFileTypeHandler() = default;

// The decoder runs a thread of its own while it is open: it is asked for the format and the
// length and closed again, so that a long playlist keeps no decoder per item.
void TBassFileTypeHandler::SetItem(const IFilePlaylistItemPtr& iItem) {
    TBaseFileTypeHandler::SetItem(iItem);
    std::lock_guard lock(fLock);
    // Everything derived from the previous item's data is reset before the attempt to open, so
    // that a failure below leaves the state of an unopened file: no duration, no tags and the type
    // tstOther.
    fOpened = false;
    fDuration = 0;
    fType = TTaggedStreamType::tstOther;
    fTagsRead = false;
    fTags.clear();
    // Lets a file with this extension through to the WAV tag reader even if its first bytes do not
    // identify it as RIFF WAVE.
    fWavName = iItem->GetFilename().toLower().endsWith(QStringLiteral(".wav"));
    QString codec;
    try {
        // Kept after the decoder is gone, because the tags are read from it later.
        fData = iItem->CreateFileData();
        const TDecodeStreamPtr channel =
            TDecodeStream::CreateUser(StreamFileProcs(std::make_shared<TFileDataStream>(fData)));
        codec = channel->Info().CodecName;
        // A length of zero or less leaves the duration at 0.
        if (channel->Length() > 0)
            fDuration = channel->FramesToSeconds(std::uint64_t(channel->Length()));
    } catch (const std::exception&) {
        // The failure is not passed on; it shows in fOpened staying false, which leaves
        // GetCapabilities empty and makes ReadDuration throw.
        return;
    }
    fOpened = true;
    // Twelve bytes cover the marks tested below: "RIFF" and "OggS" at 0, "ftyp" at 4 and "WAVE" at
    // 8.
    const QByteArray magic = ReadBytes(*fData, 0, 12);
    static const char cAsfHeader[] = "\x30\x26\xB2\x75\x8E\x66\xCF\x11";
    // The container is tested before the codec. A RIFF WAVE file is tstWAV whatever codec it
    // holds, and FLAC inside Ogg has to be caught by "OggS" before the plain FLAC test, because
    // the two need different TagLib classes.
    if (magic.startsWith("RIFF") && magic.mid(8, 4) == "WAVE")
        fType = TTaggedStreamType::tstWAV;
    else if (magic.startsWith("OggS"))
        fType = codec == QStringLiteral("vorbis") ? TTaggedStreamType::tstOggVorbis
                : codec == QStringLiteral("flac") ? TTaggedStreamType::tstOggFLAC
                                                  : TTaggedStreamType::tstOther;
    else if (codec == QStringLiteral("flac"))
        fType = TTaggedStreamType::tstFLAC;
    else if (magic.mid(4, 4) == "ftyp" || codec == QStringLiteral("aac"))
        fType = TTaggedStreamType::tstMP4;
    else if (magic.startsWith(QByteArray(cAsfHeader, 8)))
        fType = TTaggedStreamType::tstWMA;
}

TTaggedStreamType TBassFileTypeHandler::GetStreamType() {
    std::lock_guard lock(fLock);
    return fType;
}

TFileTypeHandlerCapabilities TBassFileTypeHandler::GetCapabilities() {
    using C = TFileTypeHandlerCapability;
    std::lock_guard lock(fLock);
    if (!fOpened)
        return {};
    // An MP3 file, for instance, stays tstOther, so it offers its duration but no native tags,
    // unless its name ends in ".wav".
    if (fType != TTaggedStreamType::tstOther || fWavName)
        return {C::fthcReadDuration, C::fthcReadNativeTags, C::fthcGetTagData};
    return {C::fthcReadDuration};
}

void TBassFileTypeHandler::ReadDuration() {
    double seconds = 0;
    {
        std::lock_guard lock(fLock);
        if (!fOpened)
            throw Exception(QStringLiteral("ReadDuration: Not supported"));
        seconds = fDuration;
    }
    // The lock is released by now, so the item's setter runs without it. The duration was measured
    // in SetItem; nothing is decoded here.
    if (const IFilePlaylistItemPtr item = GetItem())
        item->SetDuration(seconds);
}

// The comparison is case-sensitive and the first match wins, with the names as ReadTagList stored
// them: "Track" for MP4, but "INAM" for the title of a WAV file. An unknown name gives a null
// string.
QString TBassFileTypeHandler::GetTagData(const QString& iTagName) {
    for (const auto& [name, value] : Tags())
        if (name == iTagName)
            return value;
    return QString();
}

TTagList TBassFileTypeHandler::Tags() {
    std::lock_guard lock(fLock);
    if (!fTagsRead) {
        // Set before the reading, so that an attempt that throws is not repeated; later calls
        // return what had been collected until then.
        fTagsRead = true;
        if (fOpened)
            ReadTagList();
    }
    // A copy, so the caller can walk through it after the lock is released.
    return fTags;
}

// Runs under the lock, once.
void TBassFileTypeHandler::ReadTagList() {
    // The TagLib file objects below work on this stream without owning it, so it has to be
    // declared before them and outlive them.
    TTagLibFileDataStream stream(fData, GetItem() ? GetItem()->GetFilename() : QString());
    switch (fType) {
    case TTaggedStreamType::tstOggVorbis: {
        // The false tells TagLib not to parse the audio properties, here and for the other
        // formats; the duration already comes from the decoder.
        TagLib::Ogg::Vorbis::File file(&stream, false);
        if (file.isValid())
            AddXiphComment(file.tag(), fTags);
        break;
    }
    case TTaggedStreamType::tstFLAC: {
        TagLib::FLAC::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        // Here false means that no comment block is created when the file has none; the null
        // pointer is handled in AddXiphComment.
        if (file.isValid())
            AddXiphComment(file.xiphComment(false), fTags);
        break;
    }
    case TTaggedStreamType::tstOggFLAC: {
        TagLib::Ogg::FLAC::File file(&stream, false);
        if (file.isValid())
            AddXiphComment(file.tag(), fTags);
        break;
    }
    case TTaggedStreamType::tstMP4: {
        TagLib::MP4::File file(&stream, false);
        if (!file.isValid())
            break;
        for (const auto& [name, values] : file.properties()) {
            // TagLib's name is replaced by the one that ReadMP4Tags compares with.
            const QString key = name == "TRACKNUMBER" ? QStringLiteral("Track") : ToQString(name);
            for (const TagLib::String& value : values)
                fTags.emplace_back(key, ToQString(value));
        }
        break;
    }
    case TTaggedStreamType::tstWMA: {
        TagLib::ASF::File file(&stream, false);
        if (!file.isValid() || !file.tag())
            break;
        // Title and artist are fields of their own in an ASF tag and not part of the attribute
        // list, so they are added by hand, under the names that ReadWMATags looks up.
        fTags.emplace_back(QStringLiteral("Title"), ToQString(file.tag()->title()));
        fTags.emplace_back(QStringLiteral("Author"), ToQString(file.tag()->artist()));
        for (const auto& [name, attributes] : file.tag()->attributeListMap())
            for (const TagLib::ASF::Attribute& attribute : attributes)
                if (const std::optional<QString> text = AsfAttributeText(attribute))
                    fTags.emplace_back(ToQString(name), *text);
        break;
    }
    case TTaggedStreamType::tstWAV:
    case TTaggedStreamType::tstOther:
        // Of the files of type tstOther, just those with the ".wav" extension are read.
        if (fType == TTaggedStreamType::tstWAV || fWavName) {
            TagLib::RIFF::WAV::File file(&stream, false);
            if (file.isValid() && file.hasInfoTag())
                for (const auto& [name, value] : file.InfoTag()->fieldListMap())
                    fTags.emplace_back(QString::fromLatin1(name.data(), int(name.size())), ToQString(value));
            // The broadcast and DISP chunks are not in the INFO list, so they are read directly,
            // even if TagLib found the file invalid.
            ReadRiffChunks(*fData, fBextDescription, fBextOriginator, fDisplayText);
        }
        break;
    }
}

void TBassFileTypeHandler::ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) {
    // Both results are set before anything can throw, and the readers change them only when they
    // find something.
    oCueMarkersFound = false;
    oAmplificationFound = false;
    if (!GetCapabilities().Contains(TFileTypeHandlerCapability::fthcReadNativeTags))
        throw Exception(QStringLiteral("ReadNativeTags: Not supported"));
    // Has to come before the readers: for WAV files this call also fills the broadcast and display
    // texts that ReadWAVTags picks up from the members.
    const TTagList tags = Tags();
    switch (GetStreamType()) {
    case TTaggedStreamType::tstOggVorbis:
    case TTaggedStreamType::tstFLAC:
    case TTaggedStreamType::tstOggFLAC:
        ReadVorbisComments(tags, oAmplificationFound);
        break;
    case TTaggedStreamType::tstMP4:
        ReadMP4Tags(tags, oAmplificationFound);
        break;
    case TTaggedStreamType::tstWMA:
        ReadWMATags(tags);
        break;
    case TTaggedStreamType::tstWAV:
    case TTaggedStreamType::tstOther:
        // A file of type tstOther gets this far only by its ".wav" name; the capability check has
        // turned the others away.
        ReadWAVTags(tags);
        break;
    }
    // The readers report no cue markers, so they are looked for in the item's sidecar file.
    if (!oCueMarkersFound)
        oCueMarkersFound = ReadSidecarCueFile();
}

void TBassFileTypeHandler::ReadVorbisComments(const TTagList& iTags, bool& oAmplificationFound) {
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return;
    const TFileImportOptions options = fInstance->GetFactory().GetFileImportOptions();
    static const std::pair<const char*, const char*> cAttributes[] = {
        {"ALBUM", "Album"},         {"TRACKNUMBER", "Track"},
        {"PERFORMER", "Performer"}, {"COPYRIGHT", "Copyright"},
        {"LICENSE", "License"},     {"ORGANIZATION", "Organization"},
        {"GENRE", "Genre"},         {"LOCATION", "Location"},
        {"CONTACT", "Contact"},     {"ISRC", "ISRC"}};
    for (const auto& [name, value] : iTags) {
        // Vorbis field names are case-insensitive, so "Title" and "TITLE" have to match alike. The
        // original spelling in name is kept for fields without a fixed attribute.
        const QString key = name.toUpper();
        if (key == QStringLiteral("TITLE")) {
            item->SetTitle(value);
        } else if (key == QStringLiteral("ARTIST")) {
            item->SetArtist(value);
        } else if (key == QStringLiteral("DESCRIPTION")) {
            if (options.Contains(TFileImportOption::fioImportComment))
                item->SetComment(value);
            else
                AddAttribute(name, value, true);
        } else if (key == QStringLiteral("DATE")) {
            // The import option decides whether the text goes through AddDate or is stored
            // unchanged as the "Date" attribute.
            if (options.Contains(TFileImportOption::fioVorbisDateAsYear))
                AddDate(value);
            else
                AddAttribute(QStringLiteral("Date"), value);
        } else {
            // Known fields get the attribute names that the other formats use as well, so
            // TRACKNUMBER becomes "Track". Others are kept under their own name, with true as the
            // third argument of AddAttribute.
            const auto* known =
                std::find_if(std::begin(cAttributes), std::end(cAttributes),
                             [&](const auto& iPair) { return key == QLatin1String(iPair.first); });
            if (known != std::end(cAttributes))
                AddAttribute(QString::fromLatin1(known->second), value);
            else
                AddAttribute(name, value, true);
        }
    }
    // Without the option oAmplificationFound keeps the caller's value, which ReadNativeTagsEx has
    // set to false.
    if (options.Contains(TFileImportOption::fioImportReplayGain))
        oAmplificationFound = ReadReplayGain(iTags);
}

void TBassFileTypeHandler::ReadMP4Tags(const TTagList& iTags, bool& oAmplificationFound) {
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return;
    const TFileImportOptions options = fInstance->GetFactory().GetFileImportOptions();
    // In contrast to the Vorbis reader, names that match no branch are dropped, and so is a
    // comment when its import option is off. A year or date goes through AddDate whatever the
    // options say.
    for (const auto& [name, value] : iTags) {
        const QString key = name.toUpper();
        if (key == QStringLiteral("TITLE"))
            item->SetTitle(value);
        else if (key == QStringLiteral("ARTIST"))
            item->SetArtist(value);
        else if (key == QStringLiteral("ALBUM"))
            AddAttribute(QStringLiteral("Album"), value);
        else if (key == QStringLiteral("TRACK"))
            AddAttribute(QStringLiteral("Track"), value);
        else if (key == QStringLiteral("COMMENT") && options.Contains(TFileImportOption::fioImportComment))
            item->SetComment(value);
        else if (key == QStringLiteral("GENRE"))
            AddAttribute(QStringLiteral("Genre"), value);
        else if (key == QStringLiteral("COPYRIGHT"))
            AddAttribute(QStringLiteral("Copyright"), value);
        else if (key == QStringLiteral("YEAR") || key == QStringLiteral("DATE"))
            AddDate(value);
    }
    if (options.Contains(TFileImportOption::fioImportReplayGain))
        oAmplificationFound = ReadReplayGain(iTags);
}

void TBassFileTypeHandler::ReadWMATags(const TTagList& iTags) {
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return;
    // Returns the first entry of that exact name, or a null string if there is none.
    auto value = [&](const char* iName) {
        for (const auto& [name, text] : iTags)
            if (name == QLatin1String(iName))
                return text;
        return QString();
    };
    item->SetTitle(value("Title"));
    item->SetArtist(value("Author"));
    static const std::pair<const char*, const char*> cAttributes[] = {
        {"Genre", "WM/Genre"}, {"Album", "WM/AlbumTitle"},  {"Track", "WM/TrackNumber"},
        {"Year", "WM/Year"},   {"Composer", "WM/Composer"}, {"Publisher", "WM/Publisher"}};
    // Tags that the file lacks are passed on too, with an empty value.
    for (const auto& [attribute, tag] : cAttributes)
        AddAttribute(QString::fromLatin1(attribute), value(tag));
}

void TBassFileTypeHandler::ReadWAVTags(const TTagList& iTags) {
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return;
    QString description;
    QString originator;
    QString display;
    {
        // ReadTagList writes these members under the lock, so they are copied under it and the
        // item is called after its release.
        std::lock_guard lock(fLock);
        description = fBextDescription;
        originator = fBextOriginator;
        display = fDisplayText;
    }
    // The sources run from the weakest to the strongest, and a later one replaces an earlier one:
    // for the title the broadcast description, then the DISP text, then INAM; for the artist the
    // originator, then IART. Empty texts are skipped, so they do not erase a value found before.
    if (!description.isEmpty())
        item->SetTitle(description);
    if (!originator.isEmpty())
        item->SetArtist(originator);
    if (!display.isEmpty())
        item->SetTitle(display);
    auto value = [&](const char* iName) {
        for (const auto& [name, text] : iTags)
            if (name == QLatin1String(iName))
                return text;
        return QString();
    };
    auto present = [&](const char* iName) { return !value(iName).isEmpty(); };
    if (present("INAM"))
        item->SetTitle(value("INAM"));
    if (present("IART"))
        item->SetArtist(value("IART"));
    if (present("ICMT"))
        item->SetComment(value("ICMT"));
    if (present("BEND"))
        item->SetEndType(value("BEND"));
    // The tag counts milliseconds and the item seconds: "12500" gives 12.5.
    if (present("ISRF"))
        item->SetCuePosition(TCuePositionType::ptRamp1, Milliseconds(value("ISRF")) / 1000.0);
    if (present("IMED")) {
        // Counted back from the end: with a duration of 180 s and "5000" the marker lies at 175 s.
        // The item's duration must therefore be set before the tags are read.
        const double at = item->GetDuration() - Milliseconds(value("IMED")) / 1000.0;
        item->SetCuePosition(value("BFAD") == QStringLiteral("-1") ? TCuePositionType::ptStartNext
                                                                   : TCuePositionType::ptFadeOut,
                             at);
    }
    if (present("HKST"))
        item->SetCuePosition(TCuePositionType::ptHookIn, Milliseconds(value("HKST")) / 1000.0);
    if (present("HKEN"))
        item->SetCuePosition(TCuePositionType::ptHookFade, Milliseconds(value("HKEN")) / 1000.0);
    const TFileImportOptions options = fInstance->GetFactory().GetFileImportOptions();
    // The option covers just the attributes below; title, artist, comment, end type and cue
    // positions have been set by now regardless of it.
    if (!options.Contains(TFileImportOption::fioImportTags))
        return;
    // The same option as for Vorbis dates chooses the attribute that takes the creation date,
    // ICRD.
    const char* const date = options.Contains(TFileImportOption::fioVorbisDateAsYear) ? "Year" : "Date";
    const std::pair<const char*, const char*> attributes[] = {
        {"IALB", "Album"},  {"IBPM", "BPM"},       {"ICOM", "Composer"}, {"IENG", "Engineer"},
        {"IGRE", "Genre"},  {"IPUB", "Publisher"}, {"ISRC", "ISRC"},     {"ITCH", "Technician"},
        {"ITRK", "Track"},  {"IYER", "Year"},      {"ICRD", date},       {"BCPR", "Copyright"},
        {"BERG", "Energy"}, {"BKEY", "Key"},       {"BTPO", "Tempo"},    {"BTXR", "Texture"},
        {"ICOP", "Copy"},   {"ISFT", "Account"},   {"IURL", "URL"},      {"IPRD", "Album"}};
    // The order of the table matters where two tags share an attribute: IALB and IPRD both go to
    // "Album", with IPRD last.
    for (const auto& [tag, attribute] : attributes)
        AddAttribute(QString::fromLatin1(attribute), value(tag));
}
