/*
 * Turns one item into one tab-separated line of nine fields, with times as minutes and seconds.
 * Fields without a value stay empty, so the later ones keep their position.
 */
#include "modules/PlaylistImportPro/MusicMasterDBExporter.h"

#include "Classes/Routines/TimeTexts.h"
#include "modules/PlaylistImportPro/ExportedItemFields.h"

QString TMusicMasterDBExporter::FormatItemLine(const IDBConnectionPtr& iConnection,
                                               const IPlaylistItemPtr& iItem) {
    const auto minutesSeconds = [](TTimeValue iValue) {
        return FormatTimeValue(QStringLiteral("nn:ss"), false, iValue);
    };
    const auto ramp = [&](TCuePositionType iType) {
        // Checked before any cue position is read; items that cannot be cued get three empty
        // ramps.
        if (!iItem->IsCueable())
            return QString();
        const TTimeValue position = iItem->GetCuePosition(iType);
        // Zero or a negative position counts as no ramp and gives an empty field instead of a zero
        // time.
        return position > 0 ? minutesSeconds(position) : QString();
    };
    return QStringList{ExportedID(iConnection, iItem),
                       iItem->GetArtist(),
                       iItem->GetTitle(),
                       minutesSeconds(iItem->GetDuration()),
                       minutesSeconds(iItem->GetEffectivePlaybackDuration()),
                       ramp(TCuePositionType::ptRamp1),
                       ramp(TCuePositionType::ptRamp2),
                       ramp(TCuePositionType::ptRamp3),
                       ExportedFilename(iItem)}
        .join(QLatin1Char('\t'));
}
