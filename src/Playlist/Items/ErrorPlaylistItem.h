#pragma once

#include "Playlist/Items/PlaylistItem.h"

// Keeps the place of an entry that failed to be made: the error message is its title,
// "ERROR" its artist, and the error check reports it until the user says to ignore it.
class TErrorPlaylistItem : public TPlaylistItem, public virtual IErrorPlaylistItem {
    ONDALIS_OBJECT(TErrorPlaylistItem, TPlaylistItem, ClassIDAttribute("Error"),
                   ClassDescriptionAttribute("Error"))
public:
    using TPlaylistItem::TPlaylistItem;

    // Made through iClass, so that a descendant's construction runs; the message is the
    // title as it stands.
    static IErrorPlaylistItemPtr CreateWithMessage(const IInstanceDataPtr& iInstance, const QString& iMessage,
                                                   const TInstanceObjectClass& iClass = ClassType());

    TPlaylistItemCapabilities GetCapabilities() override {
        return TPlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration};
    }

protected:
    void AfterConstruction() override;
};
