/*
 * Runs commands for shortcuts claimed from the X display, in two sets: one on while the remote is
 * active, one switched by SetPFLActive. DoActivate splits the entries between them. A press comes
 * back as a position in its set, which picks the command from the matching list. Release drops
 * sets and lists alike.
 */
#include "modules/CoreRemote/SystemHotkeyRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/VCLMessageQueue.h"

TSystemHotkeyRemote::~TSystemHotkeyRemote() {
    // The base deactivates too, but by then this part of the object is gone.
    Release();
}

void TSystemHotkeyRemote::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, fMyClassName);
    fMessageQueue->BeginObserve(std::dynamic_pointer_cast<IObservable>(fInstance));
}

void TSystemHotkeyRemote::SetPFLActive(bool iValue) {
    // No set exists while the remote is inactive, and the call then does nothing.
    if (shkPFLHotkeys)
        shkPFLHotkeys->SetActive(iValue);
}

void TSystemHotkeyRemote::DoActivate() {
    TBaseHotkeyRemote::DoActivate();
    Release();
    auto run = [this](const QStringList& iActions, int iIndex) {
        if (iIndex >= 0 && iIndex < iActions.size())
            ExecuteCommand(iActions[iIndex]);
    };
    // Kept in locals until all is set up: if a set cannot be created, the members stay empty.
    IGlobalHotkeySetPtr hotkeys = CreateX11HotkeySet([this, run](int i) { run(fActions, i); });
    IGlobalHotkeySetPtr pflHotkeys = CreateX11HotkeySet([this, run](int i) { run(fPFLActions, i); });
    const IStringsPtr entries = Shortcuts();
    // A command goes into its list as its code goes into the set, so positions agree. Entries
    // "Play", "PFL 1", "Stop" give Play 0 and Stop 1 in one set, and "PFL 1" 0 in the other.
    for (int i = 0; i < entries->GetCount(); ++i) {
        const QString command = entries->GetItem(i);
        const auto code = static_cast<std::uint16_t>(entries->GetData(i));
        if (IsPFLCommand(command)) {
            pflHotkeys->Add(code);
            fPFLActions << command;
        } else {
            hotkeys->Add(code);
            fActions << command;
        }
    }
    hotkeys->SetActive(true);
    shkHotkeys = std::move(hotkeys);
    shkPFLHotkeys = std::move(pflHotkeys);
}

void TSystemHotkeyRemote::DoDeactivate() {
    Release();
    TBaseHotkeyRemote::DoDeactivate();
}

void TSystemHotkeyRemote::Release() {
    for (IGlobalHotkeySetPtr* set : {&shkHotkeys, &shkPFLHotkeys})
        if (*set) {
            (*set)->SetActive(false);
            (*set)->Clear();
            set->reset();
        }
    fActions.clear();
    fPFLActions.clear();
}
