/*
 * Creates an item of a given error class and then puts the message in as its title, while
 * AfterConstruction sets the artist, the type and the option that keeps the error reported.
 */
#include "Playlist/Items/ErrorPlaylistItem.h"

#include "Classes/Routines/Translation.h"

IErrorPlaylistItemPtr TErrorPlaylistItem::CreateWithMessage(const IInstanceDataPtr& iInstance,
                                                            const QString& iMessage,
                                                            const TInstanceObjectClass& iClass) {
    // A class outside this hierarchy is stopped here, before an instance is made.
    Check(iClass.InheritsFrom(ClassType()), "CreateWithMessage needs an error item class");
    auto item = std::dynamic_pointer_cast<IErrorPlaylistItem>(iClass.CreateInstance(iInstance));
    Check(item != nullptr, "CreateWithMessage needs an error item class");
    item->SetTitle(iMessage);
    return item;
}

void TErrorPlaylistItem::AfterConstruction() {
    TPlaylistItem::AfterConstruction();
    fArtist = Translate("ERROR");
    fItemType = TPlaylistItemType::pitError;
    fOptions.Include(TPlaylistItemOption::pioErrorCheckError);
}
