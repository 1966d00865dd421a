/*
 * Builds the requests of this module, for the pool and for a caller that waits. The three-argument
 * Get fills in the address, credentials, authority and secrets; the two POST forms start from a
 * Get and then change the method and add a body, so masking works the same for them.
 */
#include "modules/HTTP/HTTPRequest.h"

#include "Classes/Routines/AnsiCodePage.h"
#include "modules/HTTP/HTTPAddress.h"

THTTPRequest THTTPRequest::Get(const THTTPAddress& iAddress, const QString& iUser, const QString& iPassword) {
    THTTPRequest request;
    request.Call.Method = "GET";
    request.Call.URL = iAddress.Encoded();
    // A password without a user is not sent, but it still goes to SecretsOf below.
    if (!iUser.isEmpty()) {
        request.Call.User = iUser;
        request.Call.Password = iPassword;
    }
    request.Authority = iAddress.Authority();
    request.Secrets = SecretsOf(iAddress, iPassword);
    return request;
}

THTTPRequest THTTPRequest::Get(const THTTPAddress& iAddress) {
    return Get(iAddress, iAddress.User, iAddress.Password);
}

THTTPRequest THTTPRequest::FormPost(const THTTPAddress& iAddress, const QString& iUser,
                                    const QString& iPassword, const QStringList& iLines, bool iUTF8) {
    THTTPRequest request = Get(iAddress, iUser, iPassword);
    request.Call.Method = "POST";
    request.Call.Body = FormBody(iLines, iUTF8);
    request.Call.ContentType = "application/x-www-form-urlencoded";
    return request;
}

THTTPRequest THTTPRequest::RawPost(const THTTPAddress& iAddress, const QString& iData,
                                   const QString& iContentType) {
    // The address is used as given; its own user information becomes the credentials.
    THTTPRequest request = Get(iAddress);
    request.Call.Method = "POST";
    request.Call.Body = StringToAnsi(iData);
    // A line break would end the header and start one of the caller's making.
    request.Call.ContentType = iContentType.toUtf8();
    request.Call.ContentType.replace('\r', "").replace('\n', "");
    return request;
}
