#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Remote/BaseRemote.h"

#include <cstdint>

// A remote that binds shortcuts to commands: each entry is a command text with its shortcut
// code attached (ShortcutCode.h). Several entries may share one code.
class IBaseHotkeyRemote : public virtual IRemote {
public:
    // A copy of the entries.
    virtual IStringsPtr GetShortcuts() = 0;
    // A new list restarts a working remote.
    virtual void SetShortcuts(const IStringsPtr& iValue) = 0;
};
using IBaseHotkeyRemotePtr = std::shared_ptr<IBaseHotkeyRemote>;

inline constexpr std::uint32_t cdHotkeyRemoteShortcuts = 0x1004;

class TBaseHotkeyRemote : public TBaseRemote, public virtual IBaseHotkeyRemote {
    ONDALIS_OBJECT(TBaseHotkeyRemote, TBaseRemote)
public:
    using TBaseRemote::TBaseRemote;

    IStringsPtr GetShortcuts() override;
    void SetShortcuts(const IStringsPtr& iValue) override;

    // A command of this prefix (as written, case and all) works only during pre-listen.
    static bool IsPFLCommand(const QString& iCommand);

protected:
    // "Key%d" (the code in decimal) and "Action%d" for each entry from 0. Reading stops at
    // the first absent or empty "Key%d"; a key that is not a number fails the whole reading.
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

    IStringsPtr Shortcuts();

private:
    IStringsPtr fShortCuts;
};
