/*
 * Sets the title and type of an endless stream item, reports a missing address as a problem, and
 * builds the source from the item's settings through BuildStreamSource.
 */
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/StreamPlaylistItem.h"

void TInfiniteStreamPlaylistItem::AfterConstruction() {
    TPlayablePlaylistItem::AfterConstruction();
    fTitle = Translate("Stream (infinite)");
    fItemType = TPlaylistItemType::pitStream;
}

void TInfiniteStreamPlaylistItem::DoConsistencyCheck(const IStringsPtr& ioProblems) {
    TPlayablePlaylistItem::DoConsistencyCheck(ioProblems);
    if (fURL.isEmpty())
        ioProblems->Add(Translate("URL must not be empty."));
}

IAudioSourcePtr TInfiniteStreamPlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                                         const IPlaybackDeviceListPtr&) {
    QString url;
    qint32 timeout = 0;
    TPlaylistItemOptions options;
    {
        TReadLocker lock(*this);
        url = fURL;
        timeout = fTimeout;
        options = fOptions;
    }
    return BuildStreamSource(TargetDevice(iDevice), fInstance, SelfItem(), url, timeout, options);
}
