/*
 * Drives the cue data editor against a real cue list and a two-track cue sheet written to a
 * temporary folder. The cases put markers into the list, import the sheet through the form and
 * then compare the list itself or the rows of its view. The two can differ in order: the list
 * keeps the order of adding, while the view sorts by time and catches up only when events are
 * processed. A question that blocks an import is answered by a script that has to be in place
 * before the call.
 */
#include "GUI/Editors/EditCueDataForm.h"

#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "GUI/Editors/CueDataTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Cues/AddableCueDataItem.h"
#include "Playlist/Cues/CueData.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EditCueDataFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(),
                                                            0);
        // The single registration under this second interface is what the form's add classes are
        // checked against: exactly one entry is expected there.
        fInstance->GetFactory().RegisterClass<IAddableCueDataItem>(
            TTrackCueDataItem::ClassType().CreateAdapter(), 0);
        fForm.reset(CreateInstanceForm<TEditCueDataForm>(nullptr, fInstance, true));
        fCueData = CreateObject<TCueData>(fInstance, true);
        fForm->SetList(fCueData);
        ASSERT_TRUE(fDir.isValid());
        fSheet = fDir.filePath("album.cue");
        QStringList lines{CueSheetFileLine("album.wav")};
        lines << CueSheetTrackLines(1, "First", "Band", 0) << CueSheetTrackLines(2, "Second", "Band", 65);
        // This local object closes the file when SetUp returns, so the whole sheet is on disk
        // before a test imports it.
        QFile file(fSheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join("\n").toUtf8());
    }
    void TearDown() override {
        // The form goes before the list it shows, and both go before the instance they were
        // created with.
        fForm.reset();
        fCueData.reset();
        fInstance->Finalize();
        ReleaseInstance(fInstance);
    }
    void AddMarker(const ICueDataItemPtr& iItem, double iPosition) {
        iItem->SetPosition(iPosition);
        fCueData->Add(iItem);
    }
    // The rows as the view shows them: time and parameter.
    QStringList Rows() {
        QStringList rows;
        TCueDataTreeView* view = fForm->GetCueDataTreeView();
        // The view hears of the list's changes through its queue.
        EXPECT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == fCueData->GetCount(); }));
        for (int row = 0; row < view->model()->rowCount(); ++row)
            rows << view->model()->index(row, 0).data().toString() + " " +
                        view->model()->index(row, 2).data().toString();
        return rows;
    }
    // Imports the sheet, answering the question (if one comes) with iAnswer.
    QString Import(const QString& iAnswer) {
        QString question;
        // The script must exist before the import starts, because a modal question holds up
        // ImportCueSheet until it is answered. If no window opens, the step does not run and the
        // returned question stays empty, which callers use as proof that nothing was asked.
        TModalScript script({[&](QWidget* iWindow) {
            if (auto* message = dynamic_cast<TMessageForm*>(iWindow))
                question = message->Message->text();
            if (auto* button = FindChildWithText<QPushButton>(iWindow, iAnswer))
                button->click();
        }});
        fForm->ImportCueSheet(fSheet);
        return question;
    }
    ICueDataItemPtr Track(const QString& iTitle) {
        auto track = CreateObject<TTrackCueDataItem>(fInstance);
        track->SetTitle(iTitle);
        return track;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TEditCueDataForm> fForm;
    std::shared_ptr<TCueData> fCueData;
    QTemporaryDir fDir;
    QString fSheet;
};

TEST_F(EditCueDataFormTest, ShowsTimeKindAndParameterSortedByTimeWithTheAddableKinds) {
    // The later marker is added first, so the expected order can only come from sorting. 3725.5
    // seconds are 3600 + 120 + 5.5, shown as 01:02:05.500.
    AddMarker(Track("Late"), 3725.5);
    AddMarker(Track("Early"), 12.25);
    EXPECT_EQ(Rows(), QStringList({"00:00:12.250 Early", "01:02:05.500 Late"}));
    TCueDataTreeView* view = fForm->GetCueDataTreeView();
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Time");
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), "Parameter");
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), "Track Marker");
    ASSERT_EQ(fForm->GetAddClasses().size(), 1u);
    EXPECT_EQ(fForm->GetConfigureAction()->text(), "Edit");
    EXPECT_TRUE(fForm->GetImportAction()->isEnabled());
    fForm->SetList(nullptr);
    EXPECT_FALSE(fForm->GetImportAction()->isEnabled());
}

TEST_F(EditCueDataFormTest, ImportAppendsTheTracksAndAsksOnlyWhenTrackMarkersAreThere) {
    EXPECT_EQ(Import("Yes"), "") << "no track markers: no question";
    EXPECT_EQ(Rows(), QStringList({"00:00:00.000 Band - First", "00:01:05.000 Band - Second"}));

    // "No" keeps the old track markers beside the new ones, in time order.
    fCueData->Delete(1);
    // One imported marker is left at 0 seconds. With this one at 30 seconds, the second import
    // brings the list to four rows, and "First" appears twice because nothing removes duplicates.
    AddMarker(Track("Old"), 30);
    EXPECT_EQ(Import("No"), "Replace existing track markers?");
    EXPECT_EQ(Rows(), QStringList({"00:00:00.000 Band - First", "00:00:00.000 Band - First",
                                   "00:00:30.000 Old", "00:01:05.000 Band - Second"}));
}

TEST_F(EditCueDataFormTest, YesReplacesOnlyTrackMarkersAndCancelChangesNothing) {
    AddMarker(Track("Old"), 30);
    // A marker of another kind has to survive the replacement, which may remove only the track
    // marker at 30 seconds.
    AddMarker(CreateObject<TEOFWarningCueDataItem>(fInstance), 40);
    Import("Cancel");
    ASSERT_EQ(fCueData->GetCount(), 2);
    Import("Yes");
    ASSERT_EQ(fCueData->GetCount(), 3);
    // These indexes follow the list, not the time: the warning at 40 seconds stands before "First"
    // at 0 seconds because imported tracks are appended.
    EXPECT_TRUE(std::dynamic_pointer_cast<IEOFWarningCueDataItem>(fCueData->GetItem(0)));
    EXPECT_EQ(std::dynamic_pointer_cast<ITrackCueDataItem>(fCueData->GetItem(1))->GetTitle(), "First");
    EXPECT_EQ(std::dynamic_pointer_cast<ITrackCueDataItem>(fCueData->GetItem(2))->GetTitle(), "Second");
}

TEST_F(EditCueDataFormTest, ASheetThatCannotBeReadLeavesTheListAsItWas) {
    AddMarker(Track("Old"), 30);
    EXPECT_THROW(fForm->ImportCueSheet(fDir.filePath("missing.cue")), Exception);
    EXPECT_EQ(fCueData->GetCount(), 1);
}

} // namespace
