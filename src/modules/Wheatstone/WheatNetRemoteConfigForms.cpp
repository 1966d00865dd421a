/*
 * Provides the dialogs of the two WheatNet remotes, each adding a page with a command grid to the
 * TCP remote form. The constructors resolve the remote once into fRemote and build the grid;
 * DoLoad copies the remote's commands into the grid's model and DoSave copies them back, both
 * after the base form has done its part. Grid rows count from 0, while the inputs and signals
 * shown and addressed count from 1.
 */
#include "modules/Wheatstone/WheatNetRemoteConfigForms.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <QTabWidget>

namespace {

// The mixer grid is a flat list of all events of all inputs: with 4 events, row 5 is input 5 / 4 +
// 1 = 2 and event 5 % 4 = 1. The labels, DoLoad and DoSave all have to use this same split.
constexpr int cEvents = EnumCountOf(TWheatstoneInputCommand{});
constexpr int cInputRows = cWheatNetInputCount * cEvents;

// Raises for a null object as well as for one of another type, so fRemote is never null in a
// constructed form.
template <class I>
std::shared_ptr<I> RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<I>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

// The page comes back empty; the caller fills it. The tab widget owns it.
QWidget* AddPage(QTabWidget* iPages, const QString& iCaption) {
    auto* page = new QWidget(iPages);
    iPages->addTab(page, iCaption);
    return page;
}

} // namespace

// The remote is taken from fObject, the base's member, because iObject has already been moved away
// when fRemote is initialised.
TWheatNetMixerRemoteConfigForm::TWheatNetMixerRemoteConfigForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance, void* iData,
                                                               IInterfacePtr iObject)
    : TBaseTCPRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fRemote(RemoteOf<IWheatstoneMixerRemote>(fObject)) {
    QWidget* page = AddPage(GetPages(), Translate("Input Commands"));
    // The label texts are computed from the row on request instead of being stored: row 5 shows
    // "2" and the caption of event 1.
    auto* model = new TCommandGridModel(
        {Translate("Input"), Translate("Function"), Translate("Command")}, cInputRows, 2,
        [](int iRow, int iColumn) {
            return iColumn == 0 ? QString::number(iRow / cEvents + 1)
                                : Translate(TEnum<TWheatstoneInputCommand>::ToCaption(
                                      TWheatstoneInputCommand(iRow % cEvents)));
        },
        page);
    vstInputCommands =
        TCommandGridView::FillPage(page, model, fInstance->GetCommandList(), "vstInputCommands");
    resize(600, 480);
}

// A null object or one of another type gives 0.
int TWheatNetMixerRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IWheatstoneMixerRemote>(iObject) ? 2 : 0;
}

void TWheatNetMixerRemoteConfigForm::DoLoad() {
    TBaseTCPRemoteConfigForm::DoLoad();
    // Fetches the whole table once, so the rows come from one consistent state.
    const TWheatstoneInputCommands commands = fRemote->GetInputCommands();
    for (int r = 0; r < cInputRows; ++r)
        vstInputCommands->GetModel()->SetCommand(
            r, 0, commands[std::size_t(r / cEvents)][std::size_t(r % cEvents)]);
}

void TWheatNetMixerRemoteConfigForm::DoSave() {
    TBaseTCPRemoteConfigForm::DoSave();
    // Has to come before the model is read, so that a cell still being edited is counted in.
    vstInputCommands->EndEdit();
    TWheatstoneInputCommands commands;
    for (int r = 0; r < cInputRows; ++r)
        commands[std::size_t(r / cEvents)][std::size_t(r % cEvents)] =
            vstInputCommands->GetModel()->GetCommand(r, 0);
    // Hands over the complete table in one call, so the remote does not see a half-saved one.
    fRemote->SetInputComands(commands);
}

TWheatNetBladeRemoteConfigForm::TWheatNetBladeRemoteConfigForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance, void* iData,
                                                               IInterfacePtr iObject)
    : TBaseTCPRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fRemote(RemoteOf<IWheatstoneBladeRemote>(fObject)) {
    QWidget* page = AddPage(GetPages(), Translate("SLIO"));
    vstSLIOCommands = TCommandGridView::FillPage(page, Translate("SLIO"), cWheatNetSLIOCount, 1,
                                                 fInstance->GetCommandList(), "vstSLIOCommands");
    // Replaces the headers set up from the single caption, as this grid needs one column for the
    // on command and one for the off command.
    vstSLIOCommands->GetModel()->SetHeaders({Translate("SLIO"), Translate("ON"), Translate("OFF")});
    resize(600, 480);
}

int TWheatNetBladeRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IWheatstoneBladeRemote>(iObject) ? 2 : 0;
}

void TWheatNetBladeRemoteConfigForm::DoLoad() {
    TBaseTCPRemoteConfigForm::DoLoad();
    // The remote numbers its signals from 1 and the model its rows from 0: signal 1 is row 0.
    for (int i = 1; i <= cWheatNetSLIOCount; ++i)
        vstSLIOCommands->GetModel()->SetCommands(i - 1, fRemote->GetSLIOCommand(i, true),
                                                 fRemote->GetSLIOCommand(i, false));
}

// Unlike the mixer's form, this writes signal by signal, two calls for each, in the same numbering
// as DoLoad.
void TWheatNetBladeRemoteConfigForm::DoSave() {
    TBaseTCPRemoteConfigForm::DoSave();
    vstSLIOCommands->EndEdit();
    for (int i = 1; i <= cWheatNetSLIOCount; ++i) {
        fRemote->SetSLIOCommand(i, true, vstSLIOCommands->GetModel()->GetOn(i - 1));
        fRemote->SetSLIOCommand(i, false, vstSLIOCommands->GetModel()->GetOff(i - 1));
    }
}
