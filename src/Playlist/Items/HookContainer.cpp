/*
 * Builds one container item out of clones of a playlist's items, each cut down to its hook.
 * CreateHookContainer first gathers the item pointers under the list's read lock, then fills the
 * new container's playlist under that playlist's update lock, and last sets the container's own
 * title, artist and options under the container's lock. Opener, sweeper and closer come from
 * configured repository files and are left out one by one when there is none or it is not cueable.
 */
#include "Playlist/Items/HookContainer.h"

#include "Classes/Config/RepositoryItem.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"

IPlaylistItemPtr GetRepositoryItem(const IInstanceDataPtr& iInstance, TRepositoryItem iItem) {
    const QString filename = GetRepositoryFileName(*iInstance->GetConfig(), iItem);
    if (filename.isEmpty())
        return nullptr;
    return CreatePlaylistItemFromFile(iInstance, filename, TFileImportTasks::All(), nullptr);
}

namespace {

// A container plays cueable items only: a repository file that gives another kind is left out.
IPlaylistItemPtr PlayableRepositoryItem(const IInstanceDataPtr& iInstance, TRepositoryItem iItem) {
    const IPlaylistItemPtr item = GetRepositoryItem(iInstance, iItem);
    return item && item->IsCueable() ? item : nullptr;
}

} // namespace

IContainerPlaylistItemPtr CreateHookContainer(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems) {
    using T = TCuePositionType;
    // Gathering the pointers first lets the list's lock go before files are imported and items
    // cloned.
    std::vector<IPlaylistItemPtr> sources;
    {
        TUpdateObject::TReadLocker lock(*iItems);
        for (int i = 0; i < iItems->GetCount(); ++i)
            sources.push_back(iItems->GetItem(i));
    }
    if (iInstance->GetOptions().Contains(TGlobalOption::goReverseHookContainers))
        std::reverse(sources.begin(), sources.end());

    IContainerPlaylistItemPtr container = iInstance->GetFactory().CreateContainerPlaylistItem();
    const IPlaylistPtr content = container->GetPlaylist();
    QStringList titles;
    {
        TUpdateObject::TUpdateLocker lock(*content);
        if (const IPlaylistItemPtr opener = PlayableRepositoryItem(iInstance, TRepositoryItem::riHookOpener))
            content->Add(opener);
        const IPlaylistItemPtr sweeper = PlayableRepositoryItem(iInstance, TRepositoryItem::riHookSweeper);
        bool hookAdded = false;
        for (const IPlaylistItemPtr& source : sources) {
            // An item that gives no cueable clone is passed over whole: it brings neither a
            // sweeper nor a title.
            const auto clone = std::dynamic_pointer_cast<IPlaylistItem>(source->Clone());
            if (!clone || !clone->IsCueable())
                continue;
            {
                TUpdateObject::TUpdateLocker itemLock(*clone);
                // The hook positions must be read before the loop below sets them to 0. With
                // hook-in 30, hook-fade 42 and hook-out 45 the clone gets cue-in 30, fade-out 42
                // and cue-out 45.
                const TTimeValue hookIn = clone->GetCuePosition(T::ptHookIn);
                const TTimeValue hookFade = clone->GetCuePosition(T::ptHookFade);
                const TTimeValue hookOut = clone->GetCuePosition(T::ptHookOut);
                clone->GetCueData()->Clear();
                clone->SetCuePosition(T::ptCueIn, hookIn);
                clone->SetCuePosition(T::ptFadeOut, hookFade);
                clone->SetCuePosition(T::ptCueOut, hookOut);
                for (T cleared : {T::ptFadeIn, T::ptRamp1, T::ptRamp2, T::ptRamp3, T::ptHookIn, T::ptHookFade,
                                  T::ptHookOut, T::ptOutro, T::ptStartNext, T::ptAnchor})
                    clone->SetCuePosition(cleared, 0);
                clone->SetDatabase(QString());
                clone->SetDatabaseID(QString());
            }
            // Testing for a hook already added, not for the index, keeps a passed-over item from
            // leaving a sweeper at the front or two in a row. Three hooks give: opener, A,
            // sweeper, B, sweeper, C, closer. Each gap gets its own clone of the sweeper.
            if (hookAdded && sweeper)
                content->Add(std::dynamic_pointer_cast<IPlaylistItem>(sweeper->Clone()));
            content->Add(clone);
            hookAdded = true;
            titles.append(clone->GetTitle());
        }
        if (const IPlaylistItemPtr closer = PlayableRepositoryItem(iInstance, TRepositoryItem::riHookCloser))
            content->Add(closer);
    }
    TUpdateObject::TUpdateLocker lock(*container);
    container->SetTitle(titles.join(QStringLiteral(", ")));
    container->SetArtist(Translate("Hook Container"));
    TPlaylistItemOptions options = container->GetOptions();
    options.Include(TPlaylistItemOption::pioNoLogging);
    container->SetOptions(options);
    return container;
}
