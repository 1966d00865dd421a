#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include <deque>

// One parameter change as the monitor shows it.
struct TEmberPlusMessage {
    QString Parameter;
    QString Value;
    // A command was made from the row.
    bool WasAdded = false;
};

// The monitor's rows in arrival order, the newest last. A provider that reports meters
// changes its values many times a second: beyond the bound the oldest rows go.
class TEmberPlusMonitorModel : public QAbstractTableModel {
public:
    static constexpr int cDefaultMaxRows = 1000;

    explicit TEmberPlusMonitorModel(QObject* iParent, int iMaxRows = cDefaultMaxRows);

    void Add(const QString& iParameter, const QString& iValue);
    void MarkAdded(int iRow);
    const TEmberPlusMessage& At(int iRow) const { return fMessages[std::size_t(iRow)]; }
    // How many rows went under the bound so far: a row kept by its index moves up by as many.
    quint64 Dropped() const { return fDropped; }
    // The "ok" icon of the rows a command was made from, the empty one of the others.
    void SetIcons(const QIcon& iAdded, const QIcon& iNotAdded);

    int rowCount(const QModelIndex& iParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& iParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& iIndex, int iRole = Qt::DisplayRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation,
                        int iRole = Qt::DisplayRole) const override;

private:
    int fMaxRows;
    std::deque<TEmberPlusMessage> fMessages;
    quint64 fDropped = 0;
    QIcon fAddedIcon;
    QIcon fNotAddedIcon;
};
