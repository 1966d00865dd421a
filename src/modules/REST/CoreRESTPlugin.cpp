/*
 * Two plug-ins of the REST server: one passes a posted command to the remote controller, the other
 * reads the on-air state and the runtime data. Each compares the document path itself and sets no
 * response for a path it does not know, so that the server can go on to the next enabled plug-in.
 */
#include "modules/REST/CoreRESTPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"

#include <QRegularExpression>

void TExecuteCommandRESTPlugin::HandlePOST(const TRESTRequest& iRequest, TRESTResponse& oResponse) {
    TBaseRESTPlugin::HandlePOST(iRequest, oResponse);
    if (iRequest.Document != QLatin1String("/execute"))
        return;
    const QString command =
        iRequest.Parameters ? iRequest.Parameters->GetValue(QStringLiteral("command")) : QString();
    fInstance->GetRemoteController()->ExecuteCommandFrom(command, QStringLiteral("REST server"));
    SetResponse(oResponse, QStringLiteral("ok"), QStringLiteral("text/plain"));
}

void TGeneralReadRESTPlugin::HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) {
    TBaseRESTPlugin::HandleGET(iRequest, oResponse);
    if (iRequest.Document == QLatin1String("/status/onair")) {
        SetBooleanResponse(oResponse, fInstance->GetOnAir(), QStringLiteral("text/plain"));
        return;
    }
    // The key is the whole rest of the path, slashes included: "/runtimedata/a/b" asks for "a/b",
    // while "/runtimedata/" has no key and does not match.
    static const QRegularExpression cRuntimeData(QStringLiteral("^/runtimedata/(.+)$"));
    const QRegularExpressionMatch match = cRuntimeData.match(iRequest.Document);
    if (match.hasMatch())
        SetResponse(oResponse, fInstance->GetRuntimeData(match.captured(1)), QStringLiteral("text/plain"));
}
