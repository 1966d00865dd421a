#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An address taken apart the way the requests of this module build theirs: the parts as
// written, so that what a caller encoded reaches the server unchanged. The user
// information is kept apart from the rest: requests send it as credentials, never in the
// address, where logs and error texts could show it.
struct THTTPAddress {
    QString Scheme; // without "://"; empty when the text names none
    QString User;   // decoded
    QString Password;
    QString Host;
    QString Port; // empty when none is written
    QString Path; // from the "/" after the host up to "?" or "#"
    QString Query;
    QString Fragment;
    bool HasQuery = false;
    bool HasFragment = false;

    static THTTPAddress Parse(const QString& iURL);
    // The host, and ":" with the port when one is written: what logs may name.
    QString Authority() const;
    // Scheme, authority, path and query as sent: without user information or fragment.
    QByteArray Encoded() const;
    void SetQuery(const QString& iQuery) {
        Query = iQuery;
        HasQuery = !iQuery.isEmpty();
    }
};

// The script functions' encoding of a plain address: the query keeps "&", "=", "?" and
// "/" but encodes each of * < > # % " { } | \ ^ [ ] `, every character up to the blank and
// every one from code 128 as "%XX" of its UTF-8 bytes; the path encodes "+" as well. An
// address that is already encoded is therefore encoded again.
QString EncodeScriptQuery(const QString& iQuery);
QString EncodeScriptPath(const QString& iPath);

// The body of a form post: each line "name=value" with name and value form-encoded
// (letters, digits and * - . _ stay, a blank becomes "+", every other byte "%XX" of the
// bytes), a line without "=" encoded as a whole, the lines joined by "&". iUTF8 chooses the
// bytes of the texts: UTF-8, else the 8-bit code page.
QByteArray FormBody(const QStringList& iLines, bool iUTF8 = true);

// The texts of a request that no log line may show: iPassword, and the values of query
// parameters whose names say they hold a secret ("pass", "key", "token", ...).
QStringList SecretsOf(const THTTPAddress& iAddress, const QString& iPassword);
// iText with every secret replaced by "***", in the forms it may take there: as written,
// percent-decoded and encoded.
QString RedactSecrets(QString iText, const QStringList& iSecrets);
