#include "Playlist/REST/BaseRESTPlugin.h"

#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playlist/Model/ActivePlaylist.h"

namespace {

std::string Utf8(const QString& iText) {
    return iText.toStdString();
}

} // namespace

QString TBaseRESTPlugin::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("REST plugin");
}

void TBaseRESTPlugin::SetResponse(TRESTResponse& oResponse, const QString& iData,
                                  const QString& iContentType) {
    oResponse.ContentType = iContentType;
    oResponse.Data = iData;
    oResponse.Handled = true;
}

void TBaseRESTPlugin::SetIntegerResponse(TRESTResponse& oResponse, qint64 iValue,
                                         const QString& iContentType) {
    SetResponse(oResponse, QString::number(iValue), iContentType);
}

void TBaseRESTPlugin::SetBooleanResponse(TRESTResponse& oResponse, bool iValue, const QString& iContentType) {
    SetResponse(oResponse, iValue ? QStringLiteral("1") : QStringLiteral("0"), iContentType);
}

void TBaseRESTPlugin::SetXMLResponse(TRESTResponse& oResponse, const ISXMLDocumentPtr& iDocument) {
    oResponse.ContentType = QStringLiteral("application/xml");
    oResponse.Data = QString::fromUtf8(iDocument->GetXMLUTF8(true));
    oResponse.CharSet = QStringLiteral("UTF-8");
    oResponse.Handled = true;
}

void TBaseRESTPlugin::SetJSONResponse(TRESTResponse& oResponse, const TRESTJSON& iObject) {
    oResponse.ContentType = QStringLiteral("application/json");
    // With the escapes the text is plain ASCII, whatever the client makes of the charset.
    oResponse.Data = QString::fromStdString(iObject.dump(2, ' ', true));
    oResponse.CharSet = QStringLiteral("UTF-8");
    oResponse.Handled = true;
}

void TBaseRESTPlugin::GetPlaybackInfo(const IActivePlaylistPtr& iControl, int iIndex, TPlaybackInfo& oInfo) {
    const IPlaylistItemPtr item = iControl->GetItem(iIndex);
    const IPlaylistItemMetadataPtr metadata = iControl->GetMetadata(iIndex);
    iControl->GetItemPlaybackState(iIndex, oInfo.State, oInfo.PlayerIndex, oInfo.PlaybackPosition);
    oInfo.PlaybackEnd = item->GetEffectivePlaybackEnd();
    oInfo.DisplayEnd = item->GetEffectiveDisplayEnd();
    const bool history = metadata->GetState() == TPlaylistItemState::pisHistory;
    oInfo.StateText = history ? QStringLiteral("played")
                              : RttiEnumToKey(EnumType<TPlaybackState>(), int(oInfo.State)).toLower();
    const auto timeOf = [&](TStartTimeType iType) {
        return FormatDateTime(QStringLiteral("tt"), iControl->GetStartTime(iIndex, iType));
    };
    oInfo.Time.clear();
    if (history) {
        oInfo.Time = timeOf(TStartTimeType::sttReal);
    } else if (item->GetTiming() != TTiming::timExcluded &&
               !metadata->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfError)) {
        const bool started = oInfo.State == TPlaybackState::pbsPlaying ||
                             oInfo.State == TPlaybackState::pbsFading ||
                             oInfo.State == TPlaybackState::pbsEOF;
        oInfo.Time = timeOf(started ? TStartTimeType::sttReal : TStartTimeType::sttCalculated);
    }
}

TRESTJSON TBaseRESTPlugin::ItemToJSON(const IPlaylistItemPtr& iItem) {
    TRESTJSON object = TRESTJSON::object();
    object["ID"] = Utf8(ObjectIDToHex(iItem->GetObjectID()));
    object["Version"] = Utf8(QString::number(iItem->GetUpdateState()));
    object["Title"] = Utf8(iItem->GetTitle());
    object["Artist"] = Utf8(iItem->GetArtist());
    return object;
}

TRESTJSON TBaseRESTPlugin::PlaylistItemToJSON(const IActivePlaylistPtr& iControl, int iIndex) {
    TUpdateObject::TReadLocker lock(*iControl);
    TRESTJSON object = ItemToJSON(iControl->GetItem(iIndex));
    TPlaybackInfo info;
    GetPlaybackInfo(iControl, iIndex, info);
    object["State"] = Utf8(info.StateText);
    object["Time"] = Utf8(info.Time);
    if (info.PlaybackPosition >= 0) {
        const auto text = [](TTimeValue iValue) {
            return Utf8(FormatTimeValue(QStringLiteral("hh:nn:ss.zzz"), false, iValue));
        };
        object["PlaybackPosition"] = text(info.PlaybackPosition);
        object["PlaybackEnd"] = text(info.PlaybackEnd);
        object["DisplayEnd"] = text(info.DisplayEnd);
    }
    return object;
}

ISXMLNodePtr TBaseRESTPlugin::PlaylistItemToXML(const IActivePlaylistPtr& iControl, int iIndex,
                                                const ISXMLDocumentPtr& iDocument) {
    TUpdateObject::TReadLocker lock(*iControl);
    const IPlaylistItemPtr item = iControl->GetItem(iIndex);
    ISXMLNodePtr node = item->SaveAsXML(iDocument, 0);
    TPlaybackInfo info;
    GetPlaybackInfo(iControl, iIndex, info);
    node->SetAttribute(QStringLiteral("Version"), QString::number(item->GetUpdateState()));
    node->SetAttribute(QStringLiteral("State"), info.StateText);
    node->SetAttribute(QStringLiteral("Time"), info.Time);
    if (info.PlayerIndex >= 0)
        node->SetAttribute(QStringLiteral("Player"), QString::number(info.PlayerIndex));
    if (info.PlaybackPosition >= 0) {
        node->SetAttribute(QStringLiteral("PlaybackPosition"), FloatToStr3Dot(info.PlaybackPosition));
        node->SetAttribute(QStringLiteral("PlaybackEnd"), FloatToStr3Dot(info.PlaybackEnd));
        node->SetAttribute(QStringLiteral("DisplayEnd"), FloatToStr3Dot(info.DisplayEnd));
    }
    return node;
}

TRESTJSON TBaseRESTPlugin::PlaylistToJSON(const IActivePlaylistPtr& iControl) {
    TUpdateObject::TReadLocker lock(*iControl);
    TRESTJSON object = TRESTJSON::object();
    object["Version"] = iControl->GetUpdateState();
    TRESTJSON items = TRESTJSON::array();
    for (int i = 0; i < iControl->GetCount(); ++i)
        items.push_back(PlaylistItemToJSON(iControl, i));
    object["Items"] = std::move(items);
    return object;
}

ISXMLNodePtr TBaseRESTPlugin::PlaylistToXML(const IActivePlaylistPtr& iControl,
                                            const ISXMLDocumentPtr& iDocument) {
    TUpdateObject::TReadLocker lock(*iControl);
    ISXMLNodePtr node = iDocument->CreateElement(QStringLiteral("Playlist"));
    node->SetAttribute(QStringLiteral("Version"), QString::number(iControl->GetUpdateState()));
    for (int i = 0; i < iControl->GetCount(); ++i)
        node->AppendChild(PlaylistItemToXML(iControl, i, iDocument));
    return node;
}
