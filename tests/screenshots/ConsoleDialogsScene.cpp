// The dialogs of the console remotes: the DHD remote on its logic grid and its monitor, a DHD action, the
// SAS remote on its players and GPIs, a SAS action, the Tomvera remote on its LED colours and the Durnok
// remote on its channels, and the Ember+ remote on its provider's tree, its monitor and its commands,
// with the dialog of one command.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Factory.h"
#include "GUI/Settings/Remotes/MonitorMemo.h"
#include "modules/Axia/AxiaRemoteConfigForm.h"
#include "modules/DHD/DHDActionConfigForms.h"
#include "modules/DHD/RM4200DRemote.h"
#include "modules/DHD/RM4200DRemoteConfigForm.h"
#include "modules/DMAX/DMAXRemoteConfigForm.h"
#include "modules/Durnok/DurnokRemoteConfigForm.h"
#include "modules/EmberPlus/EmberPlusCommandConfigForm.h"
#include "modules/EmberPlus/EmberPlusConsumerRemoteConfigForm.h"
#include "modules/EmberPlus/EmberPlusMonitorModel.h"
#include "modules/EmberPlus/GlowTreeGridModel.h"
#include "modules/SAS/IPSASRemote.h"
#include "modules/SAS/SASActionConfigForms.h"
#include "modules/SAS/SASRemoteConfigForm.h"
#include "modules/Selvane/SelvaneRemoteConfigForm.h"
#include "modules/Tomvera/TomveraRemoteConfigForm.h"
#include "modules/Wheatstone/WheatNetRemoteConfigForms.h"

#include <QTabWidget>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

// Builds each remote or action first, fills it with sample settings, and then creates its dialog
// through CreateInstanceForm. Nothing is saved on the way: the finished windows are gathered in
// one list, shown together and passed to iSave in a single call, whose result is returned. The
// dialogs are held by unique_ptr locals declared after the objects they edit, so on return each
// dialog is destroyed before the handle to its remote or action is released. Keep that order of
// declaration when adding another one.
int ConsoleDialogsScene(const IInstanceDataPtr& iInstance,
                        const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto dhd = CreateObject<TRM4200DRemote>(iInstance);
    dhd->SetLogicOnCommand(1, QStringLiteral("PLAYER 1-1 START"));
    dhd->SetLogicOffCommand(1, QStringLiteral("PLAYER 1-1 STOP"));
    dhd->SetLogicOnCommand(5, QStringLiteral("CARTWALL MODE ON AIR"));
    dhd->SetVTPlayerAChannel(7);
    // A window shows one page at a time, so the same remote gets two forms, one left on page 1 and
    // the other on page 3. Both exist until the end because the pictures are taken together.
    const std::unique_ptr<TBaseRM4200DRemoteConfigForm> dhdLogic(
        CreateInstanceForm<TBaseRM4200DRemoteConfigForm>(nullptr, iInstance, nullptr, dhd));
    dhdLogic->GetPages()->setCurrentIndex(1);
    const std::unique_ptr<TBaseRM4200DRemoteConfigForm> dhdMonitor(
        CreateInstanceForm<TBaseRM4200DRemoteConfigForm>(nullptr, iInstance, nullptr, dhd));
    dhdMonitor->GetPages()->setCurrentIndex(3);
    // These lines are literals written straight into the memo, so the page shows traffic without a
    // console being connected. The SETLOGIC lines switch logic 5 on and off again, the same logic
    // that was given an on command above.
    dhdMonitor->GetMonitor()->AddLine(QStringLiteral("receive: 110E0000 00 05 01 (SETLOGIC 5 1)"));
    dhdMonitor->GetMonitor()->AddLine(QStringLiteral("receive: 11030000 10 07 FF 38"));
    dhdMonitor->GetMonitor()->AddLine(QStringLiteral("receive: 110E0000 00 05 00 (SETLOGIC 5 0)"));

    // The controller belongs to the instance passed in, which goes on after this scene. What is
    // added here therefore has to be taken out again, which the Clear near the end does. Only the
    // DHD and SAS remotes are added; the others are known just to their own dialogs.
    iInstance->GetRemoteController()->Add(dhd);
    const auto pfl = CreateObject<TRM4200DSetPFLAction>(iInstance);
    pfl->SetChannel(12);
    pfl->SetValue(true);
    const std::unique_ptr<TRM4200DSetPFLActionConfigForm> pflForm(
        CreateInstanceForm<TRM4200DSetPFLActionConfigForm>(nullptr, iInstance, nullptr, pfl));

    // Configured completely before its two dialogs are created, which both edit this one remote.
    // PLAYER1 is stored under the indices 0 and 0, while the GPI commands below are stored under
    // number 1.
    const auto sas = CreateObject<TIPSASRemote>(iInstance);
    sas->SetHost(QStringLiteral("console"));
    sas->SetPlayerSourceName(0, 0, QStringLiteral("PLAYER1"));
    sas->SetOtherSources({QStringLiteral("MIC1"), QStringLiteral("PHONE")});
    sas->SetGPIOnCommand(1, QStringLiteral("PLAYER 1-1 START"));
    sas->SetGPIOffCommand(1, QStringLiteral("PLAYER 1-1 STOP"));
    iInstance->GetRemoteController()->Add(sas);
    const std::unique_ptr<TIPSASRemoteConfigForm> sasPlayers(
        CreateInstanceForm<TIPSASRemoteConfigForm>(nullptr, iInstance, nullptr, sas));
    sasPlayers->GetPages()->setCurrentIndex(1);
    const std::unique_ptr<TIPSASRemoteConfigForm> sasGPI(
        CreateInstanceForm<TIPSASRemoteConfigForm>(nullptr, iInstance, nullptr, sas));
    sasGPI->GetPages()->setCurrentIndex(5);
    // The action names MIC1, which is one of the other sources given to the SAS remote above, so
    // the two dialogs fit together.
    const auto level = CreateObject<TSASSetFaderLevelAction>(iInstance);
    level->SetSourceName(QStringLiteral("MIC1"));
    level->SetLevel(-10);
    level->SetFadeTime(1000);
    const std::unique_ptr<TSASSetFaderLevelActionConfigForm> levelForm(
        CreateInstanceForm<TSASSetFaderLevelActionConfigForm>(nullptr, iInstance, nullptr, level));
    const auto tomvera = CreateObject<TTomveraRemote>(iInstance);
    // Playing and empty get one colour each. Only the fading state is set to blink, and so it is
    // also the only one with a second colour: red from SetCartwallLEDColor and yellow from
    // SetCartwallLEDBlinkColor.
    tomvera->SetCartwallLEDColor(TPlayerState::psPlaying, TTomveraColor::tvcRed);
    tomvera->SetCartwallLEDColor(TPlayerState::psEmpty, TTomveraColor::tvcGreen);
    tomvera->SetCartwallLEDBlink(TPlayerState::psFading, true);
    tomvera->SetCartwallLEDColor(TPlayerState::psFading, TTomveraColor::tvcRed);
    tomvera->SetCartwallLEDBlinkColor(TPlayerState::psFading, TTomveraColor::tvcYellow);
    const std::unique_ptr<TTomveraRemoteConfigForm> tomveraForm(
        CreateInstanceForm<TTomveraRemoteConfigForm>(nullptr, iInstance, nullptr, tomvera));
    tomveraForm->GetPages()->setCurrentIndex(1);
    const auto durnok = CreateObject<TDurnokRemote>(iInstance);
    // The flag chooses which of the channel's two commands is set: true stores the START command
    // and false the STOP command, both for channel 1.
    durnok->SetChannelCommand(1, true, QStringLiteral("PLAYER 1-1 START"));
    durnok->SetChannelCommand(1, false, QStringLiteral("PLAYER 1-1 STOP"));
    const std::unique_ptr<TDurnokRemoteConfigForm> durnokForm(
        CreateInstanceForm<TDurnokRemoteConfigForm>(nullptr, iInstance, nullptr, durnok));
    // The tab widget is found by its object name here, not through an accessor as in the other
    // dialogs. The result is used at once, so the name must stay equal to the one in the form.
    durnokForm->findChild<QTabWidget*>(QStringLiteral("pcMain"))->setCurrentIndex(1);
    const auto dmax = CreateObject<TDMAXRemote>(iInstance);
    dmax->SetCommand(TDMAXKey::dkOPT, 3, true, QStringLiteral("CARTWALL MODE ON AIR"));
    const std::unique_ptr<TDMAXRemoteConfigForm> dmaxForm(
        CreateInstanceForm<TDMAXRemoteConfigForm>(nullptr, iInstance, nullptr, dmax));
    // The dialog has two sets of tabs, so the page and the tab within the keys are chosen
    // separately.
    dmaxForm->GetPages()->setCurrentIndex(1);
    dmaxForm->GetKeyTabs()->setCurrentIndex(3);
    const auto axia = CreateObject<TTCPAxiaRemote>(iInstance);
    // The remote takes its events as one table, so the table is filled in a local first and handed
    // over whole, unlike the remotes above that take one command per call. The same goes for the
    // mixer's inputs below.
    TAxiaEvents events;
    events[0][0][1] = QStringLiteral("PLAYER 1-1 START");
    axia->SetEvents(events);
    const std::unique_ptr<TTCPAxiaRemoteConfigForm> axiaForm(
        CreateInstanceForm<TTCPAxiaRemoteConfigForm>(nullptr, iInstance, nullptr, axia));
    const auto mixer = CreateObject<TWheatNetMixerRemote>(iInstance);
    TWheatstoneInputCommands inputs;
    inputs[0][0] = QStringLiteral("PLAYER 1-1 START");
    mixer->SetInputComands(inputs);
    const std::unique_ptr<TWheatNetMixerRemoteConfigForm> mixerForm(
        CreateInstanceForm<TWheatNetMixerRemoteConfigForm>(nullptr, iInstance, nullptr, mixer));
    mixerForm->GetPages()->setCurrentIndex(1);
    const auto selvane = CreateObject<TSelvaneRemote>(iInstance);
    selvane->SetSwitchOnCommand(TSelvaneSwitch::slsButton1A, QStringLiteral("PLAYER 1-1 START"));
    const std::unique_ptr<TSelvaneRemoteConfigForm> selvaneForm(
        CreateInstanceForm<TSelvaneRemoteConfigForm>(nullptr, iInstance, nullptr, selvane));
    selvaneForm->GetPages()->setCurrentIndex(2);
    // The Ember+ remote: its tree as a provider's discovery leaves it, read as from the remote.
    TGlowTree tree;
    // The reference into the tree is used until the end of the loop below. All later nodes are
    // added under this one and none to the root, so the root's own children do not change while
    // the reference is held.
    TGlowTreeNode& console = tree.GetRootNode().AddNode(1, "Console");
    // The value is initialised by position: first the type, then a slot for each kind of content.
    // The string goes into the fourth slot, the integer of Gain into the second and the boolean of
    // On into the fifth; the type tells which one counts, and the rest stay at zero, empty or
    // false.
    console.AddParameter(1, "Name").UpdateValue(
        TGlowParameter{"Name", {}, TGlowValue{TGlowValueType::gvtString, 0, 0, "Studio A", false}});
    // Number 1 below the console is already used by the Name parameter, so the faders start at 2.
    // Fader 1 becomes node 2 with a gain of -12 and is on; fader 2 becomes node 3 with a gain of
    // -24 and is off.
    for (int fader = 1; fader <= 2; ++fader) {
        TGlowTreeNode& node = console.AddNode(std::uint32_t(1 + fader), "Fader " + QByteArray::number(fader));
        node.AddParameter(1, "Gain").UpdateValue(
            TGlowParameter{"Gain", {}, TGlowValue{TGlowValueType::gvtInteger, -12 * fader, 0, {}, false}});
        node.AddParameter(2, "On").UpdateValue(
            TGlowParameter{"On", {}, TGlowValue{TGlowValueType::gvtBoolean, 0, 0, {}, fader == 1}});
    }
    const auto ember = CreateObject<TEmberPlusConsumerRemote>(iInstance);
    ember->SetHost(QStringLiteral("console"));
    const auto fadeIn = CreateObject<TEmberPlusCommand>(iInstance);
    // The path is made of the names in the tree above, so renaming a node there means changing it
    // here and in the monitor lines below.
    fadeIn->SetParameter(QStringLiteral("/Console/Fader 1/On"));
    fadeIn->SetValue(QStringLiteral("true"));
    fadeIn->SetCommand(QStringLiteral("PLAYER 1-1 START"));
    ember->GetCommands()->Add(fadeIn);
    // Creates one more dialog on the same Ember+ remote, fills its tree and opens the given page.
    // The caller owns the returned form.
    const auto emberForm = [&](int iPage) {
        std::unique_ptr<TEmberPlusConsumerRemoteConfigForm> form(
            CreateInstanceForm<TEmberPlusConsumerRemoteConfigForm>(nullptr, iInstance, nullptr, ember));
        // The model does not get the tree itself but a function that lends it to a reader and
        // reports success. The tree is captured by reference, so it must outlive the forms, which
        // it does by being declared before them.
        form->GetTreeModel()->SetReader([&tree](const std::function<void(TGlowTree&)>& iReader) {
            iReader(tree);
            return true;
        });
        // The reader must be in place before the refill, and expandAll has to follow it because it
        // only opens rows that already exist.
        form->GetTreeModel()->Refill();
        form->GetTreeView()->expandAll();
        form->GetPages()->setCurrentIndex(iPage);
        return form;
    };
    const auto emberTree = emberForm(2);
    const auto emberMonitor = emberForm(0);
    emberMonitor->GetEnableMonitorBox()->setChecked(true);
    // The values repeat those in the tree: -12 for fader 1 and -12 * 2 = -24 for fader 2.
    emberMonitor->GetMonitorModel()->Add(QStringLiteral("/Console/Fader 1/Gain"), QStringLiteral("-12"));
    emberMonitor->GetMonitorModel()->Add(QStringLiteral("/Console/Fader 1/On"), QStringLiteral("true"));
    emberMonitor->GetMonitorModel()->Add(QStringLiteral("/Console/Fader 2/Gain"), QStringLiteral("-24"));
    emberMonitor->GetMonitorModel()->MarkAdded(1);
    const auto emberCommands = emberForm(1);
    const std::unique_ptr<TEmberPlusCommandConfigForm> emberCommand(
        CreateInstanceForm<TEmberPlusCommandConfigForm>(nullptr, iInstance, nullptr, fadeIn));
    // The list only borrows the windows; the unique_ptr locals keep owning them.
    const std::vector<QWidget*> windows{
        selvaneForm.get(), axiaForm.get(),     mixerForm.get(),     dmaxForm.get(),
        durnokForm.get(),  dhdLogic.get(),     dhdMonitor.get(),    pflForm.get(),
        sasPlayers.get(),  sasGPI.get(),       levelForm.get(),     tomveraForm.get(),
        emberTree.get(),   emberMonitor.get(), emberCommands.get(), emberCommand.get()};
    for (QWidget* window : windows)
        window->show();
    const int result = iSave(windows);
    // Runs only after the pictures are taken and empties the controller's whole list, not just the
    // two remotes added here. The result is kept in a local so that it can still be returned
    // afterwards.
    iInstance->GetRemoteController()->Clear();
    return result;
}
