/*
 * Rebuilds the attribute list from an XML element, turning each usable "Item" child into one line
 * of name, "=" and value.
 */
#include "Playlist/Items/UserDataStringList.h"

#include "Classes/Storage/XMLDocument.h"

void TUserDataStringList::LoadFromXML(const ISXMLNodePtr& iXML) {
    TStringListUpdate update(*this);
    // The old lines go first, so an element without usable items leaves the list empty.
    Items.clear();
    const ISXMLNodeListPtr items = iXML->GetChildNodes();
    for (int i = 0; i < items->GetCount(); ++i) {
        const ISXMLNodePtr item = items->GetItem(i);
        if (item->GetNodeName() != QStringLiteral("Item"))
            continue;
        ISXMLNodePtr name, value;
        const ISXMLNodeListPtr parts = item->GetChildNodes();
        for (int j = 0; j < parts->GetCount(); ++j) {
            const ISXMLNodePtr part = parts->GetItem(j);
            const QString partName = part->GetNodeName();
            if (partName == QStringLiteral("Name"))
                name = part;
            else if (partName == QStringLiteral("Value"))
                value = part;
        }
        // A "Value" child with an empty text still gives a line, "name="; only a missing one drops
        // the item.
        if (!name || !value)
            continue;
        const QString nameText = name->GetNodeText();
        if (!nameText.isEmpty())
            Items.append({nameText + u'=' + value->GetNodeText(), 0});
    }
}
