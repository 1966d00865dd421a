#pragma once

#include "Classes/Lists/Strings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the database server and its clients agree on besides the request routes: the
// protocol version both send, the form encoding of parameters, the names of storage files
// on the wire and the text of a file date.

inline constexpr int cDBServerProtocolVersion = 14;
inline constexpr char cDBServerProtocolHeader[] = "X-OndalisDB-ProtocolVersion";
inline constexpr int cDBServerDefaultPort = 8840;
inline constexpr int cDBServerDefaultSSLPort = 9840;

// UTF-8 bytes; letters, digits and !'()*-._~ stay, a space becomes "+", every other byte
// "%" and two upper-case hexadecimal digits.
QByteArray DBFormEncode(const QString& iText);
// The query string of the parameter lines (each split at its first "="): a later line
// replaces an earlier one of the same name, empty values are left out, and "station" is
// the given station (none when it is empty).
QByteArray DBQueryString(const IStringsPtr& iParameters, const QString& iStation);
// A path inside a storage as it travels: "\" turned into "/", UTF-8, standard Base64.
QString DBEncodeStoragePath(const QString& iPath);
// The file date on the wire, both ways: "yyyy-mm-dd" "T" "hh:nn:ss" in local time; an
// invalid text gives an invalid date-time.
QString DBFileDateText(const QDateTime& iTime);
QDateTime DBFileDateFromText(const QString& iText);
