/*
 * Fills a lazily loaded tree from database requests and turns the focused node into the query of
 * the item list beside it. A node's type selects what InitChildren fetches below it and what
 * FocusChanged asks for; its id, prefix or attribute fields supply the values. Changes go to the
 * database first and to the tree or item list afterwards, so an exception from the request leaves
 * the display as it was. Drops are checked by the CanDrop methods while dragging and again before
 * the change. NewFolder and ShowFolderConfig rely on the focused folder that FocusChanged stored.
 */
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/Access/DBUserLevel.h"
#include "DB/GUI/DBFolderConfigForm.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "GUI/Forms/MessageDialog.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

using namespace DBBrowserNode;

namespace {

const QString cFolderMimeType = QStringLiteral("application/x-ondalis-dbfolder");

// Pairs with an empty value are added too; the request for items without an artist depends on
// that.
IStringsPtr Parameters(std::initializer_list<std::pair<QString, QString>> iPairs) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const auto& [name, value] : iPairs)
        result->AddValue(name, value);
    return result;
}

// Item type nodes keep the type's ordinal as decimal text in their id, and this turns it back into
// the key that requests use. An ordinal outside the enum gives an empty key. Text that is no
// number is read by toInt as 0 and so counts as ordinal 0.
QString ItemTypeKey(const QString& iOrdinal) {
    const int ordinal = iOrdinal.toInt();
    return ordinal >= 0 && ordinal < EnumCount<TPlaylistItemType>()
               ? TEnum<TPlaylistItemType>::ToKey(TPlaylistItemType(ordinal))
               : QString();
}

// Reads a name or id that may arrive as text or as a number, so a numeric id 17 becomes "17". Null
// and values of other types give an empty string instead of an exception.
QString TextOf(const IPersistentStoragePtr& iValue) {
    if (!iValue)
        return QString();
    if (iValue->GetType() == TPersistentType::ptString)
        return iValue->AsString()->GetValue();
    if (iValue->GetType() == TPersistentType::ptNumber)
        return QString::number(iValue->AsNumber()->GetIntValue());
    return QString();
}

} // namespace

TDBBrowserTreeView::TDBBrowserTreeView(QWidget* iOwner, IDBConnectionPtr iConnection,
                                       IInstanceDataPtr iInstance, TDBItemTreeView* iItemTreeView)
    : TDBBaseBrowserTreeView(iOwner, std::move(iConnection), std::move(iInstance)),
      fItemTreeView(iItemTreeView), fStandardAttributes(fInstance->GetStandardAttributes()) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    fPopupMenu = new QMenu(this);
    fMIFolderConfig = fPopupMenu->addAction(Translate("Folder Properties"));
    // Whether the action shows depends on the focused node and the user level, so it is worked out
    // when the menu opens and not once here.
    connect(fPopupMenu, &QMenu::aboutToShow, this, [this] { UpdatePopupMenu(); });
    connect(fMIFolderConfig, &QAction::triggered, this,
            [this] { ReportingErrors([this] { ShowFolderConfig(); }); });
    fDBRoot = AddNode(GetTreeModel().Root(), -1, cDatabase, fDatabase->GetCaption(), QString(), true);
    // Expanding the root leads to InitChildren, which sets fFolderRoot; until then NewFolder
    // returns without doing anything.
    ExpandNode(fDBRoot);
}

// Levels are compared by their enum values, so a higher level includes what the lower ones may do.
// The order of the enum therefore matters.
bool TDBBrowserTreeView::Allows(TDBUserLevel iLevel) const {
    return int(fDatabase->GetUserLevel()) >= int(iLevel);
}

// Callers loop over the result without checking it, because a missing answer or one that is not an
// array ends here in an exception.
IPersistentArrayPtr TDBBrowserTreeView::GetArray(const QString& iURL, const IStringsPtr& iParameters) {
    const IPersistentStoragePtr answer =
        fDatabase->ProcessRequest(QStringLiteral("GET"), iURL, nullptr, iParameters, nullptr);
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        throw EMessage(QStringLiteral("Invalid answer to GET %1").arg(iURL));
    return answer->AsArray();
}

// Looks at direct children only and compares captions with case. GroupValues relies on it to keep
// one node per date group.
TListTreeNode* TDBBrowserTreeView::FindChild(TListTreeNode* iParent, int iNodeType,
                                             const QString& iCaption) const {
    for (const auto& child : iParent->Children) {
        const TDBBrowserNodeData* data = DataOf(child.get());
        if (data && data->NodeType == iNodeType && data->Caption == iCaption)
            return child.get();
    }
    return nullptr;
}

// Matches by id and not by caption, so that NewFolder finds its own folder even beside another one
// called "New Folder".
TListTreeNode* TDBBrowserTreeView::FindFolderNode(TListTreeNode* iParent, const QString& iID) const {
    for (const auto& child : iParent->Children) {
        const TDBBrowserNodeData* data = DataOf(child.get());
        if (data && data->NodeType == cFolder && data->id == iID)
            return child.get();
    }
    return nullptr;
}

// fFolderRoot points to a child of the database node, so freeing those children on collapse would
// leave that pointer dangling. Nodes that do free their children have them requested again at the
// next expansion.
bool TDBBrowserTreeView::FreesChildrenOnCollapse(const TListTreeNode* iNode) const {
    const TDBBrowserNodeData* data = DataOf(iNode);
    // The fixed nodes under the root stay; date groups keep what they fetched.
    return data && data->NodeType != cDatabase && data->NodeType != cDateGroup;
}

TDatabaseIcon TDBBrowserTreeView::NodeIcon(const TDBBrowserNodeData& iData) const {
    switch (iData.NodeType) {
    case cDatabase:
        return TDatabaseIcon::diDatabase;
    case cFolderRoot:
        return TDatabaseIcon::diFolderRoot;
    case cArtistsRoot:
        return TDatabaseIcon::diArtists;
    case cTypesRoot:
        return TDatabaseIcon::diTypes;
    case cAttributesRoot:
        return TDatabaseIcon::diAttributes;
    case cStoragesRoot:
        return TDatabaseIcon::diStorages;
    case cAdvertisingRoot:
        return TDatabaseIcon::diAdvertising;
    // Folders, single artists, item types, date groups and attribute values share the folder icon.
    default:
        return TDatabaseIcon::diFolder;
    }
}

// In the branches that ask the database, the request comes before the first AddNode, so a failing
// one leaves the node without children instead of with part of them.
void TDBBrowserTreeView::InitChildren(TListTreeNode* iNode) {
    TDBBrowserNodeData* data = DataOf(iNode);
    switch (data->NodeType) {
    case cDatabase:
        fFolderRoot = AddNode(iNode, -1, cFolderRoot, Translate("Folders"), QString(), true);
        AddNode(iNode, -1, cArtistsRoot, Translate("Artists"), QString(), true);
        AddNode(iNode, -1, cTypesRoot, Translate("Types"), QString(), true);
        AddNode(iNode, -1, cAttributesRoot, Translate("Attributes"), QString(), true);
        AddNode(iNode, -1, cStoragesRoot, Translate("Storages"), QString(), true);
        if (fDatabase->AdvertisingModuleAvailable())
            AddNode(iNode, -1, cAdvertisingRoot, Translate("Advertising"), QString(), true);
        break;
    case cFolderRoot:
        AddFolderNodes(iNode, QStringLiteral("root"));
        // Unsorted goes behind the folders. NewFolder and DropFolder look for this node and insert
        // their folder before it.
        AddNode(iNode, -1, cUnsorted, Translate("Unsorted"));
        break;
    case cFolder:
        AddFolderNodes(iNode, data->id);
        break;
    case cArtistsRoot: {
        const IPersistentArrayPtr artists = GetArray(QStringLiteral("/artists/"));
        for (int i = 0; i < artists->GetCount(); ++i) {
            const QString name = TextOf(artists->GetItem(i));
            // A null entry also comes out of TextOf empty and gives a "(not set)" node. That node
            // has its own type, so that focusing it asks for an empty artist.
            if (name.isEmpty())
                AddNode(iNode, -1, cNoArtist, Translate("(not set)"));
            else
                AddNode(iNode, -1, cArtist, name, name);
        }
        break;
    }
    case cTypesRoot:
        // The types come from the enum without a request. The id holds the ordinal, which
        // ItemTypeKey reads back when the node is focused or dropped on.
        for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i)
            AddNode(iNode, -1, cItemType, TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)),
                    QString::number(i));
        break;
    case cAttributesRoot: {
        const IPersistentArrayPtr names = GetArray(QStringLiteral("/attributes/"));
        for (int i = 0; i < names->GetCount(); ++i) {
            const QString name = TextOf(names->GetItem(i));
            TListTreeNode* node = AddNode(iNode, -1, cAttribute, name, QString(), true);
            // The value requests and FocusChanged read this field and not the caption, and AddNode
            // does not take it, so it has to be set here.
            DataOf(node)->AttributeName = name;
        }
        break;
    }
    case cAttribute:
    case cDateGroup:
        AddAttributeValues(iNode);
        break;
    case cStoragesRoot: {
        const IPersistentArrayPtr storages = GetArray(QStringLiteral("/storages/"));
        for (int i = 0; i < storages->GetCount(); ++i) {
            const IPersistentStoragePtr storage = storages->GetItem(i);
            // Entries that are not objects are passed over, so one odd entry does not stop the
            // rest of the list.
            if (!storage || storage->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr object = storage->AsObject();
            AddNode(iNode, -1, cStorage, TextOf(object->FindValue(QStringLiteral("Name"))),
                    TextOf(object->FindValue(QStringLiteral("_id"))));
        }
        break;
    }
    case cAdvertisingRoot:
        AddNode(iNode, -1, cCurrentCampaigns, Translate("Current campaigns"));
        AddNode(iNode, -1, cAllCampaigns, Translate("All campaigns"));
        // This is an ordinary item type node with the ordinal of the advertising type. Focusing it
        // or dropping items on it therefore works exactly as for the same type under Types.
        AddNode(iNode, -1, cItemType, Translate("Available spots"),
                QString::number(int(TPlaylistItemType::pitAdvertising)));
        break;
    default:
        break;
    }
}

// Lists the direct subfolders of one folder, where the id "root" stands for the top level. Deeper
// levels are requested when their own parent is expanded.
void TDBBrowserTreeView::AddFolderNodes(TListTreeNode* iNode, const QString& iParentID) {
    const IPersistentArrayPtr folders =
        GetArray(QStringLiteral("/folders/"), Parameters({{QStringLiteral("parent"), iParentID}}));
    for (int i = 0; i < folders->GetCount(); ++i) {
        const IPersistentStoragePtr folder = folders->GetItem(i);
        if (!folder || folder->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr object = folder->AsObject();
        // The subfolder count decides whether the node can be expanded before its children are
        // known; without that field it counts as 0 and the node is a leaf.
        AddNode(iNode, -1, cFolder, TextOf(object->FindValue(QStringLiteral("Name"))),
                TextOf(object->FindValue(QStringLiteral("_id"))),
                object->FindNumber(QStringLiteral("SubfolderCount"), 0) > 0);
    }
}

void TDBBrowserTreeView::AddAttributeValues(TListTreeNode* iNode) {
    const TDBBrowserNodeData data = *DataOf(iNode);
    IStringsPtr parameters = Parameters({{QStringLiteral("attribute"), data.AttributeName}});
    // Below a date group the request is narrowed to values with the group's prefix, for example
    // "2024-03-" for a month.
    if (data.NodeType == cDateGroup)
        parameters->AddValue(QStringLiteral("prefix"), data.Prefix);
    const IPersistentArrayPtr answer = GetArray(QStringLiteral("/attributevalues/"), parameters);
    QStringList values;
    for (int i = 0; i < answer->GetCount(); ++i)
        values << TextOf(answer->GetItem(i));
    if (data.NodeType == cAttribute) {
        const IStandardAttributePtr standard =
            fStandardAttributes ? fStandardAttributes->FindByName(data.AttributeName) : nullptr;
        // Attributes that are not among the standard ones count as single-line text, so their
        // values are listed flat without date groups.
        const TAttributeKind kind = standard ? standard->GetKind() : TAttributeKind::akSingleLine;
        // The value "2024-03-15" gives a year group with caption "2024" and prefix "2024-".
        // Subtype 0 starts the levels for dates and subtype 2 those for dates with a time, since
        // the patterns below differ by the time part.
        if (kind == TAttributeKind::akDate)
            GroupValues(iNode, values, QStringLiteral("^((\\d\\d\\d\\d)-)\\d\\d-\\d\\d$"), cDateGroup, 0,
                        data.AttributeName);
        else if (kind == TAttributeKind::akDateTime)
            GroupValues(iNode, values,
                        QStringLiteral("^((\\d\\d\\d\\d)-)\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"), cDateGroup,
                        2, data.AttributeName);
        // GroupValues has taken out the values that fit the date pattern. What remains, such as
        // "2024" or free text in a date attribute, is still shown here as plain values after the
        // groups.
        for (const QString& value : values) {
            TListTreeNode* node = AddNode(iNode, -1, cAttributeValue, value);
            DataOf(node)->AttributeName = data.AttributeName;
            DataOf(node)->AttributeValue = value;
        }
        return;
    }
    // The prefix becomes part of a regular expression and must match literally, so its characters
    // are escaped first.
    const QString prefix = QRegularExpression::escape(data.Prefix);
    // The subtype tells which level to build below the group: 0 months and 1 days of a date, 2
    // months, 3 days and 4 times of a date with time. Values that do not fit the level's pattern
    // get no node here, unlike directly under the attribute.
    switch (data.SubType) {
    case 0:
        // With prefix "2024-", the value "2024-03-15" gives a month group with caption "2024-03"
        // and prefix "2024-03-", which the next level uses in turn.
        GroupValues(iNode, values, QStringLiteral("^((%1\\d\\d)-)\\d\\d$").arg(prefix), cDateGroup, 1,
                    data.AttributeName);
        break;
    case 1:
        // A day is the last level of a plain date, so it becomes a value node. The doubled
        // brackets make captures 1 and 2 equal, because GroupValues reads both.
        GroupValues(iNode, values, QStringLiteral("^((%1\\d\\d))$").arg(prefix), cAttributeValue, 0,
                    data.AttributeName);
        break;
    case 2:
        GroupValues(iNode, values, QStringLiteral("^((%1\\d\\d)-)\\d\\dT\\d\\d:\\d\\d:\\d\\d$").arg(prefix),
                    cDateGroup, 3, data.AttributeName);
        break;
    case 3:
        // The prefix of a day group includes the "T", as in "2024-03-15T", so the level below has
        // only the time left to match.
        GroupValues(iNode, values, QStringLiteral("^((%1\\d\\d)T)\\d\\d:\\d\\d:\\d\\d$").arg(prefix),
                    cDateGroup, 4, data.AttributeName);
        break;
    case 4:
        // Here the first capture is the whole prefix and the second the time.
        // "2024-03-15T08:30:00" is shown as "08:30:00", while the node keeps the full value for
        // the item request.
        GroupValues(iNode, values, QStringLiteral("^(%1)(\\d\\d:\\d\\d:\\d\\d)$").arg(prefix),
                    cAttributeValue, 0, data.AttributeName);
        break;
    default:
        break;
    }
}

// Makes one child per distinct second capture of iPattern and stores the first capture as the
// prefix for the next level. Matching values are taken out of ioValues, and the others stay there
// in their old order. The pattern must therefore have two capture groups.
void TDBBrowserTreeView::GroupValues(TListTreeNode* iNode, QStringList& ioValues, const QString& iPattern,
                                     int iNodeType, int iSubType, const QString& iAttribute) {
    const QRegularExpression pattern(iPattern);
    QStringList rest;
    for (const QString& value : ioValues) {
        const QRegularExpressionMatch match = pattern.match(value);
        if (!match.hasMatch()) {
            rest << value;
            continue;
        }
        const QString caption = match.captured(2);
        // A second value of the same group, such as another day of a month already added, is used
        // up here without a new node.
        if (FindChild(iNode, iNodeType, caption))
            continue;
        // Row 0 puts a new group before the earlier ones, so values that arrive in ascending order
        // are shown with the latest on top.
        TListTreeNode* node = AddNode(iNode, 0, iNodeType, caption, QString(), iNodeType == cDateGroup);
        TDBBrowserNodeData* data = DataOf(node);
        data->SubType = iSubType;
        data->Prefix = match.captured(1);
        data->AttributeName = iAttribute;
        // Only value nodes stand for one full value; a date group is identified by its prefix.
        if (iNodeType == cAttributeValue)
            data->AttributeValue = value;
    }
    ioValues = rest;
}

void TDBBrowserTreeView::FocusChanged(TListTreeNode* iNode) {
    // The three fields describe the present focus only. Clearing them first keeps an old folder id
    // from staying in force when an artist or a storage is focused.
    fFocusedFolder.clear();
    fFocusedAttribute.clear();
    fFocusedAttributeValue.clear();
    const TDBBrowserNodeData* data = DataOf(iNode);
    QString url = QStringLiteral("/items/");
    IStringsPtr parameters;
    // Without a node the type is taken as 0, which leads to the default branch, so the other
    // branches may use data freely.
    switch (data ? data->NodeType : 0) {
    case cFolder:
        fFocusedFolder = data->id;
        parameters = Parameters({{QStringLiteral("folder"), data->id}});
        break;
    case cUnsorted:
        parameters = Parameters({{QStringLiteral("folder"), QStringLiteral("unsorted")}});
        break;
    case cArtist:
        parameters = Parameters({{QStringLiteral("artist"), data->id}});
        break;
    case cNoArtist:
        // The empty artist is passed explicitly; leaving the parameter out would not ask for items
        // without an artist.
        parameters = Parameters({{QStringLiteral("artist"), QString()}});
        break;
    case cItemType:
        parameters = Parameters({{QStringLiteral("type"), ItemTypeKey(data->id)}});
        break;
    case cAttribute:
        fFocusedAttribute = data->AttributeName;
        parameters = Parameters({{QStringLiteral("attribute"), data->AttributeName}});
        break;
    case cDateGroup:
        fFocusedAttribute = data->AttributeName;
        parameters = Parameters(
            {{QStringLiteral("attribute"), data->AttributeName}, {QStringLiteral("prefix"), data->Prefix}});
        break;
    case cAttributeValue:
        fFocusedAttribute = data->AttributeName;
        fFocusedAttributeValue = data->AttributeValue;
        parameters = Parameters({{QStringLiteral("attribute"), data->AttributeName},
                                 {QStringLiteral("value"), data->AttributeValue}});
        break;
    case cStorage:
        parameters = Parameters({{QStringLiteral("storage"), data->id}});
        break;
    case cCurrentCampaigns:
        parameters = Parameters({{QStringLiteral("withcampaign"), QStringLiteral("current")}});
        break;
    case cAllCampaigns:
        parameters = Parameters({{QStringLiteral("withcampaign"), QStringLiteral("all")}});
        break;
    default:
        // Nodes that just group others, such as the database or Artists, have no items of their
        // own. The item list then gets an empty URL and no parameters.
        url.clear();
        break;
    }
    if (fItemTreeView)
        ReportingErrors([&] { fItemTreeView->SetURLAndParameters(url, parameters); });
    TDBBaseBrowserTreeView::FocusChanged(iNode);
}

// Also decides whether RenameFolder and the editing step of NewFolder go ahead, so the user level
// is checked in one place for them.
bool TDBBrowserTreeView::CanEditNode(const TListTreeNode& iNode) {
    const TDBBrowserNodeData* data = DataOf(&iNode);
    return data && data->NodeType == cFolder && Allows(TDBUserLevel::ulFolderManager);
}

void TDBBrowserTreeView::NodeEdited(TListTreeNode& iNode, const QString& iText) {
    ReportingErrors([&] { RenameFolder(&iNode, iText); });
}

// Returns false without a request if the node may not be edited or the name is unchanged. The
// caption changes after the request, so an exception there keeps the old name in the tree. The
// node stays in its row even if the new name would sort elsewhere.
bool TDBBrowserTreeView::RenameFolder(TListTreeNode* iNode, const QString& iName) {
    TDBBrowserNodeData* data = DataOf(iNode);
    if (!data || !CanEditNode(*iNode) || data->Caption == iName)
        return false;
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(QStringLiteral("Name"), iName);
    fDatabase->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/folders/%1").arg(data->id), document,
                              nullptr, nullptr);
    data->Caption = iName;
    GetTreeModel().NodeChanged(iNode);
    return true;
}

void TDBBrowserTreeView::NewFolder() {
    if (!fFolderRoot)
        return;
    TListTreeNode* focused = FocusedNode();
    // The stored folder id and the focused node must both point to a folder; otherwise the new one
    // goes to the top level.
    const bool underFolder = !fFocusedFolder.isEmpty() && focused && DataOf(focused)->NodeType == cFolder;
    TListTreeNode* parent = underFolder ? focused : fFolderRoot;
    const QString caption = Translate("New Folder");
    const QString id =
        fDatabase->CreateFolder(caption, underFolder ? fFocusedFolder : QStringLiteral("root"));
    TListTreeNode* node = nullptr;
    // If the parent's children are loaded and visible, one node is added to them by hand.
    // Otherwise the parent is marked as not loaded and expanded, so that its children are fetched
    // again, now with the new folder among them.
    if (IsExpanded(parent) && !DataOf(parent)->ExpectChildren) {
        int row = int(parent->Children.size());
        if (parent == fFolderRoot)
            for (const auto& child : parent->Children)
                if (DataOf(child.get())->NodeType == cUnsorted) {
                    // Takes the row of Unsorted, so that the new folder lands just before it and
                    // Unsorted stays last.
                    row = child->Row();
                    break;
                }
        node = AddNode(parent, row, cFolder, caption, id);
    } else {
        SetExpectChildren(parent);
        ExpandNode(parent);
        node = FindFolderNode(parent, id);
        if (!node)
            throw EAssertionFailed(QStringLiteral("The new folder is not in its parent"));
    }
    const QModelIndex index = GetTreeModel().IndexOf(node, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The folder exists by now whatever the user's level; without the right to rename it is
    // selected but not opened for editing.
    if (CanEditNode(*node))
        edit(index);
}

void TDBBrowserTreeView::DeleteFolder() {
    TListTreeNode* node = FocusedNode();
    const TDBBrowserNodeData* data = DataOf(node);
    if (!data || data->NodeType != cFolder || data->id.isEmpty())
        return;
    fDatabase->ProcessRequest(QStringLiteral("DELETE"), QStringLiteral("/folders/%1").arg(data->id), nullptr,
                              nullptr, nullptr);
    // The neighbour is picked while the node is still in its parent. With three children, deleting
    // row 2 picks row 1, since there is no row 3. Unsorted counts as a sibling too, so it gets the
    // focus after the last top-level folder is deleted.
    TListTreeNode* parent = node->Parent;
    const std::size_t row = std::size_t(node->Row());
    TListTreeNode* next = row + 1 < parent->Children.size() ? parent->Children[row + 1].get()
                          : row > 0                         ? parent->Children[row - 1].get()
                                                            : parent;
    // The focus moves first, so that the item list never shows a folder that is gone.
    selectionModel()->setCurrentIndex(GetTreeModel().IndexOf(next),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GetTreeModel().DeleteNode(node);
}

// Either node may be null, which gives false, so callers can pass the result of DropTarget
// unchecked.
bool TDBBrowserTreeView::CanDropFolder(const TListTreeNode* iFolder, const TListTreeNode* iTarget) const {
    const TDBBrowserNodeData* folder = DataOf(iFolder);
    const TDBBrowserNodeData* target = DataOf(iTarget);
    if (!folder || !target || folder->NodeType != cFolder ||
        (target->NodeType != cFolder && target->NodeType != cFolderRoot))
        return false;
    if (iTarget == iFolder->Parent)
        return false;
    // Walking from the target up to the root catches both a drop on the folder itself and one
    // anywhere below it, which would cut the subtree off from the tree.
    for (const TListTreeNode* up = iTarget; up; up = up->Parent)
        if (up == iFolder)
            return false;
    return Allows(TDBUserLevel::ulFolderManager);
}

void TDBBrowserTreeView::DropFolder(TListTreeNode* iFolder, TListTreeNode* iTarget) {
    if (!CanDropFolder(iFolder, iTarget))
        throw EMessage(QStringLiteral("Invalid node type"));
    TDBBrowserNodeData* target = DataOf(iTarget);
    // Copied because DeleteNode below frees the node that holds this data, and its name and id are
    // needed for the new node.
    const TDBBrowserNodeData moved = *DataOf(iFolder);
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(QStringLiteral("Parent"),
                        target->NodeType == cFolderRoot ? QStringLiteral("root") : target->id);
    {
        fDatabase->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/folders/%1").arg(moved.id),
                                  document, nullptr, nullptr);
    }
    // A folder not yet loaded has the flag but no children, and a loaded one has children but no
    // flag. Either way the moved node must stay expandable.
    const bool hadChildren = moved.ExpectChildren || !iFolder->Children.empty();
    // The target outlives this, as CanDropFolder refuses targets inside the moved folder. Deleting
    // before the row is computed also means that rows are counted without the old node.
    GetTreeModel().DeleteNode(iFolder);
    // With the target's children not shown or not loaded there is no place to insert; the folder
    // appears when the target is next expanded and its children are fetched.
    if (!IsExpanded(iTarget) || target->ExpectChildren) {
        SetExpectChildren(iTarget);
        return;
    }
    int row = int(iTarget->Children.size());
    for (const auto& child : iTarget->Children) {
        const TDBBrowserNodeData* data = DataOf(child.get());
        // Inserts before the first larger name, ignoring case. Moving "jazz" to "Blues", "Rock",
        // Unsorted stops at "Rock" and gives row 1; "Soul" stops at Unsorted and gives row 2.
        if (data->NodeType == cUnsorted || data->Caption.compare(moved.Caption, Qt::CaseInsensitive) > 0) {
            row = child->Row();
            break;
        }
    }
    TListTreeNode* node = AddNode(iTarget, row, cFolder, moved.Caption, moved.id, hadChildren);
    *DataOf(node) = moved;
    // The copied data brought the old flag along, which is false for a folder that was loaded. Its
    // children were not moved with it, so they have to be requested anew.
    DataOf(node)->ExpectChildren = hadChildren;
}

bool TDBBrowserTreeView::CanDropItems(const TListTreeNode* iTarget, bool iCopy) const {
    const TDBBrowserNodeData* target = DataOf(iTarget);
    // The focused node is refused because the item list already shows its items.
    if (!target || iTarget == FocusedNode())
        return false;
    switch (target->NodeType) {
    case cFolder:
    case cUnsorted:
        return Allows(TDBUserLevel::ulFolderManager);
    case cItemType:
        return Allows(TDBUserLevel::ulManager);
    default:
        return false;
    }
}

void TDBBrowserTreeView::DropItems(TListTreeNode* iTarget, const IStringsPtr& iIDs, bool iCopy) {
    if (!CanDropItems(iTarget, iCopy))
        throw EMessage(QStringLiteral("Invalid node type"));
    const TDBBrowserNodeData* target = DataOf(iTarget);
    const TDBBrowserNodeData* focused = DataOf(FocusedNode());
    const int focusedType = focused ? focused->NodeType : 0;
    // The ids are put into one array that the requests below share.
    auto ids = std::make_shared<TPersistentArray>();
    for (int i = 0; i < iIDs->GetCount(); ++i)
        ids->AddString(iIDs->GetItem(i));
    const auto post = [&](const QString& iURL) {
        fDatabase->ProcessRequest(QStringLiteral("POST"), iURL, ids, nullptr, nullptr);
    };
    bool removeRows = false;
    {
        switch (target->NodeType) {
        case cFolder:
            // With Ctrl the items keep their other folders: they are taken out of the target alone
            // and then added to it.
            if (iCopy) {
                post(QStringLiteral("/delete/folders/%1/items/").arg(target->id));
            } else if (focusedType == cFolder) {
                post(QStringLiteral("/delete/folders/%1/items/").arg(focused->id));
                removeRows = true;
            } else {
                // From other views there is no source folder, so the items leave all folders
                // before going into the target. Their rows go only if the list shows the unsorted
                // items; a list by artist or type still contains them.
                post(QStringLiteral("/delete/folders/all/items/"));
                removeRows = focusedType == cUnsorted;
            }
            post(QStringLiteral("/folders/%1/items/").arg(target->id));
            break;
        case cUnsorted:
            // Being unsorted means being in no folder, so removal from all folders is the whole
            // step.
            post(QStringLiteral("/delete/folders/all/items/"));
            removeRows = focusedType == cFolder || focusedType == cUnsorted;
            break;
        case cItemType: {
            auto document = std::make_shared<TPersistentObject>();
            document->SetValue(QStringLiteral("Items"), ids);
            document->SetString(QStringLiteral("Type"), ItemTypeKey(target->id));
            fDatabase->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/batch/items/type"), document,
                                      nullptr, nullptr);
            // Rows leave the list only if it shows another type. The ids are ordinals, so dragging
            // from "Available spots" to the advertising type under Types keeps the rows.
            removeRows = focusedType == cItemType && focused->id != target->id;
            break;
        }
        default:
            throw EMessage(QStringLiteral("Invalid node type"));
        }
    }
    // Reached after the requests have gone through, so an exception leaves the rows in place. An
    // item without a row in the list is skipped.
    if (removeRows && fItemTreeView)
        for (int i = 0; i < iIDs->GetCount(); ++i)
            if (TListTreeNode* row = fItemTreeView->NodeOfID(iIDs->GetItem(i)))
                fItemTreeView->GetTreeModel().DeleteNode(row);
}

void TDBBrowserTreeView::UpdatePopupMenu() {
    const TDBBrowserNodeData* data = DataOf(FocusedNode());
    fMIFolderConfig->setVisible(data && data->NodeType == cFolder && Allows(TDBUserLevel::ulManager));
}

void TDBBrowserTreeView::contextMenuEvent(QContextMenuEvent* iEvent) {
    fPopupMenu->popup(iEvent->globalPos());
}

void TDBBrowserTreeView::startDrag(Qt::DropActions) {
    TListTreeNode* node = FocusedNode();
    const TDBBrowserNodeData* data = DataOf(node);
    if (!data || data->NodeType != cFolder)
        return;
    // Drops inside this view use this pointer and not the MIME data. It is set just for the
    // duration of exec, which returns when the drag has ended. DropFolder may have deleted the
    // node by then, so node and data must not be used after exec.
    fDraggedFolder = node;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(cFolderMimeType, data->id.toUtf8());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    fDraggedFolder = nullptr;
}

TListTreeNode* TDBBrowserTreeView::DropTarget(const QDropEvent& iEvent) const {
    const QPoint position = iEvent.position().toPoint();
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return nullptr;
    // Only a drop on the node itself counts, not one between two nodes.
    const QRect rect = visualRect(index);
    // A fifth of the row height, at least 2 pixels, is cut off at the top and bottom. In a row 20
    // pixels high, from 0 to 19, the positions 4 to 15 count as on the node.
    const int margin = qMax(2, rect.height() / 5);
    if (position.y() < rect.top() + margin || position.y() > rect.bottom() - margin)
        return nullptr;
    return GetTreeModel().NodeOf(index);
}

bool TDBBrowserTreeView::AcceptsDrag(const QDropEvent& iEvent) const {
    TListTreeNode* target = DropTarget(iEvent);
    // Folder drags start in this view and item drags in the item list or its viewport; drags from
    // elsewhere are refused. The check for a null item list matters, since a drag from another
    // program has a null source and would compare equal to it.
    if (iEvent.source() == this)
        return fDraggedFolder && CanDropFolder(fDraggedFolder, target);
    const bool fromItems =
        fItemTreeView && (iEvent.source() == fItemTreeView || iEvent.source() == fItemTreeView->viewport());
    return fromItems && CanDropItems(target, iEvent.modifiers().testFlag(Qt::ControlModifier));
}

// Accepts without looking at the target, because Qt sends no move events for a drag that was
// refused on entry. dragMoveEvent then decides node by node.
void TDBBrowserTreeView::dragEnterEvent(QDragEnterEvent* iEvent) {
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
}

void TDBBrowserTreeView::dragMoveEvent(QDragMoveEvent* iEvent) {
    if (AcceptsDrag(*iEvent)) {
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}

void TDBBrowserTreeView::dropEvent(QDropEvent* iEvent) {
    TListTreeNode* target = DropTarget(*iEvent);
    // Tells the source that there is nothing left for it to do: DropFolder and DropItems remove
    // the moved nodes and rows themselves.
    iEvent->setDropAction(Qt::IgnoreAction);
    iEvent->accept();
    // The target may be null or unsuitable here. DropFolder and DropItems check it again and throw
    // "Invalid node type".
    ReportingErrors([&] {
        if (iEvent->source() == this && fDraggedFolder)
            DropFolder(fDraggedFolder, target);
        else if (fItemTreeView)
            DropItems(target, fItemTreeView->GetSelectedIDs(),
                      iEvent->modifiers().testFlag(Qt::ControlModifier));
    });
}

void TDBBrowserTreeView::ShowFolderConfig() {
    if (fFocusedFolder.isEmpty() || !Allows(TDBUserLevel::ulManager))
        return;
    // The form has no parent to delete it later in this method's care, so the pointer frees it
    // when exec returns or throws.
    std::unique_ptr<TDBFolderConfigForm> form(
        CreateInstanceForm<TDBFolderConfigForm>(window(), fInstance, fDatabase, fFocusedFolder));
    form->exec();
}
