/*
 * Reads lines of comma text and copies chosen fields onto the items whose file names they hold.
 * ImportFile reads the settings into the flags and then starts the line-based import, which hands
 * the lines to ParseLine. That method is shared by both formats: the concrete class only supplies
 * a table of field positions through Layout. Items that differ from their earlier copy afterwards
 * are listed as modified, and songs without an item are passed over.
 */
#include "DB/Exchange/SAM4DBImporter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

#include <QRegularExpression>

#include <optional>

namespace {

const QString cSection = QStringLiteral("SAM4Import");

// The first "letter=milliseconds" of that letter in the cue string, in seconds.
std::optional<TTimeValue> CueSetting(const QString& iCueString, char iLetter) {
    // "c=1500" gives 1.5 for the letter c. A letter that is missing gives no value, so the caller
    // leaves the cue point alone, but digits too large for an int throw.
    const QRegularExpression pattern(QStringLiteral("%1=(\\d+)").arg(QLatin1Char(iLetter)));
    const QRegularExpressionMatch match = pattern.match(iCueString);
    if (!match.hasMatch())
        return std::nullopt;
    bool valid = false;
    const int milliseconds = match.captured(1).toInt(&valid);
    if (!valid)
        throw EMessage(Translate("\"%1\" is not a valid integer value.").arg(match.captured(1)));
    return milliseconds / 1000.0;
}

} // namespace

const TBaseSAM4DBImporter::TLayout& TSAM4DBImporter::Layout() const {
    // The values follow the order of the fields in TLayout, so a new field there has to be added
    // at the same place in both tables. Here the file name is field 1, the artist 14 and the title
    // 15, with no song type or picture.
    static const TLayout layout{45, "ID", "", 1, 14, 15, 29, -1, 36, 16, 21, 25, 26, -1};
    return layout;
}

const TBaseSAM4DBImporter::TLayout& TSAM4NewDBImporter::Layout() const {
    // Here the file name is field 6, the artist 1 and the title 2, and both song type (9) and
    // picture (36) are present.
    static const TLayout layout{50, "songID", "(skipped)", 6, 1, 2, 34, 9, 41, 21, 26, 30, 31, 36};
    return layout;
}

void TBaseSAM4DBImporter::ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                     const IProgressIndicatorPtr& iProgressIndicator,
                                     std::vector<IPlaylistItemPtr>& oNewItems,
                                     std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const IConfigurationPtr config = fInstance->GetConfig();
    const auto option = [&](const char* iKey) {
        return config->ReadOnOff(cMainCategory, cSection, QString::fromLatin1(iKey), true);
    };
    // The flags are read anew for each import, before the first line, so one file is handled with
    // the same settings throughout.
    fImportArtist = option("ImportArtist");
    fImportTitle = option("ImportTitle");
    fImportComment = option("ImportComment");
    fImportCueIn = option("ImportCueIn");
    fImportRamp = option("ImportRamp");
    fImportFadeOut = option("ImportFadeOut");
    fImportAttributes = option("ImportAttributes");
    fImportSongtype = option("ImportSongtype");
    TLineBasedDBImporter::ImportFile(iConnection, iFilename, iProgressIndicator, oNewItems, oModifiedItems);
}

QString TBaseSAM4DBImporter::ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                                       std::vector<IPlaylistItemPtr>&,
                                       std::vector<IPlaylistItemPtr>& oModifiedItems) {
    // A blank line, as some files end with one, holds no song.
    if (iLine.trimmed().isEmpty())
        return QString();
    const TLayout& layout = Layout();
    const IStringsPtr fields = fInstance->GetFactory().CreateStrings();
    fields->SetCommaText(iLine);
    // Fields shifted by one would land in the wrong values of every item after them.
    if (fields->GetCount() != layout.Columns)
        throw EMessage(Translate("[wrong column count]") + QLatin1Char(' ') +
                       Translate("%1 fields, %2 expected.").arg(fields->GetCount()).arg(layout.Columns));
    const auto field = [&](int iIndex) { return fields->GetItem(iIndex); };
    // The header is known by its first field and not by its place in the file. It has passed the
    // column count by now, so a header of another length is refused too.
    if (field(0) == QLatin1String(layout.HeaderMarker))
        return *layout.HeaderMessage ? Translate(layout.HeaderMessage) : QString();

    const IPlaylistItemPtr item = iConnection->ReverseLookup(field(layout.Filename));
    if (!item)
        return QString();
    // The copy has to be taken before the first setter, or the comparison at the end would miss
    // changes.
    const ISerializablePtr before = item->Clone();
    if (fImportArtist)
        item->SetArtist(field(layout.Artist));
    if (fImportTitle)
        item->SetTitle(field(layout.Title));
    if (fImportComment)
        item->SetComment(field(layout.Comment));
    const IStringsPtr attributes = item->GetAttributes();
    if (fImportSongtype && layout.SongType >= 0)
        attributes->SetValue(QStringLiteral("SAM4 Songtype"), field(layout.SongType));
    if (item->IsCueable()) {
        const QString cues = field(layout.CueString);
        // The fade-out setting governs two cue points: f for the fade-out itself and x for the
        // start of the next item.
        const auto set = [&](bool iOn, char iLetter, TCuePositionType iType) {
            if (!iOn)
                return;
            if (const auto seconds = CueSetting(cues, iLetter))
                item->SetCuePosition(iType, *seconds);
        };
        set(fImportCueIn, 'c', TCuePositionType::ptCueIn);
        set(fImportRamp, 'i', TCuePositionType::ptRamp1);
        set(fImportFadeOut, 'f', TCuePositionType::ptFadeOut);
        set(fImportFadeOut, 'x', TCuePositionType::ptStartNext);
    }
    if (fImportAttributes) {
        const std::pair<const char*, int> named[] = {{"Album", layout.Album},
                                                     {"ISRC", layout.ISRC},
                                                     {"Year", layout.Year},
                                                     {"Genre", layout.Genre},
                                                     {"Picture", layout.Picture}};
        // A position of -1 is skipped, so the item keeps that attribute. The other positions exist
        // because the column count was checked above. These names are translated, while "SAM4
        // Songtype" is the same in every language.
        for (const auto& [name, index] : named)
            if (index >= 0)
                attributes->SetValue(Translate(name), field(index));
    }
    if (!item->Equals(before))
        oModifiedItems.push_back(item);
    // Field 1 is the file name in the older layout and the artist in the newer one.
    return field(1);
}
