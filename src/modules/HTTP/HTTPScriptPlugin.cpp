/*
 * Registers the HTTP functions for scripts and turns their arguments into requests. The waiting
 * functions pass a request to Send, which uses a client of its own on the script's thread; the
 * Async ones hand the same kind of request to SendHTTPRequestAsync. Both forms of a function share
 * one builder, so they differ only in how the request is sent.
 */
#include "modules/HTTP/HTTPScriptPlugin.h"

#include "Classes/FileData/HTTPClient.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "modules/HTTP/HTTPAddress.h"
#include "modules/HTTP/HTTPModule.h"
#include "modules/HTTP/HTTPRequest.h"

namespace {

// Parses before encoding, so that the separators of the address are recognised first and only the
// contents of path and query are changed.
THTTPAddress EncodedScriptAddress(const QString& iURL) {
    THTTPAddress address = THTTPAddress::Parse(iURL);
    address.Path = EncodeScriptPath(address.Path);
    address.Query = EncodeScriptQuery(address.Query);
    return address;
}

// The lines of a text as a string list reads them: a last line break ends the last line.
QStringList Lines(const QString& iText) {
    const auto lines = std::make_shared<TStringsAdapter>();
    lines->SetText(iText);
    QStringList result;
    for (int i = 0; i < lines->GetCount(); ++i)
        result << lines->GetItem(i);
    return result;
}

// Each line of iData is one form field: "a=1" and "b=2" on two lines become two fields. The body
// uses the default of iUTF8, which is true.
THTTPRequest FormPost(const QString& iURL, const QString& iData) {
    const THTTPAddress address = EncodedScriptAddress(iURL);
    return THTTPRequest::FormPost(address, address.User, address.Password, Lines(iData));
}

// Scripts give the content type before the data, while THTTPRequest::RawPost takes the data first.
// Both are strings, so the compiler would not notice a swap.
THTTPRequest RawPost(const QString& iURL, const QString& iContentType, const QString& iData) {
    return THTTPRequest::RawPost(THTTPAddress::Parse(iURL), iData, iContentType);
}

} // namespace

// The answer is read as UTF-8 whatever charset the server names. A failure is rethrown as EMessage
// with the authority in front and the request's secrets masked.
QString THTTPScriptPlugin::Send(const THTTPRequest& iRequest) {
    THTTPClient client(GetInstance(), true, THTTPClient::cDefaultReadTimeout);
    try {
        return QString::fromUtf8(client.Send(iRequest.Call));
    } catch (const std::exception& error) {
        throw EMessage(RedactSecrets(iRequest.Authority + QLatin1String(": ") + ExceptionMessage(error),
                                     iRequest.Secrets));
    }
}

// The numbers given to ioCall.String are the positions in the declared parameter list, so a
// changed signature needs its lambda changed too.
void THTTPScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<THTTPScriptPlugin>(iScript);
    using P = THTTPScriptPlugin;
    using C = TScriptCall;

    method("function HTTPGet(iURL: string): string;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnString(iSelf.Send(THTTPRequest::Get(EncodedScriptAddress(ioCall.String(0)))));
    });
    method("procedure HTTPGetAsync(iURL: string);", [](P& iSelf, C& ioCall) {
        SendHTTPRequestAsync(iSelf.GetInstance(), THTTPRequest::Get(EncodedScriptAddress(ioCall.String(0))));
    });
    method("function HTTPPost(iURL: string; iData: string): string;", [](P& iSelf, C& ioCall) {
        ioCall.ReturnString(iSelf.Send(FormPost(ioCall.String(0), ioCall.String(1))));
    });
    method("procedure HTTPPostAsync(iURL: string; iData: string);", [](P& iSelf, C& ioCall) {
        SendHTTPRequestAsync(iSelf.GetInstance(), FormPost(ioCall.String(0), ioCall.String(1)));
    });
    method("function HTTPPostRaw(iURL: string; iContentType: string; iData: string): string;",
           [](P& iSelf, C& ioCall) {
               ioCall.ReturnString(iSelf.Send(RawPost(ioCall.String(0), ioCall.String(1), ioCall.String(2))));
           });
    method("procedure HTTPPostRawAsync(iURL: string; iContentType: string; iData: string);",
           [](P& iSelf, C& ioCall) {
               SendHTTPRequestAsync(iSelf.GetInstance(),
                                    RawPost(ioCall.String(0), ioCall.String(1), ioCall.String(2)));
           });
}
