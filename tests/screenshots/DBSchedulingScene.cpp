// The station's scheduling windows on a small database: the advertising settings with a
// named block fed by a traffic system, the mini scheduler after a run over a day without
// assigned templates, the database and history pages of an item's properties, and the
// period chooser of the play report.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/Items/DBEditPlaylistItemPageForm.h"
#include "DB/GUI/Items/DBHistoryEditPlaylistItemPageForm.h"
#include "DB/GUI/Items/SelectPeriodForm.h"
#include "DB/GUI/Scheduling/DBAdvertisingSettingsForm.h"
#include "DB/GUI/Scheduling/DBSchedulerForm.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "SceneDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Sets up a temporary database with one saved spot and photographs five windows on it, one per
// block. The connection is also entered in the instance's database list, and that list is cleared
// before the connection is closed. The item returned by the save is shared by the two property
// pages, while the scheduler runs on hours that hold no templates. Each window is destroyed at the
// end of its block, and the codes from iSave are combined with |=.
int DBSchedulingScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    QTemporaryDir dir;
    const QString storage = dir.filePath(QStringLiteral("music"));
    QDir().mkpath(storage);
    IFactory& factory = iInstance->GetFactory();
    // The spot is a dummy item, so its class is registered with the factory before the database is
    // made and the item is saved.
    factory.RegisterClass<IPlaylistItem>(TDummyPlaylistItem::ClassType().CreateAdapter(), 0);
    const auto connection =
        NewSceneDatabase(iInstance, dir.filePath(QStringLiteral("station.kxdb")), storage);
    iInstance->GetDatabases()->Add(connection);
    connection->SetActiveSync();
    const QString music = connection->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Rock"), music);
    const QString spots = connection->CreateFolder(QStringLiteral("Spots"), QStringLiteral("root"));
    const auto spot = CreateObject<TDummyPlaylistItem>(iInstance);
    spot->SetTitle(QStringLiteral("Harbour Bakery - Spring"));
    spot->SetArtist(QStringLiteral("Harbour Bakery"));
    spot->SetDuration(30);
    // The pages below load the item that the save returns, not the local spot that was passed in.
    const IPlaylistItemPtr saved = connection->SavePlaylistItemEx(spot, {TDBSaveOption::soAddItem}, spots);

    int result = 0;
    {
        std::unique_ptr<TDBAdvertisingSettingsForm> form(
            CreateInstanceForm<TDBAdvertisingSettingsForm>(nullptr, iInstance, connection));
        // Five blocks give rows 0 to 4, so the count has to be set before rows 1 and 3 can be
        // chosen.
        form->udBlockCount->setValue(5);
        form->lbBlocks->setCurrentRow(1);
        // Edits go to the block that is current: the name is typed on row 1 and the source is
        // picked on row 3. Going back to row 1 afterwards puts the named block in the picture.
        form->edName->setText(QStringLiteral("Morning Drive"));
        form->lbBlocks->setCurrentRow(3);
        form->cbSource->setCurrentIndex(1);
        form->lbBlocks->setCurrentRow(1);
        form->show();
        result |= iSave({form.get()});
    }
    {
        std::unique_ptr<TDBSchedulerForm> form(
            CreateInstanceForm<TDBSchedulerForm>(nullptr, iInstance, connection, 0));
        // An empty handler is set before the run starts, so messages from the form are dropped
        // here.
        form->OnMessage = [](const QString&, bool) {};
        form->dtpFirstDay->setDate(QDate(2026, 3, 2));
        form->dtpLastDay->setDate(QDate(2026, 3, 2));
        // Clearing every hour first leaves exactly 6, 7 and 8 checked, whatever the form
        // preselected. First and last day are equal, so the run covers one day.
        form->btnHoursNone->click();
        for (int hour : {6, 7, 8})
            form->clbHours->item(hour)->setCheckState(Qt::Checked);
        form->show();
        form->btnGoClick();
        // The hours are made on the window's own thread: the picture shows the finished run.
        QElapsedTimer waited;
        waited.start();
        // Events must be processed here or the run could not advance. The loop ends when the run
        // does, or after 30 seconds, and the picture is then taken in whatever state the window
        // has.
        while (form->IsRunning() && waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        result |= iSave({form.get()});
    }
    {
        std::unique_ptr<TDBEditPlaylistItemPageForm> page(
            CreateInstanceForm<TDBEditPlaylistItemPageForm>(nullptr, iInstance));
        // The item is loaded before the page is edited. The changes below stay in the page's
        // controls, as the scene does not save them.
        page->LoadItem(saved, nullptr, saved, nullptr);
        page->RestrictionHeaderClick(7);
        page->RestrictionCellClick(3, 0, false);
        page->cbNotAfter->setChecked(true);
        page->dtpNotAfterDate->setDate(QDate(2026, 6, 30));
        page->resize(900, 620);
        page->show();
        result |= iSave({page.get()});
    }
    {
        std::unique_ptr<TDBHistoryEditPlaylistItemPageForm> page(
            CreateInstanceForm<TDBHistoryEditPlaylistItemPageForm>(nullptr, iInstance));
        page->LoadItem(saved, nullptr, saved, nullptr);
        page->resize(600, 400);
        page->show();
        result |= iSave({page.get()});
    }
    {
        std::unique_ptr<TSelectPeriodForm> form(CreateInstanceForm<TSelectPeriodForm>(nullptr, iInstance));
        // The enum value is used as the row number, so the entries of the combo box must stay in
        // the order of TSelectPeriod.
        form->cbPeriod->setCurrentIndex(int(TSelectPeriod::spThisQuarter));
        form->show();
        result |= iSave({form.get()});
    }
    // The instance's list lets go of the connection first; the local pointer keeps it alive for
    // the call that closes it.
    iInstance->GetDatabases()->Clear();
    connection->SetActive(false);
    return result;
}
