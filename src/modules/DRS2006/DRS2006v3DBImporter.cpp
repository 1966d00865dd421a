/*
 * Updates items already in the database from lines of comma-separated fields. ImportFile first
 * reads the switches for the single fields into the fImport members and then leaves the file to
 * the base class; ParseLine handles one line and relies on those switches. It finds the item by
 * its audio path, overwrites the enabled fields and reports the item as modified if it then
 * differs from a copy taken before.
 */
#include "modules/DRS2006/DRS2006v3DBImporter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"

#include <cmath>

namespace {

const QString cSection = QStringLiteral("DRS2006Import");

// A time of day in whole seconds; 0 for a text that is no time.
TTimeValue TimeTextSeconds(const QString& iText) {
    const TDateTime time = StrToSignedTime(iText.trimmed(), 0);
    // Time is held as a fraction of a day, so 3 seconds may come back as 2.9999999; the small
    // addition keeps floor from making that 2.
    return std::floor(DaysToSeconds(time) + 1e-6);
}

} // namespace

void TDRS2006v3DBImporter::ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                                      const IProgressIndicatorPtr& iProgressIndicator,
                                      std::vector<IPlaylistItemPtr>& oNewItems,
                                      std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const IConfigurationPtr config = fInstance->GetConfig();
    const auto option = [&](const char* iKey) {
        return config->ReadOnOff(cMainCategory, cSection, QString::fromLatin1(iKey), true);
    };
    // Read again for each import, so a changed setting takes effect with the next file.
    fImportArtist = option("ImportArtist");
    fImportTitle = option("ImportTitle");
    fImportAlbum = option("ImportAlbum");
    fImportYear = option("ImportYear");
    fImportComment = option("ImportComment");
    fImportEndType = option("ImportEndType");
    fImportRamp = option("ImportRamp");
    fImportFadeOut = option("ImportFadeOut");
    fImportCategory = option("ImportCategory");
    TLineBasedDBImporter::ImportFile(iConnection, iFilename, iProgressIndicator, oNewItems, oModifiedItems);
}

QString TDRS2006v3DBImporter::ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                                        std::vector<IPlaylistItemPtr>&,
                                        std::vector<IPlaylistItemPtr>& oModifiedItems) {
    const IStringsPtr storages = iConnection->GetStorages();
    QString location;
    if (storages->GetCount() > 0) {
        try {
            // The first storage alone is used; files in other storages are not matched.
            location = iConnection->GetStorageLocation(storages->GetName(0));
        } catch (const Exception&) {
            // A failed lookup is treated like having no storage: the location stays empty and the
            // check below throws.
            location.clear();
        }
    }
    if (location.isEmpty())
        throw EMessage(QStringLiteral("Cannot determine storage."));

    TStringsAdapter fields;
    fields.SetCommaText(iLine);
    // A line with any other number of fields changes nothing and yields "?" where a title is
    // returned otherwise.
    if (fields.GetCount() != 15)
        return QStringLiteral("?");
    // Fields are numbered from 1 but the list counts from 0, so field(5) is item 4.
    const auto field = [&](int iNumber) { return fields.GetItem(iNumber - 1); };
    // The two parts are joined without a separator, so together they must already form the full
    // path.
    const IPlaylistItemPtr item = iConnection->ReverseLookup(location + field(5));
    if (!item)
        return QString();

    const ISerializablePtr before = item->Clone();
    // An enabled field is copied even when it is empty, which then replaces the item's old text.
    if (fImportArtist)
        item->SetArtist(field(1));
    if (fImportTitle)
        item->SetTitle(field(2));
    if (fImportCategory)
        item->GetAttributes()->SetValue(QStringLiteral("DRS2006 Category"), field(4));
    // The names of this attribute and of the year are translated, so they depend on the program's
    // language; the category's name is fixed.
    if (fImportAlbum)
        item->GetAttributes()->SetValue(Translate("Album"), field(6));
    if (fImportYear)
        item->GetAttributes()->SetValue(Translate("Year"), field(7));
    if (fImportEndType)
        item->SetEndType(field(9));
    if (fImportRamp)
        item->SetCuePosition(TCuePositionType::ptRamp1, TimeTextSeconds(field(10)));
    if (fImportFadeOut)
        item->SetCuePosition(TCuePositionType::ptFadeOut, TimeTextSeconds(field(13)));
    if (fImportComment)
        item->SetComment(field(15));
    if (!item->Equals(before))
        oModifiedItems.push_back(item);
    return field(2);
}
