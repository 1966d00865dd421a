#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

// Posts iCommand as the form field "command" to the "/execute" path of the REST server that
// iURL names ("http://" or "https://", optionally with "user:password@", host and port).
// The user information goes as basic authentication, never in the request line, and only
// with a user name. Redirects are not followed. A failed connection or an answer other than
// success raises EMessage, whose text never holds the password.
void RESTExecuteCommand(const IInstanceDataPtr& iInstance, const QString& iURL, const QString& iCommand);
// The same with the credentials apart from an address that carries none.
void RESTExecuteCommand(const IInstanceDataPtr& iInstance, const QString& iURL, const QString& iUser,
                        const QString& iPassword, const QString& iCommand);
