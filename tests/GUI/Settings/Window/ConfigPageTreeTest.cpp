#include "GUI/Settings/Window/ConfigPageTree.h"

#include "GUI/Settings/ConfigPageOutline.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Pages in the order in which a settings window gets them.
const QStringList cCorePages{"Audio Devices",
                             "Databases",
                             "Remote Control",
                             "Actions",
                             "Logging",
                             "Advanced\\Data Folders",
                             "Miscellaneous\\File Import",
                             "Miscellaneous\\File Management",
                             "Miscellaneous\\Settings",
                             "Miscellaneous\\File Extensions",
                             "Miscellaneous\\Options",
                             "Advanced\\Modules",
                             "Miscellaneous\\Standard Attributes"};

TEST(ConfigPageTreeTest, PagesShareGroupsAndJoinThoseThatExist) {
    // A module before the core, then the core, then a later module's pages.
    QStringList paths{"Audio Settings\\General"};
    paths << cCorePages << "Audio Settings\\ASIO"
          << "Miscellaneous\\E-Mail"
          << "Databases\\Server";
    const QStringList outline = PlacedConfigPages(paths);
    EXPECT_EQ(outline.mid(0, 3), (QStringList{"Audio Settings", "  General #0", "  ASIO #14"}));
    // The page under "Databases" makes the node a group that keeps its own page.
    EXPECT_EQ(outline.mid(3, 3), (QStringList{"Audio Devices #1", "Databases #2", "  Server #16"}));
    EXPECT_EQ(outline.last(), "  E-Mail #15");
    EXPECT_EQ(outline.at(outline.size() - 2), "  Standard Attributes #13");
}

TEST(ConfigPageTreeTest, EqualPathsGetSiblingsAndPathsAreSplitAtBackslashes) {
    EXPECT_EQ(PlacedConfigPages({"Logging", "Logging", "GUI\\Browser\\", "GUI\\Browser"}),
              (QStringList{"Logging #0", "Logging #1", "GUI", "  Browser #2", "  Browser #3"}));
    EXPECT_EQ(SplitConfigPagePath("A\\B\\"), (QStringList{"A", "B"}));
    EXPECT_EQ(SplitConfigPagePath("A\\\\B"), (QStringList{"A", "", "B"}));
    // Captions match exactly, case and all.
    EXPECT_EQ(PlacedConfigPages({"GUI\\General", "gui\\Browser"}),
              (QStringList{"GUI", "  General #0", "gui", "  Browser #1"}));
}

TEST(ConfigPageTreeTest, OnlyChildlessGroupsGoAndOnlyInOnePass) {
    QTreeWidget tree;
    PlaceConfigPage(tree, "Audio Devices", 0);
    auto* group = new QTreeWidgetItem(QStringList{"Empty group"});
    group->setData(0, Qt::UserRole, cNoPage);
    auto* inner = new QTreeWidgetItem(QStringList{"Empty inner"});
    inner->setData(0, Qt::UserRole, cNoPage);
    group->addChild(inner);
    tree.addTopLevelItem(group);
    RemoveEmptyGroupNodes(tree);
    // The parent emptied behind the pass stays.
    EXPECT_EQ(ConfigPageOutline(tree), (QStringList{"Audio Devices #0", "Empty group"}));
}

} // namespace
