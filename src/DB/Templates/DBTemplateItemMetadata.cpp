/*
 * Keeps the calculated values under the record's lock; the setters open an update, whose beginning
 * saves the values and whose end raises cdTMDStatus if they differ.
 */
#include "DB/Templates/DBTemplateItemMetadata.h"

TTimeValue TDBTemplateItemMetadata::GetCalculatedDuration(TDBTemplateItemDurationType iType) {
    TReadLocker lock(*this);
    return Duration(iType);
}

void TDBTemplateItemMetadata::SetCalculatedDuration(TDBTemplateItemDurationType iType, TTimeValue iValue) {
    TUpdateLocker lock(*this);
    Duration(iType) = iValue;
}

void TDBTemplateItemMetadata::SetStatusFlags(TDBTemplateItemStatusFlags iValue) {
    TUpdateLocker lock(*this);
    fStatusFlags = iValue;
}

void TDBTemplateItemMetadata::DoBeginUpdate() {
    TPersistentListItemMetadata::DoBeginUpdate();
    fLastDurations = fDurations;
    fLastStatusFlags = fStatusFlags;
}

void TDBTemplateItemMetadata::DoEndUpdate() {
    TPersistentListItemMetadata::DoEndUpdate();
    // Values in between do not count: a length going from 120 to 130 and back reports nothing.
    if (fDurations != fLastDurations || fStatusFlags != fLastStatusFlags)
        fChanged |= cdTMDStatus;
}
