#pragma once

#include "Classes/AudioSourceFixture.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playout/SourceControls/BaseSourceControl.h"

#include <memory>
#include <vector>

// A cueable item of the landed item classes that plays the audio it was given: silence of a
// given length, 44100 Hz stereo.
class TSourceControlTestItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TSourceControlTestItem, TCueablePlaylistItem, ClassIDAttribute("SourceControlTestItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice, const IPlaybackDeviceListPtr&) override {
        return iDevice->BuildFileDataSource(SelfItem(), fData);
    }
    void SetSeconds(double iSeconds) {
        const auto frames = static_cast<std::uint64_t>(iSeconds * 44100);
        QByteArray wav = TWavHeader::Build(false, 2, 44100, frames * 4);
        wav.append(QByteArray(qsizetype(frames * 4), '\0'));
        SetBytes(wav);
    }
    void SetBytes(const QByteArray& iBytes) {
        auto data = std::make_shared<TMemoryFileData>();
        data->Append(iBytes.constData(), int(iBytes.size()));
        fData = data;
    }

private:
    IFileDataPtr fData;
};

// Source controls on the driven "NOAUDIO" output; one observer hears the controls, their
// sources and the logger.
class SourceControlFixture : public AudioSourceFixture {
protected:
    using TLines = std::vector<QString>;

    SourceControlFixture() {
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
        fAudio = std::make_unique<TDrivenNoAudio>(fInstance);
    }
    void TearDown() override {
        fAudio.reset();
        AudioSourceFixture::TearDown();
    }

    std::shared_ptr<TSourceControlTestItem> NewItem(double iSeconds,
                                                    const QString& iTitle = QStringLiteral("Song")) {
        auto item = CreateObject<TSourceControlTestItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetSeconds(iSeconds);
        return item;
    }
    template <class T>
    std::shared_ptr<T> NewControl(const IPlaylistItemPtr& iItem) {
        auto control = CreateObject<T>(fInstance, iItem, fAudio->Device(), nullptr);
        Observe(control);
        return control;
    }
    static std::size_t Frames(double iSeconds) { return static_cast<std::size_t>(iSeconds * 44100 + 0.5); }
    void Render(double iSeconds) {
        fAudio->Render(Frames(iSeconds));
        Settle();
    }
    // The messages of the source controls received since the last call, without their change
    // messages.
    TLines TakeControlEvents() {
        TLines events;
        const auto messages = fReceived.Messages();
        for (; fControlSeen < messages.size(); ++fControlSeen) {
            const QString type = messages[fControlSeen]->GetMessageType();
            if (type.contains(QStringLiteral("SOURCECONTROL_")) &&
                type != QStringLiteral("SOURCECONTROL_CHANGE"))
                events.push_back(type);
        }
        return events;
    }
    // The count the last message of type iType carried (pre-listen starts and stops).
    int LastCount(const QString& iType) {
        int count = -1;
        for (const auto& m : fReceived.Messages())
            if (m->GetMessageType() == iType)
                count = m->GetData(1).toInt();
        return count;
    }
    // The system log's lines so far that start or stop an item.
    TLines StartsAndStops() {
        TLines lines;
        for (const QString& line : SystemLog())
            if (line.startsWith(QStringLiteral("Start: ")) || line.startsWith(QStringLiteral("Stop: ")))
                lines.push_back(line);
        return lines;
    }

    std::unique_ptr<TDrivenNoAudio> fAudio;
    std::size_t fControlSeen = 0;
};
