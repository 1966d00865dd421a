#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <utility>
#include <vector>

// What assistive programs see of a tree view, through QAccessible: the tree as a whole with its
// top-level rows as children, and one object per row. The objects refer to the tree and its
// rows without owning them; once the tree has gone they are no longer valid.

// Answers every question with nothing: no name, no role, no children, no place.
class TBaseAccessible : public QAccessibleInterface {
public:
    explicit TBaseAccessible(QTreeView* iTree) : fTree(iTree) {}

    bool isValid() const override { return !fTree.isNull(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int iIndex) const override;
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* iChild) const override;
    QAccessibleInterface* childAt(int iX, int iY) const override;
    QString text(QAccessible::Text iText) const override;
    void setText(QAccessible::Text iText, const QString& iValue) override;
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }

    QTreeView* GetTree() const { return fTree.data(); }

protected:
    QPointer<QTreeView> fTree;
};

// The tree as a whole. Its parent is the accessible object of the widget that holds the tree
// (Qt finds the tree through its window), its children are the top-level rows.
class TBaseTreeAccessible : public TBaseAccessible {
public:
    explicit TBaseTreeAccessible(QTreeView* iTree) : TBaseAccessible(iTree) {}
    ~TBaseTreeAccessible() override;

    QObject* object() const override { return fTree.data(); }
    QAccessibleInterface* parent() const override;
    // The number of top-level rows.
    int childCount() const override;
    // The top-level row at iIndex (from 0); none outside the rows.
    QAccessibleInterface* child(int iIndex) const override;
    int indexOfChild(const QAccessibleInterface* iChild) const override;
    // Focusable and read-only, and focused while the tree has the input focus.
    QAccessible::State state() const override;
    // While the tree has the input focus the focused row's object; none otherwise, and none
    // without a focused row.
    QAccessibleInterface* focusChild() const override;
    // The tree control on the screen.
    QRect rect() const override;
    // The row at the point on the screen; none where there is no row, so that a point inside
    // the tree but below its rows stands for the tree itself.
    QAccessibleInterface* childAt(int iX, int iY) const override;

    // The object of one row; a new one per row in the base, kept while the row lives.
    virtual QAccessibleInterface* CreateItemAccessible(const QModelIndex& iIndex) const;

private:
    // A persistent index changes its order when its row goes, so it is no key of a map.
    mutable std::vector<std::pair<QPersistentModelIndex, QAccessible::Id>> fItems;
};

// One row of the tree: its name, state and parent.
class TBaseTreeItemAccessible : public TBaseAccessible {
public:
    TBaseTreeItemAccessible(QTreeView* iTree, const QModelIndex& iIndex)
        : TBaseAccessible(iTree), fIndex(iIndex) {}

    bool isValid() const override;
    // The tree's own object.
    QAccessibleInterface* parent() const override;
    // The row's text in column 0; "Child" when the tree's model gives no text.
    QString text(QAccessible::Text iText) const override;
    // Focusable and selectable, multi-selectable when the tree selects several rows, focused
    // when it is the tree's focused row, selected when it is selected.
    QAccessible::State state() const override;

    // Where the row stands in the tree's model now.
    virtual QModelIndex Index() const { return fIndex; }

private:
    QPersistentModelIndex fIndex;
};
