#pragma once

#include "Classes/FileData/HTTPClient.h"

#include <QStringList>

struct THTTPAddress;

// A request that nobody waits for: sent once, its answer dropped, a failure written to the
// system log as "HTTP call failed: %s" with the host and the client's reason, every secret
// of the request masked.
struct THTTPRequest {
    THTTPCall Call;
    // What the failure line names.
    QString Authority;
    // What the failure line must not show.
    QStringList Secrets;

    // A GET of iAddress with iUser and iPassword as its credentials (none without a user);
    // they never travel in the address.
    static THTTPRequest Get(const THTTPAddress& iAddress, const QString& iUser, const QString& iPassword);
    // The same with the address's own user information as the credentials.
    static THTTPRequest Get(const THTTPAddress& iAddress);
    // A form POST of iLines (name=value) to iAddress, encoded as FormBody does.
    static THTTPRequest FormPost(const THTTPAddress& iAddress, const QString& iUser, const QString& iPassword,
                                 const QStringList& iLines, bool iUTF8 = true);
    // A POST of iData in the 8-bit code page with the content type iContentType.
    static THTTPRequest RawPost(const THTTPAddress& iAddress, const QString& iData,
                                const QString& iContentType);
};
