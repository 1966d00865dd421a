#include "Playout/PlaybackEngineFixtures.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playlist/Model/Playlist.h"

namespace {

using PS = TPlayerState;

// The playout as it runs without a window: a desktop of WAV files is loaded, the automation is
// switched on and started by text commands, and the driven output renders the run. A starts,
// B starts at A's start-next point while A sounds on, C at B's; the system log has the three
// starts in that order.
TEST_F(PlaybackEngineFixture, ADesktopPlaysThroughInAutomationWithStartNextOverlaps) {
    constexpr int cRate = 44100;
    SetPlaylist(0, QStringLiteral("AutomationSinglePlayer"), QStringLiteral("off"));
    SetPlaylist(0, QStringLiteral("CleanUpHistory"), QStringLiteral("off"));
    Make();
    {
        const ISXMLDocumentPtr document = CreateXMLDoc();
        document->SetDocumentElement(document->CreateElement(QStringLiteral("Ondalis")));
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        playlist->Add(FileItem(QStringLiteral("A"), WriteWav(QStringLiteral("a.wav"), 3, 0.1), 3, 2));
        playlist->Add(FileItem(QStringLiteral("B"), WriteWav(QStringLiteral("b.wav"), 3, 0.2), 3, 1.5));
        playlist->Add(FileItem(QStringLiteral("C"), WriteWav(QStringLiteral("c.wav"), 3, 0.4), 3));
        const ISXMLNodePtr element = document->CreateElement(QStringLiteral("PlaybackControl"));
        element->AppendChild(playlist->SaveAsXML(document, 0));
        document->GetDocumentElement()->AppendChild(element);
        document->SaveToFile(Path(QStringLiteral("run.kxd")), true);
    }
    fEngine->LoadDesktop(Path(QStringLiteral("run.kxd")));
    const std::shared_ptr<TPlaybackControl> control = Control(0);
    ASSERT_EQ(Titles(0), (QStringList{"A", "B", "C"}));
    const IPlaylistItemPtr a = control->GetItem(0);
    const IPlaylistItemPtr b = control->GetItem(1);
    const IPlaylistItemPtr c = control->GetItem(2);
    const auto playingOn = [&](const IPlaylistItemPtr& iItem) {
        int player = -1;
        WaitUntil([&] {
            player = control->GetPlayerOfItem(iItem);
            return player >= 0 && control->GetPlayer(player)->GetState() == PS::psPlaying;
        });
        return player >= 0 && control->GetPlayer(player)->GetState() == PS::psPlaying ? player : -1;
    };

    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 ON"));
    ASSERT_TRUE(WaitUntil([&] { return control->GetAutomation(); }));
    EXPECT_FALSE(Control(1)->GetAutomation());
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("AUTOMATION 1 PLAY"));
    const int aPlayer = playingOn(a);
    ASSERT_GE(aPlayer, 0);
    ASSERT_TRUE(WaitUntil([&] {
        const int player = control->GetPlayerOfItem(b);
        return player >= 0 && player != aPlayer && control->GetPlayer(player)->GetState() == PS::psLoaded;
    }));
    // The engine hears of the start through the dispatcher, after the player shows it.
    EXPECT_TRUE(WaitUntil([&] {
        return fEngine->GetActivePlayers() == std::vector<IPlayerControlPtr>{control->GetPlayer(aPlayer)};
    }));

    // Each next item starts at its predecessor's start-next sample, inside the pass that
    // renders it.
    std::vector<float> output;
    fAudio->Render(2 * cRate, &output);
    fAudio->Render(1, &output);
    ASSERT_GE(playingOn(b), 0);
    const std::size_t bStart = 2 * cRate;
    fAudio->Render(3 * cRate - output.size() / 2, &output);
    fAudio->Render(1, &output);
    ASSERT_TRUE(WaitUntil([&] {
        const int player = control->GetPlayerOfItem(c);
        return player >= 0 && control->GetPlayer(player)->GetState() == PS::psLoaded;
    }));
    const std::size_t bStartNext = bStart + std::size_t(1.5 * cRate);
    fAudio->Render(bStartNext - output.size() / 2, &output);
    fAudio->Render(1, &output);
    ASSERT_GE(playingOn(c), 0);
    fAudio->Render(4 * cRate, &output);
    ASSERT_TRUE(WaitUntil([&] { return !control->IsPlaying(); })) << "the run ends with C";

    EXPECT_EQ(FirstStep(output, 0.15), long(bStart)) << "B starts at A's start-next point";
    EXPECT_GT(output[(bStart + 10) * 2], 0.3 - 0.01) << "A sounds on under B";
    EXPECT_EQ(FirstStep(output, 0.3, bStart + 1), long(bStartNext)) << "C starts at B's start-next point";
    // A file item is summed up by its file.
    EXPECT_EQ(LogLines(QStringLiteral("Start: ")),
              (std::vector<QString>{QStringLiteral("Start: ") + Path(QStringLiteral("a.wav")),
                                    QStringLiteral("Start: ") + Path(QStringLiteral("b.wav")),
                                    QStringLiteral("Start: ") + Path(QStringLiteral("c.wav"))}));
}

} // namespace
