/*
 * Builds the placeholder items: one carries its template item until the fill, the other goes
 * without a title.
 */
#include "DB/Generation/GenerationPlaceholders.h"

std::shared_ptr<THandleLaterPlaylistItem> THandleLaterPlaylistItem::Create(const IInstanceDataPtr& iInstance,
                                                                           IDBTemplateItemPtr iTemplateItem) {
    auto item = CreateObject<THandleLaterPlaylistItem>(iInstance);
    item->fTemplateItem = std::move(iTemplateItem);
    return item;
}

void TAutoRemovePlaylistItem::AfterConstruction() {
    // Runs first, so that a title set by the base is cleared.
    TDummyPlaylistItem::AfterConstruction();
    fTitle.clear();
}
