#pragma once

// An encoder on a driven "NOAUDIO" output, with tones made at test time and levels measured
// from what the output rendered.

#include "Classes/Config/Configuration.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "modules/BassStreaming/BassStreamingEncoder.h"
#include "Platform/Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// The root mean square of one channel of interleaved stereo frames.
inline double Rms(const std::vector<float>& iStereo, std::size_t iFirstFrame, std::size_t iFrames,
                  int iChannel) {
    double sum = 0;
    for (std::size_t frame = iFirstFrame; frame < iFirstFrame + iFrames; ++frame) {
        const double sample = iStereo.at(frame * 2 + std::size_t(iChannel));
        sum += sample * sample;
    }
    return std::sqrt(sum / double(iFrames));
}

class EncoderFixture : public testing::Test {
protected:
    static constexpr int cRate = 44100;
    // 441 Hz: a window of whole periods (100 frames each) measures the tone's RMS exactly.
    static constexpr double cHertz = 441;
    static constexpr std::size_t cPass = 4410;

    // iRegions: the instance's regions, the common one included.
    void Make(int iRegions, int iChannels, const std::vector<QString>& iOptionsOn = {}) {
        for (int region = 1; region < iRegions; ++region)
            fConfig->Set(cMainCategory, QStringLiteral("Regions"), QStringLiteral("Item%1").arg(region),
                         QStringLiteral("Region %1").arg(region));
        fConfig->Set(QStringLiteral("encoder"), QStringLiteral("General"), QStringLiteral("ChannelCount"),
                     QString::number(iChannels));
        for (const QString& option : iOptionsOn)
            fConfig->Set(QStringLiteral("encoder"), QStringLiteral("Options"), option, QStringLiteral("on"));
        fInstance = MakeTestInstance(fConfig);
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
        fEncoder = CreateObject<TBassStreamingEncoder>(fInstance);
    }
    void TearDown() override {
        if (fEncoder)
            ReleaseObject(fEncoder, fInstance);
        fAudio.reset();
        if (fInstance)
            ReleaseInstance(fInstance);
    }

    // A tone of amplitude 1 on every channel, weighted per channel of iMixer by iGains.
    TSoundChannelPtr AddTone(const TMixerStreamPtr& iMixer, const std::vector<float>& iGains) {
        const int channels = iMixer->Info().Channels;
        const TSoundChannelPtr tone = ToneStream(cRate, channels, cHertz, 1.0);
        std::vector<float> matrix(std::size_t(channels * channels), 0.0f);
        for (int channel = 0; channel < channels && channel < int(iGains.size()); ++channel)
            matrix[std::size_t(channel * channels + channel)] = iGains[std::size_t(channel)];
        iMixer->AddSource(tone, msfMatrix);
        iMixer->SetMatrix(tone, matrix);
        return tone;
    }
    TMixerStreamPtr PlayerInput(TEncoderInput iInput) { return fEncoder->AcquirePlaybackDevice(int(iInput)); }

    std::vector<float> Render(std::size_t iFrames) {
        std::vector<float> out;
        fAudio->Render(iFrames, &out);
        return out;
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance;
    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::shared_ptr<TBassStreamingEncoder> fEncoder;
};
