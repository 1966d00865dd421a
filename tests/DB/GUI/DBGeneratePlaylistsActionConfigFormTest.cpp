/*
 * Opens the playlist generation settings window on an action and checks both directions: what the
 * window shows of the action's options, and what pressing OK writes back. The fixture puts two
 * databases into the instance's list, a fake browser database and the SQLite connection, so that a
 * selection box with one entry proves the other was left out. The list has to be filled before the
 * window opens.
 */
#include "DB/GUI/DBGeneratePlaylistsActionConfigForm.h"
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/FakeDatabase.h"
#include "Classes/Lists/DatabaseList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A browser database of the list: one the generation cannot work on.
class TBrowserDatabase final : public TFakeDatabase {
    ONDALIS_OBJECT(TBrowserDatabase, TFakeDatabase)
public:
    using TFakeDatabase::TFakeDatabase;
    QString GetUniqueID() override { return QStringLiteral("folder:/music"); }
    QString GetCaption() override { return QStringLiteral("Music folder"); }
};

class DBGeneratePlaylistsActionConfigFormTest : public LiteConnectionFixture {
protected:
    void SetUp() override {
        LiteConnectionFixture::SetUp();
        fConnection->SetCustomCaption(QStringLiteral("Station DB"));
        fInstance->GetDatabases()->Add(CreateObject<TBrowserDatabase>(fInstance));
        // The list connects what it is given anew.
        fInstance->GetDatabases()->Add(fConnection);
        fConnection->SetActiveSync();
    }
    void TearDown() override {
        // The list is emptied first, so that it no longer holds the connection when the base
        // fixture is taken down.
        fInstance->GetDatabases()->Clear();
        LiteConnectionFixture::TearDown();
    }
    std::unique_ptr<TDBGeneratePlaylistsActionConfigForm> Open(const IInterfacePtr& iAction) {
        return std::unique_ptr<TDBGeneratePlaylistsActionConfigForm>(
            CreateInstanceForm<TDBGeneratePlaylistsActionConfigForm>(nullptr, fInstance, nullptr, iAction));
    }
};

TEST_F(DBGeneratePlaylistsActionConfigFormTest, OffersOnlyConnectionsAndRoundTripsTheOptions) {
    const auto action = CreateObject<TDBGeneratePlaylistsAction>(fInstance);
    action->SetDatabaseID(fConnection->GetUniqueID());
    // The database has one sub-playlist, so 4 matches nothing in the box; after OK the action
    // holds 0.
    action->SetSubPlaylist(4);
    action->SetHours(24);
    action->SetIncludeCurrent(true);
    EXPECT_EQ(TDBGeneratePlaylistsActionConfigForm::SupportsObject(action), 3);
    EXPECT_EQ(TBaseDBActionConfigForm::SupportsObject(action), 3);
    EXPECT_EQ(TDBGeneratePlaylistsActionConfigForm::SupportsObject(
                  CreateObject<TDatabaseLoadPlaylistAction>(fInstance)),
              0);

    const auto form = Open(action);
    EXPECT_EQ(form->GetPages()->tabText(0), "General");
    ASSERT_EQ(form->GetDatabaseBox()->count(), 1);
    EXPECT_EQ(form->GetDatabaseBox()->currentText(), "Station DB");
    // The database has one sub-playlist: nothing to choose.
    EXPECT_EQ(form->GetSubPlaylistBox()->count(), 1);
    // The window is never shown, so isVisible() would be false for every widget in it;
    // isVisibleTo() tells whether the group itself was hidden.
    EXPECT_FALSE(form->GetSubPlaylistGroup()->isVisibleTo(form.get()));
    EXPECT_EQ(form->GetHoursEdit()->value(), 24);
    EXPECT_EQ(form->GetHoursEdit()->maximum(), 3600);
    EXPECT_TRUE(form->GetIncludeCurrentBox()->isChecked());
    EXPECT_FALSE(form->GetOverwriteBox()->isChecked());

    // Typed and not yet confirmed in the box; a text that is no number keeps the old value.
    auto* text = form->GetHoursEdit()->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    text->selectAll();
    QTest::keyClicks(text, "x");
    EXPECT_EQ(form->GetHoursEdit()->value(), 24);
    // Selecting all makes the next key replace the text: "6" gives 6 and is not put next to the 24
    // that the refused "x" left.
    text->selectAll();
    QTest::keyClicks(text, "6");
    form->GetIncludeCurrentBox()->setChecked(false);
    form->GetOverwriteBox()->setChecked(true);
    // click() moves no focus and no Enter was typed, so the 6 has to be taken from text that was
    // never committed.
    form->GetOkButton()->click();
    EXPECT_EQ(action->GetDatabaseID(), fConnection->GetUniqueID());
    EXPECT_EQ(action->GetSubPlaylist(), 0);
    EXPECT_EQ(action->GetHours(), 6);
    EXPECT_FALSE(action->GetIncludeCurrent());
    EXPECT_TRUE(action->GetOverwrite());
}

} // namespace
