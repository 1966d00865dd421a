/*
 * Runs the mixdown module with the program's own modules, once from scripts and once through its
 * dialogs, and measures the files it writes. The fixture builds a playlist of two short songs and
 * a note, and ReadWav reduces a result to channels, rate and byte count, from which the tests work
 * out the length of the mix. For the dialogs a TModalScript gets one handler for each expected
 * window, in order, before the call that opens them.
 */
#include "modules/Mixdown/BassMixdownForm.h"

#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/OndalisScript.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/ModuleTestSupport.h"
#include "Platform/Sound/Sinks/WavHeader.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Rate of the source songs, and also what a mix has when no other rate is given. One second is
// cRate frames.
constexpr int cRate = 44100;

// The program's own modules in a fresh root folder, and a playlist of two one-second songs
// with a note between them that cannot be mixed down.
class MixdownModuleTest : public testing::Test {
protected:
    // The set-up is done here and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow. The config folder is made before the instance
    // starts on that root.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        fItems = CreateObject<TPlaylist>(fInstance, false);
        fItems->Add(Song("First"));
        // Kept in a member because the tests compare messages with its summary and put it into a
        // second playlist.
        fNote = CreateObject<TDummyPlaylistItem>(fInstance);
        fNote->SetTitle("Note");
        fItems->Add(fNote);
        fItems->Add(Song("Second"));
    }
    // The playlist and the note are released before the instance is finalized, and the end object
    // is taken while fInstance can still be asked for it.
    void TearDown() override {
        fItems.reset();
        fNote.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }

    // Writes a real stereo file and an item that points to it. The title is also the file name, so
    // two songs need different titles. The duration is set by hand and has to agree with the one
    // second of signal.
    IPlaylistItemPtr Song(const QString& iTitle) {
        const QString path = fRoot.filePath(iTitle + ".wav");
        WriteFile(path, WavBytes(TestSignal(cRate, 2, cRate), 2, cRate));
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(path);
        item->SetDuration(1.0);
        return item;
    }
    // The channels, rate and sample bytes of a WAV file the encoder wrote.
    struct TWav {
        // All zeros stand for a file that is missing or is no WAV, so a mix that wrote nothing
        // fails the comparisons.
        int Channels = 0;
        int SampleRate = 0;
        qint64 DataBytes = 0;
    };
    static TWav ReadWav(const QString& iPath) {
        QFile file(iPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        // 44 bytes are the size of a plain WAV header. The check keeps the fixed offsets below
        // inside the data.
        if (bytes.size() < 44 || !bytes.startsWith("RIFF"))
            return {};
        TWav wav;
        quint16 channels = 0;
        quint32 rate = 0;
        // Channels and rate are at bytes 22 and 24 when the format chunk comes first, after 12
        // bytes of RIFF header and 8 of chunk header. The bytes are copied as they are, which fits
        // a little-endian machine like the file format.
        std::memcpy(&channels, bytes.constData() + 22, 2);
        std::memcpy(&rate, bytes.constData() + 24, 4);
        wav.Channels = channels;
        wav.SampleRate = int(rate);
        // The data chunk is searched for, since other chunks may come before it. Its tag and size
        // field take 8 bytes, and the rest of the file counts as samples: with "data" at 36, a
        // file of 176444 bytes gives 176400.
        const qsizetype data = bytes.indexOf("data");
        wav.DataBytes = data < 0 ? 0 : bytes.size() - data - 8;
        return wav;
    }
    QStringList LogLines() {
        QStringList lines;
        const ILogEntryListPtr entries = fInstance->GetLogger()->GetEntries();
        // The locker lives until the return, so it covers both the count and the reading of the
        // entries while the logger's thread may add more.
        TUpdateObject::TUpdateLocker lock(*entries);
        for (int i = 0; i < entries->GetCount(); ++i)
            lines << entries->GetItem(i)->GetMessage();
        return lines;
    }
    // The script reaches fItems as CurrentPlaylist. Exceptions from compiling or running are
    // passed on to the caller, which the test of an unknown format relies on.
    void RunScript(const QString& iText) {
        auto script = TOndalisScript::Create(fInstance, fItems);
        script->Script() = QStringList{iText};
        script->Compile();
        script->Execute();
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IPlaylistPtr fItems;
    std::shared_ptr<TDummyPlaylistItem> fNote;
};

// Scripts mix down without a dialog: the note is left out with the warning and its summary,
// a mono mix is one channel, and the extended procedure takes the rate and the regions.
TEST_F(MixdownModuleTest, ScriptsMixDownThePlaylistWithTheProgramsModules) {
    ASSERT_NE(FindModule<IMixdownModule>(fInstance), nullptr);
    const QString mono = fRoot.filePath("mono.wav");
    RunScript(QStringLiteral("begin MixdownPlaylist(CurrentPlaylist, '%1', effWAV16, 128, esmMono); end.")
                  .arg(mono));
    // The file is read as soon as the script returns, so the mixdown call has to have finished it
    // by then.
    TWav wav = ReadWav(mono);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.SampleRate, cRate);
    // 2 seconds of 44100 samples with 2 bytes each are 176400 bytes. The note adds no time to the
    // mix.
    EXPECT_EQ(wav.DataBytes, 2 * cRate * 2) << "two seconds of 16-bit mono";
    // The logger writes its lines on a thread of its own.
    const QString warningLine = "The following items cannot be mixed down and will be ignored:";
    QStringList lines;
    // The warning and the summary are separate log lines, so the wait goes on until a line follows
    // the warning. Each pass refreshes "lines", and the checks below use the last state.
    EXPECT_TRUE(ProcessEventsUntil([&] {
        lines = LogLines();
        const qsizetype at = lines.indexOf(warningLine);
        return at >= 0 && at + 1 < lines.size();
    })) << lines.join('|').toStdString();
    const qsizetype warning = lines.indexOf(warningLine);
    // A wait that ran out does not end the test, so these two checks keep at() from reading
    // outside the list.
    ASSERT_GE(warning, 0);
    ASSERT_LT(warning + 1, lines.size());
    EXPECT_EQ(lines.at(warning + 1), fNote->GetSummary());

    // The name has no extension here; the file is looked for with ".wav" added.
    const QString wide = fRoot.filePath("wide");
    RunScript(QStringLiteral(
                  "var r: TSetOfByte; begin r := [0]; "
                  "MixdownPlaylistEx(CurrentPlaylist, '%1', effWAV32, 128, esmStereo, 22050, '', r); end.")
                  .arg(wide));
    wav = ReadWav(wide + ".wav");
    EXPECT_EQ(wav.Channels, 2) << "the format's extension was added";
    EXPECT_EQ(wav.SampleRate, 22050);
    // 2 seconds at 22050 frames, 2 channels and 4 bytes a sample are 352800 bytes.
    EXPECT_EQ(wav.DataBytes, 2 * 22050 * 2 * 4);

    // A format the encoder does not know fails the script with its reason.
    EXPECT_THROW(
        RunScript(QStringLiteral("begin MixdownPlaylist(CurrentPlaylist, '%1', 99, 128, esmMono); end.")
                      .arg(fRoot.filePath("bad.wav"))),
        Exception);
    // A refused format leaves no file behind.
    EXPECT_FALSE(QFile::exists(fRoot.filePath("bad.wav")));
}

// The operator's way: the items that cannot be mixed are asked about, the dialog writes the
// file and its cue sheet, says so, and keeps its settings for the next time.
TEST_F(MixdownModuleTest, TheDialogWritesTheFileAndItsCueSheetAndSaysSo) {
    const QString path = fRoot.filePath("show.wav");
    QStringList messages;
    // Answers any message window with its first button and keeps its text for the checks after the
    // run. A failed ASSERT here leaves only this handler.
    const auto answer = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(form, nullptr);
        messages << form->Message->text();
        form->GetButtons().at(0)->click(); // Yes, or OK
    };
    // Four windows are expected in this order: the question about the note, the mixdown dialog,
    // the message of success, and the same dialog again once the mix is done.
    TModalScript modals({answer,
                         [&](QWidget* iWindow) {
                             auto* dialog = dynamic_cast<TBassMixdownForm*>(iWindow);
                             ASSERT_NE(dialog, nullptr);
                             EXPECT_EQ(dialog->windowTitle(), "Mixdown");
                             EXPECT_EQ(dialog->GetRegionList()->count(), fInstance->GetRegions()->GetCount());
                             EXPECT_EQ(dialog->GetRegionList()->item(0)->checkState(), Qt::Checked);
                             // The format is set in the dialog's own settings object before Start.
                             // It decides the byte count checked below and is the value that has
                             // to be saved.
                             std::dynamic_pointer_cast<TBassFileEncoderSettings>(dialog->GetEncoderSettings())
                                 ->SetAudioFormat(TEncoderFileFormat::effWAV16);
                             dialog->GetFilenameEdit()->setText(path);
                             dialog->GetCueSheetBox()->setChecked(true);
                             dialog->GetStartButton()->click();
                         },
                         answer,
                         [&](QWidget* iWindow) {
                             // After the mix the dialog is idle again and could start another. It
                             // has to be closed here, or the interactive call would not return.
                             auto* dialog = dynamic_cast<TBassMixdownForm*>(iWindow);
                             ASSERT_NE(dialog, nullptr);
                             EXPECT_FALSE(dialog->IsRunning());
                             EXPECT_EQ(dialog->GetStartButton()->text(), "Start");
                             EXPECT_TRUE(dialog->GetCloseButton()->isEnabled());
                             dialog->GetCloseButton()->click();
                         }});
    FindModule<IMixdownModule>(fInstance)->MixdownPlaylistInteractive(fItems);
    // Counts the handlers that ran, so a window that did not appear is noticed even if the file is
    // right.
    EXPECT_EQ(modals.Done(), 4u);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), QStringLiteral("The following items are not suitable for mixdown:\n\n%1\n"
                                             "Ignore them and continue?")
                                  .arg(fNote->GetSummary()));
    EXPECT_EQ(messages.at(1), "Mixdown completed successfully.");
    // Neither channels nor rate were set in the dialog, so the 352800 bytes also show that it
    // starts with stereo at 44100.
    EXPECT_EQ(ReadWav(path).DataBytes, 2 * cRate * 2 * 2) << "two seconds of 16-bit stereo";
    // The cue sheet adds its extension to the whole name: "show.wav.cue".
    QFile cue(path + ".cue");
    ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
    const QByteArray sheet = cue.readAll();
    EXPECT_TRUE(sheet.contains("TITLE \"First\"")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("TITLE \"Second\"")) << sheet.toStdString();
    // The defaults passed here differ from the expected values, so a setting that was not saved
    // cannot pass.
    EXPECT_TRUE(fInstance->GetConfig()->ReadOnOff("preferences", "Mixdown", "CueSheet", false));
    // The saved text is the index of the one region that was checked, the first.
    EXPECT_EQ(fInstance->GetConfig()->ReadString("preferences", "Mixdown", "Regions", QString()), "0");
    EXPECT_EQ(fInstance->GetConfig()->ReadString("preferences", "Mixdown", "AudioFormat", QString()),
              "WAV16");
}

// Nothing to mix: the operator is told, and no dialog opens; the dialog itself asks for a
// file before it starts.
TEST_F(MixdownModuleTest, AnEmptySelectionOrAMissingFileIsSaidAndNothingRuns) {
    QStringList messages;
    const auto answer = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(form, nullptr);
        messages << form->Message->text();
        form->GetButtons().at(0)->click();
    };
    const IPlaylistPtr notes = CreateObject<TPlaylist>(fInstance, false);
    // With the note as the only item nothing is left after the first question, so the second
    // window is the message and not the dialog.
    notes->Add(fNote);
    {
        // The block ends this script of windows before the next one is set up below.
        TModalScript modals({answer, answer});
        FindModule<IMixdownModule>(fInstance)->MixdownPlaylistInteractive(notes);
        EXPECT_EQ(modals.Done(), 2u);
    }
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(1), "Playlist is empty.");

    // The dialog is created without a parent and not shown; the test owns it, and it is gone
    // before TearDown finalizes the instance.
    std::unique_ptr<TBassMixdownForm> dialog(
        CreateInstanceForm<TBassMixdownForm>(nullptr, fInstance, fItems));
    TModalScript modals({answer});
    // No file name was entered, so Start opens only the message, which the handler closes before
    // click() returns.
    dialog->GetStartButton()->click();
    EXPECT_EQ(messages.last(), "Please select an output file first.");
    EXPECT_FALSE(dialog->IsRunning());
}

} // namespace
