/*
 * Provides the cell texts of the music template's two list views, block entries and transition
 * rules. The shared base reads the folder list once at construction, and both views turn folder
 * IDs into captions through it. GetNodeText casts the row's item to the expected interface, reads
 * its fields by name and formats one column, so the rows keep no text of their own. Specific items
 * need a caption from the database, which the block view caches by ID.
 */
#include "DB/GUI/Templates/MusicTemplateTreeViews.h"

#include "Classes/Routines/Translation.h"
#include "DB/Access/DBTools.h"
#include "DB/GUI/DBItemEdits.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBTransitionRule.h"

#include <QHeaderView>

namespace {

// The columns must be set first, since widths, alignment and resize mode apply to existing
// sections. Column iStretched takes the space left over, so its entry in iWidths is only a
// starting value. Sorting is off, which keeps the rows in list order.
void SetUpColumns(TPersistentListTreeView& ioView, const QStringList& iCaptions,
                  const std::vector<int>& iWidths, int iStretched) {
    ioView.GetTreeModel().SetColumns(iCaptions);
    ioView.GetTreeModel().SetColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t i = 0; i < iWidths.size(); ++i)
        ioView.setColumnWidth(int(i), iWidths[i]);
    ioView.header()->setStretchLastSection(false);
    ioView.header()->setSectionResizeMode(iStretched, QHeaderView::Stretch);
    ioView.header()->setSortIndicatorShown(false);
    ioView.SetAutoSort(false);
}

// Name "Genre" with value "Pop" gives "Genre=Pop", and with an empty value just "Genre". Without a
// name the value is dropped and the cell stays empty. The two-argument arg() fills both places in
// one pass, so a "%1" or "%2" inside the name is not replaced again.
QString Condition(const QVariant& iName, const QVariant& iValue) {
    const QString name = iName.toString();
    const QString value = iValue.toString();
    if (name.isEmpty())
        return {};
    return value.isEmpty() ? name : QStringLiteral("%1=%2").arg(name, value);
}

} // namespace

QString MusicFolderCaption(const IStringsPtr& iFolders, const QString& iFolderID, bool iRecursive) {
    // The list holds folder IDs as names and captions as values. A missing list is treated like an
    // unknown ID.
    const int index = iFolders ? iFolders->IndexOfName(iFolderID) : -1;
    const QString caption = index >= 0 ? iFolders->GetValueFromIndex(index) : QStringLiteral("?");
    return iRecursive ? QStringLiteral("%1 (+ %2)").arg(caption, Translate("subfolders")) : caption;
}

// fFolders is read through the member fDatabase because iDatabase has already been moved from.
// This relies on fDatabase being declared before fFolders, and the connection must not be null.
TMusicTemplateListTreeView::TMusicTemplateListTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase,
                                                       IInstanceDataPtr iInstance)
    : TPersistentListTreeView(iOwner, std::move(iInstance)), fDatabase(std::move(iDatabase)),
      fFolders(fDatabase->GetFolders(true)) {}

TDBMusicBlockTreeView::TDBMusicBlockTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase,
                                             IInstanceDataPtr iInstance)
    : TMusicTemplateListTreeView(iOwner, std::move(iDatabase), std::move(iInstance)) {
    SetUpColumns(*this, {Translate("#"), Translate("Folder/Item"), Translate("Filter")}, {30, 200, 150}, 1);
}

QString TDBMusicBlockTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    // A row whose item is of another kind, or that has no item, shows empty cells.
    const auto entry = std::dynamic_pointer_cast<IDBMusicBlockConfigItem>(iNode.Item);
    if (!entry)
        return {};
    const bool folderMode =
        entry->GetField(QStringLiteral("Mode")).toInt() == int(TDBMusicBlockConfigItemMode::bcimFolder);
    switch (iColumn) {
    case 0:
        // The number comes from the row's current place, so the first row shows 1 and the numbers
        // follow when entries move.
        return QString::number(iNode.Row() + 1);
    case 1: {
        if (folderMode)
            return MusicFolderCaption(fFolders, entry->GetField(QStringLiteral("Folder")).toString(),
                                      entry->GetField(QStringLiteral("Recursive")).toBool());
        const QString id = entry->GetField(QStringLiteral("Item")).toString();
        // A view asks for cell texts again and again while painting, so the caption of each ID is
        // fetched once and then kept as long as the view lives. insert() returns the new element's
        // iterator, which makes cached valid on both paths.
        auto cached = fIDAndTitleCache.find(id);
        if (cached == fIDAndTitleCache.end())
            cached = fIDAndTitleCache.insert(id, DBItemCaption(fDatabase, id));
        return *cached;
    }
    case 2: {
        // The filter belongs to folder entries; an entry for a specific item leaves this column
        // empty.
        if (!folderMode)
            return {};
        QStringList parts;
        const auto type = TPlaylistItemType(entry->GetField(QStringLiteral("ItemType")).toInt());
        // An unknown type means no restriction by type and adds no part. A type and two attributes
        // give three parts, separated by commas.
        if (type != TPlaylistItemType::pitUnknown)
            parts << QStringLiteral("Type=%1").arg(TEnum<TPlaylistItemType>::ToCaption(type));
        const IStringsPtr attributes = entry->GetAttributes();
        for (int i = 0; attributes && i < attributes->GetCount(); ++i)
            parts << attributes->GetItem(i);
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

TDBTransitionRuleListTreeView::TDBTransitionRuleListTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase,
                                                             IInstanceDataPtr iInstance)
    : TMusicTemplateListTreeView(iOwner, std::move(iDatabase), std::move(iInstance)) {
    // The stretched column is 3, the folder, where the block view stretches column 1.
    SetUpColumns(*this, {Translate("#"), Translate("Item 1"), Translate("Item 2"), Translate("Folder")},
                 {30, 150, 150, 200}, 3);
}

QString TDBTransitionRuleListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto rule = std::dynamic_pointer_cast<IDBTransitionRule>(iNode.Item);
    if (!rule)
        return {};
    switch (iColumn) {
    case 0:
        // Unlike the block view, this column shows a field of the rule and not the row's position.
        return rule->GetField(QStringLiteral("MusicItemCount")).toString();
    case 1:
        return Condition(rule->GetField(QStringLiteral("Item1AttributeName")),
                         rule->GetField(QStringLiteral("Item1AttributeValue")));
    case 2:
        return Condition(rule->GetField(QStringLiteral("Item2AttributeName")),
                         rule->GetField(QStringLiteral("Item2AttributeValue")));
    case 3:
        return MusicFolderCaption(fFolders, rule->GetField(QStringLiteral("Folder")).toString(),
                                  rule->GetField(QStringLiteral("Recursive")).toBool());
    default:
        return {};
    }
}
