/*
 * Turns the stored host, port and HTTPS switch into a server address and posts the action's
 * expanded command there through RESTExecuteCommand, with the credentials passed separately.
 */
#include "modules/REST/RESTActions.h"

#include "Classes/Object/Exceptions.h"
#include "modules/REST/RESTClient.h"

#include <QUrl>

QString TBaseRESTAction::ServerURL() {
    // Spaces around the name are dropped, and a name of spaces alone counts as missing.
    if (fHostname.trimmed().isEmpty())
        throw EMessage(QStringLiteral("No REST server host name is set."));
    QUrl url;
    url.setScheme(fHTTPS ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(fHostname.trimmed());
    url.setPort(fPort);
    if (!url.isValid())
        throw EMessage(QStringLiteral("Invalid REST server: %1:%2").arg(fHostname).arg(fPort));
    return url.toString(QUrl::FullyEncoded);
}

void TRESTExecuteCommandAction::DoExecute(qint32, qint32 iTimeOffset) {
    RESTExecuteCommand(fInstance, ServerURL(), fUser, fPassword, ExpandVariables(fCommand, iTimeOffset));
}
