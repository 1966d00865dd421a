#include "SourceFixtures.h"

#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Items/FilePlaylistItem.h"

void SourceFixture::SetUp() {
    {
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->AddStrong(fManager);
    }
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
}

std::shared_ptr<TSourceTestItem> SourceFixture::NewItem(const QString& iTitle) {
    auto item = CreateObject<TSourceTestItem>(fInstance);
    item->SetTitle(iTitle);
    return item;
}
