#pragma once

#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Playlist/Items/PlaylistItem.h"

// An entry whose command text the automation executes when it reaches it. It takes no
// time in backtiming unless the user says otherwise.
class TCommandPlaylistItem : public TPlaylistItem, public virtual ICommandPlaylistItem {
    ONDALIS_OBJECT(TCommandPlaylistItem, TPlaylistItem, ClassIDAttribute("Command"),
                   ClassDescriptionAttribute("Command"))
    ONDALIS_PERSISTENT_FIELDS(TCommandPlaylistItem,
                              PersistentString(&TCommandPlaylistItem::fCommand, "Command"))
public:
    using TPlaylistItem::TPlaylistItem;

    TPlaylistItemCapabilities GetCapabilities() override { return {}; }
    QString GetCommand() override { return GetLocked(fCommand); }
    // Stored as it stands; the remote controller splits it at ";".
    void SetCommand(const QString& iValue) override { SetLockedWithDetails(fCommand, iValue, cdPIItemData); }

protected:
    void AfterConstruction() override;

    QString fCommand;
};
