#pragma once

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/CarriedPlaylist.h"

// A playlist entry that carries a whole playlist, to be unpacked in its place when it
// reaches a playlist under playback control. Until then it stands as one line as long as
// its items together; it is not played itself.
class TEmbeddedPlaylistPlaylistItem : public TPlaylistItem, public virtual IEmbeddedPlaylistPlaylistItem {
    ONDALIS_OBJECT(TEmbeddedPlaylistPlaylistItem, TPlaylistItem, ClassIDAttribute("EmbeddedPlaylist"),
                   ClassDescriptionAttribute("Embedded Playlist"))
    ONDALIS_PERSISTENT_FIELDS(TEmbeddedPlaylistPlaylistItem,
                              PersistentSerializable(&TEmbeddedPlaylistPlaylistItem::fPlaylist, "Playlist",
                                                     pidContainerContent, cdAll, true))
public:
    explicit TEmbeddedPlaylistPlaylistItem(IInstanceDataPtr iInstance);
    ~TEmbeddedPlaylistPlaylistItem() override;

    // The same object for the item's whole life, so no lock is needed to hand it out.
    IPlaylistPtr GetPlaylist() override { return fPlaylist; }

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void IncUpdateState() override;
    void SetMutex(const IMutexPtr& iValue) override;
    QString DoErrorCheck() override;

    IPlaylistPtr fPlaylist;

private:
    std::shared_ptr<TCarriedPlaylist> fCarried;
};
