/*
 * Builds one line of comma text per item from five fields in fixed order.
 */
#include "modules/PlaylistImportPro/PowergoldDBExporter.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/NumberTexts.h"
#include "modules/PlaylistImportPro/ExportedItemFields.h"

QString TPowergoldDBExporter::FormatItemLine(const IDBConnectionPtr& iConnection,
                                             const IPlaylistItemPtr& iItem) {
    const auto fields = std::make_shared<TStringsAdapter>();
    // Without a connection the database ID is used. It is padded, so "123" becomes "00000123", and
    // text that is no number becomes "00000000"; external IDs go out unchanged.
    if (iConnection && iConnection->GetOptions().Contains(TDBOption::dboUseExternalIDs))
        fields->Add(iItem->GetExternalID());
    else
        fields->Add(IntToStrZeroPad(8, StrToIntDefault(iItem->GetDatabaseID(), 0)));
    fields->Add(iItem->GetTitle());
    fields->Add(iItem->GetArtist());
    fields->Add(ExportedFilename(iItem));
    const std::int64_t duration = WholeMilliseconds(iItem->GetDuration());
    // A zero duration is written as an empty field; 215 s gives 215000.
    fields->Add(duration == 0 ? QString() : QString::number(duration));
    return fields->GetCommaText();
}
