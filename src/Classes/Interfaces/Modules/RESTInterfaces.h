#pragma once

#include "Classes/Lists/RemoteList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/EnumKeys.h"

#include <QString>

#include <memory>

// The answer format that a REST client prefers.
ONDALIS_ENUM(TDataType, "dt", (dtXML, dtJSON, dtNone), ())

// One request as the REST server hands it to its plug-ins; they only read it.
struct TRESTRequest {
    // The decoded path without the query ("/playlist/0/content.json").
    QString Document;
    // Document without its extension ("/playlist/0/content").
    QString BaseDocument;
    // name=value lines of the query and form fields; the request's own copy.
    IStringsPtr Parameters;
    TDataType PreferredDataType = TDataType::dtNone;
    // The account the caller logged in with; empty for an anonymous caller.
    QString User;
};

// The answer that one plug-in fills; the server offers it to the plug-ins in turn until one
// has set Handled.
struct TRESTResponse {
    qint32 ResponseNo = 200;
    QString ContentType;
    QString CharSet;
    QString Data;
    // When set: this file goes out instead of Data.
    QString Filename;
    bool Handled = false;
};

// A module's extension of the REST interface: it serves the paths it knows and leaves the
// response untouched for every other one. Called on the server's connection threads,
// several at a time, so a plug-in keeps nothing of a request in its fields; what it raises
// is answered 500.
class IRESTPlugin : public virtual IInterface {
public:
    // The class ID, as the server's list of enabled plug-ins names it.
    virtual QString GetID() = 0;
    virtual void HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) = 0;
    virtual void HandlePOST(const TRESTRequest& iRequest, TRESTResponse& oResponse) = 0;
    // Whether HandleGET (HandlePOST when iPost) is done with the document at once, whether it
    // answers it or leaves it to others: nothing slow, no lock held for long. The server then
    // runs it on the connection's own thread instead of handing it to a handler thread.
    virtual bool AnswersAtOnce(const QString& iDocument, bool iPost) = 0;
};
using IRESTPluginPtr = std::shared_ptr<IRESTPlugin>;

// The REST server remote as its settings dialog edits it.
class IRESTRemote : public virtual IRemote {
public:
    virtual quint16 GetPort() = 0;
    virtual void SetPort(quint16 iValue) = 0;
    // The live list: one "name=digest" line per account.
    virtual IStringsPtr GetUserAccounts() = 0;
    virtual bool GetAnonymousAccess() = 0;
    virtual void SetAnonymousAccess(bool iValue) = 0;
    // The live list of the IDs of the plug-ins that may answer.
    virtual IStringsPtr GetEnabledPlugins() = 0;
};
using IRESTRemotePtr = std::shared_ptr<IRESTRemote>;
