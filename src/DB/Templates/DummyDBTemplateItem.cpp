/*
 * Gives the two hour markers their translated title, hard timing and fixed time.
 */
#include "DB/Templates/DummyDBTemplateItem.h"

#include "Classes/Routines/Translation.h"

void TStartOfHourDBTemplateItem::AfterConstruction() {
    TBaseDummyDBTemplateItem::AfterConstruction();
    fItemTitle = Translate("Start of hour");
    fTiming = TTiming::timHard;
    fFixTime = 0;
}

void TEndOfHourDBTemplateItem::AfterConstruction() {
    TBaseDummyDBTemplateItem::AfterConstruction();
    fItemTitle = Translate("End of hour");
    fTiming = TTiming::timHard;
    // One hour as a fraction of a day.
    fFixTime = 1.0 / 24;
}
