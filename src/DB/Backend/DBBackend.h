#pragma once

#include "DB/Access/DBUserLevel.h"
#include "DB/Backend/DBRequestInterrupt.h"

#include "Classes/Lists/Strings.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Storage/PersistentStorage.h"

#include <functional>

// Who asks: a connection hands itself, the database server the authenticated server user.
// A backend that gets none treats the caller as one without permissions of its own.
class IDBPermissions : public virtual IInterface {};
using IDBPermissionsPtr = std::shared_ptr<IDBPermissions>;

// What answers the requests of one login: in process on an SQL database, over HTTP at the
// database server, or not at all while disconnected.
//
// A request is a method ("GET", "PUT", "POST", "DELETE"), a path beginning with "/",
// parameters as name=value lines (none and an empty list mean the same) and, with "PUT"
// and "POST", an upload document; the station and the user level are those of the
// connection, never the caller's. The answer is one value of the storage tree; a request
// that has nothing to return answers null. Failures are the errors of DBRequestErrors.h
// or any other exception with its message.
// Takes the entries of a list answer piece by piece, in the answer's order; false stops the
// list after that piece.
using TAnswerChunks = std::function<bool(const IPersistentArrayPtr& iChunk)>;

class IDBBackend : public virtual IInterface {
public:
    // The highest level the backend grants to the login it was made for.
    virtual TDBUserLevel GetUserLevel() = 0;
    virtual IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL,
                                                 const QString& iStation, TDBUserLevel iUserLevel,
                                                 const IDBPermissionsPtr& iPermissions,
                                                 const IPersistentStoragePtr& iUploadDocument,
                                                 const IStringsPtr& iParameters,
                                                 const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // A "GET" whose answer is a list, handed to iChunks as it is read (a backend may hand it
    // all at once): the first entries reach the caller while the rest is still read. What
    // iChunks got joins up to the answer ProcessRequest gives; the answer itself is then the
    // empty array. iInterrupt (may be null) lets another thread end the request: it then
    // fails with ESQLInterrupted, or ends at its next piece where the backend cannot break
    // its work.
    virtual IPersistentStoragePtr
    ProcessRequestInChunks(const QString& iURL, const QString& iStation, TDBUserLevel iUserLevel,
                           const IDBPermissionsPtr& iPermissions, const IStringsPtr& iParameters,
                           const TAnswerChunks& iChunks, const TDBRequestInterruptPtr& iInterrupt) = 0;
    // Whether the link to the data is still usable.
    virtual bool IsConnectionAlive() = 0;
};
using IDBBackendPtr = std::shared_ptr<IDBBackend>;

ONDALIS_ENUM(TDBBackendOption, "dbbo", (dbboDummy), ())
using TDBBackendOptions = TEnumSet<TDBBackendOption>;

// The base of every backend: grants every level and is always alive.
class TBaseDBBackend : public TUpdateObject, public virtual IDBBackend {
    ONDALIS_OBJECT(TBaseDBBackend, TUpdateObject)
public:
    explicit TBaseDBBackend(IInstanceDataPtr iInstance, TDBBackendOptions iOptions = {});

    TDBUserLevel GetUserLevel() override { return TDBUserLevel::ulAdmin; }
    bool IsConnectionAlive() override { return true; }
    // The whole answer as one piece.
    IPersistentStoragePtr ProcessRequestInChunks(const QString& iURL, const QString& iStation,
                                                 TDBUserLevel iUserLevel,
                                                 const IDBPermissionsPtr& iPermissions,
                                                 const IStringsPtr& iParameters, const TAnswerChunks& iChunks,
                                                 const TDBRequestInterruptPtr& iInterrupt) override;

protected:
    // iAnswer, when it is a list, handed to iChunks as one piece (then the empty array).
    static IPersistentStoragePtr HandOverWhole(IPersistentStoragePtr iAnswer, const TAnswerChunks& iChunks);

    const TDBBackendOptions fOptions;
};

// The backend of a connection that is not connected: refuses every request with
// "Not connected.", grants read-only and is never alive.
class TDisconnectedDBBackend : public TBaseDBBackend {
    ONDALIS_OBJECT(TDisconnectedDBBackend, TBaseDBBackend)
public:
    using TBaseDBBackend::TBaseDBBackend;

    TDBUserLevel GetUserLevel() override { return TDBUserLevel::ulReadOnly; }
    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL, const QString& iStation,
                                         TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override;
    bool IsConnectionAlive() override { return false; }
};
