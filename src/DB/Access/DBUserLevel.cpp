/*
 * Refuses a database request with E403 when the level granted ranks below the one needed.
 */
#include "DB/Access/DBUserLevel.h"

#include "DB/Access/DBRequestErrors.h"

void RequireUserLevel(TDBUserLevel iNeeded, TDBUserLevel iGranted) {
    if (iGranted < iNeeded)
        throw E403(QStringLiteral("You must be %1 to perform this operation")
                       .arg(TEnum<TDBUserLevel>::ToCaption(iNeeded)));
}
