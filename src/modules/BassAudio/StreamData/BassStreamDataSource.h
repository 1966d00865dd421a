#pragma once

#include "modules/BassAudio/Sources/BassSource.h"
#include "modules/BassAudio/StreamData/BassStreamDataInterfaces.h"

// A source on audio that arrives while it plays (a network stream, a live input). Its
// channel runs from its creation on and is only muted while the source does not play, so
// the stream is neither buffered up nor restarted by a pause. A time-out of the stream
// data ends it; the stream's titles go to the play log.
class TBaseBassStreamDataSource : public TBaseBassSource {
    ONDALIS_OBJECT(TBaseBassStreamDataSource, TBaseBassSource)
public:
    // iDelay: seconds by which the stream is heard later.
    TBaseBassStreamDataSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                              IBassStreamDataPtr iStreamData, TTimeValue iDelay);

    TAudioSourceCapabilities GetCapabilities() override;

protected:
    // The source becomes audible, and stops being audible; nothing here.
    virtual void DoPlugIn() {}
    virtual void DoUnplug() {}

    void PrepareChannel() override;
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    QString DoGetDynamicTitle() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void BeforeDestruction() override;

    const IBassStreamDataPtr fStreamData;
    const TTimeValue fDelay;
    bool fIsActive = false;

private:
    void Mute();
    void LogTitle(const QString& iTitle);

    // The title this playback logged last.
    QString fLoggedTitle;
};
