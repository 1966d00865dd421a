/*
 * Sets starting values: a duration of 210 for one song, infinite for the fill.
 */
#include "DB/Templates/MusicDBTemplateItem.h"

void TMusicOneSongDBTemplateItem::AfterConstruction() {
    TBaseMusicDBTemplateItem::AfterConstruction();
    fDuration = 210;
}

void TMusicFillDBTemplateItem::AfterConstruction() {
    TBaseMusicDBTemplateItem::AfterConstruction();
    fInfinite = true;
}
