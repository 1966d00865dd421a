#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// The tree of settings pages that both hosts show: a node's caption is one path segment,
// and a node that shows a page holds the page's index (cNoPage for a group node).
inline constexpr int cNoPage = -1;

// The segments of a page path: split at each "\", without an empty last segment.
QStringList SplitConfigPagePath(const QString& iPath);

// Places a page by its path and gives the node reached the page's index. The first segment
// matches any node of the tree (in tree order), later ones the children of the node before;
// a missing node is appended, and so is the last one when its match already shows a page.
// Nothing for an empty path.
QTreeWidgetItem* PlaceConfigPage(QTreeWidget& ioTree, const QString& iPath, int iPageIndex);

// Removes the childless group nodes in one pass in tree order; a parent that only became
// childless behind the pass stays.
void RemoveEmptyGroupNodes(QTreeWidget& ioTree);

int GetNodePageIndex(const QTreeWidgetItem* iNode);
