/*
 * Opens the dialogs for cue markers and standard attributes on real objects, edits their widgets
 * and clicks OK to check what reaches the object. Open builds a dialog around an object, the
 * dialog shows the object's values, and the OK button carries the edits back. One test leaves the
 * widgets alone and asks the form classes how well they fit an object, which is how the right
 * dialog is told from a more general one.
 */
#include "GUI/Settings/GUI/CueDataItemConfigForm.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Miscellaneous/StandardAttributeConfigForm.h"
#include "Playlist/Cues/CueData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

class CueDataItemConfigFormTest : public ::testing::Test {
protected:
    // The dialogs are locals of the test bodies, so they are gone before the instance they were
    // created with is finalized.
    void TearDown() override { fInstance->Finalize(); }

    // The form type is named by the caller, so a test can open a track with the general dialog as
    // well as with its own.
    template <class TForm>
    std::unique_ptr<TForm> Open(const IInterfacePtr& iObject) {
        // The unique_ptr owns the dialog, which has no parent here that would delete it.
        return std::unique_ptr<TForm>(CreateInstanceForm<TForm>(nullptr, fInstance, nullptr, iObject));
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(CueDataItemConfigFormTest, APositionShowsAsTimeAndMillisecondsAndIsSavedBack) {
    const auto track = CreateObject<TTrackCueDataItem>(fInstance);
    // 3725.042 seconds are 1 h (3600) + 2 min (120) + 5 s, with 42 ms left for the second field.
    track->SetPosition(3725.042);
    track->SetTitle(QStringLiteral("Song"));
    const auto form = Open<TTrackCueDataItemConfigForm>(track);
    EXPECT_EQ(form->GetPositionEdit()->time(), QTime(1, 2, 5));
    EXPECT_EQ(form->GetMillisecondsEdit()->value(), 42);
    // The milliseconds are padded to three digits, so 42 cannot be misread as 420.
    EXPECT_EQ(form->GetMillisecondsEdit()->text(), "042");
    EXPECT_EQ(form->GetTitleEdit()->text(), "Song");
    form->GetArtistEdit()->setText(QStringLiteral("Band"));
    form->GetOkButton()->click();
    EXPECT_DOUBLE_EQ(track->GetPosition(), 3725.042);
    EXPECT_EQ(track->GetArtist(), "Band");

    // A second dialog on the same track starts from what the first one saved.
    const auto edited = Open<TTrackCueDataItemConfigForm>(track);
    edited->GetMillisecondsEdit()->setValue(5);
    EXPECT_EQ(edited->GetMillisecondsEdit()->text(), "005");
    edited->GetPositionEdit()->setTime(QTime(0, 0, 10));
    edited->GetOkButton()->click();
    // Both fields are put together again: 10 s + 5 / 1000 s = 10.005 s.
    EXPECT_DOUBLE_EQ(track->GetPosition(), 10.005);
}

TEST_F(CueDataItemConfigFormTest, APositionOfADayOrMoreKeepsItsDaysUnlessEdited) {
    const auto cue = CreateObject<TTrackCueDataItem>(fInstance);
    // One day plus 1:02:05.5. QTime holds less than 24 hours, so the edit can show just the part
    // after the full day.
    const double position = 86400.0 + 3725.5;
    cue->SetPosition(position);
    const auto form = Open<TBaseCueDataItemConfigForm>(cue);
    EXPECT_EQ(form->GetPositionEdit()->time(), QTime(1, 2, 5));
    // Nothing was edited, so the position must not be rebuilt from the fields: that would drop the
    // 86400 seconds of the day.
    form->GetOkButton()->click();
    EXPECT_DOUBLE_EQ(cue->GetPosition(), position);
}

TEST_F(CueDataItemConfigFormTest, TheHighestScoringDialogsServeMarkersAndAttributes) {
    const auto track = CreateObject<TTrackCueDataItem>(fInstance);
    const auto attribute = CreateObject<TStandardAttribute>(fInstance);
    // Asks the adapter of a form class, without opening the form. 0 means that the object is not
    // supported, and a higher number is a closer fit.
    const auto score = [](const TInstanceFormClass& iClass, const IInterfacePtr& iObject) {
        return std::dynamic_pointer_cast<IConfigFormAdapter>(iClass.CreateAdapter())->SupportsObject(iObject);
    };
    EXPECT_EQ(score(TBaseCueDataItemConfigForm::FormClass(), track), 1);
    // A track is also served by the general marker dialog with 1, so the 2 lets its own dialog
    // win.
    EXPECT_EQ(score(TTrackCueDataItemConfigForm::FormClass(), track), 2);
    EXPECT_EQ(score(TTrackCueDataItemConfigForm::FormClass(), attribute), 0);
    EXPECT_EQ(score(TStandardAttributeConfigForm::FormClass(), attribute), 1);
    EXPECT_EQ(score(TStandardAttributeConfigForm::FormClass(), track), 0);
}

TEST_F(CueDataItemConfigFormTest, AStandardAttributeRoundTripsNameKindAndValues) {
    const auto attribute = CreateObject<TStandardAttribute>(fInstance);
    attribute->SetName(QStringLiteral("Mood"));
    attribute->SetKind(TAttributeKind::akDateTime);
    attribute->GetValues()->Add(QStringLiteral("calm"));
    attribute->GetValues()->Add(QStringLiteral("wild"));
    const auto form = Open<TStandardAttributeConfigForm>(attribute);
    EXPECT_EQ(form->GetKindBox()->count(), 8);
    EXPECT_EQ(form->GetKindBox()->currentText(), "Date and time");
    EXPECT_EQ(form->GetValuesMemo()->toPlainText(), "calm\nwild");
    form->GetNameEdit()->setText(QStringLiteral("Energy"));
    form->GetKindBox()->setCurrentIndex(2);
    // The empty line in the middle counts as a value: three lines give three values and "high"
    // lands at index 2.
    form->GetValuesMemo()->setPlainText(QStringLiteral("low\n\nhigh"));
    form->GetOkButton()->click();
    EXPECT_EQ(attribute->GetName(), "Energy");
    // Ties index 2 of the box to its kind, so reordering the entries would break this.
    EXPECT_EQ(attribute->GetKind(), TAttributeKind::akDropDownList);
    ASSERT_EQ(attribute->GetValues()->GetCount(), 3);
    EXPECT_EQ(attribute->GetValues()->GetItem(2), "high");
}

} // namespace
