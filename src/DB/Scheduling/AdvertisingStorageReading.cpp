/*
 * Typed access to the members of a JSON-like object for the configuration and campaign code. Each
 * reader looks the member up once, then decides between default, value and exception.
 */
#include "DB/Scheduling/AdvertisingStorageReading.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"

#include <limits>

namespace AdvertisingStorage {

namespace {

// Only builds the exception; the throw stays with the caller.
EConvertError WrongType(const QString& iName, const char* iType) {
    return EConvertError(QStringLiteral("\"%1\" is not a %2").arg(iName, QLatin1String(iType)));
}

} // namespace

int Int32Of(const IPersistentStoragePtr& iValue) {
    if (iValue->GetType() != TPersistentType::ptNumber)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(iValue->AsJSon(false, false)));
    // Read as 64 bits first, so 2147483648 raises ERangeError instead of wrapping to a negative
    // number.
    const std::int64_t value = iValue->AsNumber()->GetIntValue();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw ERangeError();
    return int(value);
}

// The default stands in for a missing member only; a present value that is no number still raises
// in Int32Of.
int Int32(const IPersistentObjectPtr& iObject, const QString& iName, int iDefault) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    return value ? Int32Of(value) : iDefault;
}

QString String(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    // Callers testing isEmpty() see no difference between a missing member and a stored empty
    // text.
    if (!value)
        return QString();
    if (value->GetType() != TPersistentType::ptString)
        throw WrongType(iName, "text");
    return value->AsString()->GetValue();
}

bool Boolean(const IPersistentObjectPtr& iObject, const QString& iName, bool iDefault) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    if (!value)
        return iDefault;
    if (value->GetType() != TPersistentType::ptBoolean)
        throw WrongType(iName, "boolean");
    return value->AsBoolean()->GetValue();
}

IPersistentArrayPtr Array(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    // Unlike the readers above, a wrong type does not raise here, so callers must test the pointer
    // before use.
    return value && value->GetType() == TPersistentType::ptArray ? value->AsArray() : nullptr;
}

} // namespace AdvertisingStorage
