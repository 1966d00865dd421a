// The file tagger of the mode "tag" as the program's module list makes it.

#include "GUI/MainWindow/TagFilesForm.h"
#include "Classes/Instance/Startup.h"
#include "Classes/Object/Factory.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/ProgramFixtures.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Goes through the tagger's life in one run: the mode is registered, the window opens without an
// editor, a playlist handed over opens one for its first item, and closing takes the editor along
// and saves the layout.
TEST(TagFilesFormTest, TheModeTagOpensTheTaggerWhoseBrowserHandsFilesToTheItemEditor) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    WriteFile(root.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
    std::shared_ptr<TBassAudioModule> audio;
    auto instance = CreateInstanceData<TOndalisInstance>(root.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(audio));
    instance->Initialize();
    // Collects the IDs of all registered main window classes, so a failure prints what was there
    // instead.
    QStringList modes;
    for (const IFactoryClassPtr& windowClass : instance->GetFactory().GetClasses<IMainWindowClass>())
        modes << windowClass->GetClassID();
    EXPECT_TRUE(modes.contains("tag")) << modes.join(' ').toStdString();
    {
        // The tagger lives in an inner block: its destruction closes the editor and writes the
        // layout, both checked after the block while the instance still runs.
        TTagFilesForm tagger(instance);
        tagger.show();
        EXPECT_EQ(tagger.windowTitle(), "VELMAR CORAVEL File Tagger");
        EXPECT_EQ(tagger.GetBrowserHost()->GetCount(), 1) << "a folder tree where no layout was kept";
        EXPECT_TRUE(tagger.lblHint->isVisible());
        EXPECT_EQ(tagger.GetItemEditor(), nullptr);

        const QString wav = root.path() + "/song.wav";
        WriteFile(wav, WavBytes(TestSignal(std::size_t(cRate), 2, cRate), 2, cRate));
        const auto items = CreateObject<TPlaylist>(instance);
        // Both items use the same sound file, so only the title tells which one the editor holds.
        for (const char* title : {"First", "Second"}) {
            auto item = CreateObject<TFilePlaylistItem>(instance);
            item->SetFilename(wav);
            item->SetTitle(title);
            items->Add(item);
        }
        tagger.OpenItemEditor(items);
        TEditPlaylistItemForm* editor = tagger.GetItemEditor();
        ASSERT_NE(editor, nullptr);
        // Of the two items handed over, the editor takes the one at index 0.
        EXPECT_EQ(editor->GetItem(), items->GetItem(0));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(tagger.lblHint->isVisible());
        EXPECT_FALSE(editor->pnlPreviousNext->isVisible());
        ASSERT_NE(editor->GetSourceControl(), nullptr) << "the file pre-listens at once";

        // The next file takes the place of the first.
        items->Delete(0);
        // With "First" deleted, "Second" has moved to index 0. One open form afterwards shows that
        // the editors do not pile up.
        tagger.OpenItemEditor(items);
        ASSERT_EQ(OpenEditPlaylistItemForms().size(), 1u);
        EXPECT_EQ(tagger.GetItemEditor()->GetItem()->GetTitle(), "Second");
    }
    EXPECT_TRUE(OpenEditPlaylistItemForms().empty());
    // The browser layout is kept for the next start.
    EXPECT_TRUE(QFile::exists(root.path() + "/OndalisTag.kxb"));
    // The test's reference to the audio module is dropped before the program ends.
    audio.reset();
    EndProgram(instance);
}

} // namespace
