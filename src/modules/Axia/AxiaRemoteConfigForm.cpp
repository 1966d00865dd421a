/*
 * Edits the command table of a GPO remote as a grid with one row per port and pin, and the TCP
 * variant adds a second tab for the connection. Loading copies the remote's table into the grid
 * and saving builds a whole new table from it, so both must map rows and columns alike. The base
 * class builds the tabs and handles the events; the derived class runs it first in its
 * constructor, DoLoad and DoSave.
 */
#include "modules/Axia/AxiaRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/TCPPeerGroup.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int cRows = cAxiaPortCount * cAxiaPinCount;
// In the order of the table's pin index, which is the row number modulo 5.
const char* const cPinNames[cAxiaPinCount] = {"ON", "OFF", "PREV", "START", "STOP"};
// The command columns: High, then Low; the table keeps Low first.
constexpr int cHigh = 0;
constexpr int cLow = 1;

} // namespace

TBaseAxiaRemoteConfigForm::TBaseAxiaRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fRemote(std::dynamic_pointer_cast<IAxiaRemote>(fObject)) {
    // The dialog cannot work without the events interface, so another kind of object is refused
    // before any control is built.
    if (!fRemote)
        throw EIntfCastError();
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    auto* tsEvents = new QWidget(pcMain);
    pcMain->addTab(tsEvents, Translate("GPO Events"));
    // The first two columns are computed from the row and the last two hold commands. Row 7 shows
    // port 7 / 5 + 1 = 2 and pin index 7 % 5 = 2, PREV.
    auto* model = new TCommandGridModel(
        {Translate("#"), Translate("Pin"), Translate("High"), Translate("Low")}, cRows, 2,
        [](int iRow, int iColumn) {
            return iColumn == 0 ? QString::number(iRow / cAxiaPinCount + 1)
                                : QString::fromLatin1(cPinNames[iRow % cAxiaPinCount]);
        },
        tsEvents);
    vstEvents = TCommandGridView::FillPage(tsEvents, model, fInstance->GetCommandList(), "vstEvents");
    resize(600, 480);
}

void TBaseAxiaRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    setWindowTitle(fRemote->GetObjectClassDescription());
    const TAxiaEvents events = fRemote->GetEvents();
    TCommandGridModel& model = *vstEvents->GetModel();
    for (int r = 0; r < cRows; ++r) {
        // The grid's columns run opposite to the table's levels, hence index 1 for High and 0 for
        // Low; DoSave has to cross them in the same way.
        const auto& pin = events[std::size_t(r / cAxiaPinCount)][std::size_t(r % cAxiaPinCount)];
        model.SetCommand(r, cHigh, pin[1]);
        model.SetCommand(r, cLow, pin[0]);
    }
}

void TBaseAxiaRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // Closes a cell editor that is still open before the grid is read, so that its text is not
    // missed.
    vstEvents->EndEdit();
    // Starts empty, but the rows cover every port and pin, so no entry of the remote's table is
    // lost by replacing it whole.
    TAxiaEvents events;
    const TCommandGridModel& model = *vstEvents->GetModel();
    for (int r = 0; r < cRows; ++r) {
        auto& pin = events[std::size_t(r / cAxiaPinCount)][std::size_t(r % cAxiaPinCount)];
        pin[1] = model.GetCommand(r, cHigh);
        pin[0] = model.GetCommand(r, cLow);
    }
    fRemote->SetEvents(events);
}

TTCPAxiaRemoteConfigForm::TTCPAxiaRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TBaseAxiaRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The base constructor has already made the tab widget and its events page, so this page comes
    // second.
    auto* tsSettings = new QWidget(GetPages());
    GetPages()->addTab(tsSettings, Translate("Settings"));
    auto* layout = new QVBoxLayout(tsSettings);
    fPeer = new TTCPPeerGroup(tsSettings);
    auto* group = fPeer;
    layout->addWidget(group);
    layout->addStretch(1);
}

QLineEdit* TTCPAxiaRemoteConfigForm::GetHostEdit() const {
    return fPeer->GetHostEdit();
}

QLineEdit* TTCPAxiaRemoteConfigForm::GetPortEdit() const {
    return fPeer->GetPortEdit();
}

// Accepts only remotes with the TCP interface; DoLoad and DoSave rely on that when they cast
// fRemote and use the result unchecked.
int TTCPAxiaRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ITCPAxiaRemote>(iObject) ? 2 : 0;
}

void TTCPAxiaRemoteConfigForm::DoLoad() {
    TBaseAxiaRemoteConfigForm::DoLoad();
    fPeer->Load(*std::dynamic_pointer_cast<ITCPAxiaRemote>(fRemote));
}

void TTCPAxiaRemoteConfigForm::DoSave() {
    TBaseAxiaRemoteConfigForm::DoSave();
    fPeer->Save(*std::dynamic_pointer_cast<ITCPAxiaRemote>(fRemote));
}
