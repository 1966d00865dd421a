#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/Settings/Window/ConfigPage.h"

#include <QString>
#include <QStringList>

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBaseConfigPageForm;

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

// A node of a host's own that shows iPageIndex (or cNoPage), appended under iParent or at the
// top level without one.
QTreeWidgetItem* AddConfigNode(QTreeWidget& ioTree, QTreeWidgetItem* iParent, const QString& iCaption,
                               int iPageIndex);

// Makes the page of iAdapter on a sheet of its own at the end of ioPages and places it in
// ioTree by its path (nowhere without one: it is still a page, and saved); the page.
TBaseConfigPageForm* AddConfigPageSheet(QStackedWidget& ioPages, QTreeWidget& ioTree,
                                        IConfigPageAdapter& iAdapter, const IInstanceDataPtr& iInstance,
                                        bool iRuntime);
