#pragma once

#include "modules/CoreRemote/BaseHotkeyRemote.h"
#include "modules/CoreRemote/GlobalHotkeySet.h"

#include <QStringList>

// Shortcuts claimed from the desktop (X11 only), so that they work whichever program has the
// keyboard. The "PFL " ones are claimed only during pre-listen and leave the keys to other
// programs at other times. Its messages are handled on the GUI thread, which owns the sets.
class TSystemHotkeyRemote : public TBaseHotkeyRemote {
    ONDALIS_OBJECT(TSystemHotkeyRemote, TBaseHotkeyRemote, ClassIDAttribute("SystemHotkeys"),
                   ClassDescriptionAttribute("Hotkeys (system-wide)"))
public:
    using TBaseHotkeyRemote::TBaseHotkeyRemote;
    ~TSystemHotkeyRemote() override;

protected:
    void CreateMessageQueue() override;
    // The flag is not kept: the PFL set is switched instead. A remote switched on during
    // pre-listen claims its PFL keys only from the next pre-listen on.
    void SetPFLActive(bool iValue) override;
    // On the GUI thread; fails when there is no X display.
    void DoActivate() override;
    void DoDeactivate() override;

private:
    void Release();

    IGlobalHotkeySetPtr shkHotkeys;
    IGlobalHotkeySetPtr shkPFLHotkeys;
    QStringList fActions;
    QStringList fPFLActions;
};
