#include "modules/VT/VTFixture.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "Playlist/Cues/Envelope.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

namespace {

struct TPoint {
    double Position;
    float Value;
    bool operator==(const TPoint&) const = default;
};

std::vector<TPoint> Points(const IPlaylistItemPtr& iItem, const char* iTag) {
    std::vector<TPoint> points;
    const IEnvelopePtr envelope = iItem->GetVolumeEnvelope();
    for (int i = 0; i < envelope->GetCount(); ++i)
        if (envelope->GetItem(i)->GetTag() == QLatin1String(iTag))
            points.push_back({envelope->GetItem(i)->GetPosition(), envelope->GetItem(i)->GetValue()});
    return points;
}

using VTRecorderTest = VTFixture;

// A recording from the JACK capture ports between two songs: the -6 dB fader leaves three
// points on A after pruning, the voice's start-next is where B was started, A's cue-out is
// where it was stopped and its start-next where the voice begins. A second start of B during
// the recording is ignored. The given items stay as they were until the take is saved.
TEST_F(VTRecorderTest, ARecordingBetweenTwoItemsLeavesItsMixPoints) {
    const QString before = fA->GetFilteredXML(0);
    auto form = OpenRecorder(fA, fB);
    ASSERT_TRUE(form->IsRecordDeviceAcquired());
    ASSERT_NE(form->Player(TVTSlot::slotA), nullptr);
    ASSERT_NE(form->Player(TVTSlot::slotB), nullptr);
    EXPECT_DOUBLE_EQ(form->Player(TVTSlot::slotA)->GetPosition(), 2.0)
        << "A starts its preroll before its end";
    // The meters show the players' and the input's levels, a bar per channel.
    EXPECT_EQ(form->Peakmeter(TVTSlot::slotA)->GetLevelInfo(),
              std::dynamic_pointer_cast<ILevelInfo>(form->Player(TVTSlot::slotA)));
    EXPECT_EQ(form->Peakmeter(TVTSlot::slotB)->GetChannelCount(), 2);
    EXPECT_EQ(form->MicPeakmeter()->GetChannelCount(), 2);

    form->ExecuteCommand("VT PLAYER A VOLUME -6");
    form->ExecuteVTCommand(TVTCommand::vtcRecordStart);
    ASSERT_TRUE(form->IsRecording());
    const double startPos = form->RecordStartPos();
    EXPECT_GE(startPos, 2.0);
    ASSERT_TRUE(PlayOn(*form, TVTSlot::slotA, 0.5));
    form->ExecuteCommand("VT PLAYER B START");
    const std::int64_t bStart = form->PlayerBStartTime();
    ASSERT_GT(bStart, 0);
    ASSERT_TRUE(PlayOn(*form, TVTSlot::slotB, 0.2));
    form->ExecuteCommand("VT PLAYER B START");
    EXPECT_EQ(form->PlayerBStartTime(), bStart) << "B starts once per recording";
    form->ExecuteCommand("VT PLAYER A STOP");
    ASSERT_GT(form->StopTime(), 0);
    ASSERT_TRUE(PlayOn(*form, TVTSlot::slotB, 0.2));
    form->ExecuteCommand("VT RECORD STOP");

    ASSERT_EQ(form->Takes().size(), 1u);
    const TVTTakePtr take = form->Takes().front();
    EXPECT_EQ(take->TakeNo, 1);
    const double duration = form->Player(TVTSlot::slotA)->GetDuration();
    EXPECT_EQ(Points(take->ItemA, cVTEndTag),
              (std::vector<TPoint>{{startPos, 0}, {startPos + 0.01, -6}, {duration, -6}}));
    const double start = double(form->RecordStartTime());
    EXPECT_DOUBLE_EQ(take->ItemMic->GetCuePosition(TCuePositionType::ptStartNext),
                     (double(bStart) - start) / 1000);
    EXPECT_DOUBLE_EQ(take->ItemA->GetCuePosition(TCuePositionType::ptCueOut),
                     (double(form->StopTime()) - start) / 1000 + startPos);
    EXPECT_DOUBLE_EQ(take->ItemA->GetCuePosition(TCuePositionType::ptStartNext), startPos);
    EXPECT_TRUE(Points(take->ItemB, cVTBeginTag).empty()) << "B's fader stayed at 0 dB";
    EXPECT_EQ(take->ItemMic->GetItemType(), TPlaylistItemType::pitVoice);
    EXPECT_TRUE(take->ItemMic->GetFilename().startsWith("ram:VoiceTrack-{"));
    EXPECT_GT(take->ItemMic->GetDuration(), 0.5) << "what the capture ports delivered, in memory";
    EXPECT_EQ(form->TakesList()->topLevelItemCount(), 1);
    EXPECT_EQ(form->TakesList()->topLevelItem(0)->text(0), "Take 1");
    EXPECT_EQ(fA->GetFilteredXML(0), before) << "the given item is untouched before SAVE";

    // Recording again over items that carry points: a second take is independent.
    form->ExecuteCommand("VT PLAYER A VOLUME 0");
    form->ExecuteVTCommand(TVTCommand::vtcRecordStart);
    ASSERT_TRUE(PlayOn(*form, TVTSlot::slotA, 0.3));
    form->ExecuteVTCommand(TVTCommand::vtcRecordStop);
    ASSERT_EQ(form->Takes().size(), 2u);
    EXPECT_TRUE(Points(form->Takes().back()->ItemA, cVTEndTag).empty()) << "0-dB points are all pruned";
    EXPECT_EQ(form->Takes().back()->ItemMic->GetCuePosition(TCuePositionType::ptStartNext), 0)
        << "B was not started";
    EXPECT_EQ(Points(take->ItemA, cVTEndTag).size(), 3u);

    // With two takes SAVE asks once, and keeps the focused one.
    QString asked;
    TModalScript confirm({[&](QWidget* iWindow) {
        auto* question = dynamic_cast<TMessageForm*>(iWindow);
        ASSERT_NE(question, nullptr);
        asked = question->Message->text();
        FindChildWithText<QPushButton>(iWindow, "Yes")->click();
    }});
    form->TakesList()->setCurrentItem(form->TakesList()->topLevelItem(0));
    form->Save();
    EXPECT_EQ(confirm.Done(), 1u);
    EXPECT_EQ(asked, "Use Take 1 and save? This will discard all other takes.");
    EXPECT_EQ(form->FinalItemA(), take->ItemA);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// A recording from A's very start still marks where the voice begins: A's start-next is set,
// at once after its start. A is shorter than the preroll, yet long enough to still be playing
// when a busy machine gets round to the wait below.
TEST_F(VTRecorderTest, ARecordingFromTheStartOfAMarksItsStartNext) {
    const IPlaylistItemPtr shortA = Song("Short", 6);
    auto form = OpenRecorder(shortA, fB);
    ASSERT_DOUBLE_EQ(form->Player(TVTSlot::slotA)->GetPosition(), 0.0) << "the preroll is longer than A";
    form->ExecuteCommand("VT RECORD START");
    ASSERT_TRUE(PlayOn(*form, TVTSlot::slotA, 0.3));
    form->ExecuteCommand("VT RECORD STOP");
    ASSERT_EQ(form->Takes().size(), 1u);
    const double startNext = form->Takes().front()->ItemA->GetCuePosition(TCuePositionType::ptStartNext);
    EXPECT_GT(startNext, 0);
    EXPECT_LT(startNext, 0.01);
}

// The volume commands: a decimal point or a fraction set the level and move the fader; a
// comma or a divisor of 0 match nothing and change nothing. Each change goes out as
// "VT_VOLUME" with the letter, the level and its source.
TEST_F(VTRecorderTest, VolumeCommandsTakeDecimalsAndFractionsOnly) {
    fB->SetCuePosition(TCuePositionType::ptRamp1, 1.5);
    auto form = OpenRecorder(fA, fB);
    // B's time counts down to its ramp.
    EXPECT_EQ(form->findChild<QLabel*>("lblTimeB")->text(), "R 00:00:01.5");
    const IRemoteControllerPtr remotes = fInstance->GetRemoteController();
    remotes->ExecuteCommand("VT PLAYER A VOLUME -6.5");
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->SlotVolume(TVTSlot::slotA) == -6.5f; }));
    EXPECT_EQ(form->VolumeFader(TVTSlot::slotA)->value(), int(std::lround((1 - DBToScale(-6.5f, 0)) * 100)));
    EXPECT_EQ(form->VolumeFader(TVTSlot::slotA)->toolTip(), "-6.5 dB");
    EXPECT_FLOAT_EQ(form->Player(TVTSlot::slotA)->GetVolume(), -6.5f) << "the option adjusts the player";

    struct TCase {
        const char* Command;
        bool Known;
        float A;
        float B;
    };
    const TCase cases[] = {
        {"VT PLAYER A VOLUME -6,5", false, -6.5f, 0},
        {"VT PLAYER B VOLUME 1/0", true, -6.5f, 0},
        {"VT PLAYER B VOLUME 1/2", true, -6.5f, ScaleToDB(0.5f, 0)},
        {"VT PLAYER A VOLUME 3", true, 3, ScaleToDB(0.5f, 0)},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(form->ExecuteCommand(c.Command), c.Known) << c.Command;
        EXPECT_FLOAT_EQ(form->SlotVolume(TVTSlot::slotA), c.A) << c.Command;
        EXPECT_FLOAT_EQ(form->SlotVolume(TVTSlot::slotB), c.B) << c.Command;
    }
    ASSERT_TRUE(ProcessEventsUntil([&] { return Count("VT_VOLUME") >= 5; }));
    std::vector<QStringList> sent;
    for (const IBaseMessagePtr& message : fMessages.Messages())
        if (message->GetMessageType() == "VT_VOLUME")
            sent.push_back({message->GetData(0).toString(), QString::number(message->GetData(1).toDouble()),
                            message->GetData(2).toString()});
    const std::vector<QStringList> expected = {{"A", "0", "GUI"},
                                               {"B", "0", "GUI"},
                                               {"A", "-6.5", "REMOTE"},
                                               {"B", QString::number(double(ScaleToDB(0.5f, 0))), "REMOTE"},
                                               {"A", "3", "REMOTE"}};
    EXPECT_EQ(sent, expected);

    // The fader sends its own level, read by the fader law.
    form->VolumeFader(TVTSlot::slotB)->setValue(50);
    EXPECT_FLOAT_EQ(form->SlotVolume(TVTSlot::slotB), ScaleToDB(0.5f, 0));
}

// One pair of "VT_START" and "VT_STOP" brackets the time a recorder is open, also when a
// second one opens inside the first; "NOVT " runs the rest of a command only then.
TEST_F(VTRecorderTest, NestedRecordersSendOnePairAndNOVTWorksOnlyWithoutOne) {
    TMessageRecorder executed;
    const TMessageHandle observer = fInstance->GetMessageDispatcher().CreateQueue(
        [&](const IBaseMessagePtr& iMessage) {
            if (iMessage->GetMessageType() == "EXECUTE")
                executed.Record(iMessage);
        },
        true);
    const IRemoteControllerPtr remotes = fInstance->GetRemoteController();
    remotes->AddObserver(observer);
    const auto ran = [&](const QString& iCommand) {
        for (const IBaseMessagePtr& message : executed.Messages())
            if (message->GetData(0).toString() == iCommand)
                return true;
        return false;
    };

    remotes->ExecuteCommand("NOVT PROBE ONE");
    EXPECT_TRUE(ProcessEventsUntil([&] { return ran("PROBE ONE"); }));
    remotes->ExecuteCommand("novt PROBE TWO");
    {
        auto outer = OpenRecorder(fA, fB);
        EXPECT_TRUE(fModule->IsStarted());
        auto inner = OpenRecorder(fB, nullptr);
        remotes->ExecuteCommand("NOVT PROBE THREE");
        // The module takes its commands on the dispatcher's thread: once they are through,
        // the dropped ones would have run.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        inner.reset();
        EXPECT_TRUE(fModule->IsStarted());
        remotes->ExecuteCommand("NOVT PROBE FOUR");
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    EXPECT_FALSE(fModule->IsStarted());
    ASSERT_TRUE(ProcessEventsUntil([&] { return Count("VT_STOP") == 1; }));
    EXPECT_EQ(Count("VT_START"), 1);
    remotes->ExecuteCommand("NOVT PROBE FIVE");
    EXPECT_TRUE(ProcessEventsUntil([&] { return ran("PROBE FIVE"); }));
    EXPECT_FALSE(ran("PROBE TWO")) << "the prefix is upper case";
    EXPECT_FALSE(ran("PROBE THREE"));
    EXPECT_FALSE(ran("PROBE FOUR"));

    // Opened again later: a pair of its own.
    OpenRecorder(nullptr, fB).reset();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Count("VT_STOP") == 2; }));
    EXPECT_EQ(Count("VT_START"), 2);
    remotes->RemoveObserver(observer);
    fInstance->GetMessageDispatcher().DeleteQueue(observer);
    executed.Clear();
}

// EDIT opens the mix editor on the take's own items, A, the voice and B, and pre-listens from
// where the voice comes in; what it edits is the take's, not the given items.
TEST_F(VTRecorderTest, EditOpensTheMixEditorOnTheTake) {
    const QString before = fA->GetFilteredXML(0);
    auto form = OpenRecorder(fA, fB);
    RecordTake(*form);
    const TVTTakePtr take = form->Takes().front();
    QStringList titles;
    TModalScript script({[&](QWidget* iWindow) {
        auto* editor = dynamic_cast<TMixEditorForm*>(iWindow);
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < editor->GetPlaylist()->GetCount(); ++i)
            titles << editor->GetPlaylist()->GetItem(i)->GetTitle();
        EXPECT_EQ(editor->GetPlaylist()->GetItem(0), take->ItemA);
        EXPECT_NE(editor->GetSourceControl(), nullptr) << "pre-listen runs";
        StepShot(iWindow, "vt-mixeditor");
        editor->CloseWindow();
    }});
    form->ExecuteCommand("VT EDIT");
    EXPECT_EQ(script.Done(), 1u);
    EXPECT_EQ(titles, (QStringList{"First", "Voice Track", "Second"}));
    EXPECT_EQ(fA->GetFilteredXML(0), before);
}

// SAVE of the only take: the voice is encoded into the output folder and lies between A and
// B, which took over the take's points.
TEST_F(VTRecorderTest, ASavedTakeIsEncodedAndInsertedBetweenItsItems) {
    auto form = OpenRecorder(fA, fB);
    RecordTake(*form);
    form->TitleEdit()->setText("Link one");
    form->Save();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    IFilePlaylistItemPtr voice;
    ASSERT_TRUE(SaveVoiceTrack(fInstance, fPlaylist, fA, fB, form->FinalItemA(), form->FinalItemB(),
                               form->FinalItemMic(), voice));
    const double cueOut = form->FinalItemA()->GetCuePosition(TCuePositionType::ptCueOut);
    form.reset();
    ASSERT_NE(voice, nullptr);
    ASSERT_EQ(fPlaylist->GetCount(), 3);
    EXPECT_EQ(fPlaylist->GetItem(0), fA);
    EXPECT_EQ(fPlaylist->GetItem(1), voice);
    EXPECT_EQ(fPlaylist->GetItem(2), fB);
    EXPECT_EQ(voice->GetTitle(), "Link one");
    EXPECT_EQ(voice->GetRAMFileData(), nullptr);
    const QString folder = fRoot.filePath("VoiceTracks");
    EXPECT_EQ(QFileInfo(voice->GetFilename()).absolutePath(), folder);
    EXPECT_TRUE(QFileInfo(voice->GetFilename()).fileName().startsWith("VoiceTrack-{"));
    EXPECT_TRUE(voice->GetFilename().endsWith(".wav")) << voice->GetFilename().toStdString();
    EXPECT_GT(QFileInfo(voice->GetFilename()).size(), 44);
    EXPECT_EQ(fA->GetCuePosition(TCuePositionType::ptCueOut), cueOut);
    EXPECT_EQ(Points(fA, cVTEndTag).size(), 3u);
}

// What fails or is cancelled changes neither neighbour nor the playlist: a cancelled
// recording makes no take, a cancelled window saves nothing, and an encoding that fails
// raises with A, B and the playlist as they were.
TEST_F(VTRecorderTest, AFailedOrCancelledRecordingOrEncodeLeavesBothNeighboursAsTheyWere) {
    const QString a = fA->GetFilteredXML(0);
    const QString b = fB->GetFilteredXML(0);
    const auto unchanged = [&] {
        EXPECT_EQ(fA->GetFilteredXML(0), a);
        EXPECT_EQ(fB->GetFilteredXML(0), b);
        EXPECT_EQ(fPlaylist->GetCount(), 2);
    };
    {
        auto form = OpenRecorder(fA, fB);
        form->ExecuteCommand("VT PLAYER A VOLUME -6");
        form->ExecuteCommand("VT RECORD START");
        ASSERT_TRUE(PlayOn(*form, TVTSlot::slotA, 0.3));
        form->ExecuteCommand("VT PLAYER B START");
        form->ExecuteCommand("VT RECORD CANCEL");
        EXPECT_FALSE(form->IsRecording());
        EXPECT_TRUE(form->Takes().empty());
        unchanged();
    }
    // The window cancelled after a take: asked, and nothing saved.
    TModalScript script({[&](QWidget* iWindow) {
                             Step(iWindow, [&] {
                                 auto* recorder = dynamic_cast<TVTRecorderForm*>(iWindow);
                                 ASSERT_NE(recorder, nullptr);
                                 RecordTake(*recorder);
                                 // From the event loop, where the question it asks is answered.
                                 QMetaObject::invokeMethod(
                                     recorder, [recorder] { recorder->ExecuteCommand("VT CANCEL"); },
                                     Qt::QueuedConnection);
                             });
                         },
                         [&](QWidget* iWindow) {
                             auto* question = dynamic_cast<TMessageForm*>(iWindow);
                             ASSERT_NE(question, nullptr);
                             EXPECT_EQ(question->Message->text(),
                                       "Cancel Voice Tracking? This will discard all recorded takes.");
                             FindChildWithText<QPushButton>(iWindow, "Yes")->click();
                         }});
    IFilePlaylistItemPtr voice;
    EXPECT_FALSE(RecordVoiceTrack(fInstance, fPlaylist, fA, fB, voice));
    EXPECT_EQ(script.Done(), 2u);
    EXPECT_EQ(voice, nullptr);
    unchanged();

    // The encoder cannot write its file: a folder stands where the file would go.
    auto form = OpenRecorder(fA, fB);
    RecordTake(*form);
    form->Save();
    const IFilePlaylistItemPtr mic = form->FinalItemMic();
    mic->SetFilename("ram:VoiceTrack-blocked.wav");
    ASSERT_TRUE(QDir(fRoot.path()).mkpath("VoiceTracks/VoiceTrack-blocked.wav"));
    EXPECT_THROW(
        SaveVoiceTrack(fInstance, fPlaylist, fA, fB, form->FinalItemA(), form->FinalItemB(), mic, voice),
        std::exception);
    EXPECT_EQ(voice, nullptr);
    unchanged();
    // The output folder cannot be made.
    WriteFile(fRoot.filePath("file"), "x");
    fModule->SetOutputFolder(fRoot.filePath("file/VoiceTracks"));
    mic->SetFilename("ram:VoiceTrack-other.wav");
    EXPECT_THROW(
        SaveVoiceTrack(fInstance, fPlaylist, fA, fB, form->FinalItemA(), form->FinalItemB(), mic, voice),
        std::exception);
    unchanged();
}

} // namespace
