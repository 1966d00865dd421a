#pragma once

#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Tests of audio sources: one observer hears what the sources send and what the logger
// announces (the play log and the system log), in the order it was sent.
class AudioSourceFixture : public testing::Test {
protected:
    AudioSourceFixture() {
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
        fObserver->BeginObserve(fInstance->GetLogger());
    }
    // A fixture that keeps objects of the instance lets go of them first. The queue holds the
    // instance, and what it recorded carries items that hold it.
    void TearDown() override {
        fObserver->EndObserve(fInstance->GetLogger());
        fObserver.reset();
        fReceived.Clear();
        ReleaseInstance(fInstance);
    }

    void Observe(const IObservablePtr& iSource) { iSource->AddObserver(fObserver->GetHandle()); }
    // Returns once the messages posted so far have been handled, and what their handlers
    // sent then has reached the observer.
    void Settle() {
        ASSERT_TRUE(WaitForDelivery(fInstance));
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    // The AUDIOSOURCE_ messages received since the last call, a marker with its position type.
    std::vector<QString> TakeEvents() {
        std::vector<QString> events;
        const auto messages = fReceived.Messages();
        for (; fSeen < messages.size(); ++fSeen) {
            const IBaseMessagePtr& m = messages[fSeen];
            if (!m->GetMessageType().startsWith(QStringLiteral("AUDIOSOURCE_")))
                continue;
            QString text = m->GetMessageType();
            if (text == cAudioSourceMarker)
                text += QLatin1Char(' ') +
                        TEnum<TCuePositionType>::ToKey(TCuePositionType(m->GetData(0).toInt()));
            events.push_back(text);
        }
        return events;
    }
    // The play log's starts and stops so far, each with its item's title.
    std::vector<QString> PlayLog() {
        std::vector<QString> lines;
        for (const auto& m : fReceived.Messages())
            if (IsPlayLog(m))
                lines.push_back((m->GetMessageType() == QStringLiteral("ITEM_START")
                                     ? QStringLiteral("start ")
                                     : QStringLiteral("stop ")) +
                                m->GetData(0).value<IPlaylistItemPtr>()->GetTitle());
        return lines;
    }
    // The unique IDs of the same entries.
    std::vector<QString> PlayLogIDs() {
        std::vector<QString> ids;
        for (const auto& m : fReceived.Messages())
            if (IsPlayLog(m))
                ids.push_back(m->GetData(2).toString());
        return ids;
    }
    std::vector<QString> SystemLog() {
        std::vector<QString> lines;
        for (const auto& m : fReceived.Messages())
            if (m->GetMessageType() == QStringLiteral("LOGGER_SYSTEMLOG"))
                lines.push_back(m->GetData(1).toString());
        return lines;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TMessageRecorder fReceived;
    std::unique_ptr<TDefaultMessageQueue> fObserver =
        std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TSourceObserver"));
    std::size_t fSeen = 0;

private:
    static bool IsPlayLog(const IBaseMessagePtr& iMessage) {
        return iMessage->GetMessageType() == QStringLiteral("ITEM_START") ||
               iMessage->GetMessageType() == QStringLiteral("ITEM_STOP");
    }
};
