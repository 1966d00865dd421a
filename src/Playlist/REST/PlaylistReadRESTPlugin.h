#pragma once

#include "Playlist/REST/BaseRESTPlugin.h"

// GET /playlist/<n>/content: the content of playlist n in playback (from 0) with the state
// of every entry, as JSON when the client prefers it (".json" or its Accept header), else
// as XML. A number that names no playlist in playback, or an instance without a playout,
// raises (500).
class TPlaylistReadRESTPlugin : public TBaseRESTPlugin {
    ONDALIS_OBJECT(TPlaylistReadRESTPlugin, TBaseRESTPlugin, ClassIDAttribute("PlaylistRead"),
                   ClassDescriptionAttribute("Playlist read access"))
public:
    using TBaseRESTPlugin::TBaseRESTPlugin;

    void HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) override;
    // A playlist's document reads the playout; every other one is left at once.
    bool AnswersAtOnce(const QString& iDocument, bool iPost) override {
        return iPost || !iDocument.startsWith(QLatin1String("/playlist/"));
    }
};
