/*
 * Stores window places and column layouts in the configuration, applies them to other widgets and
 * compares the results. Window tests work with keys such as Left, Width and Maximized below
 * "position" and a window name, and a stored place that lies on no screen must be ignored. Layout
 * tests share a fixture whose header has four columns of known widths and whose helpers read and
 * write the raw strings, so malformed text can be fed to the loader as well.
 */
#include "GUI/Forms/FormPosition.h"

#include "Classes/Config/Configuration.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/GUITestSupport.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

TEST(FormPositionTest, AWindowGoesOnlyOnAScreenItOverlapsOrTouches) {
    // The second screen starts where the first ends and spans x from 1920 up to 3200, so edges and
    // gaps can be tested at exact coordinates.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct TCase {
        const char* fName;
        QRect fWindow;
        int fScreen;
    };
    // The result is the index of the first screen that matches, not of the one with the larger
    // share: a window from x 1800 to 2200 has 120 pixels on screen 0 and 280 on screen 1, yet
    // gives 0. Touching counts, so x 3200 still belongs to screen 1, while 3300 leaves a gap of
    // 100 and gives -1. A bottom edge at -400 + 300 = -100 is likewise clear of the top.
    const TCase cases[] = {
        {"inside the first", QRect(100, 100, 400, 300), 0},
        {"across both", QRect(1800, 100, 400, 300), 0},
        {"on the second", QRect(2000, 100, 400, 300), 1},
        {"touching the right edge of the second", QRect(3200, 100, 400, 300), 1},
        {"touching the bottom of the first", QRect(100, 1080, 400, 300), 0},
        {"on a screen that is gone", QRect(3300, 100, 400, 300), -1},
        {"above every screen", QRect(100, -400, 400, 300), -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fName);
        EXPECT_EQ(FindScreenOfRect(c.fWindow, screens), c.fScreen);
    }
}

TEST(FormPositionTest, PositionsRoundTripAndMaximizedIsRemembered) {
    const auto instance = MakeTestInstance();
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    SaveFormPosition(instance, QStringLiteral("TestWindow"), window);
    const IConfigurationPtr config = instance->GetConfig();
    // The fallback passed to these reads differs from the expected value, so a missing key fails
    // the check instead of passing by chance.
    EXPECT_EQ(config->ReadInteger(QStringLiteral("position"), QStringLiteral("TestWindow"),
                                  QStringLiteral("Left"), 0),
              40);
    EXPECT_EQ(config->ReadInteger(QStringLiteral("position"), QStringLiteral("TestWindow"),
                                  QStringLiteral("Width"), 0),
              300);
    EXPECT_FALSE(config->ReadOnOff(QStringLiteral("position"), QStringLiteral("TestWindow"),
                                   QStringLiteral("Maximized"), true));

    QWidget restored;
    restored.setGeometry(0, 0, 100, 100);
    RestoreFormPosition(instance, QStringLiteral("TestWindow"), restored, false);
    EXPECT_EQ(restored.geometry(), QRect(40, 50, 300, 200));
    EXPECT_FALSE(restored.windowState() & Qt::WindowMaximized);

    // A maximized window keeps its normal bounds.
    window.show();
    window.showMaximized();
    // Maximizing may complete only after events are processed, so saving straight away could still
    // record the normal state.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.isMaximized(); }));
    SaveFormPosition(instance, QStringLiteral("TestWindow"), window);
    EXPECT_TRUE(config->ReadOnOff(QStringLiteral("position"), QStringLiteral("TestWindow"),
                                  QStringLiteral("Maximized"), false));
    // Width stays 300 although the window is now maximized; the stored bounds are those it returns
    // to when it is no longer maximized.
    EXPECT_EQ(config->ReadInteger(QStringLiteral("position"), QStringLiteral("TestWindow"),
                                  QStringLiteral("Width"), 0),
              300);

    // Without a stored place, the caller's default decides.
    QWidget fresh;
    RestoreFormPosition(instance, QStringLiteral("NeverSaved"), fresh, true);
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
    // Where nothing maximizes it, its normal bounds still take most of the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(fresh.geometry())) << fresh.geometry().width();
    EXPECT_GE(fresh.width(), available.width() / 2);
    EXPECT_GE(fresh.height(), available.height() / 2);
}

TEST(FormPositionTest, AStoredPlaceOffEveryScreenIsNotApplied) {
    const auto instance = MakeTestInstance();
    const IConfigurationPtr config = instance->GetConfig();
    for (const auto& [key, value] :
         {std::pair{"Left", -50000}, {"Top", -50000}, {"Width", 300}, {"Height", 200}})
        config->WriteInteger(QStringLiteral("position"), QStringLiteral("Gone"), QString::fromLatin1(key),
                             value);
    QWidget window;
    window.setGeometry(10, 20, 100, 100);
    RestoreFormPosition(instance, QStringLiteral("Gone"), window, false);
    EXPECT_EQ(window.geometry(), QRect(10, 20, 100, 100));
}

namespace {

class ColumnLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        fModel.setColumnCount(4);
        fView.setModel(&fModel);
        // A stretched last section would take up the free width of the view, and its size would no
        // longer be the 80 set below.
        fView.header()->setStretchLastSection(false);
        for (int i = 0; i < 4; ++i)
            fView.header()->resizeSection(i, 50 + 10 * i);
    }
    void Store(const QString& iKey, const QString& iValue) {
        fConfig->WriteString(QStringLiteral("preferences"), QStringLiteral("List"), iKey, iValue);
    }
    QString Stored(const QString& iKey) {
        return fConfig->ReadString(QStringLiteral("preferences"), QStringLiteral("List"), iKey,
                                   QStringLiteral("(none)"));
    }
    bool Load() {
        return LoadColumnLayout(fConfig, QStringLiteral("preferences"), QStringLiteral("List"), QString(),
                                *Header());
    }
    QHeaderView* Header() { return fView.header(); }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    IConfigurationPtr fConfig = fInstance->GetConfig();
    QStandardItemModel fModel;
    QTreeView fView;
};

} // namespace

TEST_F(ColumnLayoutTest, ALayoutRoundTrips) {
    Header()->setSectionHidden(2, true);
    Header()->moveSection(3, 0);
    Header()->setSortIndicatorShown(true);
    Header()->setSortIndicator(1, Qt::AscendingOrder);
    SaveColumnLayout(fConfig, QStringLiteral("preferences"), QStringLiteral("List"), QString(), *Header());
    // Widths are listed by logical column, so moving column 3 does not change their order, and 0
    // marks the hidden column 2. The order string lists logical columns from left to right: after
    // column 3 moves to the front it reads 3,0,1,2.
    EXPECT_EQ(Stored(QStringLiteral("ColumnWidths")), QStringLiteral("50,60,0,80"));
    EXPECT_EQ(Stored(QStringLiteral("ColumnOrder")), QStringLiteral("3,0,1,2"));
    EXPECT_EQ(Stored(QStringLiteral("SortColumn")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("SortDirection")), QStringLiteral("Ascending"));

    QStandardItemModel model(0, 4);
    QTreeView other;
    other.setModel(&model);
    other.header()->setStretchLastSection(false);
    // Without a shown indicator the loader leaves the sort keys unused, and the sort checks below
    // would fail.
    other.header()->setSortIndicatorShown(true);
    ASSERT_TRUE(LoadColumnLayout(fConfig, QStringLiteral("preferences"), QStringLiteral("List"), QString(),
                                 *other.header()));
    EXPECT_TRUE(other.header()->isSectionHidden(2));
    EXPECT_EQ(other.header()->sectionSize(3), 80);
    EXPECT_EQ(other.header()->logicalIndex(0), 3);
    EXPECT_EQ(other.header()->sortIndicatorSection(), 1);
    EXPECT_EQ(other.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    DeleteColumnLayout(fConfig, QStringLiteral("preferences"), QStringLiteral("List"), QString());
    EXPECT_EQ(Stored(QStringLiteral("ColumnWidths")), QStringLiteral("(none)"));
    EXPECT_EQ(Stored(QStringLiteral("SortDirection")), QStringLiteral("(none)"));
}

TEST_F(ColumnLayoutTest, FewerOrMoreEntriesThanColumns) {
    Store(QStringLiteral("ColumnWidths"), QStringLiteral("90,x"));
    Store(QStringLiteral("ColumnOrder"), QStringLiteral("1"));
    ASSERT_TRUE(Load());
    // Only the first columns change; a width that is no number keeps the column's.
    EXPECT_EQ(Header()->sectionSize(0), 90);
    EXPECT_EQ(Header()->sectionSize(1), 60);
    EXPECT_EQ(Header()->sectionSize(3), 80);
    EXPECT_EQ(Header()->logicalIndex(0), 1);

    // Six entries for four columns: the fourth width, 104, still reaches column 3, and the surplus
    // entries add no sections.
    Store(QStringLiteral("ColumnWidths"), QStringLiteral("101,102,103,104,105,106"));
    Store(QStringLiteral("ColumnOrder"), QStringLiteral("0,1,2,3,4,5"));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Header()->sectionSize(3), 104);
    EXPECT_EQ(Header()->logicalIndex(0), 0);
    EXPECT_EQ(Header()->count(), 4);
}

TEST_F(ColumnLayoutTest, OrderEntriesThatNameNoColumnAreSkipped) {
    Store(QStringLiteral("ColumnWidths"), QStringLiteral("50,60,70,80"));
    Store(QStringLiteral("ColumnOrder"), QStringLiteral("x,9,-1,0"));
    ASSERT_TRUE(Load());
    // An entry's place in the list is its visual position, even when entries before it are
    // skipped. The 0 is fourth, so column 0 moves to position 3 and the others close up, giving
    // 1,2,3,0.
    EXPECT_EQ(Header()->logicalIndex(3), 0);
    EXPECT_EQ(Header()->logicalIndex(0), 1);
}

TEST_F(ColumnLayoutTest, NoWidthsMeansNoLayout) {
    Store(QStringLiteral("ColumnOrder"), QStringLiteral("3,2,1,0"));
    // ColumnWidths decides whether a layout exists; with only an order stored, the load returns
    // false and moves nothing.
    EXPECT_FALSE(Load());
    EXPECT_EQ(Header()->logicalIndex(0), 0);
}

TEST_F(ColumnLayoutTest, AHeaderWithoutSortIndicatorLeavesTheSortKeysAlone) {
    Header()->setSortIndicatorShown(false);
    SaveColumnLayout(fConfig, QStringLiteral("preferences"), QStringLiteral("List"), QString(), *Header());
    EXPECT_EQ(Stored(QStringLiteral("SortColumn")), QStringLiteral("(none)"));
    Store(QStringLiteral("SortColumn"), QStringLiteral("2"));
    Store(QStringLiteral("SortDirection"), QStringLiteral("Ascending"));
    // Differs in both parts from the stored 2 and Ascending, so any use of the stored keys would
    // show. The load itself succeeds because the save above wrote the widths.
    Header()->setSortIndicator(0, Qt::DescendingOrder);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Header()->sortIndicatorSection(), 0);
    EXPECT_EQ(Header()->sortIndicatorOrder(), Qt::DescendingOrder);
}
