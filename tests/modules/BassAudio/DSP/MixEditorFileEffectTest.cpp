/*
 * Runs the mix editor in a complete program instance and applies a volume effect to an item held
 * in memory. One block of WAV bytes is stored both as a file on disk and as in-memory data, so the
 * two playlist rows differ in storage and not in sound. The popup menu is prepared per row, the
 * effect is triggered, and scripted handlers answer the dialogs that open. The outcome is read
 * from the take's data pointer, the form's undo list and its pre-listen source. Undo, redo and a
 * failing effect are then checked on the same take, so every step builds on the state left by the
 * one before.
 */
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Audio/DSPPluginInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "modules/BassAudio/DSP/BaseParameterizedDSPPluginConfigForm.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Serves as sample rate and as frame count, so the test signal lasts exactly one second, which is
// the duration given to both items.
constexpr int cEditorRate = 44100;

// The entry of a menu or of its submenus with that caption.
QAction* FindEntry(QMenu& iMenu, const QString& iCaption) {
    // The search is depth first: a submenu's entries are tried before the submenu's own caption,
    // so a nested match wins over a title of the same text. Null means that no level has the
    // caption.
    for (QAction* action : iMenu.actions()) {
        if (action->menu())
            if (QAction* found = FindEntry(*action->menu(), iCaption))
                return found;
        if (action->text() == iCaption)
            return action;
    }
    return nullptr;
}

// A take recorded into memory gets the file effects that the program's modules offer; the
// effect takes the settings it was last given, processes the audio, and the editor asks for
// the source again. A file on disk is not processed. Undo and redo step over the effect as
// over any edit.
TEST(MixEditorFileEffectTest, AFileEffectProcessesATakeInMemoryWithItsLastSettingsAndUndoTakesItBack) {
    // QApplication keeps references to argc and argv, so they are static and outlive the
    // application object.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    // Qt allows one application object per process; another test in the same run may already have
    // made it.
    if (!QCoreApplication::instance())
        application = std::make_unique<QApplication>(argc, argv);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // The block ends the life of the form, the items and the playlist before the instance
        // below them is finalized.
        IFactory& factory = instance->GetFactory();
        const auto preset = std::dynamic_pointer_cast<IParameterizedDSPPlugin>(
            factory.CreateObjectByClassID<IBassFileDSPPlugin>(QStringLiteral("Amplification")));
        ASSERT_NE(preset, nullptr);
        // The value is in decibels: the gain expected further down is 10^(6/20), about 1.995.
        preset->SetParameter(0, 6.0);
        // This is the stored state from which the dialog is expected to start; the 6.0 read from
        // its edit box later can be traced to this write.
        instance->GetConfig()->WriteSectionValues("preferences", "VT Amplification", preset->GetConfig());

        const std::vector<int16_t> samples = TestSignal(cEditorRate, 2, cEditorRate);
        const QByteArray wav = WavBytes(samples, 2, cEditorRate);
        const auto recording = std::make_shared<TMemoryFileData>();
        recording->Append(wav.constData(), int(wav.size()));
        QFile songFile(temp.filePath("song.wav"));
        ASSERT_TRUE(songFile.open(QIODevice::WriteOnly));
        songFile.write(wav);
        songFile.close();
        const auto song = CreateObject<TFilePlaylistItem>(instance);
        song->SetTitle("Song");
        song->SetFilename(temp.filePath("song.wav"));
        song->SetDuration(1);
        const auto take = CreateObject<TFilePlaylistItem>(instance);
        take->SetTitle("Take");
        take->SetFilename("ram:take");
        take->SetRAMFileData(recording);
        take->SetDuration(1);
        const IPlaylistPtr playlist = CreateObject<TPlaylist>(instance);
        playlist->Add(song);
        playlist->Add(take);

        const std::unique_ptr<TMixEditorForm> form(CreateInstanceForm<TMixEditorForm>(nullptr, instance));
        form->resize(1000, 500);
        form->show();
        TMultiWaveformEditor& editor = *form->WaveformEditor();
        form->SetPlaylist(playlist);
        // Grabbing renders the widget once before pointAt reads the draw rectangles of the rows.
        editor.grab();
        // Gives the middle of a row: half a second into a one-second item, at half its height. It
        // is worked out anew for each use from the row's current offset and rectangle.
        const auto pointAt = [&](int iRow) {
            const TWaveformInfo& info = editor.GetInfo(iRow);
            return QPoint(editor.TimeToX(info.PlaybackOffset + 0.5), info.DrawRect.center().y());
        };

        QPoint point = pointAt(0);
        editor.PreparePopupMenu(point.x(), point.y());
        EXPECT_FALSE(editor.EffectsMenu()->menuAction()->isVisible()) << "a file on disk";
        point = pointAt(1);
        editor.PreparePopupMenu(point.x(), point.y());
        ASSERT_TRUE(editor.EffectsMenu()->menuAction()->isVisible());
        QAction* amplification = FindEntry(*editor.EffectsMenu(), "Amplification");
        ASSERT_NE(amplification, nullptr);
        // Its dialog shows the last settings; OK runs it.
        double shown = 0;
        // The script has to exist before the trigger, because the dialog is modal and is answered
        // while trigger() is still running. Done() then tells how many windows were handled.
        TModalScript dialogs({[&](QWidget* iWindow) {
            auto* form = dynamic_cast<TBaseParameterizedDSPPluginConfigForm*>(iWindow);
            ASSERT_NE(form, nullptr);
            shown = form->GetParameterControls().at(0).EditBox->text().toDouble();
            form->GetOkButton()->click();
        }});
        amplification->trigger();
        EXPECT_EQ(dialogs.Done(), 1u);
        EXPECT_DOUBLE_EQ(shown, 6.0);

        ASSERT_EQ(form->GetUndoCount(), 1);
        EXPECT_EQ(form->GetUndoDescription(0), QStringLiteral("Amplification"));
        // Holding the old source keeps its address from being reused, so the later inequality
        // checks really prove that another object was made.
        const std::shared_ptr<ISourceControl> processedSource = form->GetSourceControl();
        EXPECT_NE(processedSource, nullptr) << "the pre-listen source is made again";
        // The effect puts a new data object into the take instead of changing the recording, which
        // is what lets undo hand back the very same pointer.
        const IFileDataPtr processed = take->GetRAMFileData();
        ASSERT_NE(processed, recording);
        const auto channel =
            TDecodeStream::CreateUser(StreamFileProcs(std::make_shared<TFileDataStream>(processed)));
        std::vector<float> out(std::size_t{2} * cEditorRate);
        // GetData counts frames, not samples: 44100 frames fill the 88200 floats of the stereo
        // buffer.
        ASSERT_EQ(channel->GetData(out.data(), cEditorRate), std::size_t(cEditorRate));
        const double gain = std::pow(10.0, 6.0 / 20);
        // An odd step alternates between the channels: index 0 is left, 997 right, 1994 left. That
        // samples the whole second without comparing all 88200 values.
        for (std::size_t i = 0; i < out.size(); i += 997)
            ASSERT_NEAR(out[i], FromPcm16(samples[i]) * gain, 1e-4) << i;

        // Undo gives the take its audio from before the effect, and redo the processed audio:
        // each time pre-listen is made again of what the take holds now.
        form->Undo();
        EXPECT_EQ(take->GetRAMFileData(), recording);
        const std::shared_ptr<ISourceControl> undoneSource = form->GetSourceControl();
        EXPECT_NE(undoneSource, nullptr);
        EXPECT_NE(undoneSource, processedSource);
        form->Redo();
        EXPECT_EQ(take->GetRAMFileData(), processed);
        EXPECT_NE(form->GetSourceControl(), undoneSource);

        // A take the effect cannot read is reported to the operator, not carried into the
        // event loop, and stays as it was.
        const auto garbage = std::make_shared<TMemoryFileData>();
        // The length of 16 covers the text without its terminating zero.
        garbage->Append("not audio at all", 16);
        take->SetRAMFileData(garbage);
        QString reported;
        // Two windows are expected in this order: the effect's settings dialog, whose OK starts
        // the processing, and then the message about the failure.
        TModalScript failure({[&](QWidget* iWindow) {
                                  auto* form = dynamic_cast<TBaseParameterizedDSPPluginConfigForm*>(iWindow);
                                  ASSERT_NE(form, nullptr);
                                  form->GetOkButton()->click();
                              },
                              [&](QWidget* iWindow) {
                                  auto* message = dynamic_cast<TMessageForm*>(iWindow);
                                  ASSERT_NE(message, nullptr);
                                  reported = message->Message->text();
                                  message->GetButtons().at(0)->click();
                              }});
        point = pointAt(1);
        editor.PreparePopupMenu(point.x(), point.y());
        amplification->trigger();
        EXPECT_EQ(failure.Done(), 2u);
        EXPECT_FALSE(reported.isEmpty());
        EXPECT_EQ(take->GetRAMFileData(), garbage);
        // The count is still the one from the first run, so a failed effect leaves no undo step
        // behind.
        EXPECT_EQ(form->GetUndoCount(), 1);
    }
    instance->Finalize();
    // The end object is fetched while the instance still exists, since it is reached through it.
    // After the reset it is polled with a zero timeout, so that waiting does not block the event
    // loop that the shutdown needs.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    // The progress window goes with the next turn of the event loop.
    EXPECT_TRUE(ProcessEventsUntil([&] { return end->Wait(std::chrono::milliseconds(0)); }));
}

} // namespace
