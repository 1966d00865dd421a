/*
 * Drives a tree view that shows a list of objects with a check box on each row and lets a row be
 * dragged to a new place. The fixture turns row numbers into nodes, selections and clicks, and
 * reads the outcome from the list itself, so the tests can speak of rows and host names. One test
 * follows the box both ways, from a click to the object and from the object back to the box. The
 * other runs through a table of drops and then the drops that must be refused.
 */
#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/GUITestSupport.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace {

// An object that cannot start: switching it on is refused.
class TStuckObject : public TAlphaObject {
    ONDALIS_OBJECT(TStuckObject, TAlphaObject, ClassIDAttribute("Stuck"))
public:
    using TAlphaObject::TAlphaObject;

protected:
    // The exception makes the switch fail, so the object stays disabled and the view has to take
    // its check mark back.
    void DoActivate() override { throw Exception(QStringLiteral("The device is gone")); }
};

class ConfigObjectListTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IFixtureObject>(TAlphaObject::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IFixtureObject>(TStuckObject::ClassType().CreateAdapter(), 0);
    }
    void TearDown() override {
        // The views work with the instance and its lists, so they go before Finalize shuts the
        // instance down.
        fViews.clear();
        fInstance->Finalize();
    }

    // Makes one Alpha object per host in the order given, so that HostsOf can tell afterwards how
    // a drop has moved them.
    std::shared_ptr<TFixtureObjectList> Hosts(const QStringList& iHosts, bool iPassive = true) {
        auto list = CreateObject<TFixtureObjectList>(fInstance, false, iPassive);
        QList<QStringList> sections;
        for (const QString& host : iHosts)
            sections.append({QStringLiteral("Type=Alpha"), QStringLiteral("Host=") + host});
        list->SetConfig(Sections(sections));
        return list;
    }
    static QStringList HostsOf(const IConfigObjectListPtr& iList) {
        QStringList hosts;
        for (int i = 0; i < iList->GetCount(); ++i)
            hosts << std::dynamic_pointer_cast<TFixtureObject>(iList->GetConfigObject(i))->Setting();
        return hosts;
    }
    // The view lives in fViews until TearDown. The returned reference survives later calls,
    // because a growing vector moves the pointers and not the views.
    TConfigObjectListTreeView& View(const IBaseListPtr& iList) {
        fViews.push_back(std::make_unique<TConfigObjectListTreeView>(nullptr, true, fInstance));
        fViews.back()->SetList(iList);
        return *fViews.back();
    }
    // A negative row gives nullptr, the target of a drop on the empty part of the tree.
    static TListTreeNode* Row(TConfigObjectListTreeView& iView, int iRow) {
        return iRow < 0 ? nullptr : iView.GetTreeModel().NodeOf(iView.model()->index(iRow, 0));
    }
    static void Select(TConfigObjectListTreeView& iView, const std::vector<int>& iRows) {
        // The Select flag adds to what is selected, so the old selection has to be cleared first.
        iView.selectionModel()->clearSelection();
        for (int row : iRows)
            iView.selectionModel()->select(iView.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The box of the object's row: -1 without one.
    static int Box(const TConfigObjectListTreeView& iView, const IInterfacePtr& iObject) {
        // Qt's check states run from 0 to 2, so -1 cannot be mistaken for one of them.
        const std::optional<Qt::CheckState> state = iView.CheckStateOf(iObject);
        return state ? int(*state) : -1;
    }
    static void ClickBox(TConfigObjectListTreeView& iView, int iRow, Qt::CheckState iState) {
        // Writes the check state through the model, the way Qt's item delegate does for a click on
        // the box.
        iView.model()->setData(iView.model()->index(iRow, 0), int(iState), Qt::CheckStateRole);
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::vector<std::unique_ptr<TConfigObjectListTreeView>> fViews;
};

TEST_F(ConfigObjectListTreeViewTest, TheBoxesSwitchTheObjectsAndShowWhatTheyTook) {
    const auto list = CreateObject<TFixtureObjectList>(fInstance, false, false);
    // The stuck object begins switched off, so that its refusal is met by the click further down
    // and not while the list becomes active.
    list->SetConfig(Sections({{"Type=Alpha", "Host=on-air"}, {"Type=Stuck", "Host=gone", "Enabled=off"}}));
    list->SetActive(true);
    TConfigObjectListTreeView& view = View(list);
    const IConfigObjectPtr working = list->GetConfigObject(0);
    const IConfigObjectPtr stuck = list->GetConfigObject(1);
    EXPECT_EQ(view.model()->data(view.model()->index(0, 0)).toString(), working->GetCaption());
    EXPECT_TRUE(view.model()->flags(view.model()->index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(Box(view, working), int(Qt::Checked));
    EXPECT_EQ(Box(view, stuck), int(Qt::Unchecked));

    ClickBox(view, 0, Qt::Unchecked);
    EXPECT_FALSE(working->GetEnabled());
    // "on" comes from activating the list, "off" from the click.
    EXPECT_EQ(*std::dynamic_pointer_cast<TFixtureObject>(working)->fLog,
              (QStringList{"on on-air", "off on-air"}));
    EXPECT_EQ(view.model()->data(view.model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // The object refuses to start: its box shows it off again.
    ClickBox(view, 1, Qt::Checked);
    // The exception must not leave setData either, or the test would fail before this line.
    EXPECT_FALSE(stuck->GetEnabled());
    EXPECT_EQ(Box(view, stuck), int(Qt::Unchecked));

    // A change made elsewhere reaches the box through the list's report of the item.
    working->SetEnabled(true);
    // The report may need the event loop to get to the view, hence the wait instead of a direct
    // check.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Box(view, working) == int(Qt::Checked); }));
}

TEST_F(ConfigObjectListTreeViewTest, ADraggedObjectLandsDirectlyAfterTheRowItIsDroppedOn) {
    struct TCase {
        int Dragged;
        int Target;
        TDropMode Mode;
        QStringList Expected;
    };
    // The mode makes no difference: dragging "a" (row 0) to "c" (row 2) gives b, c, a, d whether
    // it is dropped above, on or below. Upwards it is the same, "d" dropped above "b" lands after
    // it: a, b, d, c. Without a target row the object goes to the end.
    const TCase cases[] = {
        {0, 2, TDropMode::dmAbove, {"b", "c", "a", "d"}},
        {0, 2, TDropMode::dmOnNode, {"b", "c", "a", "d"}},
        {0, 2, TDropMode::dmBelow, {"b", "c", "a", "d"}},
        {3, 1, TDropMode::dmAbove, {"a", "b", "d", "c"}},
        {3, 0, TDropMode::dmOnNode, {"a", "d", "b", "c"}},
        {1, -1, TDropMode::dmNowhere, {"a", "c", "d", "b"}},
        {0, 3, TDropMode::dmBelow, {"b", "c", "d", "a"}},
    };
    for (const TCase& c : cases) {
        // Each case gets a fresh list and view, since a drop changes the order the next case would
        // start from.
        const auto list = Hosts({"a", "b", "c", "d"});
        TConfigObjectListTreeView& view = View(list);
        Select(view, {c.Dragged});
        ASSERT_TRUE(view.CanStartDrag());
        ASSERT_TRUE(view.CanDropOn(&view, Row(view, c.Target), c.Mode));
        view.DropOn(&view, nullptr, Row(view, c.Target), c.Mode, Qt::NoModifier);
        EXPECT_EQ(HostsOf(list), c.Expected) << "dragging " << c.Dragged << " to " << c.Target;
    }

    // One object at a time, and only within its own view.
    const auto list = Hosts({"a", "b"});
    TConfigObjectListTreeView& view = View(list);
    Select(view, {0, 1});
    EXPECT_FALSE(view.CanStartDrag());
    TConfigObjectListTreeView& other = View(Hosts({"x"}));
    // One row is selected in the other view, so the refusal is due to where the drag comes from
    // and not to an empty selection.
    Select(other, {0});
    EXPECT_FALSE(view.CanDropOn(&other, Row(view, 0), TDropMode::dmAbove));
    // Called in spite of the refusal: DropOn has to leave the list alone by itself.
    view.DropOn(&other, nullptr, Row(view, 0), TDropMode::dmAbove, Qt::NoModifier);
    EXPECT_EQ(HostsOf(list), (QStringList{"a", "b"}));
    // Nor onto itself.
    Select(view, {0});
    EXPECT_FALSE(view.CanDropOn(&view, Row(view, 0), TDropMode::dmBelow));
    view.DropOn(&view, nullptr, Row(view, 0), TDropMode::dmBelow, Qt::NoModifier);
    EXPECT_EQ(HostsOf(list), (QStringList{"a", "b"}));
}

} // namespace
