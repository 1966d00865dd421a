/*
 * Shows database items as rows of a tree, one persistent object per row, and turns the selected
 * rows back into IDs, playlists and drags. Query rows pass through InitRowObject, while edited or
 * added items pass through FillObjectFromItem. Both write the same member names, which
 * GetNodeText, CompareNodes and RowBackground then read. Columns come in three runs: the fixed
 * ones of TColumn, one per cue marker, and one per standard attribute, split by fFirstMarkerColumn
 * and fFirstAttributeColumn. Work on whole items loads them again by ID through GetSelection,
 * because a row holds only what the list displays.
 */
#include "DB/GUI/TreeViews/DBItemTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/FontSettings.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/Access/DBUserLevel.h"
#include "DB/GUI/DroppedFiles.h"
#include "DB/GUI/TreeViews/ItemDetailColumns.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Editors/MassEditItemForm.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace {

// The order is shared with the captions and the widths in the constructor, so a new column must go
// into all three at the same position.
enum TColumn { cID, cExtID, cTitle, cArtist, cType, cDuration, cFilename, cLastUse, cNextUse };

// Paints each cell's background as the view asks, before the text.
class TItemColorDelegate final : public QStyledItemDelegate {
public:
    using TBackground = std::function<QVariant(const QModelIndex&)>;
    TItemColorDelegate(QObject* iParent, TBackground iBackground)
        : QStyledItemDelegate(iParent), fBackground(std::move(iBackground)) {}
    void paint(QPainter* iPainter, const QStyleOptionViewItem& iOption,
               const QModelIndex& iIndex) const override {
        // The fill comes before the base class paints, so that text and selection are drawn on top
        // of it. An invalid QVariant means no colour of its own and leaves the cell to the base
        // class.
        const QVariant color = fBackground(iIndex);
        if (color.isValid())
            iPainter->fillRect(iOption.rect, color.value<QColor>());
        QStyledItemDelegate::paint(iPainter, iOption, iIndex);
    }

private:
    TBackground fBackground;
};

// A row without an object and an object without the member both give 0, which the callers treat as
// "no value".
double NumberOf(const IPersistentObjectPtr& iObject, const QString& iName) {
    return iObject ? iObject->FindNumber(iName, 0) : 0;
}

TPlaylistItemType TypeOf(const QString& iKey) {
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    // An unknown or empty key ends as pitUnknown. It is assigned again on failure, so that the
    // result does not depend on what FromKey leaves in the variable.
    if (!TEnum<TPlaylistItemType>::FromKey(iKey, type))
        type = TPlaylistItemType::pitUnknown;
    return type;
}

// Marker columns follow the order of TCuePositionType, so the offset within the marker columns is
// the enum value. The key made from it is the member name under "Markers", for reading, sorting
// and writing alike.
QString MarkerKey(int iMarker) {
    return TEnum<TCuePositionType>::ToKey(TCuePositionType(iMarker));
}

// Compares instead of subtracting: the difference of 0.25 and 0.5, cut to an int, would be 0 and
// make the two equal.
int CompareNumbers(double iA, double iB) {
    return iA < iB ? -1 : (iA > iB ? 1 : 0);
}

} // namespace

TDBItemTreeView::TDBItemTreeView(QWidget* iOwner, IDBConnectionPtr iConnection, IInstanceDataPtr iInstance)
    : TDBQueryTreeView(iOwner, std::move(iConnection), std::move(iInstance)) {
    IConfiguration& config = *fInstance->GetConfig();
    TFontSettings font;
    font.Name = this->font().family();
    // pointSize() is -1 for a font whose size was set in pixels, hence the fallback of 9.
    font.Size = this->font().pointSize() > 0 ? this->font().pointSize() : 9;
    config.ReadFontEx(cSkinCategory, {QStringLiteral("Database"), QStringLiteral("DatabaseLibrary")},
                      QString(), font);
    setFont(FontOfSettings(font));
    // Measured after setFont, since the default height follows the font in use: a font 16 pixels
    // high gives rows of 23. The height provider keeps a copy of the number, so a later change of
    // font does not alter the rows.
    const int nodeHeight =
        config.ReadInteger(cSkinCategory, QStringLiteral("Browser"), QStringLiteral("NodeHeight"),
                           QFontMetrics(this->font()).height() + 7);
    GetTreeModel().SetHeightProvider([nodeHeight](const TListTreeNode&) { return nodeHeight; });

    // Read once and kept for the life of the view. DisplayFilename needs the database ID and the
    // storages, and the attribute columns index into fAttributes by position.
    fAttributes = GetAllStandardAttributes(fInstance);
    fDatabaseID = fDatabase->GetDatabaseID();
    fStorages = fDatabase->GetStorages();

    QStringList captions{Translate("ID"),       Translate("Ext. ID"),        Translate("Title"),
                         Translate("Artist"),   Translate("Type"),           Translate("Duration"),
                         Translate("Filename"), Translate("Last Scheduled"), Translate("Next Scheduled")};
    const TItemDetailColumns details = SetItemDetailColumns(*this, GetTreeModel(), captions, fAttributes);
    fFirstMarkerColumn = details.FirstMarker;
    fFirstAttributeColumn = details.FirstAttribute;
    // One width for each fixed column. The loop runs up to the first marker column, so that index
    // must not exceed the nine entries here.
    const int widths[] = {50, 60, 300, 300, 100, 70, 200, 120, 120};
    for (int i = 0; i < fFirstMarkerColumn; ++i)
        setColumnWidth(i, widths[i]);
    // A view does not own its delegate, so the view is passed as parent to have it deleted along
    // with the view.
    setItemDelegate(new TItemColorDelegate(this, [this](const QModelIndex& iIndex) {
        return RowBackground(*GetTreeModel().NodeOf(iIndex), iIndex.column());
    }));
    SetSort(cTitle, Qt::AscendingOrder);
    setAcceptDrops(true);

    fPopupMenu = new QMenu(this);
    fMICopy = fPopupMenu->addAction(Translate("Copy"));
    fMICopy->setShortcut(QKeySequence::Copy);
    // With the widget context the shortcut fires only while this view has the focus, so it does
    // not clash with the copy shortcut of other widgets in the window. It also needs the action to
    // be added to the view itself, not just to the menu.
    fMICopy->setShortcutContext(Qt::WidgetShortcut);
    addAction(fMICopy);
    fPopupMenu->addSeparator();
    fMIReplaceDummyByFile = fPopupMenu->addAction(Translate("Upload audio file for dummy"));
    fMIReplaceFileByFile = fPopupMenu->addAction(Translate("Exchange audio file"));
    fMIReplaceFileByDummy = fPopupMenu->addAction(Translate("Convert into dummy"));
    fPopupMenu->addSeparator();
    fMIMassEditItem = fPopupMenu->addAction(Translate("Mass Edit"));
    fMIEditItem = fPopupMenu->addAction(Translate("Properties"));
    fPopupMenu->setDefaultAction(fMIEditItem);
    // Visibility is worked out each time the menu is about to open, so contextMenuEvent has
    // nothing to prepare.
    connect(fPopupMenu, &QMenu::aboutToShow, this, [this] { UpdatePopupMenu(); });
    connect(fMICopy, &QAction::triggered, this,
            [this] { ReportingErrors([this] { CopyPlaylistToClipboard(GetSelection(true)); }); });
    // Takes a pointer to the event member, not its value, and reads it when the action is
    // triggered. The owner can therefore assign or replace handlers after construction, and an
    // entry without a handler does nothing.
    const auto fire = [this](QAction* iAction, TItemEvent TDBItemTreeView::*iEvent) {
        connect(iAction, &QAction::triggered, this, [this, iEvent] {
            if (this->*iEvent)
                ReportingErrors([this, iEvent] { (this->*iEvent)(this); });
        });
    };
    fire(fMIEditItem, &TDBItemTreeView::fOnEditItem);
    fire(fMIReplaceDummyByFile, &TDBItemTreeView::fOnReplaceDummyByFile);
    fire(fMIReplaceFileByFile, &TDBItemTreeView::fOnReplaceFileByFile);
    fire(fMIReplaceFileByDummy, &TDBItemTreeView::fOnReplaceFileByDummy);
    connect(fMIMassEditItem, &QAction::triggered, this, [this] { ReportingErrors([this] { MassEdit(); }); });
}

void TDBItemTreeView::SetShowItemColors(TShowItemColors iValue) {
    fShowItemColors = iValue;
    // Colours are looked up while painting, so a repaint is enough and the model need not change.
    viewport()->update();
}

QVariant TDBItemTreeView::RowBackground(const TListTreeNode& iNode, int iColumn) const {
    // iColumn is the model's column, not the position on screen: if the user moves the ID column,
    // the colour moves with it.
    if (fShowItemColors == TShowItemColors::sicOff ||
        (fShowItemColors == TShowItemColors::sicFirstColumn && iColumn != 0))
        return {};
    const QString text = MemberText(GetObject(&iNode), QStringLiteral("Color"));
    if (text.isEmpty())
        return {};
    const QColor color(text);
    // A colour text that QColor cannot read gives a white cell, while an empty text above gives no
    // fill at all.
    return color.isValid() ? color : QColor(Qt::white);
}

// Turns "dbserver:<database ID>:<storage ID>:<path>" into the storage's name and the path. With
// storage 5 named Main, "dbserver:<this ID>:5:Music\a.mp3" becomes "<Main>\Music\a.mp3". Names
// without the prefix, or with the ID of another database, come back unchanged.
QString TDBItemTreeView::DisplayFilename(const QString& iFilename) const {
    static const QString prefix = QStringLiteral("dbserver:");
    if (!iFilename.startsWith(prefix))
        return iFilename;
    // The ID is escaped because it may hold characters with a meaning in a pattern. The storage
    // part ends at the first colon that fits, so later colons stay in the path.
    const QRegularExpression pattern(QStringLiteral("^dbserver:") + QRegularExpression::escape(fDatabaseID) +
                                     QStringLiteral(":(\\S+?):(.*)$"));
    const QRegularExpressionMatch match = pattern.match(iFilename);
    if (!match.hasMatch())
        return iFilename;
    const QString storage = fStorages ? fStorages->GetValue(match.captured(1)) : QString();
    // Both values go into one arg call, so a "%2" inside a storage name is not taken for a
    // placeholder.
    return QStringLiteral("<%1>\\%2").arg(storage, match.captured(2));
}

// Adds the member "FullFilename", which the filename column shows, to a row object. The storage's
// location is put in front of the name before DisplayFilename shortens the result; without a
// storage the plain name is used.
void TDBItemTreeView::InitRowObject(const IPersistentObjectPtr& iObject) {
    const QString filename = MemberText(iObject, QStringLiteral("Filename"));
    if (filename.isEmpty())
        return;
    const QString storage = MemberText(iObject, QStringLiteral("Storage"));
    QString full = filename;
    if (!storage.isEmpty()) {
        // Caught here, so that a storage without a known location costs this row its full name
        // only and the error does not reach the caller.
        try {
            full = DisplayFilename(fDatabase->GetStorageLocation(storage) + filename);
        } catch (const Exception&) {
            // A storage that this computer does not know: the name as stored.
            full = filename;
        }
    }
    iObject->SetString(QStringLiteral("FullFilename"), full);
}

// Fixed columns are handled in the switch and the two variable runs by their offsets. With the
// first marker at 9 and the first attribute at 24, column 11 is marker 2 and column 25 is
// attribute 1. A missing object, member group or attribute gives an empty cell.
QString TDBItemTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const IPersistentObjectPtr object = GetObject(&iNode);
    if (!object)
        return QString();
    switch (iColumn) {
    case cID:
        return MemberText(object, QStringLiteral("_id"));
    case cExtID:
        return MemberText(object, QStringLiteral("ExternalID"));
    case cTitle:
        return MemberText(object, QStringLiteral("Title"));
    case cArtist:
        return MemberText(object, QStringLiteral("Artist"));
    case cType:
        return TEnum<TPlaylistItemType>::ToCaption(TypeOf(MemberText(object, QStringLiteral("Type"))));
    case cDuration: {
        const double duration = NumberOf(object, QStringLiteral("Duration"));
        // Zero counts as unknown and shows as blank, not as 00:00:00; the two date columns do the
        // same.
        return duration == 0 ? QString() : FormatTimeValue(QStringLiteral("hh:nn:ss"), false, duration);
    }
    case cFilename:
        return MemberText(object, QStringLiteral("FullFilename"));
    case cLastUse:
    case cNextUse: {
        const TDateTime value = ISOToDateTime(
            MemberText(object, iColumn == cLastUse ? QStringLiteral("LastUse") : QStringLiteral("NextUse")),
            0);
        return value == 0 ? QString() : FormatDateTime(QStringLiteral("ddddd t"), value);
    }
    default:
        break;
    }
    if (iColumn >= fFirstMarkerColumn && iColumn < fFirstAttributeColumn) {
        IPersistentObjectPtr markers;
        if (!object->FindObject(QStringLiteral("Markers"), markers))
            return QString();
        return FormatMarkerPosition(markers->FindNumber(MarkerKey(iColumn - fFirstMarkerColumn), 0));
    }
    const int attribute = iColumn - fFirstAttributeColumn;
    if (fAttributes && attribute >= 0 && attribute < fAttributes->GetCount()) {
        IPersistentObjectPtr attributes;
        if (!object->FindObject(QStringLiteral("Attributes"), attributes))
            return QString();
        const IStandardAttributePtr standard = fAttributes->GetItem(attribute);
        return FormatAttributeValue(standard->GetKind(), MemberText(attributes, standard->GetName()));
    }
    return QString();
}

// Columns whose text would sort wrongly are compared by value: as text, ID 10 would come before 9.
// Types sort by enum order, not by their translated caption. Dates and markers that are missing
// count as 0 and so come first in ascending order. Title, artist and the other text columns go to
// the base class.
int TDBItemTreeView::CompareNodes(const TListTreeNode& iA, const TListTreeNode& iB, int iColumn) {
    const IPersistentObjectPtr a = GetObject(&iA);
    const IPersistentObjectPtr b = GetObject(&iB);
    switch (iColumn) {
    case cID:
        return CompareNumbers(MemberText(a, QStringLiteral("_id")).toDouble(),
                              MemberText(b, QStringLiteral("_id")).toDouble());
    case cType:
        return CompareNumbers(int(TypeOf(MemberText(a, QStringLiteral("Type")))),
                              int(TypeOf(MemberText(b, QStringLiteral("Type")))));
    case cDuration:
        return CompareNumbers(NumberOf(a, QStringLiteral("Duration")),
                              NumberOf(b, QStringLiteral("Duration")));
    case cLastUse:
    case cNextUse: {
        const QString key = iColumn == cLastUse ? QStringLiteral("LastUse") : QStringLiteral("NextUse");
        return CompareNumbers(ISOToDateTime(MemberText(a, key), 0), ISOToDateTime(MemberText(b, key), 0));
    }
    default:
        break;
    }
    if (iColumn >= fFirstMarkerColumn && iColumn < fFirstAttributeColumn) {
        const QString key = MarkerKey(iColumn - fFirstMarkerColumn);
        IPersistentObjectPtr markersA, markersB;
        const double positionA =
            a && a->FindObject(QStringLiteral("Markers"), markersA) ? markersA->FindNumber(key, 0) : 0;
        const double positionB =
            b && b->FindObject(QStringLiteral("Markers"), markersB) ? markersB->FindNumber(key, 0) : 0;
        return CompareNumbers(positionA, positionB);
    }
    return TDBQueryTreeView::CompareNodes(iA, iB, iColumn);
}

// Copy is not touched here and stays visible. Properties needs exactly one row and mass edit more
// than one. The three exchange entries also need a manager, and the class of the item decides
// between uploading for a dummy and replacing a file.
void TDBItemTreeView::UpdatePopupMenu() {
    const std::vector<TListTreeNode*> selected = SelectedNodes();
    const bool single = selected.size() == 1;
    // Compared as numbers, so levels after ulManager in the enum count as managers too.
    const bool manager = int(fDatabase->GetUserLevel()) >= int(TDBUserLevel::ulManager);
    const QString itemClass =
        single ? MemberText(GetObject(selected.front()), QStringLiteral("Class")) : QString();
    fMIEditItem->setVisible(single);
    fMIMassEditItem->setVisible(selected.size() > 1);
    fMIReplaceDummyByFile->setVisible(
        manager && single && (itemClass == QLatin1String("Dummy") || itemClass == QLatin1String("Error")));
    const bool file = manager && single && itemClass == QLatin1String("File");
    fMIReplaceFileByFile->setVisible(file);
    fMIReplaceFileByDummy->setVisible(file);
}

void TDBItemTreeView::contextMenuEvent(QContextMenuEvent* iEvent) {
    fPopupMenu->popup(iEvent->globalPos());
}

IStringsPtr TDBItemTreeView::GetSelectedIDs() {
    auto result = std::make_shared<TStringsAdapter>();
    for (TListTreeNode* node : SelectedNodes())
        result->Add(GetDatabaseID(node));
    return result;
}

// Adds up the durations held by the rows without loading the items; a row without a duration adds
// 0.
double TDBItemTreeView::GetSelectionDuration() {
    double result = 0;
    for (TListTreeNode* node : SelectedNodes())
        result += NumberOf(GetObject(node), QStringLiteral("Duration"));
    return result;
}

// Searches the top-level rows one by one and returns null if the ID is not in the list. The view
// keeps ownership of the node.
TListTreeNode* TDBItemTreeView::NodeOfID(const QString& iID) const {
    for (const auto& child : GetTreeModel().Root()->Children)
        if (GetDatabaseID(child.get()) == iID)
            return child.get();
    return nullptr;
}

IPlaylistPtr TDBItemTreeView::GetSelection(bool iUseProgressIndicator) {
    IPlaylistPtr result = CreateObject<TPlaylist>(fInstance);
    // The dummy indicator lets the loop below run the same way without showing anything, as the
    // drag path wants.
    const IProgressIndicatorPtr progress =
        iUseProgressIndicator ? fProgressIndicator : std::make_shared<TDummyProgressIndicator>();
    const std::vector<TListTreeNode*> selected = SelectedNodes();
    progress->StartProgress();
    progress->SetTitle(Translate("Loading items..."));
    progress->SetMax(std::int64_t(selected.size()));
    try {
        for (TListTreeNode* node : selected) {
            if (progress->WasCanceled())
                break;
            progress->StepIt();
            const IPlaylistItemPtr item = fDatabase->CreatePlaylistItem(GetDatabaseID(node));
            progress->SetCurrentItem(item->GetTitle());
            result->Add(item);
        }
    } catch (...) {
        // Stopped on the error path as well, or the indicator would still be running after the
        // exception has left.
        progress->StopProgress();
        throw;
    }
    progress->StopProgress();
    return result;
}

bool TDBItemTreeView::HasDragData(const TInterfaceID& iType) {
    return iType == InterfaceID<IPlaylist>();
}

// Loads the items only now, when a drop target asks for them, and throws on a type other than
// IPlaylist instead of returning null.
IInterfacePtr TDBItemTreeView::GetDragData(const TInterfaceID& iType) {
    if (!HasDragData(iType))
        throw EMessage(QStringLiteral("Invalid data type"));
    return GetSelection(false);
}

// Writes an item into a row object under the names that a query row uses. "LastUse" and "NextUse"
// are not written: an updated row keeps its old values, and a new one shows blanks there.
void TDBItemTreeView::FillObjectFromItem(const IPersistentObjectPtr& iObject, const IPlaylistItemPtr& iItem) {
    iObject->SetString(QStringLiteral("_id"), iItem->GetDatabaseID());
    iObject->SetString(QStringLiteral("ExternalID"), iItem->GetExternalID());
    iObject->SetString(QStringLiteral("Title"), iItem->GetTitle());
    iObject->SetString(QStringLiteral("Artist"), iItem->GetArtist());
    iObject->SetString(QStringLiteral("Type"), TEnum<TPlaylistItemType>::ToKey(iItem->GetItemType()));
    iObject->SetNumber(QStringLiteral("Duration"), iItem->GetEffectivePlaybackDuration());
    const TColor color = iItem->GetColor();
    iObject->SetString(QStringLiteral("Color"), color == ColorNone ? QString() : ColorToHTMLColor(color));
    const IPersistentObjectPtr attributes = iObject->FindOrCreateObject(QStringLiteral("Attributes"));
    const IStringsPtr itemAttributes = iItem->GetAttributes();
    for (int i = 0; itemAttributes && i < itemAttributes->GetCount(); ++i)
        attributes->SetString(itemAttributes->GetName(i), itemAttributes->GetValueFromIndex(i));
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    iObject->SetString(QStringLiteral("FullFilename"),
                       file ? DisplayFilename(file->GetFilename()) : QString());
    // Removed first, so that a marker that was cleared, or those of an item that is no longer
    // cueable, do not survive from the old row. Positions of 0 are left out, since readers take a
    // missing marker as 0.
    iObject->DeleteValue(QStringLiteral("Markers"));
    if (iItem->IsCueable()) {
        const IPersistentObjectPtr markers = iObject->CreateObject(QStringLiteral("Markers"));
        for (int i = 0; i < EnumCount<TCuePositionType>(); ++i) {
            const TTimeValue position = iItem->GetCuePosition(TCuePositionType(i));
            if (position != 0)
                markers->SetNumber(MarkerKey(i), position);
        }
    }
}

// Ignores a null item, one without an ID, and one that has no row here.
void TDBItemTreeView::UpdateItem(const IPlaylistItemPtr& iItem) {
    const QString id = iItem ? iItem->GetDatabaseID() : QString();
    if (id.isEmpty())
        return;
    TListTreeNode* node = NodeOfID(id);
    if (!node)
        return;
    // Repeats the list's own request for this one ID with the same parameters, to learn whether
    // the item still belongs in the list. Only the presence of an entry in the answer counts; the
    // row is filled from iItem.
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("%1%2").arg(fURL, id), nullptr, fParameters, nullptr);
    if (answer && answer->GetType() == TPersistentType::ptArray && answer->AsArray()->GetCount() > 0) {
        FillObjectFromItem(GetObject(node), iItem);
        GetTreeModel().NodeChanged(node);
        Resort();
        // Scrolling comes after the sort, because the edit may have moved the row.
        ScrollIntoView(node);
    } else {
        GetTreeModel().DeleteNode(node);
    }
}

// Meant for an item that has no row yet, as it appends one without looking for the ID. The node is
// inserted empty, so NodeChanged must follow once its object is set, and the sort then moves it to
// its place.
void TDBItemTreeView::AddItem(const IPlaylistItemPtr& iItem) {
    auto object = std::make_shared<TPersistentObject>();
    FillObjectFromItem(object, iItem);
    TListTreeNode* node =
        GetTreeModel().InsertNode(GetTreeModel().Root(), int(GetTreeModel().Root()->Children.size()));
    node->Item = object;
    GetTreeModel().NodeChanged(node);
    Resort();
    ScrollIntoView(node);
    SetFocusedNode(node);
    SelectNodes({node}, false);
}

// Loads the selected items whole, edits them in a form and saves them one at a time. There is no
// rollback: a cancel after 3 of 10 items leaves those 3 saved. The list is therefore reloaded
// after a cancel and after an error too.
void TDBItemTreeView::MassEdit() {
    const IPlaylistPtr selection = GetSelection(true);
    std::vector<IPlaylistItemPtr> items;
    items.reserve(std::size_t(selection->GetCount()));
    for (int i = 0; i < selection->GetCount(); ++i)
        items.push_back(std::dynamic_pointer_cast<IPlaylistItem>(selection->GetItem(i)));
    TMassEditItemForm form(window(), fInstance, std::move(items), IUpdateObjectPtr(), false);
    if (form.exec() != QDialog::Accepted)
        return;
    const IPlaylistPtr edited = form.GetPlaylist();
    try {
        auto progress = std::make_shared<TProgressFormWrapper>(fInstance, Translate("Saving items..."),
                                                               edited->GetCount(), true);
        for (int i = 0; i < edited->GetCount(); ++i) {
            if (progress->WasCanceled())
                break;
            const auto item = std::dynamic_pointer_cast<IPlaylistItem>(edited->GetItem(i));
            progress->SetCurrentItem(item->GetTitle());
            fDatabase->SavePlaylistItemEx(item, TDBSaveOptions(), QString());
            progress->StepIt();
        }
    } catch (...) {
        Reload();
        throw;
    }
    Reload();
}

bool TDBItemTreeView::AcceptShellDrop(QDropEvent& ioEvent) {
    // source() is set for drags that start inside this program; those go on to the base class.
    if (!fOnDropFiles || ioEvent.source() || !ioEvent.mimeData()->hasUrls())
        return false;
    // The action is forced to copy, so that the program the files come from does not treat the
    // drop as a move and remove them.
    ioEvent.setDropAction(Qt::CopyAction);
    ioEvent.accept();
    return true;
}

void TDBItemTreeView::dragEnterEvent(QDragEnterEvent* iEvent) {
    if (!AcceptShellDrop(*iEvent))
        TDBQueryTreeView::dragEnterEvent(iEvent);
}

// Must accept under the same conditions as dragEnterEvent, otherwise Qt would not deliver the
// drop.
void TDBItemTreeView::dragMoveEvent(QDragMoveEvent* iEvent) {
    if (!AcceptShellDrop(*iEvent))
        TDBQueryTreeView::dragMoveEvent(iEvent);
}

void TDBItemTreeView::dropEvent(QDropEvent* iEvent) {
    if (AcceptShellDrop(*iEvent)) {
        const IStringsPtr files = GetDroppedFiles(*iEvent->mimeData());
        ReportingErrors([&] { fOnDropFiles(this, files); });
        return;
    }
    TDBQueryTreeView::dropEvent(iEvent);
}

// Puts only the IDs into the drag, joined as in "12,15,40", so starting it stays quick for a large
// selection. Without a selection no drag starts.
void TDBItemTreeView::startDrag(Qt::DropActions) {
    const IStringsPtr ids = GetSelectedIDs();
    if (ids->GetCount() == 0)
        return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-ondalis-dbitems"), ids->Join(QStringLiteral(",")).toUtf8());
    // The drag takes ownership of the mime data, and Qt deletes the drag object itself after exec.
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
