/*
 * Turns request parameters, storage file names and file dates into the text exchanged by the
 * database server and its clients. DBQueryString first settles which value each name ends up with
 * and then passes names and values through DBFormEncode. The functions keep no state between
 * calls, so the order of calls does not matter.
 */
#include "DB/Access/DBServerProtocol.h"

#include <cstring>
#include <map>
#include <vector>

QByteArray DBFormEncode(const QString& iText) {
    static constexpr char cHex[] = "0123456789ABCDEF";
    const QByteArray bytes = iText.toUtf8();
    QByteArray result;
    result.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // strchr also finds the terminating zero of its text, so without the test for 0 a zero
        // byte would pass unencoded.
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            (b != 0 && std::strchr("!'()*-._~", b) != nullptr)) {
            result.append(c);
        } else if (b == ' ') {
            result.append('+');
        } else {
            // A character beyond ASCII takes one group per UTF-8 byte: "é" is C3 A9 and becomes
            // "%C3%A9".
            result.append('%');
            result.append(cHex[b >> 4]);
            result.append(cHex[b & 15]);
        }
    }
    return result;
}

QByteArray DBQueryString(const IStringsPtr& iParameters, const QString& iStation) {
    std::vector<QString> order;
    std::map<QString, QString> values;
    const auto set = [&](const QString& iName, const QString& iValue) {
        // The map sorts by name, so the order of first appearance is kept apart: "b=1", "a=2",
        // "b=3" give "b=3&a=2".
        if (!values.contains(iName))
            order.push_back(iName);
        values[iName] = iValue;
    };
    if (iParameters)
        for (int i = 0; i < iParameters->GetCount(); ++i) {
            const QString line = iParameters->GetItem(i);
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                set(line, QString());
            else
                set(line.left(equals), line.mid(equals + 1));
        }
    set(QStringLiteral("station"), iStation);
    QByteArray result;
    for (const QString& name : order) {
        const QString& value = values[name];
        // Tested after all lines are merged, so a later "a=" also removes an earlier "a=1".
        if (value.isEmpty())
            continue;
        if (!result.isEmpty())
            result.append('&');
        result.append(DBFormEncode(name));
        result.append('=');
        result.append(DBFormEncode(value));
    }
    return result;
}

QString DBEncodeStoragePath(const QString& iPath) {
    QString path = iPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QString::fromLatin1(path.toUtf8().toBase64());
}

QString DBFileDateText(const QDateTime& iTime) {
    return iTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QDateTime DBFileDateFromText(const QString& iText) {
    return QDateTime::fromString(iText, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}
