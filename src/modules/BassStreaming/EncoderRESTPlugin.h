#pragma once

#include "Classes/Interfaces/Modules/StreamingEncoderInterface.h"
#include "Playlist/REST/BaseRESTPlugin.h"

// The encoder's state under "/encoder/": the summary of the encoder and of each connection
// (addressed by its position in the list) as JSON, their single values as text, and POST
// "/encoder/streamtitle", which sets the public stream title of every connection. Only a
// caller that logged in may set the title: it reaches public directories.
class TEncoderRESTPlugin : public TBaseRESTPlugin {
    ONDALIS_OBJECT(TEncoderRESTPlugin, TBaseRESTPlugin, ClassIDAttribute("Encoder"),
                   ClassDescriptionAttribute("Encoder status"))
public:
    // Raises "Module not found" without the streaming module.
    explicit TEncoderRESTPlugin(const IInstanceDataPtr& iInstance);

    void HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) override;
    void HandlePOST(const TRESTRequest& iRequest, TRESTResponse& oResponse) override;
    // What it serves reads the encoder under its locks, which a connecting encoder holds for
    // long; every other document it leaves at once.
    bool AnswersAtOnce(const QString& iDocument, bool) override {
        return !iDocument.startsWith(QLatin1String("/encoder/"));
    }

    // Name, enabled, connected and listeners of the connection at iIndex; raises for a
    // position outside the list.
    TRESTJSON GetConnectionSummary(int iIndex);

private:
    IEncoderConnectionPtr Connection(int iIndex);

    IBassStreamingEncoderPtr fEncoder;
};
