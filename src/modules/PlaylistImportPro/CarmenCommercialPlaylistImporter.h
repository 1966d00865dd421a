#pragma once

#include "DB/Access/DBConnection.h"
#include "Playlist/Files/PlaylistImporter.h"

// A Carmen commercial log: lines "break name=spot IDs separated by ;". The hour and block
// of each break come from the configuration ("CarmenCommercialImport", the break's name,
// "hour-block"), so that one hour or block can be taken from the day.
class TCarmenCommercialPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TCarmenCommercialPlaylistImporter, TBasePlaylistImporter,
                   ClassIDAttribute("CarmenCommercial"),
                   ClassDescriptionAttribute("Carmen Commercial log (*.rec)"),
                   SupportsExtensionAttribute("rec"), SupportsHourFilterAttribute(),
                   SupportsBlockFilterAttribute())
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;
    IPlaylistPtr LoadPlaylistFiltered(const QString& iFilename, int iHour, int iBlock,
                                      const IDatabasePtr& iReferenceDatabase,
                                      const IProgressIndicatorPtr& iProgressIndicator) override;

private:
    IPlaylistPtr Load(const QString& iFilename, bool iFiltered, int iHour, int iBlock,
                      const IDatabasePtr& iReferenceDatabase,
                      const IProgressIndicatorPtr& iProgressIndicator);
    void AppendSpots(const QString& iValue, const IPlaylistPtr& iPlaylist,
                     const IDatabasePtr& iReferenceDatabase);

    bool fUseExternalIDs = false;
    IDBConnectionPtr fDBConnection;
};
