#pragma once

#include "Classes/Interfaces/Playout/SourceControlInterface.h"

// The base of the source controls that tests make up: a control of no item that does
// nothing. A test overrides what it asks of its control.
class TFakeSourceControl : public TUpdateObject, public virtual ISourceControl {
    ONDALIS_OBJECT(TFakeSourceControl, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;

    IPlaylistItemPtr GetItem() override { return nullptr; }
    IAudioSourcePtr GetSource() override { return nullptr; }
    bool IsCueable() override { return false; }
    bool IsPlaying() override { return false; }
    TTimeValue GetDuration() override { return 0; }
    TTimeValue GetPosition() override { return 0; }
    void SetPosition(TTimeValue) override {}
    TSourceControlState GetState() override { return TSourceControlState::scsPlaying; }
    TSourceControlOptions GetOptions() override { return {}; }
    void SetOptions(TSourceControlOptions) override {}
    TDateTime GetStartTime() override { return 0; }
    TTimeValue GetStartPosition() override { return 0; }
    qint64 GetStartTickCount() override { return 0; }
    float GetVolume() override { return 0; }
    void SetVolume(float) override {}
    TTimeValue GetEOFWarning() override { return 0; }
    void SetEOFWarning(TTimeValue) override {}
    TTimeValue GetFadeDuration() override { return 0; }
    void SetFadeDuration(TTimeValue) override {}
    TTimeValue GetPlaybackDuration() override { return 0; }
    bool IsAfterStartNext() override { return false; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void FadeOut() override {}
    void EndMon(TTimeValue) override {}
};
