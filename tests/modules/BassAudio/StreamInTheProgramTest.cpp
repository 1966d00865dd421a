/*
 * Runs the program from start-up to its end and judges it by its messages alone. A queue that
 * observes the logger records them, remote commands drive the playback, and heardOf picks one
 * field out of the recorded messages of one type. The order matters at both ends: the
 * configuration and the observer are in place before Initialize, and whatever holds objects of the
 * instance is let go before the instance is finalized.
 */
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Platform/Sound/IcyTestServer.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playout/Engine/PlaybackEngine.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// The program's start-up with its module list, and an automation over a stream that cannot be
// reached and one from a loopback server, on the no-audio output: the one that cannot be
// reached is logged and skipped, the other plays and its station's titles reach the play log.
TEST(StreamInTheProgram, AStreamItemPlaysInAutomationOnTheNoAudioOutputAndAnUnreachableOneIsSkipped) {
    // Declared first and so destroyed last, after everything that uses files in it.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray mp3 = MakeMp3(temp, 3);
    ASSERT_FALSE(mp3.isEmpty());
    TIcyServer server(mp3);
    const QString root = temp.path();
    ASSERT_TRUE(QDir(root).mkpath("config"));
    WriteFile(root + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");

    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    TMessageRecorder heard;
    // Attached before Initialize so that start-up lines are recorded too. Its handler refers to
    // heard, which is declared earlier and therefore outlives it.
    auto observer = std::make_unique<TDefaultMessageQueue>(instance, QStringLiteral("TLogObserver"));
    observer->SetOnMessage([&](const IBaseMessagePtr& m) { heard.Record(m); });
    observer->BeginObserve(instance->GetLogger());
    instance->Initialize();
    auto engine = CreateObject<TPlaybackEngine>(instance, false);
    engine->Initialize();

    const auto stream = [&](const QString& iTitle, const QString& iURL) {
        auto item = CreateObject<TStreamPlaylistItem>(instance);
        item->SetTitle(iTitle);
        item->SetURL(iURL);
        item->SetDuration(2);
        return item;
    };
    // Index 0 here is the player that the remote commands call 1.
    std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    control->Add(stream(QStringLiteral("Radio"), server.Url()));
    control->Add(stream(QStringLiteral("Gone"), QStringLiteral("http://127.0.0.1:9/unreachable")));
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
    // The command may take effect later than the call returns, so PLAY waits until automation is
    // really on.
    ASSERT_TRUE(WaitUntil([&] { return control->GetAutomation(); }, std::chrono::seconds(10)));
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));

    // Field 0 is read as a playlist item and gives its title, so ask for it only with types that
    // carry an item there, such as ITEM_START; other fields are read as text.
    const auto heardOf = [&](const char* iType, int iField) {
        QStringList values;
        for (const auto& m : heard.Messages())
            if (m->GetMessageType() == QLatin1String(iType))
                values << (iField == 0 ? m->GetData(0).value<IPlaylistItemPtr>()->GetTitle()
                                       : m->GetData(iField).toString());
        return values;
    };
    EXPECT_TRUE(WaitUntil([&] { return heardOf("ITEM_CURRENTTITLE", 3).contains("Second title"); },
                          std::chrono::seconds(30)))
        << heardOf("ITEM_CURRENTTITLE", 3).join('|').toStdString();
    // The one that cannot be reached is passed over: the playlist runs empty without it.
    EXPECT_TRUE(WaitUntil([&] { return !heardOf("LOGGER_SYSTEMLOG", 1).filter("ran empty").isEmpty(); },
                          std::chrono::seconds(30)))
        << heardOf("LOGGER_SYSTEMLOG", 1).join('\n').toStdString();
    // Read only after the playlist ran empty: before that, a missing "Gone" could just mean that
    // its turn had not come.
    const QStringList started = heardOf("ITEM_START", 0);
    EXPECT_TRUE(started.contains("Radio"));
    EXPECT_FALSE(started.contains("Gone"));
    EXPECT_TRUE(heardOf("LOGGER_SYSTEMLOG", 1).filter("Not supported.").isEmpty());

    control.reset();
    instance->Shutdown();
    engine->Finalize();
    ReleaseObject(engine, instance);
    observer->EndObserve(instance->GetLogger());
    observer.reset();
    // Recorded messages can hold playlist items, so they go before the instance is finalized.
    heard.Clear();
    instance->Finalize();
    // Fetched while the instance still exists, because the wait comes after its last reference
    // here is dropped.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    end->Wait(std::chrono::seconds(10));
}

} // namespace
