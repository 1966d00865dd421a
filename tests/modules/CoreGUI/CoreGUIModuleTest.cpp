/*
 * Starts an instance with the CoreGUI module on a temporary root folder and checks what the module
 * adds to it: commands, audio device nodes and tool window classes. The fixture makes the instance
 * and takes the module from it as item 0. SetLayout writes playlist and player counts to the
 * configuration, and a command list fetched afterwards is expected to follow them. Commands copies
 * such a list into a QStringList, so that size, position and content can be compared directly.
 */
#include "modules/CoreGUI/CoreGUIModule.h"
#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"

#include "modules/ModuleTestSupport.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Commands(const IStringsPtr& iList) {
    QStringList commands;
    for (int i = 0; i < iList->GetCount(); ++i)
        commands << iList->GetItem(i);
    return commands;
}

class CoreGUIModuleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // Made before the instance, whose configuration belongs in this folder below the root.
        QDir(fRoot.path()).mkpath(QStringLiteral("config"));
        fInstance = InstanceWithModule<TCoreGUIModule>(fRoot.path(), QStringLiteral("CoreGUI"));
        fModule = fInstance->GetModules()->GetItem(0);
    }
    void TearDown() override {
        // The fixture's own reference to the module goes before the instance is finalized.
        fModule.reset();
        fInstance->Finalize();
    }
    void SetLayout(int iPlaylists, int iPlayers) {
        const IConfigurationPtr config = fInstance->GetConfig();
        config->WriteInteger(cMainCategory, QStringLiteral("General"), QStringLiteral("PlaylistCount"),
                             iPlaylists);
        // The sections count from zero but the commands from one: for two playlists this writes
        // Playlist0 and Playlist1, and the commands speak of PLAYLIST 1 and PLAYLIST 2. With no
        // playlists the loop writes nothing.
        for (int p = 0; p < iPlaylists; ++p)
            config->WriteInteger(cMainCategory, QStringLiteral("Playlist%1").arg(p),
                                 QStringLiteral("PlayerCount"), iPlayers);
    }

    // Declared first and therefore destroyed last: the folder is removed after the fixture has
    // dropped the instance that works in it.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IModulePtr fModule;
};

TEST_F(CoreGUIModuleTest, CommandListRunsPlaylistsThenTheirPlayersThenTheBrowser) {
    EXPECT_EQ(fModule->GetID(), "CoreGUI");
    EXPECT_EQ(fModule->GetDescription(), "Core GUI Module");
    SetLayout(2, 3);
    const QStringList commands = Commands(fModule->GetCommandList());
    // A playlist's own commands: 87 for GUIOPTION, three per option (ON, OFF, ON/OFF) and so 29
    // options, then 12 for PROGRESSBAR, which is 4 options. Together 99.
    constexpr int cPlaylist = 87 + 12;
    // One player's commands: LOAD and the three of EXTRAPFL make 4, then come 36 for GUIOPTION and
    // 12 for PROGRESSBAR, 52 in all.
    constexpr int cPlayer = 4 + 36 + 12;
    // 99 + 3 * 52 = 255 per playlist, so two playlists and the 18 browser commands give 528.
    constexpr int cPerPlaylist = cPlaylist + 3 * cPlayer;
    // Fatal on a mismatch, because the table below indexes the list up to 2 * 255 + 17 = 527.
    ASSERT_EQ(commands.size(), 2 * cPerPlaylist + 18);
    EXPECT_EQ(commands.size(), QSet<QString>(commands.begin(), commands.end()).size())
        << "every command once";

    struct TCase {
        int Index;
        const char* Command;
    };
    // Most rows sit at the edge of a group, where a command too many or too few before them would
    // shift the text. Backtiming, the fourth option of playlist 2, starts at 255 + 3 * 3 = 264.
    const TCase cases[] = {
        {0, "PLAYLIST 1 GUIOPTION ColumnHeaders ON"},
        {1, "PLAYLIST 1 GUIOPTION ColumnHeaders OFF"},
        {2, "PLAYLIST 1 GUIOPTION ColumnHeaders ON/OFF"},
        {86, "PLAYLIST 1 GUIOPTION AutoRecycle ON/OFF"},
        {87, "PLAYLIST 1 PROGRESSBAR Enabled ON"},
        {98, "PLAYLIST 1 PROGRESSBAR NearestRamp ON/OFF"},
        {cPlaylist, "PLAYER 1-1 LOAD"},
        {cPlaylist + 1, "PLAYER 1-1 EXTRAPFL ON"},
        {cPlaylist + 3, "PLAYER 1-1 EXTRAPFL ON/OFF"},
        {cPlaylist + 4, "PLAYER 1-1 GUIOPTION TruncateTime ON"},
        {cPlaylist + 39, "PLAYER 1-1 GUIOPTION TransparentButtons ON/OFF"},
        {cPlaylist + 40, "PLAYER 1-1 PROGRESSBAR Enabled ON"},
        {cPlaylist + 51, "PLAYER 1-1 PROGRESSBAR NearestRamp ON/OFF"},
        {cPlaylist + cPlayer, "PLAYER 1-2 LOAD"},
        {cPlaylist + 2 * cPlayer, "PLAYER 1-3 LOAD"},
        {cPerPlaylist, "PLAYLIST 2 GUIOPTION ColumnHeaders ON"},
        {cPerPlaylist + 3 * 3, "PLAYLIST 2 GUIOPTION Backtiming ON"},
        {cPerPlaylist + cPlaylist + 2 * cPlayer, "PLAYER 2-3 LOAD"},
        {2 * cPerPlaylist, "BROWSER FOCUS"},
        {2 * cPerPlaylist + 12, "BROWSER SHOW/HIDE"},
        {2 * cPerPlaylist + 17, "BROWSER INSERT BOTTOM"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(commands[c.Index], c.Command) << "at " << c.Index;
    // Joined with line breaks, so that the end of one command and the start of the next cannot
    // form the word between them.
    EXPECT_FALSE(commands.join('\n').contains("AutoHide"));
}

TEST_F(CoreGUIModuleTest, WithoutPlaylistsOnlyTheBrowserCommandsRemain) {
    SetLayout(0, 0);
    const QStringList commands = Commands(fModule->GetCommandList());
    ASSERT_EQ(commands.size(), 18);
    EXPECT_EQ(commands.first(), "BROWSER FOCUS");
    EXPECT_EQ(commands.last(), "BROWSER INSERT BOTTOM");
}

TEST_F(CoreGUIModuleTest, TheInstanceVocabularyOffersTheModuleCommands) {
    SetLayout(1, 2);
    const QStringList vocabulary = Commands(fInstance->GetCommandList());
    for (const char* command :
         {"PLAYLIST 1 GUIOPTION Backtiming ON", "PLAYER 1-2 EXTRAPFL ON/OFF", "BROWSER INSERT"})
        EXPECT_TRUE(vocabulary.contains(command)) << command;
}

TEST_F(CoreGUIModuleTest, AddsThePreListenSlotsOfItsWindows) {
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    QStringList found;
    for (int i = 0; i < devices->GetNodeCount(); ++i) {
        const TDeviceConfigNode node = devices->GetNode(i);
        if (node.ID == "CueEditor" || node.ID == "PFLScreenObject") {
            found << node.ID;
            EXPECT_EQ(node.DeviceType, TAudioDeviceType::adtPlayback);
            EXPECT_EQ(node.DefaultID, "DefaultPFL");
            EXPECT_EQ(node.ReadablePath,
                      node.ID == "CueEditor" ? "PFL\\Cue Editor" : "PFL\\PFL Player Screen Object");
        }
    }
    // One comparison covers presence, order and duplicates of the two nodes; other nodes of the
    // instance are passed over.
    EXPECT_EQ(found, (QStringList{"CueEditor", "PFLScreenObject"}));
}

TEST_F(CoreGUIModuleTest, RegistersTheToolWindowKindsInTheirOrder) {
    QStringList kinds;
    for (const IFactoryClassPtr& kind : fInstance->GetFactory().GetClasses<IToolWindow>())
        kinds << kind->GetClassID();
    // The order in which the layout designer offers them.
    EXPECT_EQ(kinds, (QStringList{"Time", "LEDClock", "HourCountdown", "PlayerCountdown", "CommentViewer",
                                  "OnAirStatus", "OnAirSwitch", "Button", "ExtendedButton", "StaticText",
                                  "Image", "PFLPlayer"}));
}

} // namespace
