/*
 * Turns a commercial log into a playlist, either whole or limited to an hour and block. Both entry
 * points run through Load, which splits each line into break name and spot IDs, asks the
 * configuration for the break's slot when filtering, and passes the IDs of accepted breaks to
 * AppendSpots. Load sets the connection and the ID mode anew on each run, and AppendSpots relies
 * on both.
 */
#include "modules/PlaylistImportPro/CarmenCommercialPlaylistImporter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <QRegularExpression>

namespace {

const QString cSection = QStringLiteral("CarmenCommercialImport");

} // namespace

void TCarmenCommercialPlaylistImporter::AppendSpots(const QString& iValue, const IPlaylistPtr& iPlaylist,
                                                    const IDatabasePtr& iReferenceDatabase) {
    // Semicolons and all characters from 0 to the space separate IDs. "12; 34;;0" gives 12 and 34:
    // the empty parts are dropped by the split, the "0" by the test below.
    static const QRegularExpression cSeparators(QStringLiteral("[;\\x00-\\x20]"));
    for (const QString& id : iValue.split(cSeparators, Qt::SkipEmptyParts)) {
        if (id == QStringLiteral("0"))
            continue;
        IPlaylistItemPtr item;
        try {
            item = fUseExternalIDs ? fDBConnection->CreatePlaylistItemEx(id, true)
                                   : iReferenceDatabase->CreatePlaylistItem(id);
        } catch (const std::exception& e) {
            // A failed lookup doesn't end the import: a dummy with the same message takes the
            // spot's place, so the order of the break is kept.
            const QString message = ExceptionMessage(e);
            fWarnings->Add(message);
            item = ErrorDummy(message);
        }
        iPlaylist->Add(item);
    }
}

IPlaylistPtr TCarmenCommercialPlaylistImporter::Load(const QString& iFilename, bool iFiltered, int iHour,
                                                     int iBlock, const IDatabasePtr& iReferenceDatabase,
                                                     const IProgressIndicatorPtr& iProgressIndicator) {
    static const QRegularExpression cHourBlock(QStringLiteral("^(\\d+)-(\\d+)$"));
    if (!iReferenceDatabase)
        throw EMessage(Translate("This import filter needs a working database connection."));
    fDBConnection = std::dynamic_pointer_cast<IDBConnection>(iReferenceDatabase);
    // True only with a connection, so AppendSpots can use fDBConnection unchecked in that mode.
    // Other databases are asked by database ID.
    fUseExternalIDs = fDBConnection && fDBConnection->GetOptions().Contains(TDBOption::dboUseExternalIDs);

    const IConfigurationPtr config = fInstance->GetConfig();
    const IProgressIndicatorPtr progress = ProgressOrDummy(iProgressIndicator);
    IPlaylistPtr result = NewPlaylist();
    const QStringList lines = ReadTextFileLines(iFilename);
    progress->SetMax(lines.size());
    progress->StartProgress();
    // The destructor stops the progress on every way out, including the exceptions thrown in the
    // loop.
    struct TStop {
        IProgressIndicator& fProgress;
        ~TStop() { fProgress.StopProgress(); }
    } stop{*progress};
    for (const QString& line : lines) {
        // Only the first "=" divides the line. Without one the whole line is the name and the
        // value is empty, so it adds no items but still counts as a step.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        progress->SetCurrentItem(name);
        bool take = true;
        if (iFiltered) {
            // The slot is stored as "hour-block", and -1 accepts any number. A break stored as
            // "7-2" is taken for hour 7 and block -1, but not for hour 8. A break with no entry
            // reads as empty and is left out of a filtered import, even when both filters are -1.
            const QRegularExpressionMatch slot =
                cHourBlock.match(config->ReadString(cMainCategory, cSection, name, QString()));
            take = slot.hasMatch() && (iHour == -1 || slot.captured(1).toInt() == iHour) &&
                   (iBlock == -1 || slot.captured(2).toInt() == iBlock);
        }
        if (take)
            AppendSpots(value, result, iReferenceDatabase);
        progress->StepIt();
        if (progress->WasCanceled())
            throw EAbort();
    }
    return result;
}

IPlaylistPtr
TCarmenCommercialPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
                                                  const IDatabasePtr& iReferenceDatabase,
                                                  const IProgressIndicatorPtr& iProgressIndicator) {
    return Load(iFilename, false, -1, -1, iReferenceDatabase, iProgressIndicator);
}

IPlaylistPtr
TCarmenCommercialPlaylistImporter::LoadPlaylistFiltered(const QString& iFilename, int iHour, int iBlock,
                                                        const IDatabasePtr& iReferenceDatabase,
                                                        const IProgressIndicatorPtr& iProgressIndicator) {
    return Load(iFilename, true, iHour, iBlock, iReferenceDatabase, iProgressIndicator);
}
