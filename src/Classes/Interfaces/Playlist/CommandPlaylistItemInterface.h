#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

// An item that plays nothing: the automation executes its command text when it reaches
// it, through the remote controller (several commands separated by ";").
class ICommandPlaylistItem : public virtual IPlaylistItem {
public:
    virtual QString GetCommand() = 0;
    virtual void SetCommand(const QString& iValue) = 0;
};
using ICommandPlaylistItemPtr = std::shared_ptr<ICommandPlaylistItem>;
