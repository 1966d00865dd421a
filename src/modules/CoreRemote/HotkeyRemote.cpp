/*
 * Answers key presses from a copy of the shortcut list. DoActivate fills the copy and joins the
 * hub, the hub then calls OfferKey for a press that has a code, and DoDeactivate or the destructor
 * leaves the hub.
 */
#include "modules/CoreRemote/HotkeyRemote.h"

#include "modules/CoreRemote/LocalHotkeyHub.h"

THotkeyRemote::~THotkeyRemote() {
    // The base deactivates too, but by then this part of the object is gone.
    if (fHub)
        fHub->Remove(this);
}

bool THotkeyRemote::OfferKey(std::uint16_t iCode) {
    const bool pfl = GetPFLActive();
    bool handled = false;
    std::lock_guard lock(fKeysMutex);
    for (const auto& [code, command] : fKeys) {
        if (code != iCode || (!pfl && IsPFLCommand(command)))
            continue;
        ExecuteCommand(command);
        handled = true;
    }
    return handled;
}

void THotkeyRemote::DoActivate() {
    TBaseHotkeyRemote::DoActivate();
    {
        // The scope ends before Add takes the hub's lock: a key press takes the hub's lock first
        // and this one second.
        std::lock_guard lock(fKeysMutex);
        fKeys.clear();
        const IStringsPtr entries = Shortcuts();
        // Code 0 means no shortcut and is left out.
        for (int i = 0; i < entries->GetCount(); ++i)
            if (const auto code = static_cast<std::uint16_t>(entries->GetData(i)); code != 0)
                fKeys.emplace_back(code, entries->GetItem(i));
    }
    fHub = &TLocalHotkeyHub::Instance();
    fHub->Add(this);
}

void THotkeyRemote::DoDeactivate() {
    if (fHub)
        fHub->Remove(this);
    fHub.clear();
    TBaseHotkeyRemote::DoDeactivate();
}
