#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/HookContainer.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistRoutines.h"
#include "Playout/Engine/PlaybackEngine.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>

namespace {

void WriteOrFail(const QString& iName, const QByteArray& iBytes) {
    QFile file(iName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << iName.toStdString();
    file.write(iBytes);
}

// The program's start-up with its module list and a playlist of the three kinds of container
// that an operator makes: a hook container, the container that a drop of several items onto a
// player makes, and a region container. The automation plays them through on the no-audio
// output, which renders in real time on its own clock: each sounds its inner items, each of
// which is logged, and none is refused.
TEST(ContainersInTheProgram, HookDropAndRegionContainersPlayThroughInAutomationOnTheNoAudioOutput) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.path();
    ASSERT_TRUE(QDir(root).mkpath("config"));
    WriteOrFail(root + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    WriteOrFail(root + "/config/Ondalis.ini", "[Regions]\r\nItem1=Region 1\r\n");

    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    // What the logger hears: the system log and the play log's starts and stops.
    TMessageRecorder heard;
    std::mutex timesLock;
    std::map<QString, std::chrono::steady_clock::time_point> started; // system log line: when it came
    // The queue holds the instance: it goes before the instance's end.
    auto observer = std::make_unique<TDefaultMessageQueue>(instance, QStringLiteral("TLogObserver"));
    observer->SetOnMessage([&](const IBaseMessagePtr& m) {
        heard.Record(m);
        if (m->GetMessageType() == QStringLiteral("LOGGER_SYSTEMLOG")) {
            std::lock_guard lock(timesLock);
            started.emplace(m->GetData(1).toString(), std::chrono::steady_clock::now());
        }
    });
    observer->BeginObserve(instance->GetLogger());
    instance->Initialize();
    auto engine = CreateObject<TPlaybackEngine>(instance, false);
    engine->Initialize();

    // A second and a half of a steady level each.
    const auto item = [&](const QString& iName) {
        const QString path = root + "/" + iName + ".wav";
        WriteOrFail(path, TWavHeader::Build(false, 2, 44100, 66150 * 4) + QByteArray(66150 * 4, '\x10'));
        auto file = CreateObject<TFilePlaylistItem>(instance);
        file->SetTitle(iName);
        file->SetFilename(path);
        file->SetDuration(1.5);
        return file;
    };
    const auto list = [&](const std::vector<IPlaylistItemPtr>& iItems) {
        IPlaylistPtr playlist = CreateObject<TPlaylist>(instance, false);
        for (const IPlaylistItemPtr& i : iItems)
            playlist->Add(i);
        return playlist;
    };
    auto hook1 = item("hook1");
    auto hook2 = item("hook2");
    for (const auto& hooked : {hook1, hook2}) {
        hooked->SetCuePosition(TCuePositionType::ptHookIn, 0.1);
        hooked->SetCuePosition(TCuePositionType::ptHookOut, 1.3);
    }
    IPlaylistItemPtr hooks = CreateHookContainer(instance, list({hook1, hook2}));
    IPlaylistItemPtr dropped = WrapPlaylistInContainer(instance, list({item("drop1"), item("drop2")}), true);
    auto regions = CreateObject<TRegionContainerPlaylistItem>(instance);
    regions->GetContent(1)->Add(item("region1"));

    std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    for (const IPlaylistItemPtr& container : {hooks, dropped, IPlaylistItemPtr(regions)})
        control->Add(container);
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
    ASSERT_TRUE(WaitUntil([&] { return control->GetAutomation(); }, std::chrono::seconds(10)));
    instance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));

    // The titles of the play log's entries of one kind, and the system log's lines.
    const auto played = [&](const char* iType) {
        QStringList titles;
        for (const auto& m : heard.Messages())
            if (m->GetMessageType() == QLatin1String(iType))
                titles << m->GetData(0).value<IPlaylistItemPtr>()->GetTitle();
        return titles;
    };
    const auto systemLog = [&] {
        QStringList lines;
        for (const auto& m : heard.Messages())
            if (m->GetMessageType() == QStringLiteral("LOGGER_SYSTEMLOG"))
                lines << m->GetData(1).toString();
        return lines;
    };
    // A hook container is never logged, nor what it holds: the rest is, each inner item on its own.
    const QStringList inner{"drop1", "drop2", "region1"};
    const auto allPlayed = [&] {
        const QStringList stopped = played("ITEM_STOP");
        for (const QString& name : inner)
            if (!stopped.contains(name))
                return false;
        return !control->IsPlaying();
    };
    EXPECT_TRUE(WaitUntil(allPlayed, std::chrono::seconds(60)))
        << "started: " << played("ITEM_START").join(", ").toStdString() << "\n"
        << systemLog().join('\n').toStdString();
    EXPECT_TRUE(systemLog().filter("Not supported.").isEmpty()) << systemLog().join('\n').toStdString();
    for (const QString& name : inner) {
        EXPECT_EQ(played("ITEM_START").count(name), 1) << name.toStdString();
        EXPECT_EQ(played("ITEM_STOP").count(name), 1) << name.toStdString();
    }
    // Each inner item that is logged sounded for all its 1.5 s, as its own frames count.
    for (const auto& m : heard.Messages())
        if (m->GetMessageType() == QStringLiteral("ITEM_STOP") &&
            inner.contains(m->GetData(0).value<IPlaylistItemPtr>()->GetTitle())) {
            EXPECT_NEAR(m->GetData(3).toDouble(), 1.5, 0.01)
                << m->GetData(0).value<IPlaylistItemPtr>()->GetTitle().toStdString();
        }
    // The hook container is logged by nothing else: it sounded a good part of its two hooks of
    // 1.2 s before the next container started.
    for (const IPlaylistItemPtr& container : {hooks, dropped, IPlaylistItemPtr(regions)})
        EXPECT_EQ(systemLog().filter("Start: " + container->GetSummary()).size(), 1)
            << container->GetSummary().toStdString();
    {
        std::lock_guard lock(timesLock);
        const auto at = [&](const IPlaylistItemPtr& iItem) {
            return started["Start: " + iItem->GetSummary()];
        };
        EXPECT_GE(at(dropped) - at(hooks), std::chrono::milliseconds(1200));
    }

    // What the test holds holds the instance. The shutdown goes in the main window's order,
    // and the instance ends as the program's does.
    hook1.reset();
    hook2.reset();
    hooks.reset();
    dropped.reset();
    regions.reset();
    control.reset();
    instance->Shutdown();
    engine->Finalize();
    ReleaseObject(engine, instance);
    observer->EndObserve(instance->GetLogger());
    observer.reset();
    heard.Clear();
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    end->Wait(std::chrono::seconds(10));
}

} // namespace
