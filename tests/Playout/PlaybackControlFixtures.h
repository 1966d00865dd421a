#pragma once

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// A WAV file's bytes of a constant level on both channels, 44100 Hz stereo 16 bit; iLevel is
// the sample value as the mixer renders it, below 1.
inline QByteArray LevelWav(double iSeconds, double iLevel) {
    const auto frames = static_cast<std::uint64_t>(std::llround(iSeconds * 44100));
    QByteArray wav = TWavHeader::Build(false, 2, 44100, frames * 4);
    const auto sample = static_cast<qint16>(std::lround(iLevel * 32768));
    QByteArray samples(qsizetype(frames * 4), Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        std::memcpy(samples.data() + i * 2, &sample, 2);
    wav.append(samples);
    return wav;
}

// A song of the landed item classes whose audio is a constant level on both channels, 44100 Hz
// stereo 16 bit, so that the mix of a render tells which songs sound at each frame.
class TLevelSongItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TLevelSongItem, TCueablePlaylistItem, ClassIDAttribute("LevelSongItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice, const IPlaybackDeviceListPtr&) override {
        return TargetDevice(iDevice).BuildFileDataSource(SelfItem(), fData);
    }
    // iLevel: the sample value as the mixer renders it, below 1.
    void SetAudio(double iSeconds, double iLevel) {
        const QByteArray wav = LevelWav(iSeconds, iLevel);
        auto data = std::make_shared<TMemoryFileData>();
        data->Append(wav.constData(), int(wav.size()));
        fData = data;
        SetDuration(std::llround(iSeconds * 44100) / 44100.0);
    }

private:
    IFileDataPtr fData;
};

// A playlist in playback on the driven "NOAUDIO" output: every player's slot falls back to it,
// and nothing renders unless the test does, so each start falls on a frame the test knows.
class PlaybackControlFixture : public testing::Test {
protected:
    static constexpr int cRate = 44100;

    PlaybackControlFixture() {
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
        fInstance->GetDeviceConfig()->SetSingleAssignment(TAudioDeviceType::adtPlayback,
                                                          QStringLiteral("Default"), cNoAudioDeviceID);
        // Where the playlists put what they let go of, as the playout's start sets it.
        fInstance->SetRecycleBin(CreateObject<TRecycleBinPlaylist>(fInstance));
    }
    void TearDown() override {
        ReleaseObject(fControl, fInstance);
        // The sources let go of go only once the renderer has seen them go, and the players'
        // messages once their deliveries are over.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        fAudio->Render(64);
        fAudio.reset();
        // The slots' resolution held the output, and the bin its items: both hold the instance.
        fInstance->GetDeviceConfig()->UpdateDevices();
        fInstance->SetRecycleBin(nullptr);
        fLog.reset();
        ReleaseInstance(fInstance);
    }

    // A setting of the first playlist, before Make.
    void Set(const QString& iKey, const QString& iValue) {
        fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Playlist0"), iKey, iValue);
    }
    void Make() {
        fLog = std::make_unique<TLogWatcher>(fInstance);
        fControl = CreateObject<TPlaybackControl>(fInstance, 0);
    }
    std::shared_ptr<TLevelSongItem> Song(const QString& iTitle, double iSeconds, double iLevel,
                                         double iStartNext = 0) {
        auto item = CreateObject<TLevelSongItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetAudio(iSeconds, iLevel);
        if (iStartNext > 0)
            item->SetCuePosition(TCuePositionType::ptStartNext, iStartNext);
        return item;
    }
    std::shared_ptr<TLevelSongItem> AddSong(const QString& iTitle, double iSeconds, double iLevel,
                                            double iStartNext = 0) {
        auto item = Song(iTitle, iSeconds, iLevel, iStartNext);
        fControl->Add(std::static_pointer_cast<IPlaylistItem>(item));
        return item;
    }

    std::shared_ptr<TOrdinaryPlayerControl> Player(int iIndex) { return fControl->GetOrdinaryPlayer(iIndex); }
    TPlaylistItemState StateOf(const IPlaylistItemPtr& iItem) {
        const IPlaylistItemMetadataPtr record = fControl->GetMetadataOfItem(iItem);
        return record ? record->GetState() : TPlaylistItemState::pisNormal;
    }
    // Waits until the item plays on some player; the player's index, or -1 when it never does.
    int WaitPlaying(const IPlaylistItemPtr& iItem) {
        int player = -1;
        WaitUntil([&] {
            player = fControl->GetPlayerOfItem(iItem);
            return player >= 0 && Player(player)->GetState() == TPlayerState::psPlaying;
        });
        return player >= 0 && Player(player)->GetState() == TPlayerState::psPlaying ? player : -1;
    }
    // Renders iFrames frames (into oOutput, as interleaved stereo, when given).
    void Render(std::size_t iFrames, std::vector<float>* oOutput = nullptr) {
        fAudio->Render(iFrames, oOutput);
    }
    // The system-log lines so far that begin with iPrefix.
    std::vector<QString> LogLines(const QString& iPrefix) {
        std::vector<QString> lines;
        for (const IBaseMessagePtr& m : fLog->SettledLines())
            if (const QString text = m->GetData(1).toString(); text.startsWith(iPrefix))
                lines.push_back(text);
        return lines;
    }

    // The instance's root folder, for the files a test writes.
    QTemporaryDir fFolder;
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig, fFolder.path());
    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::unique_ptr<TLogWatcher> fLog;
    std::shared_ptr<TPlaybackControl> fControl;
};

// The first frame (of interleaved stereo) from iFrom on whose left sample differs from iLevel by
// more than a 16-bit step; -1 when none does.
inline long FirstFrameOff(const std::vector<float>& iOutput, double iLevel, std::size_t iFrom = 0) {
    for (std::size_t frame = iFrom; frame * 2 < iOutput.size(); ++frame)
        if (std::abs(iOutput[frame * 2] - iLevel) > 1.5 / 32768)
            return long(frame);
    return -1;
}

// The first frame (of interleaved stereo) from iFrom on whose left sample rises above the one
// before by more than iStep: where a song of that level starts; -1 when none does.
inline long FirstStep(const std::vector<float>& iOutput, double iStep, std::size_t iFrom = 1) {
    for (std::size_t frame = std::max<std::size_t>(iFrom, 1); frame * 2 < iOutput.size(); ++frame)
        if (iOutput[frame * 2] - iOutput[(frame - 1) * 2] > iStep)
            return long(frame);
    return -1;
}
