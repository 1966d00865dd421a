#include "modules/BassStreaming/EncoderRESTPlugin.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Object/Exceptions.h"

#include <QRegularExpression>

namespace {

const QString cPlainText = QStringLiteral("text/plain");

enum class TConnectionValue { cvSummary, cvName, cvEnabled, cvConnected, cvListeners };

struct TConnectionPath {
    QRegularExpression Pattern;
    TConnectionValue Value;
};

// Anchored at the start only: what follows the last word (an extension) is not looked at.
const TConnectionPath cConnectionPaths[] = {
    {QRegularExpression(QStringLiteral("^/encoder/connection/(\\d+)/summary")), TConnectionValue::cvSummary},
    {QRegularExpression(QStringLiteral("^/encoder/connection/(\\d+)/name")), TConnectionValue::cvName},
    {QRegularExpression(QStringLiteral("^/encoder/connection/(\\d+)/enabled")), TConnectionValue::cvEnabled},
    {QRegularExpression(QStringLiteral("^/encoder/connection/(\\d+)/connected")),
     TConnectionValue::cvConnected},
    {QRegularExpression(QStringLiteral("^/encoder/connection/(\\d+)/listeners")),
     TConnectionValue::cvListeners},
};

} // namespace

TEncoderRESTPlugin::TEncoderRESTPlugin(const IInstanceDataPtr& iInstance)
    : TBaseRESTPlugin(iInstance), fEncoder(FindModule<IBassStreamingModule>(iInstance, true)->GetEncoder()) {}

IEncoderConnectionPtr TEncoderRESTPlugin::Connection(int iIndex) {
    const IEncoderConnectionListPtr connections = fEncoder->GetConnections();
    TUpdateObject::TReadLocker lock(*connections);
    if (iIndex < 0 || iIndex >= connections->GetCount())
        throw ERangeError(QStringLiteral("No encoder connection %1").arg(iIndex));
    return connections->GetItem(iIndex);
}

TRESTJSON TEncoderRESTPlugin::GetConnectionSummary(int iIndex) {
    const IEncoderConnectionPtr connection = Connection(iIndex);
    TUpdateObject::TReadLocker lock(*connection);
    TRESTJSON summary = TRESTJSON::object();
    summary["Name"] = connection->GetCaption().toStdString();
    summary["Enabled"] = connection->GetEnabled();
    summary["Connected"] = connection->GetState() == TEncoderConnectionState::ecsConnected;
    summary["Listeners"] = connection->GetListeners();
    return summary;
}

void TEncoderRESTPlugin::HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) {
    TBaseRESTPlugin::HandleGET(iRequest, oResponse);
    const QString& path = iRequest.Document;
    if (path == QLatin1String("/encoder/summary")) {
        TRESTJSON connections = TRESTJSON::array();
        int listeners = 0;
        {
            TUpdateObject::TReadLocker lock(dynamic_cast<IUpdateObject&>(*fEncoder));
            const int count = fEncoder->GetConnections()->GetCount();
            for (int i = 0; i < count; ++i) {
                TRESTJSON summary = GetConnectionSummary(i);
                listeners += summary["Listeners"].get<int>();
                connections.push_back(std::move(summary));
            }
        }
        TRESTJSON answer = TRESTJSON::object();
        answer["Connections"] = std::move(connections);
        answer["Connected"] = fEncoder->GetState() == TEncoderState::esConnected;
        answer["Listeners"] = listeners;
        SetJSONResponse(oResponse, answer);
        return;
    }
    if (path == QLatin1String("/encoder/connected")) {
        SetBooleanResponse(oResponse, fEncoder->GetState() == TEncoderState::esConnected, cPlainText);
        return;
    }
    if (path == QLatin1String("/encoder/listeners")) {
        SetIntegerResponse(oResponse, fEncoder->GetListeners(), cPlainText);
        return;
    }
    for (const TConnectionPath& candidate : cConnectionPaths) {
        const QRegularExpressionMatch match = candidate.Pattern.match(path);
        if (!match.hasMatch())
            continue;
        bool valid = false;
        const int index = match.captured(1).toInt(&valid);
        if (!valid)
            throw ERangeError(QStringLiteral("No encoder connection %1").arg(match.captured(1)));
        if (candidate.Value == TConnectionValue::cvSummary) {
            SetJSONResponse(oResponse, GetConnectionSummary(index));
            return;
        }
        const IEncoderConnectionPtr connection = Connection(index);
        TUpdateObject::TReadLocker lock(*connection);
        switch (candidate.Value) {
        case TConnectionValue::cvName:
            SetResponse(oResponse, connection->GetCaption(), cPlainText);
            break;
        case TConnectionValue::cvEnabled:
            SetBooleanResponse(oResponse, connection->GetEnabled(), cPlainText);
            break;
        case TConnectionValue::cvConnected:
            SetBooleanResponse(oResponse, connection->GetState() == TEncoderConnectionState::ecsConnected,
                               cPlainText);
            break;
        case TConnectionValue::cvListeners:
            SetIntegerResponse(oResponse, connection->GetListeners(), cPlainText);
            break;
        case TConnectionValue::cvSummary:
            break;
        }
        return;
    }
}

void TEncoderRESTPlugin::HandlePOST(const TRESTRequest& iRequest, TRESTResponse& oResponse) {
    TBaseRESTPlugin::HandlePOST(iRequest, oResponse);
    if (iRequest.Document != QLatin1String("/encoder/streamtitle"))
        return;
    // The title goes out to public servers and directories: an anonymous caller may read
    // the encoder's state but must log in to set it.
    if (iRequest.User.isEmpty()) {
        oResponse.ResponseNo = 401;
        SetResponse(oResponse, QStringLiteral("401 - unauthorized"), cPlainText);
        return;
    }
    const IStringsPtr& parameters = iRequest.Parameters;
    const QString title = parameters ? parameters->GetValue(QStringLiteral("title")) : QString();
    const bool immediately =
        parameters && parameters->GetValue(QStringLiteral("immediately")) == QLatin1String("1");
    // The list strips control characters and caps the length.
    fEncoder->GetConnections()->SetStreamTitle(title, immediately);
    SetResponse(oResponse, QStringLiteral("ok"), cPlainText);
}
