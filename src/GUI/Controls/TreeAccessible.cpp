#include "GUI/Controls/TreeAccessible.h"

#include <QApplication>
#include <QItemSelectionModel>

QAccessibleInterface* TBaseAccessible::child(int) const {
    return nullptr;
}

int TBaseAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* TBaseAccessible::childAt(int, int) const {
    return nullptr;
}

QString TBaseAccessible::text(QAccessible::Text) const {
    return {};
}

void TBaseAccessible::setText(QAccessible::Text, const QString&) {}

TBaseTreeAccessible::~TBaseTreeAccessible() {
    for (const auto& [index, id] : fItems)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TBaseTreeAccessible::parent() const {
    if (!fTree)
        return nullptr;
    if (QWidget* holder = fTree->parentWidget())
        return QAccessible::queryAccessibleInterface(holder);
    return QAccessible::queryAccessibleInterface(qApp);
}

int TBaseTreeAccessible::childCount() const {
    if (!fTree || !fTree->model())
        return 0;
    return fTree->model()->rowCount(fTree->rootIndex());
}

QAccessibleInterface* TBaseTreeAccessible::child(int iIndex) const {
    if (iIndex < 0 || iIndex >= childCount())
        return nullptr;
    return CreateItemAccessible(fTree->model()->index(iIndex, 0, fTree->rootIndex()));
}

int TBaseTreeAccessible::indexOfChild(const QAccessibleInterface* iChild) const {
    const int count = childCount();
    for (int i = 0; i < count; ++i)
        if (child(i) == iChild)
            return i;
    return -1;
}

QAccessible::State TBaseTreeAccessible::state() const {
    QAccessible::State result;
    result.focusable = true;
    result.readOnly = true;
    result.focused = fTree && fTree->hasFocus();
    return result;
}

QAccessibleInterface* TBaseTreeAccessible::focusChild() const {
    if (!fTree || !fTree->hasFocus())
        return nullptr;
    const QModelIndex current = fTree->currentIndex();
    return current.isValid() ? CreateItemAccessible(current.siblingAtColumn(0)) : nullptr;
}

QRect TBaseTreeAccessible::rect() const {
    if (!fTree)
        return {};
    return {fTree->mapToGlobal(QPoint(0, 0)), fTree->size()};
}

QAccessibleInterface* TBaseTreeAccessible::childAt(int iX, int iY) const {
    if (!fTree)
        return nullptr;
    const QModelIndex index = fTree->indexAt(fTree->viewport()->mapFromGlobal(QPoint(iX, iY)));
    return index.isValid() ? CreateItemAccessible(index.siblingAtColumn(0)) : nullptr;
}

QAccessibleInterface* TBaseTreeAccessible::CreateItemAccessible(const QModelIndex& iIndex) const {
    if (!iIndex.isValid())
        return nullptr;
    // Objects of rows that have gone go with them.
    for (auto it = fItems.begin(); it != fItems.end();)
        if (!it->first.isValid()) {
            QAccessible::deleteAccessibleInterface(it->second);
            it = fItems.erase(it);
        } else {
            ++it;
        }
    for (const auto& [index, id] : fItems)
        if (index == iIndex)
            return QAccessible::accessibleInterface(id);
    auto* item = new TBaseTreeItemAccessible(fTree.data(), iIndex);
    fItems.emplace_back(QPersistentModelIndex(iIndex), QAccessible::registerAccessibleInterface(item));
    return item;
}

bool TBaseTreeItemAccessible::isValid() const {
    return fTree && Index().isValid();
}

QAccessibleInterface* TBaseTreeItemAccessible::parent() const {
    return fTree ? QAccessible::queryAccessibleInterface(fTree.data()) : nullptr;
}

QString TBaseTreeItemAccessible::text(QAccessible::Text iText) const {
    if (iText != QAccessible::Name || !isValid())
        return {};
    const QVariant value = Index().siblingAtColumn(0).data(Qt::DisplayRole);
    return value.isValid() ? value.toString() : QStringLiteral("Child");
}

QAccessible::State TBaseTreeItemAccessible::state() const {
    QAccessible::State result;
    if (!isValid())
        return result;
    result.focusable = true;
    result.selectable = true;
    const auto mode = fTree->selectionMode();
    result.multiSelectable =
        mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection;
    const QModelIndex index = Index();
    result.focused = fTree->currentIndex().isValid() &&
                     fTree->currentIndex().siblingAtColumn(0) == index.siblingAtColumn(0);
    result.selected =
        fTree->selectionModel() && fTree->selectionModel()->isRowSelected(index.row(), index.parent());
    return result;
}
