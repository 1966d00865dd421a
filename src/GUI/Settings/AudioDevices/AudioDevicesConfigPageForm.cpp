/*
 * Edits which physical device each slot of the device configuration uses, in a tree of slots with
 * a combo box over the focused row. FormCreate fetches the device lists and assignments, BuildTree
 * turns the configuration's nodes into fDeviceNodes and rows, and Refresh works out the device
 * shown for each slot. Rows refer to slots by their index in fDeviceNodes, so both are rebuilt
 * together. An edit or a loaded file changes fAssignment and ends in Refresh; Save and
 * SavePermanently pass the result on. Messages from the configuration trigger a rebuild or a
 * refresh, and the end of a test sound releases its source.
 */
#include "GUI/Settings/AudioDevices/AudioDevicesConfigPageForm.h"

#include "Classes/Audio/PreListenFallback.h"
#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/BaseList.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PNGStore.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString cDevicesCategory = QStringLiteral("devices");
// Item data under this role is the row's index in fDeviceNodes, or cGroupIndex for a row that only
// groups others.
constexpr int cIndexRole = Qt::UserRole;
constexpr int cGroupIndex = -1;

// Position of a type in fDeviceList and fAssignment: 0 for playback, 1 for anything else. Code
// that uses the literal indexes 0 and 1 relies on this order.
int TypeIndex(TAudioDeviceType iDeviceType) {
    return iDeviceType == TAudioDeviceType::adtPlayback ? 0 : 1;
}

} // namespace

QString TAudioDevicesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Audio Devices")});
}

TAudioDevicesConfigPageForm::TAudioDevicesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    tbMain = new QToolBar(pnlMain);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbLoad = tbMain->addAction(StoreIcon("nuvola__16x16__actions__fileopen"), Translate("Load"));
    tbLoad->setObjectName(QStringLiteral("tbLoad"));
    tbSave = tbMain->addAction(StoreIcon("nuvola__16x16__actions__filesave"), Translate("Save"));
    tbSave->setObjectName(QStringLiteral("tbSave"));
    tbMain->addSeparator();
    tbTestSound = tbMain->addAction(StoreIcon("nuvola__16x16__apps__arts"), Translate("Play test sound"));
    tbTestSound->setObjectName(QStringLiteral("tbTestSound"));
    // Stays off until CurrentChanged sees the focus on the device cell of a playback slot.
    tbTestSound->setEnabled(false);
    layout->addWidget(tbMain);

    vstConfig = new QTreeWidget(pnlMain);
    vstConfig->setObjectName(QStringLiteral("vstConfig"));
    vstConfig->setColumnCount(2);
    vstConfig->setHeaderLabels({Translate("Logical device"), Translate("Physical device")});
    vstConfig->setColumnWidth(0, 200);
    vstConfig->header()->setStretchLastSection(true);
    vstConfig->setRootIsDecorated(true);
    // Single cells are selected, not rows, because the column of the focused cell decides whether
    // the test sound is available.
    vstConfig->setSelectionBehavior(QAbstractItemView::SelectItems);
    vstConfig->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(vstConfig, 1);

    lblError = new QLabel(pnlMain);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: #C00000"));
    lblError->setWordWrap(true);
    lblError->hide();
    layout->addWidget(lblError);

    odLoad = NewConfigurationFileDialog(this, "odLoad");
    odLoad->setAcceptMode(QFileDialog::AcceptOpen);
    odLoad->setFileMode(QFileDialog::ExistingFile);
    sdSave = NewConfigurationFileDialog(this, "sdSave");
    sdSave->setAcceptMode(QFileDialog::AcceptSave);
    sdSave->setFileMode(QFileDialog::AnyFile);

    connect(tbLoad, &QAction::triggered, this, [this] { LoadClicked(); });
    connect(tbSave, &QAction::triggered, this, [this] { SaveClicked(); });
    connect(tbTestSound, &QAction::triggered, this, [this] { PlayTestSound(); });
    // The focused cell, so that a move between the columns of one row counts too.
    connect(vstConfig->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& iCurrent) {
                CurrentChanged(vstConfig->itemFromIndex(iCurrent), iCurrent.column());
            });
}

// The configuration pointer is null until FormCreate has run, hence the check. Both observer
// registrations are taken back here, so neither the configuration nor a playing source keeps this
// page's message handle.
TAudioDevicesConfigPageForm::~TAudioDevicesConfigPageForm() {
    if (fDeviceConfig)
        fDeviceConfig->RemoveObserver(GetMessageHandle());
    ReleaseTestSource();
    FormDestroy();
}

// The lists and assignments have to be in place before BuildTree, since its Refresh resolves every
// slot through them. The page registers as an observer once the first tree stands.
void TAudioDevicesConfigPageForm::FormCreate() {
    TBaseConfigPageForm::FormCreate();
    fDeviceList[0] = fInstance->GetPlaybackDevices();
    fDeviceList[1] = fInstance->GetRecordDevices();
    fDeviceConfig = fInstance->GetDeviceConfig();
    for (TAudioDeviceType type : {TAudioDeviceType::adtPlayback, TAudioDeviceType::adtRecording})
        fAssignment[TypeIndex(type)] = fDeviceConfig->GetAssignment(type);
    BuildTree();
    fDeviceConfig->AddObserver(GetMessageHandle());
}

// ---- tree -----------------------------------------------------------------------------

void TAudioDevicesConfigPageForm::BuildTree() {
    // Closes the editor first: clear() deletes the rows, and fEditItem would otherwise point to a
    // deleted one.
    EndEdit();
    vstConfig->clear();
    fDeviceNodes.clear();
    {
        // Held while the count and the nodes are read, so that they belong to the same state of
        // the configuration. The block ends before Refresh runs.
        TUpdateObject::TReadLocker lock(*fDeviceConfig);
        const int count = fDeviceConfig->GetNodeCount();
        for (int i = 0; i < count; ++i) {
            const TDeviceConfigNode source = fDeviceConfig->GetNode(i);
            TDeviceNode node;
            node.DeviceType = source.DeviceType;
            node.ID = source.ID;
            node.DefaultID = source.DefaultID;
            node.ReadablePath = source.ReadablePath;
            node.FilterGUID = source.FilterGUID;
            fDeviceNodes.push_back(node);

            // The last segment becomes the slot's row and the ones before it become nested groups:
            // "A\B\C" puts row C below B below A. A path without a backslash gives a top-level
            // row.
            QStringList segments = node.ReadablePath.split(QLatin1Char('\\'));
            const QString caption = segments.takeLast();
            QTreeWidgetItem* parent = vstConfig->invisibleRootItem();
            for (const QString& segment : segments) {
                // Groups are shared by caption among the children of one parent, so "A\B" and
                // "A\C" end up below the same A.
                QTreeWidgetItem* group = nullptr;
                for (int c = 0; c < parent->childCount() && !group; ++c)
                    if (parent->child(c)->text(0) == segment)
                        group = parent->child(c);
                if (!group) {
                    group = new QTreeWidgetItem(parent, {segment});
                    // Has to be set explicitly: missing data would read as 0 through toInt() and
                    // make the group look like the first slot.
                    group->setData(0, cIndexRole, cGroupIndex);
                    group->setExpanded(true);
                }
                parent = group;
            }
            auto* row = new QTreeWidgetItem(parent, {caption});
            row->setData(0, cIndexRole, i);
        }
    }
    vstConfig->expandAll();
    Refresh();
}

// A null item counts as a group, so callers can pass the current item without checking it first.
int TAudioDevicesConfigPageForm::NodeIndexOf(const QTreeWidgetItem* iItem) const {
    return iItem ? iItem->data(0, cIndexRole).toInt() : cGroupIndex;
}

// Recomputes the device of every slot and rewrites column 1. The rows themselves stay, so an open
// editor and the focus survive, and the combo box can trigger this while it is in use.
void TAudioDevicesConfigPageForm::Refresh() {
    for (TDeviceNode& node : fDeviceNodes)
        node.CacheValid = false;
    // All slots are resolved before the fallback is applied, because the fallback compares the
    // devices of different slots.
    for (int i = 0; i < GetDeviceNodeCount(); ++i)
        Resolve(i);
    ApplyPreListenFallback();
    // Italic grey marks a device that comes from the default rule; a slot's own assignment uses
    // the tree's normal font and colour.
    QFont inherited = vstConfig->font();
    inherited.setItalic(true);
    for (QTreeWidgetItemIterator it(vstConfig); *it; ++it) {
        const int index = NodeIndexOf(*it);
        if (index == cGroupIndex)
            continue;
        const TDeviceNode& node = fDeviceNodes[index];
        // Both names go into one arg() call, which replaces them in a single pass, so a "%2"
        // inside a device name is not taken for a placeholder.
        const QString shown =
            node.CacheOnAirName.isEmpty()
                ? node.CacheDeviceName
                : Translate("%1 (pre-listen: %2 is on air)").arg(node.CacheDeviceName, node.CacheOnAirName);
        (*it)->setText(1, shown);
        (*it)->setToolTip(1, shown);
        (*it)->setToolTip(0, (*it)->text(0));
        (*it)->setFont(1, node.CacheDeviceInherited ? inherited : vstConfig->font());
        (*it)->setForeground(1, node.CacheDeviceInherited ? QBrush(QColor(128, 128, 128))
                                                          : vstConfig->palette().text());
    }
}

// Finds a slot's device in this order: its own assignment, the no-audio device if that is its
// default, the slot named by DefaultID, then the default device, then the no-audio device. The
// result is cached in the node, so a slot that several others inherit from is worked out once per
// Refresh.
void TAudioDevicesConfigPageForm::Resolve(int iIndex) {
    TDeviceNode& node = fDeviceNodes[iIndex];
    if (node.CacheValid)
        return;
    // Marked first: a chain of defaults that comes back to this node ends here, empty.
    node.CacheValid = true;
    node.CacheDeviceID.clear();
    node.CacheDeviceName.clear();
    const IAudioDeviceListPtr& list = fDeviceList[TypeIndex(node.DeviceType)];
    // An assigned ID that is not in the device list is treated like no assignment here, but it
    // stays in fAssignment and counts again once the list contains the device.
    const QString assigned = GetAssignment(node.DeviceType, node.ID);
    if (!assigned.isEmpty() && list->IndexOfID(assigned) >= 0) {
        node.CacheDeviceID = assigned;
        node.CacheDeviceName = list->FindByID(assigned)->GetDisplayName();
        node.CacheDeviceInherited = false;
        return;
    }
    node.CacheDeviceInherited = true;
    IAudioDevicePtr device;
    if (node.DefaultID == cNoAudioDeviceID) {
        device = fDeviceConfig->GetNoAudioDevice(node.DeviceType);
    } else if (!node.DefaultID.isEmpty()) {
        // The default names another slot of the same type, which is resolved first and then
        // copied. If A defaults to B and B is assigned device X, both show X, but only A is marked
        // as inherited. If A and B default to each other, the inner call returns at once and both
        // stay empty.
        for (int j = 0; j < GetDeviceNodeCount(); ++j) {
            if (fDeviceNodes[j].DeviceType == node.DeviceType && fDeviceNodes[j].ID == node.DefaultID) {
                Resolve(j);
                node.CacheDeviceID = fDeviceNodes[j].CacheDeviceID;
                node.CacheDeviceName = fDeviceNodes[j].CacheDeviceName;
                return;
            }
        }
    }
    // Without a default device the configuration ends every chain at the no-audio device,
    // and the row shows where the slot really plays.
    if (!device && node.DefaultID != cNoAudioDeviceID) {
        // Reached when DefaultID is empty or matches no slot of this type.
        device = fDeviceConfig->GetDefaultDevice(node.DeviceType);
        if (!device)
            device = fDeviceConfig->GetNoAudioDevice(node.DeviceType);
    }
    if (device) {
        node.CacheDeviceID = device->GetID();
        node.CacheDeviceName = device->GetDisplayName();
    }
}

void TAudioDevicesConfigPageForm::ApplyPreListenFallback() {
    constexpr TAudioDeviceType playback = TAudioDeviceType::adtPlayback;
    // Gives the slot that an ID defaults to. The no-audio device is not a slot, so it is reported
    // as an empty string, as is an unknown ID.
    const auto defaultOf = [this](const QString& iID) {
        for (const TDeviceNode& node : fDeviceNodes)
            if (node.DeviceType == playback && node.ID == iID)
                return node.DefaultID != cNoAudioDeviceID ? node.DefaultID : QString();
        return QString();
    };
    // The same test as in Resolve: an assignment counts only while its device is in the list. The
    // two must agree, or a slot could be resolved by one rule and judged by the other.
    const auto assigned = [this](const QString& iID) {
        const QString device = GetAssignment(playback, iID);
        return !device.isEmpty() && fDeviceList[0]->IndexOfID(device) >= 0;
    };
    std::vector<TPreListenSlotState> slots;
    // Maps a position in slots back to its node, because recording nodes are left out. With nodes
    // playback, recording, playback it holds 0 and 2, so slots[1] belongs to node 2.
    std::vector<int> indexes;
    for (int i = 0; i < GetDeviceNodeCount(); ++i) {
        TDeviceNode& node = fDeviceNodes[i];
        // Cleared for each node, so that a slot which no longer needs the fallback loses its
        // pre-listen text.
        node.CacheOnAirName.clear();
        if (node.DeviceType != playback)
            continue;
        slots.push_back(PreListenStateOf(node.ID, node.CacheDeviceID, defaultOf, assigned));
        indexes.push_back(i);
    }
    // Computed from all playback slots before the loop below changes any node, so one replacement
    // cannot influence the decision for the next slot.
    const QSet<QString> onAir = OnAirDeviceIDs(slots);
    const IAudioDevicePtr fallback = fDeviceConfig->GetNoAudioDevice(playback);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (!NeedsPreListenFallback(slots[k], onAir))
            continue;
        TDeviceNode& node = fDeviceNodes[indexes[k]];
        // Keeps the on-air device's name for the row text before the next lines overwrite it with
        // the fallback's.
        node.CacheOnAirName = node.CacheDeviceName;
        node.CacheDeviceID = fallback ? fallback->GetID() : QString();
        node.CacheDeviceName = fallback ? fallback->GetDisplayName() : QString();
    }
}

QTreeWidgetItem* TAudioDevicesConfigPageForm::FindRow(TAudioDeviceType iDeviceType,
                                                      const QString& iID) const {
    // Walks the whole tree, since slots sit at different depths. Group rows are skipped before
    // their index is used, as -1 is no position in fDeviceNodes.
    for (QTreeWidgetItemIterator it(vstConfig); *it; ++it) {
        const int index = NodeIndexOf(*it);
        if (index != cGroupIndex && fDeviceNodes[index].DeviceType == iDeviceType &&
            fDeviceNodes[index].ID == iID)
            return *it;
    }
    return nullptr;
}

// ---- assignments ----------------------------------------------------------------------

QString TAudioDevicesConfigPageForm::GetAssignment(TAudioDeviceType iDeviceType, const QString& iID) const {
    return fAssignment[TypeIndex(iDeviceType)]->GetValue(iID);
}

void TAudioDevicesConfigPageForm::SetAssignment(TAudioDeviceType iDeviceType, const QString& iID,
                                                const QString& iValue) {
    // Changes the page's assignment only. The refresh covers all rows because other slots may
    // inherit from this one.
    fAssignment[TypeIndex(iDeviceType)]->SetValue(iID, iValue);
    Refresh();
}

IAudioDeviceListPtr TAudioDevicesConfigPageForm::GetDeviceList(TAudioDeviceType iDeviceType) const {
    return fDeviceList[TypeIndex(iDeviceType)];
}

// Returns a copy, which stays usable after BuildTree has replaced the nodes.
TDeviceNode TAudioDevicesConfigPageForm::GetDeviceNode(int iIndex) const {
    CheckListIndex(iIndex, GetDeviceNodeCount());
    return fDeviceNodes[iIndex];
}

void TAudioDevicesConfigPageForm::Save() {
    // Closing the editor loses nothing, since a choice enters fAssignment as soon as it is made.
    EndEdit();
    fDeviceConfig->SetAssignment(TAudioDeviceType::adtPlayback, fAssignment[0]);
    fDeviceConfig->SetAssignment(TAudioDeviceType::adtRecording, fAssignment[1]);
}

void TAudioDevicesConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    for (TAudioDeviceType type : {TAudioDeviceType::adtPlayback, TAudioDeviceType::adtRecording}) {
        // Written from the page's assignment rather than read back from the running configuration,
        // so the result does not depend on Save having been called before.
        auto values = std::make_shared<TConfigStringList>();
        values->AddStrings(fAssignment[TypeIndex(type)]);
        config.WriteSectionValues(cDevicesCategory, TAudioDeviceConfig::SectionName(type), values);
    }
}

// ---- the assignment file --------------------------------------------------------------

void TAudioDevicesConfigPageForm::LoadFromFile(const QString& iFilename) {
    const TAutoSaveMemIniFile file(iFilename);
    for (TAudioDeviceType type : {TAudioDeviceType::adtPlayback, TAudioDeviceType::adtRecording}) {
        // A new list takes the place of the old one instead of the old one being emptied, so a
        // list that came from the configuration or was handed to it is not altered by loading.
        auto lines = std::make_shared<TStringsAdapter>();
        for (const QString& line : file.SectionLines(TAudioDeviceConfig::SectionName(type)))
            lines->Add(line);
        fAssignment[TypeIndex(type)] = lines;
    }
    Refresh();
}

void TAudioDevicesConfigPageForm::SaveToFile(const QString& iFilename) const {
    TAutoSaveMemIniFile file(iFilename);
    for (TAudioDeviceType type : {TAudioDeviceType::adtPlayback, TAudioDeviceType::adtRecording}) {
        const QString section = TAudioDeviceConfig::SectionName(type);
        const IStringsPtr& lines = fAssignment[TypeIndex(type)];
        // Erased first, so that slots without an assignment on the page do not keep their old
        // entries in an existing file. The section is then added even when there is nothing to
        // write into it.
        file.EraseSection(section);
        file.AddSection(section);
        for (int i = 0; i < lines->GetCount(); ++i)
            file.WriteValue(section, lines->GetName(i), lines->GetValueFromIndex(i));
    }
    file.Flush();
}

// Clears the last error before the command runs. Only Exception is caught; anything else passes
// through to the caller.
template <class F>
void TAudioDevicesConfigPageForm::ShowingFailure(F&& iCommand) {
    lblError->hide();
    try {
        iCommand();
    } catch (const Exception& e) {
        lblError->setText(e.Message());
        lblError->show();
    }
}

void TAudioDevicesConfigPageForm::LoadClicked() {
    // Cancelling leaves the assignments and any error on display as they were. SaveClicked works
    // the same way.
    if (odLoad->exec() != QDialog::Accepted || odLoad->selectedFiles().isEmpty())
        return;
    ShowingFailure([&] { LoadFromFile(odLoad->selectedFiles().constFirst()); });
}

void TAudioDevicesConfigPageForm::SaveClicked() {
    if (sdSave->exec() != QDialog::Accepted || sdSave->selectedFiles().isEmpty())
        return;
    ShowingFailure([&] { SaveToFile(sdSave->selectedFiles().constFirst()); });
}

// ---- editing --------------------------------------------------------------------------

void TAudioDevicesConfigPageForm::CurrentChanged(QTreeWidgetItem* iItem, int iColumn) {
    const int index = NodeIndexOf(iItem);
    // The test sound needs the device column, while the editor below opens for either column of a
    // slot's row.
    tbTestSound->setEnabled(iColumn == 1 && index != cGroupIndex &&
                            fDeviceNodes[index].DeviceType == TAudioDeviceType::adtPlayback);
    if (index == cGroupIndex) {
        // A group row has no device to choose. For a slot's row, StartEdit closes the previous
        // editor itself.
        EndEdit();
        return;
    }
    // Opened after the focus change is over, so that one click opens the device choice.
    QTimer::singleShot(0, this, [this, iItem] {
        // The captured pointer is compared before it is used, so a row that lost the focus or was
        // deleted in the meantime does not get an editor.
        if (vstConfig->currentItem() == iItem)
            StartEdit(iItem);
    });
}

// Opens the device choice over a slot's row; the caller must not pass a group, as the index is
// used unchecked. A move between the columns of the row being edited returns early and keeps the
// open combo box.
void TAudioDevicesConfigPageForm::StartEdit(QTreeWidgetItem* iItem) {
    if (fEditItem == iItem)
        return;
    EndEdit();
    const TDeviceNode node = fDeviceNodes[NodeIndexOf(iItem)];
    fEditItem = iItem;
    fComboBox = new QComboBox(vstConfig);
    fComboBox->setObjectName(QStringLiteral("cbDevice"));
    fComboBox->setMaxVisibleItems(24);
    // Runs parallel to the combo box entries, and the empty ID at position 0 stands for "(not
    // set)". With devices A, B and C and B filtered out, it holds "", A, C, so choosing entry 2
    // assigns C.
    fCurrentDevices = {QString()};
    fComboBox->addItem(Translate("(not set)"));
    const QString current = GetAssignment(node.DeviceType, node.ID);
    const IAudioDeviceListPtr& list = fDeviceList[TypeIndex(node.DeviceType)];
    const QFontMetrics metrics(fComboBox->font());
    int width = metrics.horizontalAdvance(fComboBox->itemText(0));
    for (int i = 0; i < list->GetCount(); ++i) {
        const IAudioDevicePtr device = list->GetAudioDevice(i);
        // A slot with a filter offers only devices that implement that interface; a null filter
        // lets every device through. The skip comes before both additions, which keeps the IDs and
        // entries aligned.
        if (node.FilterGUID && !node.FilterGUID->IsImplementedBy(device.get()))
            continue;
        fCurrentDevices << device->GetID();
        fComboBox->addItem(device->GetDisplayName());
        width = std::max(width, metrics.horizontalAdvance(device->GetDisplayName()));
        // If the assigned device is missing or filtered out, the box stays on "(not set)", but the
        // assignment itself is unchanged until the user picks an entry.
        if (device->GetID() == current)
            fComboBox->setCurrentIndex(fComboBox->count() - 1);
    }
    // Widens the popup to the longest name, which may be wider than the cell, plus a small margin.
    fComboBox->view()->setMinimumWidth(width + 8);
    const TAudioDeviceType type = node.DeviceType;
    const QString id = node.ID;
    // activated fires on a user's choice and not on setCurrentIndex above, so opening the editor
    // assigns nothing. The type and ID are captured by value because the local node is gone by
    // then.
    connect(fComboBox, &QComboBox::activated, this,
            [this, type, id](int iIndex) { SetAssignment(type, id, fCurrentDevices.value(iIndex)); });
    // The tree takes ownership of the combo box; EndEdit gets rid of it through removeItemWidget.
    vstConfig->setItemWidget(iItem, 1, fComboBox);
    fComboBox->setFocus();
}

// Does nothing when no row is being edited, so callers need not check. The members are reset
// before the widget is removed, so a nested call during the removal returns at the first test.
void TAudioDevicesConfigPageForm::EndEdit() {
    if (!fEditItem)
        return;
    QTreeWidgetItem* item = fEditItem;
    fEditItem = nullptr;
    fComboBox = nullptr;
    vstConfig->removeItemWidget(item, 1);
    fCurrentDevices.clear();
}

// ---- test sound -----------------------------------------------------------------------

bool TAudioDevicesConfigPageForm::PlayTestSound() {
    lblError->hide();
    // Works on the focused row, whichever column has the focus. A group or recording slot returns
    // false without a message.
    const int index = NodeIndexOf(vstConfig->currentItem());
    const auto fail = [this](const QString& iReason) {
        lblError->setText(iReason);
        lblError->show();
        return false;
    };
    if (index == cGroupIndex || fDeviceNodes[index].DeviceType != TAudioDeviceType::adtPlayback)
        return false;
    // The slot's device may have gone since the tree was refreshed.
    const auto device = std::dynamic_pointer_cast<IPlaybackDevice>(
        fDeviceList[0]->FindByID(fDeviceNodes[index].CacheDeviceID));
    if (!device)
        return fail(Translate("No playback device for \"%1\": no test sound.")
                        .arg(vstConfig->currentItem()->text(0)));
    const QString filename = IncludeTrailingDelimiter(GetExeFolder()) + QStringLiteral("test.ogg");
    if (!QFileInfo::exists(filename))
        return fail(Translate("The test sound \"%1\" is missing.").arg(QDir::toNativeSeparators(filename)));
    try {
        // The new source is built before the old one is released, so a test sound that is still
        // playing continues if building fails.
        const IFilePlaylistItemPtr item = CreateFilePlaylistItem(fInstance, filename, {});
        const IAudioSourcePtr source = item->BuildSource(device, nullptr);
        ReleaseTestSource();
        fTestSource = source;
        // Registered before the start, so that the end of even a very short sound is reported to
        // this page.
        fTestSource->AddObserver(GetMessageHandle());
        fTestSource->Start();
    } catch (const Exception& e) {
        return fail(e.Message());
    }
    return true;
}

// Stops observing before the reference is dropped. Used when a new test starts, when the sound
// ends and when the page is destroyed; without a source it does nothing.
void TAudioDevicesConfigPageForm::ReleaseTestSource() {
    if (!fTestSource)
        return;
    fTestSource->RemoveObserver(GetMessageHandle());
    fTestSource.reset();
}

QString TAudioDevicesConfigPageForm::GetErrorText() const {
    // Asks isHidden rather than isVisible, because a label on a page that is not on screen is not
    // visible even when it holds an error.
    return lblError->isHidden() ? QString() : lblError->text();
}

void TAudioDevicesConfigPageForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("AUDIODEVICECONFIG_CHANGE")) {
        // A message without data counts as no bits set and leads to a plain refresh. A change of
        // the nodes needs the full rebuild, because the indexes stored in the rows refer to the
        // old list.
        const quint32 bits = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toUInt() : 0;
        if (bits & cdAudioDeviceConfigNodes)
            BuildTree();
        else
            Refresh();
    } else if (type == cAudioSourceEOF && fTestSource &&
               iMessage->GetSender() == fTestSource->GetObjectID()) {
        // Reached only if the sender is the current source, so the end of an earlier test sound
        // does not cut off the one playing now.
        ReleaseTestSource();
    }
}
