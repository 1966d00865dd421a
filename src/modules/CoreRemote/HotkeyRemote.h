#pragma once

#include "modules/CoreRemote/BaseHotkeyRemote.h"

#include <QPointer>

#include <mutex>
#include <utility>
#include <vector>

// Shortcuts of the program's own windows: they work while the program has the keyboard.
class TLocalHotkeyHub;

class THotkeyRemote : public TBaseHotkeyRemote {
    ONDALIS_OBJECT(THotkeyRemote, TBaseHotkeyRemote, ClassIDAttribute("Hotkeys"),
                   ClassDescriptionAttribute("Hotkeys (local)"))
public:
    using TBaseHotkeyRemote::TBaseHotkeyRemote;
    ~THotkeyRemote() override;

    // A key press with its shortcut code: runs the command of every entry of that code, in
    // list order, the pre-listen ones only during pre-listen. True when one ran. Called by
    // the hub on the GUI thread.
    bool OfferKey(std::uint16_t iCode);

protected:
    // Must run on the GUI thread, where the hub watches the windows.
    void DoActivate() override;
    void DoDeactivate() override;

private:
    // The entries as they were at activation, apart from the remote's lock, so that a key
    // press never waits for an update of the remote.
    std::mutex fKeysMutex;
    std::vector<std::pair<std::uint16_t, QString>> fKeys;
    // The hub while the remote is in it.
    QPointer<TLocalHotkeyHub> fHub;
};
