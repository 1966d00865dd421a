#include "modules/BassStreaming/IcecastEncoderConnection.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QRegularExpression>

QString TIcecastEncoderConnection::GetMountPath() {
    TReadLocker lock(*this);
    return fMount.startsWith(QLatin1Char('/')) ? fMount : QLatin1Char('/') + fMount;
}

QString TIcecastEncoderConnection::GetServerAddress() {
    const QString mount = GetMountPath();
    TReadLocker lock(*this);
    return QStringLiteral("%1:%2%3").arg(fHostname).arg(fPort).arg(mount);
}

TListenersRequest TIcecastEncoderConnection::GetListenersRequest() {
    const QString mount = GetMountPath();
    TReadLocker lock(*this);
    TListenersRequest request;
    request.URL = QStringLiteral("http://%1:%2/admin/listclients?mount=%3")
                      .arg(fHostname)
                      .arg(fPort)
                      .arg(URLEncode(mount));
    request.User = fUser.isEmpty() ? QStringLiteral("source") : fUser;
    request.Password = fPassword;
    return request;
}

int TIcecastEncoderConnection::ParseListeners(const QString& iResponse) {
    static const QRegularExpression cPattern(QStringLiteral("\\<Listeners\\>(\\d+)\\<\\/Listeners\\>"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = cPattern.match(iResponse);
    if (!match.hasMatch())
        throw EMessage(Translate("Cannot find Listeners node in XML: %1").arg(iResponse));
    return match.captured(1).toInt();
}

TCastParameters TIcecastEncoderConnection::CastTarget() {
    TCastParameters target;
    target.Host = fHostname.toUtf8();
    target.Port = fPort;
    target.Mount = GetMountPath().toUtf8();
    target.User = fUser.toUtf8();
    return target;
}
