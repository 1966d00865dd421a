/*
 * Builds the tree of settings pages beside a stack of sheets. AddConfigPageSheet makes a sheet,
 * has the adapter create the page on it and places the page in the tree by its path. The sheet's
 * index in the stack, held in a data role of the node, is what links the two. Group nodes hold
 * cNoPage there, and RemoveEmptyGroupNodes drops the childless ones once the pages are placed.
 */
#include "GUI/Settings/Window/ConfigPageTree.h"

#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int cPageIndexRole = Qt::UserRole;

QTreeWidgetItem* FindInTree(QTreeWidget& iTree, const QString& iCaption) {
    for (QTreeWidgetItemIterator it(&iTree); *it; ++it)
        if ((*it)->text(0) == iCaption)
            return *it;
    return nullptr;
}

QTreeWidgetItem* FindChild(QTreeWidgetItem* iParent, const QString& iCaption) {
    for (int i = 0; i < iParent->childCount(); ++i)
        if (iParent->child(i)->text(0) == iCaption)
            return iParent->child(i);
    return nullptr;
}

QTreeWidgetItem* NewNode(QTreeWidget& ioTree, QTreeWidgetItem* iParent, const QString& iCaption) {
    auto* node = new QTreeWidgetItem(QStringList{iCaption});
    // Without this the role would be unset and read as 0, which is the index of the first sheet.
    node->setData(0, cPageIndexRole, cNoPage);
    if (iParent)
        iParent->addChild(node);
    else
        ioTree.addTopLevelItem(node);
    return node;
}

} // namespace

QStringList SplitConfigPagePath(const QString& iPath) {
    QStringList segments = iPath.split(QLatin1Char('\\'));
    // "A\B\" splits into "A", "B" and "", and the empty tail goes. An empty path splits into one
    // empty segment and so ends as an empty list.
    if (!segments.isEmpty() && segments.last().isEmpty())
        segments.removeLast();
    return segments;
}

int GetNodePageIndex(const QTreeWidgetItem* iNode) {
    return iNode ? iNode->data(0, cPageIndexRole).toInt() : cNoPage;
}

QTreeWidgetItem* AddConfigNode(QTreeWidget& ioTree, QTreeWidgetItem* iParent, const QString& iCaption,
                               int iPageIndex) {
    QTreeWidgetItem* node = NewNode(ioTree, iParent, iCaption);
    node->setData(0, cPageIndexRole, iPageIndex);
    return node;
}

QTreeWidgetItem* PlaceConfigPage(QTreeWidget& ioTree, const QString& iPath, int iPageIndex) {
    const QStringList segments = SplitConfigPagePath(iPath);
    QTreeWidgetItem* current = nullptr;
    for (int i = 0; i < segments.size(); ++i) {
        QTreeWidgetItem* parent = current;
        // With A and its child B in the tree, the path "B\C" finds that B, because the first
        // segment is searched at every depth, and C goes under it.
        current = parent ? FindChild(parent, segments[i]) : FindInTree(ioTree, segments[i]);
        const bool last = i == segments.size() - 1;
        // Two pages with the same path thus get two nodes of the same caption, while a segment
        // before the last may reuse a node that shows a page.
        if (!current || (last && GetNodePageIndex(current) != cNoPage))
            current = NewNode(ioTree, parent, segments[i]);
    }
    if (current)
        current->setData(0, cPageIndexRole, iPageIndex);
    return current;
}

void RemoveEmptyGroupNodes(QTreeWidget& ioTree) {
    // Tree order is parents first, so a parent that loses its last child was already passed;
    // a removed node has no children, so the nodes gathered stay valid.
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(&ioTree); *it; ++it)
        nodes.push_back(*it);
    for (QTreeWidgetItem* node : nodes)
        if (node->childCount() == 0 && GetNodePageIndex(node) == cNoPage)
            delete node;
}

TBaseConfigPageForm* AddConfigPageSheet(QStackedWidget& ioPages, QTreeWidget& ioTree,
                                        IConfigPageAdapter& iAdapter, const IInstanceDataPtr& iInstance,
                                        bool iRuntime) {
    auto* sheet = new QWidget(&ioPages);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    const int index = ioPages.addWidget(sheet);
    TBaseConfigPageForm* page = iAdapter.CreateForm(sheet, iInstance, iRuntime);
    layout->addWidget(page);
    page->show();
    PlaceConfigPage(ioTree, iAdapter.GetPath(), index);
    return page;
}
