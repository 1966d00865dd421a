#include "modules/HTTP/HTTPAddress.h"

#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/TextRoutines.h"

#include <QUrl>

#include <algorithm>

namespace {

QString EncodeScriptPart(const QString& iText, QStringView iEncoded) {
    QString result;
    result.reserve(iText.size());
    for (qsizetype i = 0; i < iText.size(); ++i) {
        const QChar c = iText.at(i);
        if (c.unicode() > 0x20 && c.unicode() < 0x80 && !iEncoded.contains(c)) {
            result.append(c);
            continue;
        }
        // A surrogate pair is one character: its UTF-8 bytes are encoded together.
        const qsizetype length = c.isHighSurrogate() && i + 1 < iText.size() ? 2 : 1;
        for (const char byte : iText.mid(i, length).toUtf8())
            AppendPercentEscape(result, std::uint8_t(byte));
        i += length - 1;
    }
    return result;
}

// Narrower than IsURLUnreservedChar: of the marks, a form body keeps only * - . _
bool IsFormBodyChar(QChar iChar) {
    const char16_t c = iChar.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           QStringView(u"*-._").contains(iChar);
}

bool IsSchemeChar(QChar iChar) {
    return iChar.isLetterOrNumber() || iChar == u'+' || iChar == u'-' || iChar == u'.';
}

bool NamesASecret(const QString& iName) {
    static const QStringList cWords{
        QStringLiteral("pass"),   QStringLiteral("pwd"),  QStringLiteral("key"),     QStringLiteral("token"),
        QStringLiteral("secret"), QStringLiteral("auth"), QStringLiteral("session"), QStringLiteral("sig")};
    const QString name = QUrl::fromPercentEncoding(iName.toLatin1()).toLower();
    return std::any_of(cWords.begin(), cWords.end(),
                       [&](const QString& iWord) { return name.contains(iWord); });
}

} // namespace

THTTPAddress THTTPAddress::Parse(const QString& iURL) {
    THTTPAddress result;
    QString rest = iURL;
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0) {
        result.Fragment = rest.mid(hash + 1);
        result.HasFragment = true;
        rest.truncate(hash);
    }
    if (const qsizetype separator = rest.indexOf(QLatin1String("://")); separator > 0) {
        const QString scheme = rest.left(separator);
        if (std::all_of(scheme.begin(), scheme.end(), IsSchemeChar)) {
            result.Scheme = scheme;
            rest = rest.mid(separator + 3);
        }
    }
    qsizetype authorityEnd = rest.size();
    for (const QChar end : {u'/', u'?'})
        if (const qsizetype at = rest.indexOf(end); at >= 0)
            authorityEnd = std::min(authorityEnd, at);
    QString authority = rest.left(authorityEnd);
    rest = rest.mid(authorityEnd);
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        result.User = QUrl::fromPercentEncoding(userInfo.left(colon).toUtf8());
        if (colon >= 0)
            result.Password = QUrl::fromPercentEncoding(userInfo.mid(colon + 1).toUtf8());
    }
    // A bracketed IPv6 host keeps its colons.
    const qsizetype bracket = authority.startsWith(u'[') ? authority.indexOf(u']') : -1;
    const qsizetype colon = authority.lastIndexOf(u':');
    if (colon > bracket) {
        result.Host = authority.left(colon);
        result.Port = authority.mid(colon + 1);
    } else {
        result.Host = authority;
    }
    if (const qsizetype question = rest.indexOf(u'?'); question >= 0) {
        result.Query = rest.mid(question + 1);
        result.HasQuery = true;
        rest.truncate(question);
    }
    result.Path = rest;
    return result;
}

QString THTTPAddress::Authority() const {
    return Port.isEmpty() ? Host : Host + u':' + Port;
}

QByteArray THTTPAddress::Encoded() const {
    QString text = Scheme.isEmpty() ? QString() : Scheme + QLatin1String("://");
    text += Authority() + Path;
    if (HasQuery)
        text += u'?' + Query;
    return text.toUtf8();
}

QString EncodeScriptQuery(const QString& iQuery) {
    return EncodeScriptPart(iQuery, u"*<>#%\"{}|\\^[]`");
}

QString EncodeScriptPath(const QString& iPath) {
    return EncodeScriptPart(iPath, u"*<>#%\"{}|\\^[]`+");
}

QByteArray FormBody(const QStringList& iLines, bool iUTF8) {
    const auto encoded = [iUTF8](const QString& iText) {
        return URLEncodeFormBytes(iUTF8 ? iText.toUtf8() : StringToAnsi(iText), IsFormBodyChar).toLatin1();
    };
    QByteArray body;
    for (qsizetype i = 0; i < iLines.size(); ++i) {
        if (i > 0)
            body.append('&');
        const QString& line = iLines.at(i);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            body.append(encoded(line));
            continue;
        }
        body.append(encoded(line.left(equals)));
        body.append('=');
        body.append(encoded(line.mid(equals + 1)));
    }
    return body;
}

QStringList SecretsOf(const THTTPAddress& iAddress, const QString& iPassword) {
    QStringList secrets;
    if (!iPassword.isEmpty())
        secrets << iPassword;
    if (!iAddress.Password.isEmpty())
        secrets << iAddress.Password;
    for (const QString& pair : iAddress.Query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0 && equals + 1 < pair.size() && NamesASecret(pair.left(equals)))
            secrets << pair.mid(equals + 1);
    }
    return secrets;
}

QString RedactSecrets(QString iText, const QStringList& iSecrets) {
    static const QString cMask = QStringLiteral("***");
    for (const QString& secret : iSecrets) {
        if (secret.isEmpty())
            continue;
        const QString decoded = QUrl::fromPercentEncoding(secret.toUtf8());
        // Longer forms first, so that a shorter one cannot leave a part of a longer behind.
        QStringList forms{secret,
                          decoded,
                          URLEncode(decoded),
                          URLEncodeForm(decoded),
                          URLEncodeBytes(decoded.toUtf8()),
                          QString::fromLatin1(FormBody({decoded}))};
        std::sort(forms.begin(), forms.end(),
                  [](const QString& iA, const QString& iB) { return iA.size() > iB.size(); });
        for (const QString& form : forms)
            if (!form.isEmpty())
                iText.replace(form, cMask, Qt::CaseInsensitive);
    }
    return iText;
}
