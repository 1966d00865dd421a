/*
 * Sets up a tree view over a two-row model and asks its accessibility objects questions directly,
 * with no assistive client involved. A bare base object is queried first, then a tree object built
 * on the same view, whose children stand for the model's rows.
 */
#include "GUI/Controls/TreeAccessible.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// The base answers nothing; a row of the base tree is named by its text in column 0, or
// "Child" where the model has none.
TEST(TreeAccessibleTest, TheBaseAnswersNothingAndARowIsNamedByItsFirstColumn) {
    QTreeView view;
    QStandardItemModel model;
    model.appendRow({new QStandardItem("First"), new QStandardItem("Other column")});
    model.appendRow(new QStandardItem());
    // The invalid value leaves the row with no text at all, which is the case that brings out the
    // fallback name.
    model.item(1)->setData(QVariant(), Qt::DisplayRole);
    view.setModel(&model);

    TBaseAccessible nothing(&view);
    EXPECT_TRUE(nothing.text(QAccessible::Name).isEmpty());
    EXPECT_EQ(nothing.role(), QAccessible::NoRole);
    EXPECT_EQ(nothing.childCount(), 0);
    EXPECT_EQ(nothing.child(0), nullptr);
    EXPECT_EQ(nothing.childAt(0, 0), nullptr);
    EXPECT_FALSE(nothing.state().focusable || nothing.state().selectable);

    auto* tree = new TBaseTreeAccessible(&view);
    // Registering hands the object to Qt's accessibility cache, which is why it is ended through
    // its id below and not with delete.
    QAccessible::registerAccessibleInterface(tree);
    ASSERT_EQ(tree->childCount(), 2);
    EXPECT_EQ(tree->child(0)->text(QAccessible::Name), "First");
    EXPECT_EQ(tree->child(1)->text(QAccessible::Name), "Child");
    EXPECT_EQ(tree->child(0), tree->child(0)) << "one object per row";
    EXPECT_EQ(tree->child(2), nullptr);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    EXPECT_FALSE(tree->child(0)->state().multiSelectable);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tree));
}

} // namespace
