#pragma once

#include "Classes/Storage/PersistentStorage.h"

#include <QString>

// Readers of the advertising documents: a member of the wrong type raises, a missing one
// gives the default, and numbers must fit 32 bits (ERangeError beyond).
namespace AdvertisingStorage {

// The value as a signed 32-bit number; EConvertError for a value that is no number.
int Int32Of(const IPersistentStoragePtr& iValue);
int Int32(const IPersistentObjectPtr& iObject, const QString& iName, int iDefault);
QString String(const IPersistentObjectPtr& iObject, const QString& iName);
bool Boolean(const IPersistentObjectPtr& iObject, const QString& iName, bool iDefault);
// The array, or empty when the member is missing or no array.
IPersistentArrayPtr Array(const IPersistentObjectPtr& iObject, const QString& iName);

} // namespace AdvertisingStorage
