/*
 * Lets the user browse one folder, as a flat list with optional durations or as a tree, and turns
 * the selected files into playlist items for inserting or dragging. The base form builds the
 * layout and leaves the view to CreateTree, which each form supplies and which must set
 * fVirtualTree. In the flat form a reader delivers names and durations through callbacks into a
 * table model, while the tree form puts a filter over Qt's file system model. Both report their
 * selection as paths through SelectedFiles. GetSelection turns those paths into a playlist, and a
 * drag wraps that playlist as mime data.
 */
#include "GUI/Browsers/DirectoryBrowserForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/DirectoryReader.h"
#include "GUI/Forms/Clipboard.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// GetSelection inserts with this full set, and Read starts from the same set when it probes
// durations.
const TFileImportTasks cInsertTasks = TFileImportTasks::All();

// "mm:ss" under an hour, "h:mm:ss" from an hour on, so that a long file keeps its hours.
QString DurationOfSeconds(int iSeconds) {
    // For 3725 seconds, hours is 1, the minutes are 62 % 60 = 2 and the seconds 5, giving
    // "1:02:05". For 59 seconds hours is 0 and the result is "00:59".
    const int hours = iSeconds / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(iSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(iSeconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:").arg(hours) + minutesSeconds : minutesSeconds;
}

// A view of files whose drag carries the items the browser makes of the selection, so
// that the playlist views take them as they take their own rows.
class TFileDragView final : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Called once when a drag begins. When it is unset or returns null, no drag starts.
    std::function<std::unique_ptr<QMimeData>()> DragData;

protected:
    // Replaces Qt's own drag, so the model's mime data is not used. Only copying is offered,
    // whatever the view supports, so a drop cannot ask for the source rows to be removed.
    void startDrag(Qt::DropActions) override {
        std::unique_ptr<QMimeData> data = DragData ? DragData() : nullptr;
        if (!data)
            return;
        auto* drag = new QDrag(this);
        // The drag object takes ownership of the data, hence the release.
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    }
};

} // namespace

// The files of the folder list as they come from the reader: names in order, durations by
// name once known.
class TDirectoryListModel final : public QAbstractTableModel {
public:
    explicit TDirectoryListModel(QObject* iParent) : QAbstractTableModel(iParent) {}

    // Durations go together with the names. They are keyed by name, so a file listed again after a
    // reload would otherwise show its old value until the new one came.
    void Clear() {
        beginResetModel();
        fNames.clear();
        fDurations.clear();
        endResetModel();
    }
    void Append(const QStringList& iNames) {
        if (iNames.isEmpty())
            return;
        // Qt wants the inclusive range of new rows before the data changes: with 3 names present
        // and 2 arriving, rows 3 to 4. An empty batch would give a last row before the first,
        // which is why it returns early.
        beginInsertRows({}, int(fNames.size()), int(fNames.size() + iNames.size() - 1));
        fNames.append(iNames);
        endInsertRows();
    }
    // Durations are matched by name, not by row, so they may come in any order and in several
    // batches. One whose name has no row yet is kept and shows once the row exists.
    void SetDurations(const std::vector<TDirectoryReader::TDuration>& iDurations) {
        for (const auto& duration : iDurations)
            fDurations.insert(duration.Name, duration.Seconds);
        // One signal covers the whole duration column. Without rows there would be no valid last
        // index to name.
        if (!fNames.isEmpty())
            Q_EMIT dataChanged(index(0, 1), index(int(fNames.size()) - 1, 1), {Qt::DisplayRole});
    }
    const QString& Name(int iRow) const { return fNames.at(iRow); }
    QString DurationText(int iRow) const {
        const auto found = fDurations.constFind(fNames.value(iRow));
        return found == fDurations.constEnd() ? QString() : DurationOfSeconds(found.value());
    }

    // The list is flat: a valid parent is a file, and files have no children.
    int rowCount(const QModelIndex& iParent) const override {
        return iParent.isValid() ? 0 : int(fNames.size());
    }
    int columnCount(const QModelIndex&) const override { return 2; }
    // Table models do not mark their items as draggable by default, and the view starts a drag
    // only from items that carry this flag.
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override {
        return QAbstractTableModel::flags(iIndex) | Qt::ItemIsDragEnabled;
    }
    QVariant data(const QModelIndex& iIndex, int iRole) const override {
        if (!iIndex.isValid())
            return {};
        if (iRole == Qt::DisplayRole)
            return iIndex.column() == 0 ? QVariant(fNames.at(iIndex.row()))
                                        : QVariant(DurationText(iIndex.row()));
        if (iRole == Qt::TextAlignmentRole && iIndex.column() == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override {
        if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
            return {};
        return iSection == 0 ? Translate("Name") : Translate("Duration");
    }

private:
    QStringList fNames;
    QHash<QString, int> fDurations;
};

TBaseDirectoryBrowserForm::TBaseDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     const QString& iCustomCaption, const QString& iDirectory)
    : TBaseVTBrowserForm(iOwner, iInstance, iCustomCaption), fDirectory(iDirectory) {}

// Counterpart of SaveAsXML, which writes the same attribute. A null node leaves the folder empty.
TBaseDirectoryBrowserForm::TBaseDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     const ISXMLNodePtr& iXML)
    : TBaseVTBrowserForm(iOwner, iInstance, iXML),
      fDirectory(iXML ? iXML->GetAttribute(QStringLiteral("Directory")) : QString()) {}

// Returns an empty string when the user cancels the dialog.
QString TBaseDirectoryBrowserForm::ChooseFolder(const IInstanceDataPtr& iInstance) {
    return QFileDialog::getExistingDirectory(
        nullptr, Translate("Add Folder"),
        GetDefaultDirectory(iInstance->GetConfig(), TDefaultDirectory::ddAddDirectoryBrowser, QString()));
}

// The order matters. The label must exist before CreateTree, because both forms end CreateTree
// with a read that calls ShowMessage, and fVirtualTree can join the layout only after CreateTree
// has set it.
void TBaseDirectoryBrowserForm::FormCreate() {
    TBaseVTBrowserForm::FormCreate();
    fLayout = new QVBoxLayout(this);
    fLayout->setContentsMargins(0, 0, 0, 0);
    fLayout->setSpacing(2);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->hide();
    fLayout->addWidget(lblMessage);
    CreateTree();
    fLayout->addWidget(fVirtualTree, 1);
    DoLoadSkin();
}

QString TBaseDirectoryBrowserForm::GetCaption() const {
    return fCustomCaption.isEmpty() ? fDirectory : fCustomCaption;
}

// Tests isHidden rather than visibility on screen, so a message is still reported while the window
// around it is not shown.
QString TBaseDirectoryBrowserForm::GetMessage() const {
    return lblMessage && !lblMessage->isHidden() ? lblMessage->text() : QString();
}

// An empty text hides the label and gives its space back to the view. Needs the label that
// FormCreate makes.
void TBaseDirectoryBrowserForm::ShowMessage(const QString& iText) {
    lblMessage->setText(iText);
    lblMessage->setVisible(!iText.isEmpty());
}

// Decides by name alone. The reader of the flat list and the filter of the tree both ask here, so
// the two forms list the same kinds of file.
bool TBaseDirectoryBrowserForm::IsBrowsable(const QString& iName) const {
    IFactory& factory = fInstance->GetFactory();
    return factory.IsAudioFile(iName) || factory.IsPlaylistFile(iName);
}

// A double click on a folder inserts nothing and is left to the view's own handling.
void TBaseDirectoryBrowserForm::HandleDoubleClick(const QModelIndex& iIndex, bool iIsFile) {
    if (iIndex.isValid() && iIsFile)
        InsertSelection(TInsertPosition::ipAuto);
}

// Files are checked again now, since they may have vanished after being listed. With three
// selected and one gone, the other two are still inserted and the message names the missing one.
// When none is missing, an earlier message is cleared.
IPlaylistPtr TBaseDirectoryBrowserForm::GetSelection() {
    IPlaylistPtr result = CreateObject<TPlaylist>(fInstance);
    QStringList missing;
    const IStringsPtr files = std::make_shared<TStringsAdapter>();
    for (const QString& file : SelectedFiles()) {
        if (QFileInfo(file).isFile())
            files->Add(file);
        else
            missing << QDir::toNativeSeparators(file);
    }
    ShowMessage(missing.isEmpty() ? QString()
                                  : Translate("File not found: %1").arg(missing.join(QStringLiteral(", "))));
    if (files->GetCount() > 0)
        result->InsertFiles(0, files, cInsertTasks);
    return result;
}

// Imports the files at the moment the drag begins. A null result tells TFileDragView to start no
// drag, as when only folders are selected.
std::unique_ptr<QMimeData> TBaseDirectoryBrowserForm::CreateDragData() {
    const IPlaylistPtr items = GetSelection();
    if (items->GetCount() == 0)
        return nullptr;
    return CreatePlaylistMimeData(items);
}

ISXMLNodePtr TBaseDirectoryBrowserForm::SaveAsXML(const ISXMLDocumentPtr& iDocument) {
    ISXMLNodePtr node = TBaseVTBrowserForm::SaveAsXML(iDocument);
    // Asks GetRootFolder instead of using fDirectory, because the tree form answers with the
    // folder its view is rooted at.
    node->SetAttribute(QStringLiteral("Directory"), GetRootFolder());
    return node;
}

TDirectoryBrowserForm::TDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                             const QString& iCustomCaption, const QString& iDirectory)
    : TBaseDirectoryBrowserForm(iOwner, iInstance, iCustomCaption, iDirectory) {}

TDirectoryBrowserForm::TDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                             const ISXMLNodePtr& iXML)
    : TBaseDirectoryBrowserForm(iOwner, iInstance, iXML) {}

TDirectoryBrowserForm::~TDirectoryBrowserForm() {
    // The reader's reports go to this window: its thread ends first.
    fReader.reset();
    FormDestroy();
}

// The model, the callbacks and the watcher must all be in place before the closing Read, which
// uses the model and the watcher and starts the reader.
void TDirectoryBrowserForm::CreateTree() {
    auto* view = new TFileDragView(this);
    view->DragData = [this] { return CreateDragData(); };
    fView = view;
    fView->setObjectName(QStringLiteral("FileList"));
    fModel = new TDirectoryListModel(fView);
    fView->setModel(fModel);
    fView->setRootIsDecorated(false);
    fView->setIndentation(0);
    fView->setUniformRowHeights(true);
    fView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fView->setDragEnabled(true);
    fView->setDragDropMode(QAbstractItemView::DragOnly);
    fView->header()->setStretchLastSection(false);
    fView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    fView->header()->resizeSection(1, 54);
    // Read tests the same option before it builds a probe, so the column shows just when durations
    // are being looked up.
    fView->setColumnHidden(1, !fOptions.Contains(TBrowserOption::boFileDuration));
    fVirtualTree = fView;
    QObject::connect(fView, &QTreeView::doubleClicked, this,
                     [this](const QModelIndex& iIndex) { HandleDoubleClick(iIndex, true); });
    fReader =
        std::make_unique<TDirectoryReader>(this, [this](const QString& iName) { return IsBrowsable(iName); });
    // Names come in batches, the last one flagged. The first batch with rows makes row 0 current,
    // and later batches leave the user's current row alone.
    fReader->OnNames = [this](const QStringList& iNames, bool iLast) {
        fModel->Append(iNames);
        if (iLast)
            fLoaded = true;
        if (!fView->currentIndex().isValid() && fModel->rowCount({}) > 0)
            fView->setCurrentIndex(fModel->index(0, 0));
    };
    fReader->OnDurations = [this](const std::vector<TDirectoryReader::TDuration>& iDurations) {
        fModel->SetDurations(iDurations);
    };
    // A failure ends the load just as the last batch does, so fLoaded is set here too.
    fReader->OnError = [this](const QString& iMessage) {
        ShowMessage(iMessage);
        fLoaded = true;
    };
    if (fOptions.Contains(TBrowserOption::boDirectoryAutoUpdate)) {
        fWatcher = new QFileSystemWatcher(this);
        QObject::connect(fWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { Read(); });
    }
    Read();
}

// Starts the listing over. The model is emptied first because OnNames only appends. The reset also
// drops the selection and the current row, so OnNames picks row 0 again.
void TDirectoryBrowserForm::Read() {
    fLoaded = false;
    ShowMessage({});
    fModel->Clear();
    // The watch is renewed on each read, since Qt stops watching a folder that has been removed.
    // Both checks avoid calls Qt would reject: removing an empty list and adding a folder that
    // does not exist.
    if (fWatcher) {
        if (!fWatcher->directories().isEmpty())
            fWatcher->removePaths(fWatcher->directories());
        if (QFileInfo(fDirectory).isDir())
            fWatcher->addPath(fDirectory);
    }
    // Stays empty when durations are off, and is handed to the reader that way.
    TDirectoryReader::TDurationProbe probe;
    if (fOptions.Contains(TBrowserOption::boFileDuration)) {
        // Every step but the automatic cue, which only an insert needs.
        TFileImportTasks tasks = cInsertTasks;
        tasks.Exclude(TFileImportTask::fitAutoCue);
        // Captures the instance and the tasks by value, so the probe does not touch the form while
        // it runs.
        probe = [instance = fInstance, tasks](const QString& iPath) {
            try {
                const IPlaylistItemPtr item = CreatePlaylistItemFromFile(instance, iPath, tasks, nullptr);
                return item ? int(item->GetDuration()) : 0;
            } catch (...) {
                // A file that cannot be read shows no duration.
                return 0;
            }
        };
    }
    fReader->Start(fDirectory, std::move(probe));
}

void TDirectoryBrowserForm::Reload() {
    Read();
}

QString TDirectoryBrowserForm::DurationText(int iRow) const {
    return fModel->DurationText(iRow);
}

QStringList TDirectoryBrowserForm::SelectedFiles() const {
    QModelIndexList rows = fView->selectionModel()->selectedRows();
    // The selection model gives rows in no promised order. Picking row 7 and then row 2 must still
    // yield row 2 first, so that items are inserted as listed.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QString folder = IncludeTrailingDelimiter(fDirectory);
    QStringList result;
    for (const QModelIndex& row : rows)
        result << folder + fModel->Name(row.row());
    return result;
}

TDirectoryTreeBrowserForm::~TDirectoryTreeBrowserForm() {
    FormDestroy();
}

namespace {

// Folders always, files only when the browser takes them.
class TBrowsableFilter final : public QSortFilterProxyModel {
public:
    TBrowsableFilter(std::function<bool(const QString&)> iAccept, QObject* iParent)
        : QSortFilterProxyModel(iParent), fAccept(std::move(iAccept)) {}

protected:
    // Folders pass before their names are looked at, so one without any playable file still shows.
    // The cast relies on CreateTree setting a QFileSystemModel as the source.
    bool filterAcceptsRow(int iRow, const QModelIndex& iParent) const override {
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(iRow, 0, iParent);
        return files->isDir(index) || fAccept(files->fileName(index));
    }

private:
    std::function<bool(const QString&)> fAccept;
};

} // namespace

void TDirectoryTreeBrowserForm::CreateTree() {
    // The file system model reads folders on its own thread.
    fFiles = new QFileSystemModel(this);
    // The option governs the model only. The view below takes no drops and opens no editor in
    // either case.
    fFiles->setReadOnly(fOptions.Contains(TBrowserOption::boDirectoryReadOnly));
    fFiles->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    fFilter = new TBrowsableFilter([this](const QString& iName) { return IsBrowsable(iName); }, this);
    fFilter->setSourceModel(fFiles);
    auto* view = new TFileDragView(this);
    view->DragData = [this] { return CreateDragData(); };
    fView = view;
    fView->setObjectName(QStringLiteral("FolderTree"));
    fView->setModel(fFilter);
    fView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fView->setDragEnabled(true);
    fView->setDragDropMode(QAbstractItemView::DragOnly);
    fView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Leaves only the name column of the file system model.
    for (int column = 1; column < fFiles->columnCount(); ++column)
        fView->setColumnHidden(column, true);
    fVirtualTree = fView;
    QObject::connect(fView, &QTreeView::doubleClicked, this, [this](const QModelIndex& iIndex) {
        // The clicked index belongs to the filter and must be mapped to the file system model
        // before that model can be asked about it.
        HandleDoubleClick(iIndex, !fFiles->isDir(fFilter->mapToSource(iIndex)));
    });
    Reload();
}

// Setting the root path also makes the model watch the folder, so this form needs no watcher of
// its own. The index it returns belongs to the source model and is mapped to the filter's before
// the view gets it.
void TDirectoryTreeBrowserForm::Reload() {
    ShowMessage(QFileInfo(fDirectory).isDir() && QFileInfo(fDirectory).isReadable()
                    ? QString()
                    : Translate("The folder %1 cannot be read.").arg(QDir::toNativeSeparators(fDirectory)));
    const QModelIndex root = fFiles->setRootPath(fDirectory);
    fView->setRootIndex(fFilter->mapFromSource(root));
}

QString TDirectoryTreeBrowserForm::GetHintCaption() const {
    return Translate("%1 (Tree)").arg(GetCaption());
}

// Before CreateTree has run there is no model to ask, and the folder given at construction is
// returned.
QString TDirectoryTreeBrowserForm::GetRootFolder() const {
    return fFiles ? fFiles->filePath(fFilter->mapToSource(fView->rootIndex())) : fDirectory;
}

// Selected folders are skipped, not searched for files. Paths keep the order in which the
// selection model reports them.
QStringList TDirectoryTreeBrowserForm::SelectedFiles() const {
    QStringList result;
    for (const QModelIndex& row : fView->selectionModel()->selectedRows()) {
        const QModelIndex source = fFilter->mapToSource(row);
        if (!fFiles->isDir(source))
            result << fFiles->filePath(source);
    }
    return result;
}
