#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/EnvironmentScope.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/TestSupport.h"
#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/ScriptedDBConnection.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/RegionContainerDBTemplateItem.h"
#include "modules/Regions/RegionsFixture.h"
#include "Platform/Sound/Devices/JackInput.h"
#include "Platform/Sound/JackTestServer.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playout/Engine/PlaybackEngine.h"
#include "Playout/Playback/PlaybackControl.h"
#include "RequiredOnCI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <QScopeGuard>

namespace {

// Monday, 2 March 2026, 07:00.
const TDateTime cSlot = EncodeDateTime(QDate(2026, 3, 2), QTime(7, 0));

// Four seconds of a 441 Hz sine of this amplitude, stereo at 44100 Hz.
QByteArray Tone(double iAmplitude) {
    constexpr int cFrames = 176400;
    QByteArray samples;
    samples.reserve(cFrames * 4);
    for (int i = 0; i < cFrames; ++i) {
        const auto value =
            qint16(std::lround(32767.0 * iAmplitude * std::sin(2.0 * M_PI * 441.0 * i / 44100.0)));
        for (int channel = 0; channel < 2; ++channel) {
            samples.append(char(value & 0xff));
            samples.append(char((value >> 8) & 0xff));
        }
    }
    return TWavHeader::Build(false, 2, 44100, quint64(samples.size())) + samples;
}

class RegionalHourTest : public RegionsFixture {
protected:
    // A sub-playlist of the hour: one file item of a tone.
    void PutSubPlaylist(int iNumber, const QString& iTitle, double iAmplitude) {
        const QString path = fRoot.filePath(iTitle + ".wav");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Tone(iAmplitude));
        file.close();
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(path);
        item->SetDuration(4);
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        playlist->Add(item);
        fBackend->Answer(QStringLiteral("GET /playlists/2026/03/02/07/%1").arg(iNumber),
                         playlist->Save(0)->AsJSon(false, false));
    }
    // What a station's database answers the generator besides the hour's template and
    // sub-playlists: nothing configured, no folders, no last uses.
    void ConnectDatabase() {
        fDB = ConnectScriptedDB(fInstance, fBackend);
        for (const char* key :
             {"ArtistSeparation", "ArtistSeparationPenalty", "TitleSeparation", "TitleSeparationPenalty",
              "TrackSeparation", "TrackSeparationPenalty", "ArtistGroups"})
            fBackend->Answer(QStringLiteral("GET /config/%1").arg(key), "null");
        fBackend->Answer("GET /folders/", "[]");
        fBackend->Answer("GET /subplaylists/", "[]");
        fBackend->AnswerStationConfig("1", "AdvertisingConfig", "");
        fBackend->Answer("GET /artists/", "[]");
        fBackend->Answer("GET /titles/", "[]");
    }

    std::shared_ptr<TScriptedDBBackend> fBackend;
    std::shared_ptr<TItemDBConnection> fDB;
    // The JACK server outlives the instance, which the fixture ends after the test: its outputs
    // close while their server still runs (a client closed after its server went may wait on it).
    std::unique_ptr<TJackTestServer> fServer;
};

// A station of two regions whose outputs are ports 3/4 and 5/6 of a JACK server, the common
// programme on 1/2. An hour template of one region container position, region 1 mapped to
// sub-playlist 1 and region 2 to sub-playlist 2, is generated into an hour of one region
// container with one item in each region; played in automation, region 1's tone sounds on
// region 1's ports only, region 2's on region 2's, and the common ports stay silent.
TEST_F(RegionalHourTest, AGeneratedRegionalHourPlaysEachRegionsItemOnItsRegionsOutput) {
    fServer = std::make_unique<TJackTestServer>(6, 0);
    const TJackTestServer& server = *fServer;
    if (!server.Failure().isEmpty())
        SKIP_OR_FAIL_ON_CI(server.Failure().toStdString());
    NameRegions({"North", "South"});
    WriteConfigFile("devices.ini",
                    "[Playback]\r\nDefault=ASIO:default:1/2\r\nDefault_Region1=ASIO:default:3/4\r\n"
                    "Default_Region2=ASIO:default:5/6\r\n");
    // The outputs reach the server by this name whenever they open.
    const TScopedEnv jack("JACK_DEFAULT_SERVER", server.Name());
    Start();
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    ASSERT_EQ(devices->GetPlaybackDevice("Default_Region2")->GetID(), "ASIO:default:5/6");

    ConnectDatabase();
    PutSubPlaylist(1, "North news", 0.5);
    PutSubPlaylist(2, "South news", 0.25);
    const auto position = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(
        fInstance->GetFactory().CreateObjectByClassID<IDBTemplateItem>("RegionContainer"));
    position->SetSubPlaylist(1, 1);
    position->SetSubPlaylist(2, 2);
    position->SetTitle("Regional news");
    const auto hourTemplate = CreateObject<TDBTemplate>(fInstance);
    hourTemplate->SetName("Morning");
    hourTemplate->Add(position);
    fBackend->Answer("GET /hourtemplates/1", hourTemplate->Save(0)->AsJSon(false, false));

    IPlaylistPtr hour;
    {
        TDBPlaylistGenerator generator(fInstance, fDB, cSlot, fRoot.filePath("generation.log"));
        IStringsPtr warnings;
        hour = generator.GenerateSinglePlaylist("1", QString(), cSlot, 3600, warnings);
    }
    ASSERT_EQ(hour->GetCount(), 1);
    const auto regional = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(hour->GetItem(0));
    ASSERT_NE(regional, nullptr) << hour->GetItem(0)->GetSummary().toStdString();
    EXPECT_EQ(regional->GetTitle(), "Regional news");
    for (const auto& [region, title] : {std::pair{1, "North news"}, std::pair{2, "South news"}}) {
        const IPlaylistPtr content = regional->GetContent(std::uint8_t(region));
        ASSERT_EQ(content->GetCount(), 1) << region;
        EXPECT_EQ(content->GetItem(0)->GetTitle(), title);
    }
    // The container's length follows its content as its change messages arrive.
    EXPECT_TRUE(WaitUntil([&] { return std::abs(regional->GetDuration() - 4) < 0.01; }))
        << regional->GetDuration();

    auto engine = CreateObject<TPlaybackEngine>(fInstance, false);
    engine->Initialize();
    std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    // Whatever assertion ends the test, the playout ends before its JACK server does.
    TJackInputPtr probe;
    const auto end = qScopeGuard([&] {
        if (probe)
            probe->Close();
        hour.reset();
        control.reset();
        fInstance->Shutdown();
        engine->Finalize();
        ReleaseObject(engine, fInstance);
        DisconnectItemDB(fDB);
        fBackend.reset();
    });
    // Port k of the probe takes what the program sends to the server's playback port k, wired
    // as the outputs open: the common programme's, which plays nothing here, may stay closed.
    probe = TJackInput::Open(QStringLiteral("probe"), 6, server.Name());
    std::map<int, QString> wired;
    std::map<QString, QStringList> ports;
    const auto wire = [&] {
        ports = server.Connections();
        for (int k = 1; k <= 6; ++k)
            for (const auto& [port, to] : ports)
                if (!wired.contains(k) && !port.startsWith("probe:") &&
                    to.contains(QStringLiteral("system:playback_%1").arg(k)) &&
                    server.Connect(port, QStringLiteral("probe:in_%1").arg(k)))
                    wired[k] = port;
    };
    control->Append(hour, true);
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
    ASSERT_TRUE(WaitUntil([&] { return control->GetAutomation(); }));
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));
    std::array<float, 6> loudest{};
    const auto listen = [&] {
        float levels[cMaxChannels] = {};
        probe->Levels(levels);
        for (std::size_t k = 0; k < loudest.size(); ++k)
            loudest[k] = std::max(loudest[k], levels[k]);
    };
    // Every pass starts the JACK tools as processes: slow where a sanitizer and a busy machine
    // meet, hence the bound.
    ASSERT_TRUE(WaitUntil(
        [&] {
            wire();
            listen();
            return control->IsPlaying() &&
                   std::ranges::all_of(std::array{3, 4, 5, 6}, [&](int k) { return wired.contains(k); });
        },
        std::chrono::seconds(60)))
        << [&] {
               QStringList all;
               for (const auto& [port, to] : ports)
                   all << port + " -> " + to.join(' ');
               return all.join('\n').toStdString();
           }();
    EXPECT_TRUE(WaitUntil(
        [&] {
            listen();
            return !control->IsPlaying();
        },
        std::chrono::seconds(30)));
    probe->Close();
    probe.reset();
    for (int k = 3; k <= 6; ++k)
        EXPECT_TRUE(wired.contains(k)) << "nothing plays on port " << k;
    EXPECT_LT(loudest[0], 0.01f) << "the common programme";
    EXPECT_LT(loudest[1], 0.01f);
    for (std::size_t k : {2u, 3u})
        EXPECT_NEAR(loudest[k], 0.5f, 0.05f) << "region 1, port " << k + 1;
    for (std::size_t k : {4u, 5u})
        EXPECT_NEAR(loudest[k], 0.25f, 0.05f) << "region 2, port " << k + 1;
}

} // namespace
