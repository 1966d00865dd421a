/*
 * Keeps the monitor's messages in a bounded queue and serves them to Qt views as a two-column
 * table. Add works at the tail and, once the bound is reached, first takes a row from the head, so
 * the remaining rows move up by one. MarkAdded sets a flag that data then turns into the icon of
 * the first column.
 */
#include "modules/EmberPlus/EmberPlusMonitorModel.h"

#include "Classes/Routines/Translation.h"

TEmberPlusMonitorModel::TEmberPlusMonitorModel(QObject* iParent, int iMaxRows)
    : QAbstractTableModel(iParent), fMaxRows(iMaxRows) {}

void TEmberPlusMonitorModel::Add(const QString& iParameter, const QString& iValue) {
    // The oldest row goes in a remove step of its own before the insert, so that views see two
    // consistent changes. With a bound of 1000 and 1000 rows held, the count falls to 999 and the
    // new message becomes row 999.
    if (int(fMessages.size()) >= fMaxRows) {
        beginRemoveRows(QModelIndex(), 0, 0);
        fMessages.pop_front();
        ++fDropped;
        endRemoveRows();
    }
    const int row = int(fMessages.size());
    beginInsertRows(QModelIndex(), row, row);
    fMessages.push_back(TEmberPlusMessage{iParameter, iValue, false});
    endInsertRows();
}

void TEmberPlusMonitorModel::MarkAdded(int iRow) {
    if (iRow < 0 || iRow >= int(fMessages.size()))
        return;
    fMessages[std::size_t(iRow)].WasAdded = true;
    Q_EMIT dataChanged(index(iRow, 0), index(iRow, 1));
}

void TEmberPlusMonitorModel::SetIcons(const QIcon& iAdded, const QIcon& iNotAdded) {
    fAddedIcon = iAdded;
    fNotAddedIcon = iNotAdded;
}

// The table is flat: a valid parent is a cell, and cells have no rows below them.
int TEmberPlusMonitorModel::rowCount(const QModelIndex& iParent) const {
    return iParent.isValid() ? 0 : int(fMessages.size());
}

int TEmberPlusMonitorModel::columnCount(const QModelIndex& iParent) const {
    return iParent.isValid() ? 0 : 2;
}

QVariant TEmberPlusMonitorModel::data(const QModelIndex& iIndex, int iRole) const {
    if (!iIndex.isValid() || iIndex.row() >= int(fMessages.size()))
        return QVariant();
    const TEmberPlusMessage& message = fMessages[std::size_t(iIndex.row())];
    if (iRole == Qt::DecorationRole && iIndex.column() == 0)
        return message.WasAdded ? fAddedIcon : fNotAddedIcon;
    if (iRole != Qt::DisplayRole)
        return QVariant();
    return iIndex.column() == 0 ? message.Parameter : message.Value;
}

QVariant TEmberPlusMonitorModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const {
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return QVariant();
    return iSection == 0 ? Translate("Parameter") : Translate("Value");
}
