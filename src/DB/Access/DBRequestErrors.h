#pragma once

#include "Classes/Object/Exceptions.h"

// The errors of database requests. The database server answers E403 with status 403, E404
// and EStorageNotFound with 404, the faults of the request (EInvalidRequest, EInvalidItem, a
// value that is no number) with 400 and every other failure with 500; the client turns a
// failed status back into an exception with the server's text.

// The request's user level is below what the operation needs.
class E403 : public Exception {
public:
    using Exception::Exception;
};

// The addressed object does not exist.
class E404 : public Exception {
public:
    using Exception::Exception;
};

// The request cannot be served: an unknown method, no route for the path, bad parameters.
class EInvalidRequest : public Exception {
public:
    using Exception::Exception;
};

// An item that cannot be saved or does not exist.
class EInvalidItem : public Exception {
public:
    using Exception::Exception;
};

// For callers and scripts that name a missing storage.
class EStorageNotFound : public Exception {
public:
    using Exception::Exception;
};
