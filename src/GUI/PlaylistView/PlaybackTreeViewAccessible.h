#pragma once

#include "GUI/Controls/TreeAccessible.h"

class TPlaybackTreeView;
struct TListTreeNode;

// The playlist view as a list for assistive programs: "Playlist" while the engine has one
// playlist, else "Playlist %d"; its children are its top-level item rows, underrun rows left
// out.
class TPlaybackTreeViewAccessible final : public TBaseTreeAccessible {
public:
    explicit TPlaybackTreeViewAccessible(TPlaybackTreeView* iTree);

    QString text(QAccessible::Text iText) const override;
    QAccessible::Role role() const override { return QAccessible::List; }
    int childCount() const override;
    QAccessibleInterface* child(int iIndex) const override;
    // One pass over the rows: asking child(i) for each would walk them all again for every i.
    int indexOfChild(const QAccessibleInterface* iChild) const override;
    // The row's own object, kept with the row; none for underrun and region rows.
    QAccessibleInterface* CreateItemAccessible(const QModelIndex& iIndex) const override;

    // Answers for the playlist views among the objects that Qt asks about; installed by each
    // view (Qt installs a factory once).
    static QAccessibleInterface* Factory(const QString& iClassName, QObject* iObject);

private:
    TPlaybackTreeView* View() const;
};

// One item row of the playlist view: its item's title as a list item. Made when the row is
// filled and deleted with the row.
class TPlaybackTreeViewItemAccessible final : public TBaseTreeItemAccessible {
public:
    TPlaybackTreeViewItemAccessible(TPlaybackTreeView* iTree, const TListTreeNode* iNode);

    bool isValid() const override;
    QString text(QAccessible::Text iText) const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QModelIndex Index() const override;

private:
    TPlaybackTreeView* View() const;

    const TListTreeNode* fNode;
};
