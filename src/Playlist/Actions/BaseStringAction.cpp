/*
 * Gives string actions a common caption, copying and XML loading around one text, whose element
 * name comes from a virtual method.
 */
#include "Playlist/Actions/BaseStringAction.h"

#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"

QString TBaseStringAction::GetCaption() {
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), GetData());
}

QString TBaseStringAction::GetDataCaption() {
    return Translate("Data");
}

void TBaseStringAction::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TBaseAction::AssignFields(iSource, iCopy);
    // A source that is no string action leaves the data as it was.
    if (auto* source = dynamic_cast<TBaseStringAction*>(&iSource))
        fData = source->GetData();
}

void TBaseStringAction::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TBaseAction::LoadXMLFields(iNode);
    const QString name = GetDataXMLNodeName();
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    // Searching from the end makes the last matching element decide, even when its content is
    // unreadable as text and an earlier one would do.
    for (int i = children->GetCount() - 1; i >= 0; --i) {
        const ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() != name)
            continue;
        try {
            fData = child->GetNodeText();
        } catch (const EXMLError&) {
            // Mixed content is no text, as for every other field.
            fData.clear();
        }
        return;
    }
    // Without a matching element the old text must not survive a reload.
    fData.clear();
}

QString TBaseFileAction::GetDataCaption() {
    return Translate("Filename");
}

QString TBaseFileAction::GetFilter() {
    return Translate("All files") + QStringLiteral("|*.*");
}
