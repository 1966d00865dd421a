/*
 * Writes a library as fixed-width text in which one column table drives both the header and the
 * item lines. WriteHeader passes the column names and FormatItemLine an item's values through the
 * same Columns helper, so names and data line up. Values are matched to columns by position alone.
 */
#include "modules/PlaylistImportPro/MusicGenDBExporter.h"

#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TimeTexts.h"
#include "modules/PlaylistImportPro/ExportedItemFields.h"

#include <array>
#include <cmath>

namespace {

struct TColumn {
    const char* Name;
    int Width;
};

// Widths count characters. The order here must match the value array in FormatItemLine; a column
// added or moved in one place has to follow in the other.
constexpr std::array<TColumn, 15> cColumns{{{"IDENT", 10},
                                            {"TITEL", 40},
                                            {"INTERPRET", 40},
                                            {"KATEGORIE", 20},
                                            {"RAMP", 5},
                                            {"IC-EOM", 8},
                                            {"FILENAME", 255},
                                            {"TT", 8},
                                            {"EOM_MS", 8},
                                            {"CHAR", 4},
                                            {"I-CH", 4},
                                            {"O-CH", 4},
                                            {"SP", 2},
                                            {"PR", 2},
                                            {"AUX", 24}}};

// Each value left-aligned in its column, padded with iPad and cut to the width.
QString Columns(const std::array<QString, 15>& iValues, QChar iPad, const QString& iSeparator) {
    // Cutting comes before padding, since leftJustified alone would let a long value push later
    // columns right. At width 5, "RAMP" padded with underscores gives "RAMP_" and "123456" gives
    // "12345".
    QStringList parts;
    for (std::size_t i = 0; i < cColumns.size(); ++i)
        parts.append(iValues[i].left(cColumns[i].Width).leftJustified(cColumns[i].Width, iPad));
    return parts.join(iSeparator);
}

} // namespace

void TMusicGenDBExporter::WriteHeader(const IDBConnectionPtr&, QStringList& ioLines) {
    std::array<QString, 15> names;
    for (std::size_t i = 0; i < cColumns.size(); ++i)
        names[i] = QString::fromLatin1(cColumns[i].Name);
    ioLines.append(Columns(names, QLatin1Char('_'), QStringLiteral(" ")));
}

QString TMusicGenDBExporter::FormatItemLine(const IDBConnectionPtr& iConnection,
                                            const IPlaylistItemPtr& iItem) {
    const TTimeValue effective = iItem->GetEffectivePlaybackDuration();
    // Floored to whole seconds before scaling, so 12.7 s becomes 12000. An item without cues
    // leaves the column blank.
    const QString ramp =
        iItem->IsCueable()
            ? QString::number(
                  static_cast<std::int64_t>(std::floor(iItem->GetCuePosition(TCuePositionType::ptRamp1))) *
                  1000)
            : QString();
    // Empty strings hold the place of columns that get no value: KATEGORIE and the six from CHAR
    // to AUX.
    const std::array<QString, 15> values{
        ExportedID(iConnection, iItem),
        iItem->GetTitle(),
        iItem->GetArtist(),
        QString(),
        ramp,
        FormatTimeValue(QStringLiteral("hh:nn:ss"), false, effective),
        ExportedFilename(iItem),
        FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iItem->GetDuration()),
        IntToStrZeroPad(8, WholeMilliseconds(effective)),
        QString(),
        QString(),
        QString(),
        QString(),
        QString(),
        QString()};
    // Item lines end in one extra space that the header lacks: 449 characters against 448.
    return Columns(values, QLatin1Char(' '), QStringLiteral(" ")) + QLatin1Char(' ');
}
