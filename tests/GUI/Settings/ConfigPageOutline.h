#pragma once

#include "GUI/Settings/Window/ConfigPageTree.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// A settings tree as text: each node's caption indented by its depth, with "#n" for the page
// it shows.
inline QStringList ConfigPageOutline(QTreeWidget& iTree) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(&iTree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        const int page = GetNodePageIndex(*it);
        lines << QString(depth * 2, u' ') + (*it)->text(0) +
                     (page == cNoPage ? QString() : " #" + QString::number(page));
    }
    return lines;
}

// The tree that a settings window makes of pages with these paths, in this order.
inline QStringList PlacedConfigPages(const QStringList& iPaths) {
    QTreeWidget tree;
    for (int i = 0; i < iPaths.size(); ++i)
        PlaceConfigPage(tree, iPaths[i], i);
    RemoveEmptyGroupNodes(tree);
    return ConfigPageOutline(tree);
}
