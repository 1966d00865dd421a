#include "Playlist/Model/RecycleBinPlaylist.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

TRecycleBinPlaylist::TRecycleBinPlaylist(IInstanceDataPtr iInstance)
    : TRecycleBinPlaylist(std::move(iInstance), false) {}

TRecycleBinPlaylist::TRecycleBinPlaylist(IInstanceDataPtr iInstance, bool iOwnsObjects)
    : TPlaylist(std::move(iInstance), iOwnsObjects) {
    if (const IConfigurationPtr config = fInstance->GetConfig())
        fMaxSize = config->ReadInteger(cMainCategory, QStringLiteral("Options"),
                                       QStringLiteral("RecycleBinSize"), 100);
}

void TRecycleBinPlaylist::IncUpdateState() {
    if (IsDeleting())
        return;
    TPlaylist::IncUpdateState();
    if (fMaxSize > 0)
        while (GetCount() > fMaxSize)
            Delete(GetCount() - 1);
}
