#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QTreeWidgetItem;

// The LED tree of a console dialog: columns state, colour, blink, blink colour and speed.
enum TLEDColumn { lcState, lcColor, lcBlink, lcBlinkColor, lcSpeed };

// Its colour and speed cells take one of a fixed list of captions; the caption's position in
// the list is the value (kept in the cell's user role).
class TLEDCellDelegate : public QStyledItemDelegate {
public:
    static constexpr int cValueRole = Qt::UserRole;

    TLEDCellDelegate(QStringList iColors, QStringList iSpeeds, QObject* iParent);

    QWidget* createEditor(QWidget* iParent, const QStyleOptionViewItem& iOption,
                          const QModelIndex& iIndex) const override;
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override;
    void setModelData(QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const override;

    // Shows iValue's caption in the cell.
    static void SetValue(QTreeWidgetItem* ioItem, int iColumn, int iValue, const QStringList& iCaptions);
    // The cell's value, held within 0 to iCount - 1.
    static int Value(const QTreeWidgetItem* iItem, int iColumn, int iCount);
    // The cell's fill for a colour of the consoles' order: none, red, green, yellow.
    static QColor Fill(int iColor, const QPalette& iPalette);

private:
    const QStringList* Choices(int iColumn) const;

    QStringList fColors;
    QStringList fSpeeds;
};
