/*
 * Supplies what is particular to a Shoutcast server: its address, the listener query and its
 * answer, the text encoding and the cast target. The stream ID decides most of it: when set, it is
 * added to the address and the query, and texts change from the ANSI code page to UTF-8.
 */
#include "modules/BassStreaming/ShoutcastEncoderConnection.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QRegularExpression>

TBassStreamingFormats TShoutcastEncoderConnection::GetAllowedAudioFormats() {
    return {TBassStreamingFormat::sfMP3, TBassStreamingFormat::sfCustom};
}

QString TShoutcastEncoderConnection::GetServerAddress() {
    TReadLocker lock(*this);
    // With port 8000 and stream ID 2 this gives "host:8000,2", without an ID "host:8000".
    if (!fStreamID.isEmpty())
        return QStringLiteral("%1:%2,%3").arg(fHostname).arg(fPort).arg(fStreamID);
    return QStringLiteral("%1:%2").arg(fHostname).arg(fPort);
}

TListenersRequest TShoutcastEncoderConnection::GetListenersRequest() {
    TReadLocker lock(*this);
    TListenersRequest request;
    request.URL = QStringLiteral("http://%1:%2/admin.cgi?mode=viewxml").arg(fHostname).arg(fPort);
    // Encoded, so that an ID with "&" or a space stays one query value.
    if (!fStreamID.isEmpty())
        request.URL += QStringLiteral("&sid=") + URLEncode(fStreamID);
    request.User = QStringLiteral("admin");
    request.Password = fPassword;
    return request;
}

int TShoutcastEncoderConnection::ParseListeners(const QString& iResponse) {
    // Takes the first match in any letter case: "<CURRENTLISTENERS>12</CURRENTLISTENERS>" gives
    // 12. A response without the node raises instead of counting as 0 listeners.
    static const QRegularExpression cPattern(
        QStringLiteral("\\<CURRENTLISTENERS\\>(\\d+)\\<\\/CURRENTLISTENERS\\>"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = cPattern.match(iResponse);
    if (!match.hasMatch())
        throw EMessage(Translate("Cannot find CURRENTLISTENERS node in XML: %1").arg(iResponse));
    return match.captured(1).toInt();
}

bool TShoutcastEncoderConnection::TextIsUTF8() {
    TReadLocker lock(*this);
    return !fStreamID.isEmpty();
}

QByteArray TShoutcastEncoderConnection::EncodeText(const QString& iText) {
    return TextIsUTF8() ? iText.toUtf8() : StringToAnsi(iText);
}

TCastParameters TShoutcastEncoderConnection::CastTarget() {
    TCastParameters target;
    target.Icy = true;
    target.Host = fHostname.toUtf8();
    target.Port = fPort;
    return target;
}
