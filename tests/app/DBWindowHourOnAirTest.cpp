// The way of a new user from the database window to the air, on the program's own module
// list: two idents of the library are dropped into the hour shown in the window's Playlist
// tab and saved; the playout's database playlist action loads that hour, the automation
// plays it on the no-audio output, and the play log of the database tells what went on air.

#include "Classes/Object/Factory.h"
#include "Classes/TestSupport.h"
#include "DB/Access/StationOnAirFixture.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "Playout/Playback/PlaybackControl.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(DBWindowHourOnAir, AnHourEditedAndSavedInTheDatabaseWindowPlaysInThePlayout) {
    // Five seconds into the hour until the automation starts, then on with the wall clock.
    TStationOnAir station(EncodeDateTime(QDate(2026, 12, 20), QTime(10, 0, 5)));
    ASSERT_NO_FATAL_FAILURE(station.Open());
    const auto& instance = station.Instance;
    const auto& connection = station.Connection;
    for (int i = 1; i <= 2; ++i)
        station.AddIdent(i);

    QStringList planned;
    {
        TDBMainForm form(instance, connection);
        form.pcMain->setCurrentWidget(form.tsPlaylist);
        ASSERT_EQ(form.GetPlaylistSlot(), EncodeDateTime(QDate(2026, 12, 20), QTime(10, 0)));
        TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
        tree.ExpandNode(tree.FolderRoot());
        TListTreeNode* idents = tree.FindFolderNode(tree.FolderRoot(), "5");
        ASSERT_NE(idents, nullptr);
        tree.setCurrentIndex(tree.GetTreeModel().IndexOf(idents));
        TDBItemTreeView& items = *form.fLibraryItemTreeView;
        std::vector<TListTreeNode*> rows;
        for (const auto& child : items.GetTreeModel().Root()->Children)
            rows.push_back(child.get());
        ASSERT_EQ(rows.size(), 2u);
        items.SelectNodes(rows, false);
        // The library's rows dropped into the hour below its last entry.
        form.fPlaylistTreeView->DropOn(&items, nullptr, nullptr, TDropMode::dmNowhere, {});
        const IPlaylistPtr hour = form.GetPlaylistContent().at(0);
        ASSERT_EQ(hour->GetCount(), 2);
        for (int i = 0; i < hour->GetCount(); ++i)
            planned << hour->GetItem(i)->GetDatabaseID();
        EXPECT_TRUE(form.PlaylistModified());
        form.acSave->trigger();
        EXPECT_FALSE(form.PlaylistModified());
        // Nothing is left to ask about: the window closes at once.
        EXPECT_TRUE(form.close());
    }

    IFactory& factory = instance->GetFactory();
    auto load = std::dynamic_pointer_cast<IDatabasePlaylistAction>(
        factory.CreateObjectByClassID<IAction>("DatabaseLoadPlaylist"));
    ASSERT_NE(load, nullptr);
    load->SetDatabaseID(connection->GetUniqueID());
    load->Execute(0, 0);
    std::shared_ptr<TPlaybackControl> control = station.Engine->GetPlaybackControlObject(0);
    ASSERT_EQ(control->GetCount(), 2);
    QStringList loaded;
    for (int i = 0; i < control->GetCount(); ++i)
        loaded << control->GetItem(i)->GetDatabaseID();
    EXPECT_EQ(loaded, planned);

    control->SetAutomation(true);
    station.Run();
    control->AutomationPlay();
    QStringList played;
    EXPECT_TRUE(WaitUntil(
        [&] {
            played.clear();
            for (const TStationOnAir::TLogRow& row : station.PlayLog())
                played << row.Item;
            return played.size() >= 2;
        },
        std::chrono::seconds(60)))
        << played.join(' ').toStdString();
    EXPECT_EQ(played, planned);

    control.reset();
    load.reset();
    station.Close();
}

} // namespace
