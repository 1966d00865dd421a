/*
 * Sends a command to another instance's REST server as a form post. The shorter overload takes the
 * login out of the address and calls the longer one, which checks the address, builds the request
 * and turns a failure into EMessage.
 */
#include "modules/REST/RESTClient.h"

#include "Classes/FileData/HTTPClient.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"

#include <QUrl>

void RESTExecuteCommand(const IInstanceDataPtr& iInstance, const QString& iURL, const QString& iCommand) {
    const QUrl url(iURL, QUrl::StrictMode);
    RESTExecuteCommand(iInstance, iURL, url.userName(), url.password(), iCommand);
}

void RESTExecuteCommand(const IInstanceDataPtr& iInstance, const QString& iURL, const QString& iUser,
                        const QString& iPassword, const QString& iCommand) {
    const QUrl url(iURL, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw EMessage(QStringLiteral("Invalid REST server address: %1").arg(NameWithoutUserInfo(iURL)));
    QUrl target;
    target.setScheme(scheme);
    target.setHost(url.host());
    target.setPort(url.port());
    target.setPath(QStringLiteral("/execute"));

    THTTPCall call;
    call.Method = "POST";
    call.URL = target.toEncoded();
    if (!iUser.isEmpty()) {
        call.User = iUser;
        call.Password = iPassword;
    }
    // Percent encoding keeps "&", "=" and "+" in the command from being read as form syntax: "A
    // 1&2" is sent as "command=A%201%262".
    call.Body = "command=" + QUrl::toPercentEncoding(iCommand);
    call.ContentType = "application/x-www-form-urlencoded";
    THTTPClient client(iInstance, true);
    try {
        client.Send(call);
    } catch (const std::exception& error) {
        QString text = ExceptionMessage(error);
        // An empty search text would match between all the characters and fill the message with
        // asterisks.
        if (!call.Password.isEmpty())
            text.replace(call.Password, QStringLiteral("***"));
        throw EMessage(text);
    }
}
