#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Object/EnumKeys.h"

#include <QString>

// An option set stored one on/off key per member, named iPrefix + the member's key + iSuffix
// ("ProgressBarEnabled", "ShowStartButton"); a missing key gives the member's default.
template <KeyedEnum T>
TEnumSet<T> ReadOptionKeys(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
                           const QString& iPrefix, const QString& iSuffix, TEnumSet<T> iDefaults) {
    TEnumSet<T> result;
    for (int i = 0; i < EnumCount<T>(); ++i)
        if (iConfig.ReadOnOff(iCategory, iSection, iPrefix + TEnum<T>::ToKey(T(i)) + iSuffix,
                              iDefaults.Contains(T(i))))
            result.Include(T(i));
    return result;
}

// Writes the keys of the members in iWritten, as ReadOptionKeys reads them; the section's
// other keys stay.
template <KeyedEnum T>
void WriteOptionKeys(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
                     const QString& iPrefix, const QString& iSuffix, TEnumSet<T> iSet,
                     TEnumSet<T> iWritten = TEnumSet<T>::All()) {
    for (int i = 0; i < EnumCount<T>(); ++i)
        if (iWritten.Contains(T(i)))
            iConfig.WriteOnOff(iCategory, iSection, iPrefix + TEnum<T>::ToKey(T(i)) + iSuffix,
                               iSet.Contains(T(i)));
}
