/*
 * Runs the dialog of the database playlist actions against fake databases held by the test
 * instance. A test stores values in an action, opens the form on it, reads the widgets, changes
 * some and clicks OK, then reads the action back. Databases have to be added before the form is
 * opened, as the box is expected to list them from the start.
 */
#include "GUI/Settings/Actions/DatabasePlaylistActionConfigForm.h"

#include "Classes/FakeDatabase.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "GUI/GUITestSupport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A database known by its ID and caption, with the sub-playlists it is given.
class TNamedDatabase final : public TFakeDatabase {
    ONDALIS_OBJECT(TNamedDatabase, TFakeDatabase)
public:
    using TFakeDatabase::TFakeDatabase;
    QString GetUniqueID() override { return fUniqueID; }
    QString GetCaption() override { return fCaption; }
    IStringsPtr GetSubPlaylists() override {
        // Builds a new list on each call, so a caller that changes its list leaves the database's
        // own names alone.
        auto names = std::make_shared<TStringsAdapter>();
        for (const QString& name : fSubPlaylists)
            names->Add(name);
        return names;
    }

    QString fUniqueID, fCaption;
    QStringList fSubPlaylists;
};

class DatabaseActionConfigFormTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The list lets go of the databases first, so it holds none of them when the instance is
        // finalized.
        fInstance->GetDatabases()->Clear();
        fInstance->Finalize();
    }
    // The order of the calls matters: the first database added is entry 0 of the box, which is
    // also the one an unknown ID falls back to.
    void AddDatabase(const QString& iID, const QString& iCaption, const QStringList& iSubPlaylists) {
        auto database = CreateObject<TNamedDatabase>(fInstance);
        database->fUniqueID = iID;
        database->fCaption = iCaption;
        database->fSubPlaylists = iSubPlaylists;
        fInstance->GetDatabases()->Add(database);
    }
    // The form gets no owner widget, so the returned pointer alone decides when it is deleted.
    std::unique_ptr<TDatabasePlaylistActionConfigForm> Open(const IInterfacePtr& iAction) {
        return std::unique_ptr<TDatabasePlaylistActionConfigForm>(
            CreateInstanceForm<TDatabasePlaylistActionConfigForm>(nullptr, fInstance, nullptr, iAction));
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(DatabaseActionConfigFormTest, TheActionsDatabaseSubPlaylistOptionsAndScriptRoundTrip) {
    AddDatabase(QStringLiteral("local"), QStringLiteral("Local"), {QStringLiteral("Main")});
    AddDatabase(QStringLiteral("studio"), QStringLiteral("Studio"),
                {QStringLiteral("Main"), QStringLiteral("Night"), QStringLiteral("Weekend")});
    const auto action = CreateObject<TDatabaseLoadPlaylistAction>(fInstance);
    action->SetDatabaseID(QStringLiteral("studio"));
    // Out of range on purpose: Studio has sub-playlists 0 to 2, so 7 is cut to 2 and shows
    // "Weekend".
    action->SetSubPlaylist(7);
    action->SetPlaylistOptions(
        {TPlaylistActionOption::paoFixedTime, TPlaylistActionOption::paoSystemLogWarnings});
    action->SetPostprocessingScript(QStringLiteral("/scripts/tidy.pas"));

    const auto form = Open(action);
    EXPECT_EQ(form->GetDatabaseBox()->count(), 2);
    EXPECT_EQ(form->GetDatabaseBox()->currentText(), "Studio");
    // Clamped to the database's sub-playlists; the choice is offered as there are several.
    EXPECT_EQ(form->GetSubPlaylistBox()->currentText(), "Weekend");
    // isVisibleTo tells whether the group would show along with the form. isVisible would be false
    // for as long as the form itself is not on screen.
    EXPECT_TRUE(form->GetSubPlaylistGroup()->isVisibleTo(form.get()));
    QListWidget* options = form->GetOptionsList();
    ASSERT_EQ(options->count(), 10);
    EXPECT_EQ(options->item(0)->text(), "Load the playlist for the next hour (instead of the current hour)");
    // Each option has a fixed row: the fixed time option is row 1 and the log warnings option row
    // 9. The other eight rows must be unchecked, and a failure prints its row.
    for (int i = 0; i < options->count(); ++i)
        EXPECT_EQ(options->item(i)->checkState() == Qt::Checked, i == 1 || i == 9) << i;
    EXPECT_EQ(form->GetScriptEdit()->text(), "/scripts/tidy.pas");

    // The first database has one sub-playlist: no choice to offer.
    form->GetDatabaseBox()->setCurrentIndex(0);
    EXPECT_FALSE(form->GetSubPlaylistGroup()->isVisibleTo(form.get()));
    // Row 1 goes off, row 4 comes on and row 9 is not touched, so the saved set must hold the
    // options of rows 4 and 9: a changed one next to a kept one.
    options->item(1)->setCheckState(Qt::Unchecked);
    options->item(4)->setCheckState(Qt::Checked);
    form->GetScriptEdit()->setText(QString());
    form->GetOkButton()->click();
    EXPECT_EQ(action->GetDatabaseID(), "local");
    // The sub-playlist is saved even though its group is hidden: index 0, the only one of Local,
    // replaces the stored 7.
    EXPECT_EQ(action->GetSubPlaylist(), 0);
    EXPECT_EQ(action->GetPlaylistOptions(),
              (TPlaylistActionOptions{TPlaylistActionOption::paoSkipToCurrentTime,
                                      TPlaylistActionOption::paoSystemLogWarnings}));
    EXPECT_EQ(action->GetPostprocessingScript(), "");
}

TEST_F(DatabaseActionConfigFormTest, AnUnknownDatabaseFallsBackToTheFirstAndNoneSavesNone) {
    const auto action = CreateObject<TDatabaseAppendPlaylistAction>(fInstance);
    action->SetDatabaseID(QStringLiteral("gone"));
    {
        // With no databases the box has no entry to select, so OK overwrites the stored "gone"
        // with an empty ID and sub-playlist -1. The block deletes this form before the databases
        // are added.
        const auto empty = Open(action);
        EXPECT_EQ(empty->GetDatabaseBox()->currentIndex(), -1);
        empty->GetOkButton()->click();
        EXPECT_EQ(action->GetDatabaseID(), "");
        EXPECT_EQ(action->GetSubPlaylist(), -1);
    }
    AddDatabase(QStringLiteral("local"), QStringLiteral("Local"), {QStringLiteral("Main")});
    AddDatabase(QStringLiteral("studio"), QStringLiteral("Studio"), {});
    // The OK above emptied the ID, so the unknown one has to be stored again to test the fallback.
    action->SetDatabaseID(QStringLiteral("gone"));
    const auto form = Open(action);
    EXPECT_EQ(form->GetDatabaseBox()->currentText(), "Local");
}

TEST_F(DatabaseActionConfigFormTest, TheScriptIsPickedWithTheScriptFilter) {
    QTemporaryDir folder;
    const QString picked = folder.filePath(QStringLiteral("after.pas"));
    // A dialog in ExistingFile mode accepts only a file that is there, so an empty one is created.
    // The temporary QFile closes it at the end of the statement.
    QFile(picked).open(QIODevice::WriteOnly);
    const auto action = CreateObject<TDatabaseLoadPlaylistAction>(fInstance);
    const auto form = Open(action);
    {
        // Set up before the click, because the dialog is answered while the click is still
        // running: Done is read straight after it.
        TModalScript choose({[&](QWidget* iWindow) {
            auto* dialog = qobject_cast<QFileDialog*>(iWindow);
            // On failure this leaves the lambda, so a window of another class is never used as a
            // null dialog.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            TypeIntoFileDialog(dialog, picked);
        }});
        form->GetSelectScriptButton()->click();
        EXPECT_EQ(choose.Done(), 1u);
    }
    // Qt builds the path with forward slashes while the edit shows the platform's separators, so
    // on Windows the two strings differ without the conversion.
    EXPECT_EQ(form->GetScriptEdit()->text(), QDir::toNativeSeparators(picked));
}

} // namespace
