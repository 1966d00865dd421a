#pragma once

#include "Classes/Interfaces/Modules/RESTInterfaces.h"

#include <QString>

// How the REST server reads a request before its plug-ins see it.

// Fills BaseDocument and, from the extension, PreferredDataType of a request whose Document
// is set. The extension runs from the last "." to the end unless a "\" or ":" follows
// that "." (a "/" does not end it); ".xml" and ".json", in exactly that case, name a
// format.
void SplitDocument(TRESTRequest& ioRequest);
// The weight of one entry of an Accept header (1000 for none or an unreadable q value),
// and the entry without its q part.
int AcceptWeight(QString& ioEntry);
// The format that an Accept header prefers: its entries by weight, equal weights in header
// order; the first XML or JSON media type wins.
TDataType PreferredDataTypeOfAccept(const QString& iAccept);
// A body that no form parser took, as the server hands it on: its pieces between "&" and
// blanks, not decoded.
IStringsPtr RawBodyParameters(const QString& iBody);
