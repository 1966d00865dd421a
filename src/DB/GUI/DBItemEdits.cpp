#include "DB/GUI/DBItemEdits.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DBTools.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DatabaseIcon.h"
#include "DB/GUI/DBSelectItemForm.h"

#include <QComboBox>

#include <memory>

void FillFolderComboBox(const IStringsPtr& iFolders, QComboBox& ioComboBox, const QString& iFolderID) {
    ioComboBox.clear();
    const QIcon icon = DatabaseIconImage(TDatabaseIcon::diFolder);
    int selected = -1;
    const int count = iFolders ? iFolders->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const QString id = iFolders->GetName(i);
        const QString indent(qsizetype(iFolders->GetData(i)) * 4, QLatin1Char(' '));
        ioComboBox.addItem(icon, indent + iFolders->GetValueFromIndex(i), id);
        if (selected < 0 && id == iFolderID)
            selected = i;
    }
    ioComboBox.setCurrentIndex(selected >= 0 ? selected : ioComboBox.count() - 1);
}

void FillSplitModeComboBox(QComboBox& ioComboBox) {
    for (const char* caption : {"Automatic", "Don't split", "Fixed time", "Duration", "Title", "Exact title"})
        ioComboBox.addItem(Translate(caption));
}

std::vector<TPlaylistFileType> PlaylistFileTypes(const IInstanceDataPtr& iInstance,
                                                 const TInterfaceID& iInterface) {
    std::vector<TPlaylistFileType> result;
    for (const IFactoryClassPtr& storageClass : iInstance->GetFactory().GetClasses(iInterface)) {
        const auto described = std::dynamic_pointer_cast<IFileStorageClass>(storageClass);
        if (!described)
            continue;
        const IStringsPtr filter = described->GetFileFilter();
        for (int i = 0; i < filter->GetCount(); ++i)
            result.push_back({filter->GetName(i), filter->GetValueFromIndex(i), storageClass});
    }
    return result;
}

void FillTypeFilterComboBox(QComboBox& ioComboBox) {
    ioComboBox.clear();
    ioComboBox.addItem(Translate("(any)"));
    for (int i = 1; i < EnumCount<TPlaylistItemType>(); ++i)
        ioComboBox.addItem(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)));
}

void FillSubPlaylistComboBox(const IStringsPtr& iNames, QComboBox& ioComboBox, int iIndex) {
    ioComboBox.clear();
    const int count = iNames ? iNames->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        ioComboBox.addItem(iNames->GetItem(i));
    ioComboBox.setCurrentIndex(iIndex < 0 ? 0 : (iIndex < count ? iIndex : -1));
}

QString DBItemCaption(const IDBConnectionPtr& iDatabase, const QString& iItemID) {
    if (iItemID.isEmpty())
        return {};
    return IsPlainDBID(iItemID) ? FormatDBItemCaption(iDatabase, iItemID)
                                : QStringLiteral("%1: ?").arg(iItemID);
}

void ShowItemInEdit(const IDBConnectionPtr& iDatabase, TButtonedEdit& ioEdit, const QString& iItemID) {
    if (iItemID.isEmpty()) {
        ioEdit.clear();
        ioEdit.SetRightButtonVisible(false);
        return;
    }
    ioEdit.setText(DBItemCaption(iDatabase, iItemID));
    ioEdit.SetRightButtonVisible(true);
}

bool SelectItemWithDuration(const IInstanceDataPtr& iInstance, const IDBConnectionPtr& iDatabase,
                            TButtonedEdit& ioEdit, double& oDuration, QString& ioItemID, QWidget* iOwner) {
    std::unique_ptr<TDBSelectItemForm> form(
        CreateInstanceForm<TDBSelectItemForm>(iOwner ? iOwner : ioEdit.window(), iInstance, iDatabase));
    if (form->exec() != QDialog::Accepted || form->GetSelectedItem().isEmpty())
        return false;
    ioItemID = form->GetSelectedItem();
    oDuration = form->GetSelectedItemDuration();
    ShowItemInEdit(iDatabase, ioEdit, ioItemID);
    return true;
}

bool SelectItemIntoEdit(const IInstanceDataPtr& iInstance, const IDBConnectionPtr& iDatabase,
                        TButtonedEdit& ioEdit, QString& ioItemID, QWidget* iOwner) {
    double duration = 0;
    return SelectItemWithDuration(iInstance, iDatabase, ioEdit, duration, ioItemID, iOwner);
}

void ClearItemEdit(const IDBConnectionPtr& iDatabase, TButtonedEdit& ioEdit, QString& ioItemID) {
    ioItemID.clear();
    ShowItemInEdit(iDatabase, ioEdit, ioItemID);
}
