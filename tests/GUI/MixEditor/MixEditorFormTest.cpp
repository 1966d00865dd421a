#include "GUI/MixEditor/MixEditorForm.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/MultiAudioSourceInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MixEditor/ALGraphicCueButton.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"
#include "modules/BassAudio/NoAudioFixture.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using T = TCuePositionType;

constexpr int cRate = TBassNoAudioMixer::cSampleRate;

// Toolbar buttons by their glyph.
constexpr int cPlay = 1;
constexpr int cUndo = 7;
constexpr int cRedo = 8;

TModalScript::TStep Press(const QString& iCaption) {
    return [iCaption](QWidget* iWindow) {
        if (auto* button = FindChildWithText<QPushButton>(iWindow, iCaption))
            button->click();
    };
}

class MixEditorFormTest : public testing::Test {
protected:
    MixEditorFormTest() {
        fInstance->GetRemoteController()->SetActive(true);
        fForm.reset(CreateInstanceForm<TMixEditorForm>(nullptr, fInstance));
        fForm->resize(1000, 500);
    }
    ~MixEditorFormTest() override { fForm.reset(); }

    // An item of 2 s whose file holds one constant value on both channels.
    std::shared_ptr<TFilePlaylistItem> NewItem(const QString& iTitle, int16_t iValue) {
        const QString path = fFolder.filePath(iTitle + QStringLiteral(".wav"));
        WriteFile(path, WavBytes(std::vector<int16_t>(std::size_t(2 * cRate * 2), iValue), 2, cRate));
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(path);
        item->SetTitle(iTitle);
        item->SetDuration(2);
        return item;
    }
    void Load(std::initializer_list<std::shared_ptr<TFilePlaylistItem>> iItems) {
        fPlaylist = CreateObject<TPlaylist>(fInstance);
        for (const auto& item : iItems)
            fPlaylist->Add(item);
        fForm->SetPlaylist(fPlaylist);
    }
    TMultiWaveformEditor& Editor() const { return *fForm->WaveformEditor(); }
    // Shows the window and selects row iRow with a click in it.
    void Select(int iRow) {
        fForm->show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->isVisible(); }));
        Editor().grab();
        const QPointF point(Editor().GetInfo(iRow).WaveformRect.center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, Editor().mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&Editor(), &event);
        }
        ASSERT_EQ(Editor().GetItemIndex(), iRow);
    }
    // Sets a marker of the selected row as a cue button dropped at column iX does.
    void DropMarker(TCuePositionType iType, int iX) {
        const int y = Editor().GetInfo(Editor().GetItemIndex()).DrawRect.center().y();
        ASSERT_TRUE(Editor().MarkerDragEnter(*fForm->CueButton(iType), QPoint(iX, y)));
        Editor().MarkerDrop(QPoint(iX, y));
    }
    std::vector<QString> ItemXML() const {
        std::vector<QString> result;
        for (int i = 0; i < fPlaylist->GetCount(); ++i)
            result.push_back(fPlaylist->GetItem(i)->GetXML(false));
        return result;
    }
    IMultiAudioSourcePtr Source() const {
        return fForm->GetSourceControl()
                   ? std::dynamic_pointer_cast<IMultiAudioSource>(fForm->GetSourceControl()->GetSource())
                   : nullptr;
    }

    QTemporaryDir fFolder;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TMixEditorForm> fForm;
    IPlaylistPtr fPlaylist;
};

// Every edit is one undo step that names it; undo and redo walk the steps, and a new edit
// clears what could be redone.
TEST_F(MixEditorFormTest, EditsAreUndoneAndRedoneStepByStep) {
    const auto a = NewItem(QStringLiteral("A"), 8000);
    const auto b = NewItem(QStringLiteral("B"), -8000);
    Load({a, b});
    EXPECT_FALSE(fForm->ToolbarButton(cUndo)->isEnabled());
    Select(0);
    const std::vector<QString> original = ItemXML();
    DropMarker(T::ptStartNext, Editor().TimeToX(1.5));
    const std::vector<QString> afterFirst = ItemXML();
    DropMarker(T::ptOutro, Editor().TimeToX(1.0));
    ASSERT_EQ(fForm->GetUndoCount(), 2);
    EXPECT_EQ(fForm->GetUndoDescription(0), QStringLiteral("Set Outro"));
    EXPECT_EQ(fForm->GetUndoDescription(1), QStringLiteral("Set Start Next"));
    EXPECT_TRUE(fForm->ToolbarButton(cUndo)->isEnabled());
    EXPECT_FALSE(fForm->ToolbarButton(cRedo)->isEnabled());

    fForm->Undo();
    EXPECT_EQ(ItemXML(), afterFirst);
    EXPECT_DOUBLE_EQ(a->GetCuePosition(T::ptOutro), 0);
    fForm->Undo();
    EXPECT_EQ(ItemXML(), original);
    fForm->Undo();
    EXPECT_EQ(ItemXML(), original) << "nothing left to undo";
    EXPECT_FALSE(fForm->ToolbarButton(cUndo)->isEnabled());
    EXPECT_EQ(fForm->GetRedoCount(), 2);
    fForm->Redo();
    EXPECT_EQ(ItemXML(), afterFirst);
    EXPECT_EQ(fForm->GetUndoDescription(0), QStringLiteral("Set Start Next"));

    DropMarker(T::ptHookIn, Editor().TimeToX(0.5));
    EXPECT_EQ(fForm->GetRedoCount(), 0);
    EXPECT_FALSE(fForm->ToolbarButton(cRedo)->isEnabled());
}

// "Discard Changes" asks; declined it leaves the edits, confirmed it restores every item as
// it was given. "Close" marks the items customized only after an edit.
TEST_F(MixEditorFormTest, DiscardRestoresTheGivenValuesAndCloseMarksOnlyEditedItems) {
    const auto a = NewItem(QStringLiteral("A"), 8000);
    const auto b = NewItem(QStringLiteral("B"), -8000);
    b->SetCuePosition(T::ptCueIn, 0.25);
    Load({a, b});
    fForm->SetSetCustomizedFlag(true);
    fForm->CloseWindow();
    EXPECT_EQ(fForm->result(), QDialog::Accepted);
    EXPECT_FALSE(a->GetCustomized());

    Select(1);
    const std::vector<QString> original = ItemXML();
    DropMarker(T::ptFadeOut, Editor().TimeToX(3.0));
    DropMarker(T::ptOutro, Editor().TimeToX(2.5));
    ASSERT_NE(ItemXML(), original);
    {
        TModalScript no({Press(QStringLiteral("No"))});
        fForm->DiscardChanges();
        EXPECT_EQ(no.Done(), 1u);
    }
    EXPECT_NE(ItemXML(), original);
    {
        TModalScript yes({Press(QStringLiteral("Yes"))});
        fForm->DiscardChanges();
        EXPECT_EQ(yes.Done(), 1u);
    }
    EXPECT_EQ(ItemXML(), original);
    EXPECT_EQ(fForm->result(), QDialog::Rejected);
    EXPECT_FALSE(fForm->isVisible());

    fForm->show();
    DropMarker(T::ptOutro, Editor().TimeToX(2.5));
    fForm->CloseWindow();
    EXPECT_TRUE(a->GetCustomized());
    EXPECT_TRUE(b->GetCustomized());
}

// Without items nothing can be played or zoomed and no cue button offers anything; a selected
// item's buttons show its set markers by their time and offer the others for dragging.
TEST_F(MixEditorFormTest, TheCueButtonsShowTheSelectedItemsMarkers) {
    Load({});
    EXPECT_FALSE(fForm->ToolbarButton(cPlay)->isEnabled());
    for (int i = 0; i < cCuePositionTypeCount; ++i) {
        const TALGraphicCueButton* button = fForm->CueButton(TCuePositionType(i));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), QStringLiteral("No item selected"));
    }
    const auto a = NewItem(QStringLiteral("A"), 8000);
    a->SetCuePosition(T::ptCueIn, 65.25);
    a->SetDuration(120);
    Load({a});
    EXPECT_TRUE(fForm->ToolbarButton(cPlay)->isEnabled());
    EXPECT_FALSE(fForm->CueButton(T::ptCueIn)->isEnabled()) << "nothing selected yet";
    Select(0);
    const TALGraphicCueButton* cueIn = fForm->CueButton(T::ptCueIn);
    EXPECT_EQ(cueIn->text(), QStringLiteral("1:05"));
    EXPECT_EQ(cueIn->toolTip(), QStringLiteral("Cue In: 1:05.250"));
    EXPECT_FALSE(cueIn->GetDragOnPress());
    const TALGraphicCueButton* ramp = fForm->CueButton(T::ptRamp2);
    EXPECT_TRUE(ramp->isEnabled());
    EXPECT_EQ(ramp->text(), QStringLiteral("Ramp 2"));
    EXPECT_EQ(ramp->toolTip(), QStringLiteral("Ramp 2: drag to set"));
    EXPECT_TRUE(ramp->GetDragOnPress());
    // A marker set by a drop turns its button into the time display.
    DropMarker(T::ptRamp2, Editor().TimeToX(70.5));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !ramp->GetDragOnPress(); }));
    EXPECT_EQ(ramp->text(), QStringLiteral("1:10"));
}

// With one item there is no transition to zoom to; with two the view shows "AutoZoomRange"
// seconds around the first item's end point.
TEST_F(MixEditorFormTest, ZoomToFirstMixPointShowsTheRangeAroundTheFirstTransition) {
    const auto a = NewItem(QStringLiteral("A"), 8000);
    a->SetDuration(100);
    Load({a});
    const double full = Editor().GetResolution();
    fForm->ZoomToFirstMixPoint();
    EXPECT_DOUBLE_EQ(Editor().GetResolution(), full);

    const auto b = NewItem(QStringLiteral("B"), -8000);
    b->SetDuration(100);
    a->SetCuePosition(T::ptStartNext, 60);
    Load({a, b});
    fForm->ZoomToFirstMixPoint();
    EXPECT_NEAR(Editor().XToTime(0), 50, 0.05);
    EXPECT_NEAR(Editor().XToTime(Editor().GetTotalWidth()) - Editor().XToTime(0), 20, 1e-6);
}

// The window pre-listens its items as one source on the "MixEditor" slot; "MIXEDITOR PLAY"
// plays it also while the window is hidden, and an edited mix point is heard at once,
// without a break in playback.
TEST_F(MixEditorFormTest, PreListenFollowsAnEditWhilePlaying) {
    TDrivenNoAudio audio(fInstance);
    const auto a = NewItem(QStringLiteral("A"), 8000);
    const auto b = NewItem(QStringLiteral("B"), -8000);
    a->SetCuePosition(T::ptStartNext, 1.0);
    a->SetCuePosition(T::ptCueOut, 1.0);
    Load({a, b});
    ASSERT_FALSE(fForm->isVisible());
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("MIXEDITOR PLAY"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->GetSourceControl() != nullptr; }));
    const ISourceControlPtr control = fForm->GetSourceControl();
    ASSERT_TRUE(ProcessEventsUntil([&] { return control->GetState() == TSourceControlState::scsPlaying; }));
    std::vector<float> out;
    audio.Render(std::size_t(cRate / 2), &out);
    ASSERT_EQ(out.size(), std::size_t(cRate));
    EXPECT_GT(*std::min_element(out.begin() + 200, out.end()), 0.1f) << "A plays first";

    // B's entry moves from 1.0 s to 1.5 s.
    a->SetCuePosition(T::ptCueOut, 1.5);
    a->SetCuePosition(T::ptStartNext, 1.5);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Source() && Source()->GetItemOffset(1) == 1.5; }));
    EXPECT_EQ(fForm->GetSourceControl(), control) << "no new source";
    out.clear();
    audio.Render(std::size_t(cRate * 1.3), &out);
    const auto frameAt = [&](double iSeconds) { return out.at(std::size_t((iSeconds - 0.5) * cRate) * 2); };
    EXPECT_GT(frameAt(1.2), 0.1f) << "A still plays where B began before the edit";
    EXPECT_GT(frameAt(1.45), 0.1f);
    EXPECT_LT(frameAt(1.6), -0.1f) << "B from the new mix point";
    EXPECT_EQ(control->GetState(), TSourceControlState::scsPlaying);
    // Pre-listen ends before its output goes.
    fForm.reset();
}

// Space, wherever the focus is in the window, pauses playing pre-listen and otherwise starts
// it, building the source when there is none.
TEST_F(MixEditorFormTest, SpacePausesAndResumesPreListen) {
    TDrivenNoAudio audio(fInstance);
    Load({NewItem(QStringLiteral("A"), 8000), NewItem(QStringLiteral("B"), -8000)});
    fForm->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return fForm->isVisible(); }));
    const auto space = [&] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(fForm->ToolbarButton(cPlay), &event);
    };
    const auto state = [&] { return fForm->GetSourceControl()->GetState(); };
    space();
    ASSERT_NE(fForm->GetSourceControl(), nullptr);
    EXPECT_TRUE(ProcessEventsUntil([&] { return state() == TSourceControlState::scsPlaying; }));
    audio.Render(std::size_t(cRate / 10));
    space();
    EXPECT_TRUE(ProcessEventsUntil([&] { return state() == TSourceControlState::scsPaused; }));
    space();
    EXPECT_TRUE(ProcessEventsUntil([&] { return state() == TSourceControlState::scsPlaying; }));
    // Hiding the window ends pre-listen.
    fForm->hide();
    EXPECT_EQ(fForm->GetSourceControl(), nullptr);
}

} // namespace
