/*
 * Gives tests a complete audio source that does nothing, so that a derived fake needs to write
 * only the methods its test depends on. Setters discard their argument and getters answer with
 * fixed values: after SetVolume(1), GetVolume still returns 0. A test that needs a value to
 * persist must override both sides of the pair.
 */
#pragma once

#include "Classes/Interfaces/Audio/AudioSourceInterface.h"

// The base of the sources that tests make up: a source without a time line that keeps
// nothing. A test overrides what it asks of its source.
class TFakeAudioSource : public TUpdateObject, public virtual IAudioSource {
    ONDALIS_OBJECT(TFakeAudioSource, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;

    // There is no item behind the source, so code that dereferences the result needs an override.
    IPlaylistItemPtr GetItem() override { return nullptr; }
    quint8 GetRegion() override { return 0; }
    void SetRegion(quint8) override {}
    // Derived from IsCueable so that the two answers agree: a fake that overrides only IsCueable
    // to return true also reports ascCueable here. Further capabilities need an override of this
    // method.
    TAudioSourceCapabilities GetCapabilities() override {
        return IsCueable() ? TAudioSourceCapabilities{TAudioSourceCapability::ascCueable}
                           : TAudioSourceCapabilities{};
    }
    TAudioSourceOptions GetOptions() override { return {}; }
    void SetOptions(TAudioSourceOptions) override {}
    float GetAmplification() override { return 0; }
    void SetAmplification(float) override {}
    float GetVolume() override { return 0; }
    void SetVolume(float) override {}
    bool GetIsPlaying() override { return false; }
    void Start() override {}
    // False along with the empty CancelStartWith: no linked start is ever pending.
    bool StartWith(const IAudioSourcePtr&) override { return false; }
    void SetAutoFadeOut(TCuePositionType, TTimeValue) override {}
    void CancelStartWith() override {}
    void Pause() override {}
    void Stop() override {}
    void FadeOut(TTimeValue) override {}
    void Reset(bool) override {}
    bool CanChangeDevice(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) override { return false; }
    void ChangeDevice(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) override {}
    void SetCueData(const ICueDataPtr&) override {}
    TTimeValue GetDuration() override { return 0; }
    TTimeValue GetPosition() override { return 0; }
    void SetPosition(TTimeValue) override {}
    float GetPitch() override { return 0; }
    void SetPitch(float) override {}
    float GetTempo() override { return 0; }
    void SetTempo(float) override {}
    void SetVolumeEnvelope(const IEnvelopePtr&) override {}
    QString GetDynamicTitle() override { return QString(); }
    bool IsCueable() override { return false; }
    void CueModeOn(TTimeValue) override {}
    void CueModeOff() override {}
};
