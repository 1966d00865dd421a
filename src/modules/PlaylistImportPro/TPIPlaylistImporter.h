#pragma once

#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

// A TPI text playlist (UTF-8): start time, timing letter, line type and value, separated
// by tabs or else commas. Block lines number the blocks; the other lines make dummies,
// file items and database items, or are ignored.
class TTPIPlaylistImporter : public TDatabaseScheduleImporter {
    ONDALIS_OBJECT(TTPIPlaylistImporter, TDatabaseScheduleImporter, ClassIDAttribute("TPI"),
                   ClassDescriptionAttribute("TPI Text Playlist Import File"),
                   SupportsExtensionAttribute("txt"), SupportsExtensionAttribute("tpi"),
                   SupportsHourFilterAttribute(), SupportsBlockFilterAttribute())
public:
    using TDatabaseScheduleImporter::TDatabaseScheduleImporter;

    // Splits only at iDelimiter; a field that begins with a double quote is read as a
    // quoted string, a doubled quote standing for one.
    static QStringList SplitStrict(const QString& iLine, QChar iDelimiter);

protected:
    QString GetEncoding() override { return QStringLiteral("UTF-8"); }
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                   const IDatabasePtr& iReferenceDatabase,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
};
