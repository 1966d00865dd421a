/*
 * Checks the list of favorite cart pages and folders, from the numbered keys of one configuration
 * section to the list widget and back. Tests put keys in before the page is opened, work on the
 * list through buttons, choosers or drops, and look at the section after saving. Keys count up
 * from Item0 without gaps, because reading stops at the first empty one.
 */
#include "GUI/Settings/Cartwall/CartwallFavoritesConfigPageForm.h"

#include "GUI/Settings/ConfigPageFixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using CartwallFavoritesConfigPageFormTest = ConfigPageFixture<TCartwallFavoritesConfigPageForm>;

QStringList Entries(const QListWidget* iList) {
    QStringList result;
    for (int i = 0; i < iList->count(); ++i)
        result << iList->item(i)->text();
    return result;
}

TEST_F(CartwallFavoritesConfigPageFormTest, AnEmptyItemEndsTheListAndSavingReplacesTheSection) {
    fConfig->Set("gui", "Cartwall Favorites", "Item0", "/pages/morning.kcp");
    fConfig->Set("gui", "Cartwall Favorites", "Item1", "");
    fConfig->Set("gui", "Cartwall Favorites", "Item2", "/pages/evening.kcp");
    TCartwallFavoritesConfigPageForm& page = OpenPage();
    EXPECT_EQ(page.GetPath(), "Cartwall\\Favorites");
    // Item2 is never reached, since the empty Item1 ends the reading.
    EXPECT_EQ(Entries(page.GetFavoritesList()), QStringList({"/pages/morning.kcp"}));
    page.SavePermanently();
    EXPECT_EQ(Stored("gui", "Cartwall Favorites", "Item0"), "/pages/morning.kcp");
    // "absent" is the fallback of Stored(), so the old keys are really gone and not just blank.
    // Saving one entry leaves Item0 alone in the section.
    EXPECT_EQ(Stored("gui", "Cartwall Favorites", "Item1"), "absent");
    EXPECT_EQ(Stored("gui", "Cartwall Favorites", "Item2"), "absent");
}

TEST_F(CartwallFavoritesConfigPageFormTest, ChosenPagesAndFoldersAreAddedAndSelectedOnesRemoved) {
    TCartwallFavoritesConfigPageForm& page = OpenPage();
    QStringList titles;
    QString chosen;
    // Serves both buttons in place of the dialogs. It captures by reference, so each click gets
    // the value that chosen has at that moment, and the titles tell which button asked.
    const auto chooser = [&](QWidget*, const QString& iTitle) {
        titles << iTitle;
        return chosen;
    };
    page.SetFileChooser(chooser);
    page.SetFolderChooser(chooser);
    chosen = "/pages/news.kcp";
    page.GetAddPageButton()->click();
    chosen = "/pages/jingles";
    page.GetAddFolderButton()->click();
    chosen = "/pages/ads.kxc";
    page.GetAddPageButton()->click();
    chosen = "/pages/spare.kcp";
    page.GetAddPageButton()->click();
    // A cancelled dialog adds nothing.
    chosen.clear();
    page.GetAddFolderButton()->click();
    EXPECT_EQ(titles,
              QStringList({"Load cart set", "Add folder", "Load cart set", "Load cart set", "Add folder"}));
    QListWidget* list = page.GetFavoritesList();
    EXPECT_EQ(Entries(list),
              QStringList({"/pages/news.kcp", "/pages/jingles", "/pages/ads.kxc", "/pages/spare.kcp"}));

    // The rows are not adjacent: once row 0 is gone, the former row 2 is row 1, so removing by the
    // old numbers would hit the wrong entry.
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    page.GetRemoveButton()->click();
    EXPECT_EQ(Entries(list), QStringList({"/pages/jingles", "/pages/spare.kcp"}));
    page.SavePermanently();
    // The remaining entries are numbered anew from 0: the folder that was in row 1 becomes Item0.
    EXPECT_EQ(Stored("gui", "Cartwall Favorites", "Item0"), "/pages/jingles");
    EXPECT_EQ(Stored("gui", "Cartwall Favorites", "Item1"), "/pages/spare.kcp");
    EXPECT_EQ(Stored("gui", "Cartwall Favorites", "Item2"), "absent");
}

TEST_F(CartwallFavoritesConfigPageFormTest, DroppingOnAnotherItemSwapsTheTwo) {
    for (int i = 0; i < 3; ++i)
        fConfig->Set("gui", "Cartwall Favorites", QStringLiteral("Item%1").arg(i),
                     QStringLiteral("/p/%1.kcp").arg(i));
    TCartwallFavoritesConfigPageForm& page = OpenPage();
    QListWidget* list = page.GetFavoritesList();
    list->resize(300, 200);
    // The list needs a size and a layout before visualItemRect() gives places that can be clicked.
    page.show();
    EXPECT_EQ(page.GetDragIndex(), -1);
    // Item views take mouse events on their viewport, and the rectangles are in its coordinates.
    // The press makes row 2 the dragged one.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(page.GetDragIndex(), 2);

    page.DropOn(0);
    // Rows 2 and 0 trade places and row 1 stays. Moving the entry instead would have given 2, 0,
    // 1.
    EXPECT_EQ(Entries(list), QStringList({"/p/2.kcp", "/p/1.kcp", "/p/0.kcp"}));
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>({list->item(0)}));
    // The drag index follows the entry to its new row, so a further drop would move the same
    // entry.
    EXPECT_EQ(page.GetDragIndex(), 0);
    // On itself or on no item nothing changes.
    page.DropOn(0);
    page.DropOn(-1);
    EXPECT_EQ(Entries(list), QStringList({"/p/2.kcp", "/p/1.kcp", "/p/0.kcp"}));
    EXPECT_EQ(page.GetDragIndex(), 0);
}

} // namespace
