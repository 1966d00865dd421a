/*
 * Builds the shared icon list from the enum's keys in ordinal order, so that DatabaseIconImage can
 * use an icon's ordinal as its index in the list.
 */
#include "DB/GUI/DatabaseIcon.h"

#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PngImageList.h"

TPngImageList& DatabaseImageList() {
    QStringList keys;
    for (int i = 0; i < EnumCount<TDatabaseIcon>(); ++i)
        keys << TEnum<TDatabaseIcon>::ToKey(TDatabaseIcon(i));
    return *TGUIContext::Get()
                .KeyedImages(QStringLiteral("DatabaseIcons"), 16, QStringLiteral("dbicon_"), keys)
                .Enabled;
}

QIcon DatabaseIconImage(TDatabaseIcon iIcon) {
    return DatabaseImageList().GetIcon(int(iIcon));
}
