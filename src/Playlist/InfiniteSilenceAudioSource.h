#pragma once

#include "Classes/Interfaces/AudioSourceInterface.h"
#include "Classes/Interfaces/PlaylistItemInterface.h"

#include <vector>

// The source of an infinite silence item: it plays nothing, has no time line and never
// ends by itself. A fade ends it after the fade's length, told by a delayed message to its
// own queue; only the message of the latest fade counts.
class TInfiniteSilenceAudioSource : public TUpdateObject, public virtual IAudioSource {
    ONDALIS_OBJECT(TInfiniteSilenceAudioSource, TUpdateObject)
public:
    TInfiniteSilenceAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                QString iPlaybackDeviceID);

    IPlaylistItemPtr GetItem() const { return fItem; }
    const QString& GetPlaybackDeviceID() const { return fPlaybackDeviceID; }

    bool IsCueable() override { return false; }
    TTimeValue GetDuration() override { NotCueable(); }
    TTimeValue GetPosition() override { NotCueable(); }
    bool GetIsPlaying() override { return GetLocked(fIsPlaying); }
    // Nothing while the source plays already.
    void Start() override;
    void Pause() override { Stop(); }
    void Stop() override;
    // ERangeError, and no fade, when the length in milliseconds does not fit 32 bits.
    void FadeOut(TTimeValue iDuration) override;

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void SendChangeNotification() override;

private:
    [[noreturn]] static void NotCueable();
    // Stops a playing source; "AUDIOSOURCE_ENDOFFADE" goes out when the update ends.
    void DoEndOfFade();

    IPlaylistItemPtr fItem;
    QString fPlaybackDeviceID;
    bool fIsPlaying = false;
    qint32 fFadeID = 0;
    // The source's own events, sent after the change message of the update they arose in.
    std::vector<IBaseMessagePtr> fPendingMessages;
};
