/*
 * Answers a GET for one playlist's content by taking the number from the path, finding that
 * playlist in the running engine and handing it to the base class's JSON or XML builders.
 */
#include "Playlist/REST/PlaylistReadRESTPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <QRegularExpression>

void TPlaylistReadRESTPlugin::HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) {
    TBaseRESTPlugin::HandleGET(iRequest, oResponse);
    static const QRegularExpression cPath(QStringLiteral("^/playlist/(\\d+)/content$"));
    const QRegularExpressionMatch match = cPath.match(iRequest.BaseDocument);
    // Any other path leaves the response as the base handler left it, without an error.
    if (!match.hasMatch())
        return;
    bool ok = false;
    const int index = match.captured(1).toInt(&ok);
    // The pattern lets only digits through, so the number cannot be negative, but one too large
    // for an int, such as 2147483648, fails to convert and raises here.
    if (!ok)
        throw EMessage(QStringLiteral("Invalid playlist number: %1").arg(match.captured(1)));
    const IEnginePtr engine = fInstance->GetEngine();
    if (!engine)
        throw EMessage(QStringLiteral("The playout is not running"));
    if (index >= engine->GetPlaybackControlCount())
        throw EMessage(QStringLiteral("No such playlist (%1).").arg(index));
    // A playback control that is no IActivePlaylist casts to null and is answered like a number
    // out of range.
    const auto control = std::dynamic_pointer_cast<IActivePlaylist>(engine->GetPlaybackControl(index));
    if (!control)
        throw EMessage(QStringLiteral("No such playlist (%1).").arg(index));
    if (iRequest.PreferredDataType == TDataType::dtJSON) {
        SetJSONResponse(oResponse, PlaylistToJSON(control));
        return;
    }
    const ISXMLDocumentPtr document = CreateXMLDoc();
    document->SetDocumentElement(PlaylistToXML(control, document));
    SetXMLResponse(oResponse, document);
}
