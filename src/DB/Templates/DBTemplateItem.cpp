/*
 * Two small tests on the stored text of a template position.
 */
#include "DB/Templates/DBTemplateItem.h"

#include "Classes/Routines/TextRoutines.h"

bool HourRestrictionsAllow(const QString& iRestrictions, int iDayOfWeek, int iHour) {
    // Tuesday 5:00 gives 1 * 24 + 5 = 29, the thirtieth character.
    const qsizetype index = static_cast<qsizetype>(iDayOfWeek - 1) * 24 + iHour;
    if (index < 0 || index >= iRestrictions.size())
        return true;
    return iRestrictions.at(index) == QLatin1Char('1');
}

bool IsTemplateItemIDSet(const QString& iID) {
    return !iID.isEmpty() && iID != QLatin1String("0");
}
