/*
 * Copies the rows of an Access table onto items that the database already has. The base class
 * calls ImportRecord for one row at a time; it finds the item by the row's "path", keeps a copy,
 * lets the CopyRecord of the concrete class change the item, and lists it as modified when it then
 * differs from the copy. The two versions of CopyRecord read different columns and treat a cue
 * point of 0 differently.
 */
#include "DB/Exchange/CarmenDBImporter.h"

#include "DB/Exchange/AccessDatabaseFile.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"

namespace {

// The milliseconds of a field in seconds.
TTimeValue Seconds(const TAccessDatabaseFile& iRow, const char* iField) {
    return iRow.GetNumber(QString::fromLatin1(iField)) / 1000.0;
}

} // namespace

// The modified list comes before the new one here, the reverse of ImportFile. Both have the same
// type, so swapping them would compile and put items into the wrong list.
QString TBaseCarmenDBImporter::ImportRecord(const IDBConnectionPtr& iConnection,
                                            const TAccessDatabaseFile& iRow,
                                            std::vector<IPlaylistItemPtr>& oModifiedItems,
                                            std::vector<IPlaylistItemPtr>&) {
    const IPlaylistItemPtr item = iConnection->ReverseLookup(iRow.GetText(QStringLiteral("path")));
    if (!item)
        return QString();
    const ISerializablePtr before = item->Clone();
    CopyRecord(iRow, *item);
    if (!item->Equals(before))
        oModifiedItems.push_back(item);
    return item->GetSummary();
}

void TCarmenDigitalDBImporter::CopyRecord(const TAccessDatabaseFile& iRow, IPlaylistItem& ioItem) {
    ioItem.SetArtist(iRow.GetText(QStringLiteral("Artiest")));
    ioItem.SetTitle(iRow.GetText(QStringLiteral("Titel")));
    ioItem.SetExternalID(iRow.GetText(QStringLiteral("TrackID")));
    const TTimeValue intro = Seconds(iRow, "Intro"), start = Seconds(iRow, "StartPos"),
                     outro = Seconds(iRow, "Outtro"), mix = Seconds(iRow, "OuttroMix");
    if (ioItem.IsCueable()) {
        if (intro > 0)
            ioItem.SetCuePosition(TCuePositionType::ptRamp1, intro);
        if (start > 0)
            ioItem.SetCuePosition(TCuePositionType::ptCueIn, start);
        // Outtro and OuttroMix count back from the end: for an item of 200 seconds, an Outtro of
        // 15000 is 15 seconds and puts the outro at 185. StartPos and Intro are used as they
        // stand.
        if (outro > 0)
            ioItem.SetCuePosition(TCuePositionType::ptOutro, ioItem.GetDuration() - outro);
        if (mix > 0)
            ioItem.SetCuePosition(TCuePositionType::ptFadeOut, ioItem.GetDuration() - mix);
    }
    const IStringsPtr attributes = ioItem.GetAttributes();
    // The attribute names are translated, so they depend on the language in use. The first pair
    // spells out its type, and the braces of the others are converted to it.
    for (const auto& [field, attribute] : {std::pair{"Componist", "Composer"},
                                           {"Jaartal", "Year"},
                                           {"Taal", "Language"},
                                           {"Tempo", "Tempo"},
                                           {"Genre", "Genre"}})
        attributes->SetValue(Translate(attribute), iRow.GetText(QString::fromLatin1(field)));
}

void TCarmenJinglesDBImporter::CopyRecord(const TAccessDatabaseFile& iRow, IPlaylistItem& ioItem) {
    // Unlike in the music table, "Titel" goes to the artist here and "Omschrijving" to the title.
    ioItem.SetArtist(iRow.GetText(QStringLiteral("Titel")));
    ioItem.SetTitle(iRow.GetText(QStringLiteral("Omschrijving")));
    ioItem.SetExternalID(iRow.GetText(QStringLiteral("IDtext")));
    const TTimeValue intro = Seconds(iRow, "Intro"), outro = Seconds(iRow, "Outtro"),
                     mix = Seconds(iRow, "Mix");
    if (ioItem.IsCueable()) {
        // With no test for 0, an Intro of 0 puts the ramp at 0 and an Outtro of 0 puts the outro
        // at the full duration, replacing what the item had.
        ioItem.SetCuePosition(TCuePositionType::ptRamp1, intro);
        ioItem.SetCuePosition(TCuePositionType::ptOutro, ioItem.GetDuration() - outro);
        ioItem.SetCuePosition(TCuePositionType::ptFadeOut, ioItem.GetDuration() - mix);
    }
    const IStringsPtr attributes = ioItem.GetAttributes();
    attributes->SetValue(Translate("Tempo"), iRow.GetText(QStringLiteral("Tempo")));
    // This one is the other system's own name, the same in every language.
    attributes->SetValue(QStringLiteral("Carmen Jingle Category"), iRow.GetText(QStringLiteral("Categorie")));
}
