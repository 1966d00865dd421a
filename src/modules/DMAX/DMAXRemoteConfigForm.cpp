/*
 * Adds a tab with one command grid per key and a tab with the volume commands to the serial port
 * dialog, and moves the texts between these cells and the remote. The constructor builds the
 * widgets with empty cells, DoLoad fills them from the remote and DoSave writes them back. Row i
 * stands for input channel i + DMAX_INPUT_MIN throughout, and a grid's index is the numeric value
 * of its TDMAXKey.
 */
#include "modules/DMAX/DMAXRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int cKeyCount = EnumCountOf(TDMAXKey{});
constexpr int cChannels = DMAX_INPUT_MAX - DMAX_INPUT_MIN + 1;
// Indexed by the numeric value of the key, so the order must follow TDMAXKey: entry 1 is the
// caption for dkPFL.
const char* const cKeyNames[cKeyCount] = {"Fader", "PFL", "Next", "OPT"};

} // namespace

TDMAXRemoteConfigForm::TDMAXRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject)
    : TBaseComPortRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fRemote(std::dynamic_pointer_cast<IDMAXRemote>(fObject)) {
    // The cast leaves null for an object of another kind. DoLoad and DoSave use fRemote unchecked,
    // so construction stops here.
    if (!fRemote)
        throw EIntfCastError();
    setWindowTitle(Translate("D.MAX Interface Configuration"));
    // Found by its object name, so the base constructor must have created it under exactly this
    // name; both tabs below are added to it.
    fPages = findChild<QTabWidget*>(QStringLiteral("pcMain"));
    const IStringsPtr commands = fInstance->GetCommandList();

    auto* tsCommands = new QWidget(fPages);
    fPages->addTab(tsCommands, Translate("Commands"));
    auto* layout = new QVBoxLayout(tsCommands);
    tcCommand = new QTabWidget(tsCommands);
    tcCommand->setObjectName(QStringLiteral("tcCommand"));
    layout->addWidget(tcCommand);
    for (int key = 0; key < cKeyCount; ++key) {
        auto* page = new QWidget(tcCommand);
        tcCommand->addTab(page, QString::fromLatin1(cKeyNames[key]));
        TCommandGridView* grid = TCommandGridView::FillPage(page, Translate("Channel"), cChannels,
                                                            DMAX_INPUT_MIN, commands, "tvCommands");
        // ON stands before OFF, in the order in which DoLoad passes the two texts to SetCommands.
        grid->GetModel()->SetHeaders({Translate("Channel"), Translate("ON"), Translate("OFF")});
        fKeyGrids[std::size_t(key)] = grid;
    }

    auto* tsVolume = new QWidget(fPages);
    fPages->addTab(tsVolume, Translate("Volume"));
    auto* volume = new QVBoxLayout(tsVolume);
    vleVolume = new QTableWidget(cChannels, 2, tsVolume);
    vleVolume->setObjectName(QStringLiteral("vleVolume"));
    vleVolume->setHorizontalHeaderLabels({Translate("Channel"), Translate("Command")});
    vleVolume->verticalHeader()->hide();
    vleVolume->horizontalHeader()->setStretchLastSection(true);
    vleVolume->setItemDelegateForColumn(1, new TCommandCellDelegate(commands, vleVolume));
    // CurrentChanged opens the editor as soon as a cell becomes current, so an editor may well
    // still be open when DoSave starts.
    vleVolume->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    for (int i = 0; i < cChannels; ++i) {
        auto* channel = new QTableWidgetItem(QString::number(i + DMAX_INPUT_MIN));
        // The edit triggers hold for the whole table, so the channel numbers are locked item by
        // item.
        channel->setFlags(channel->flags() & ~Qt::ItemIsEditable);
        vleVolume->setItem(i, 0, channel);
        // A QTableWidget returns null for a cell without an item, and DoLoad and DoSave use
        // item(i, 1) unchecked, so each row needs one from the start.
        vleVolume->setItem(i, 1, new QTableWidgetItem());
    }
    volume->addWidget(vleVolume);
    resize(560, 480);
}

int TDMAXRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDMAXRemote>(iObject) ? 2 : 0;
}

void TDMAXRemoteConfigForm::DoLoad() {
    TBaseComPortRemoteConfigForm::DoLoad();
    for (int key = 0; key < cKeyCount; ++key)
        for (int i = 0; i < cChannels; ++i) {
            const auto channel = quint8(i + DMAX_INPUT_MIN);
            fKeyGrids[std::size_t(key)]->GetModel()->SetCommands(
                i, fRemote->GetCommand(TDMAXKey(key), channel, true),
                fRemote->GetCommand(TDMAXKey(key), channel, false));
        }
    for (int i = 0; i < cChannels; ++i)
        vleVolume->item(i, 1)->setText(fRemote->GetVolumeCommand(quint8(i + DMAX_INPUT_MIN)));
}

void TDMAXRemoteConfigForm::DoSave() {
    // Open editors are closed before the texts are read below, or the last entry typed could be
    // missed.
    for (TCommandGridView* grid : fKeyGrids)
        grid->EndEdit();
    // Leaving the cell commits an open volume editor.
    vleVolume->setCurrentIndex(QModelIndex());
    // Empty texts are passed on too, so clearing a cell reaches the remote as an empty command.
    for (int key = 0; key < cKeyCount; ++key)
        for (int i = 0; i < cChannels; ++i) {
            const auto channel = quint8(i + DMAX_INPUT_MIN);
            const TCommandGridModel& model = *fKeyGrids[std::size_t(key)]->GetModel();
            fRemote->SetCommand(TDMAXKey(key), channel, true, model.GetOn(i));
            fRemote->SetCommand(TDMAXKey(key), channel, false, model.GetOff(i));
        }
    for (int i = 0; i < cChannels; ++i)
        fRemote->SetVolumeCommand(quint8(i + DMAX_INPUT_MIN), vleVolume->item(i, 1)->text());
    TBaseComPortRemoteConfigForm::DoSave();
}
