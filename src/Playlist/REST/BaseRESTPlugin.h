#pragma once

#include "Classes/Interfaces/Modules/RESTInterfaces.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/InstanceObject.h"
#include "Classes/Object/Types.h"

#include <nlohmann/json.hpp>

class IActivePlaylist;
using IActivePlaylistPtr = std::shared_ptr<IActivePlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class ISXMLDocument;
using ISXMLDocumentPtr = std::shared_ptr<ISXMLDocument>;
class ISXMLNode;
using ISXMLNodePtr = std::shared_ptr<ISXMLNode>;

// Members keep the order in which they were added.
using TRESTJSON = nlohmann::ordered_json;

// The playback view of one playlist entry, as the documents show it.
struct TPlaybackInfo {
    TPlaybackState State = TPlaybackState::pbsNone;
    QString StateText;
    // The entry's start time in the long time format, or empty.
    QString Time;
    int PlayerIndex = -1;
    // Negative when no player holds the entry or its source cannot say.
    TTimeValue PlaybackPosition = -1;
    TTimeValue PlaybackEnd = 0;
    TTimeValue DisplayEnd = 0;
};

// The base of every REST plug-in: the answers it gives and the XML and JSON documents of a
// playlist in playback that clients rely on. Both handlers do nothing here; a plug-in is
// not known to answer at once unless it says so.
class TBaseRESTPlugin : public TInstanceObject, public virtual IRESTPlugin {
    ONDALIS_OBJECT(TBaseRESTPlugin, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;

    // The translated "REST plugin".
    static QString ClassTypeDescription(const TInstanceObjectClass& iClass);

    QString GetID() override { return GetObjectClassID(); }
    void HandleGET(const TRESTRequest&, TRESTResponse&) override {}
    void HandlePOST(const TRESTRequest&, TRESTResponse&) override {}
    bool AnswersAtOnce(const QString&, bool) override { return false; }

    static void SetResponse(TRESTResponse& oResponse, const QString& iData, const QString& iContentType);
    static void SetIntegerResponse(TRESTResponse& oResponse, qint64 iValue, const QString& iContentType);
    // "1" or "0".
    static void SetBooleanResponse(TRESTResponse& oResponse, bool iValue, const QString& iContentType);
    // Indented UTF-8, "application/xml".
    static void SetXMLResponse(TRESTResponse& oResponse, const ISXMLDocumentPtr& iDocument);
    // Indented, with every character outside ASCII as a \u escape, "application/json".
    static void SetJSONResponse(TRESTResponse& oResponse, const TRESTJSON& iObject);

    static void GetPlaybackInfo(const IActivePlaylistPtr& iControl, int iIndex, TPlaybackInfo& oInfo);
    // ID, version, title and artist of the item.
    static TRESTJSON ItemToJSON(const IPlaylistItemPtr& iItem);
    static TRESTJSON PlaylistItemToJSON(const IActivePlaylistPtr& iControl, int iIndex);
    // The entry's element, made in iDocument and not attached.
    static ISXMLNodePtr PlaylistItemToXML(const IActivePlaylistPtr& iControl, int iIndex,
                                          const ISXMLDocumentPtr& iDocument);
    static TRESTJSON PlaylistToJSON(const IActivePlaylistPtr& iControl);
    // The element "Playlist" with every entry, made in iDocument and not attached.
    static ISXMLNodePtr PlaylistToXML(const IActivePlaylistPtr& iControl, const ISXMLDocumentPtr& iDocument);
};
