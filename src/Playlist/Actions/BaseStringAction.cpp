#include "Playlist/Actions/BaseStringAction.h"

#include "Classes/Routines/Translation.h"

QString TBaseStringAction::GetCaption() {
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), GetData());
}

QString TBaseStringAction::GetDataCaption() {
    return Translate("Data");
}

void TBaseStringAction::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TBaseAction::AssignFields(iSource, iCopy);
    if (auto* source = dynamic_cast<TBaseStringAction*>(&iSource))
        fData = source->GetData();
}

QString TBaseFileAction::GetDataCaption() {
    return Translate("Filename");
}

QString TBaseFileAction::GetFilter() {
    return Translate("All files") + QStringLiteral("|*.*");
}
