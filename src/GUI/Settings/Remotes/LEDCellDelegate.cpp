/*
 * Edits a tree cell through a combo box and keeps two things in it: the chosen index under
 * cValueRole and the caption as display text. createEditor picks the list by column, setEditorData
 * selects the stored index, and setModelData writes both back. SetValue and Value work on the same
 * role from outside an edit.
 */
#include "GUI/Settings/Remotes/LEDCellDelegate.h"

#include <QComboBox>
#include <QTreeWidgetItem>

#include <algorithm>

TLEDCellDelegate::TLEDCellDelegate(QStringList iColors, QStringList iSpeeds, QObject* iParent)
    : QStyledItemDelegate(iParent), fColors(std::move(iColors)), fSpeeds(std::move(iSpeeds)) {}

QWidget* TLEDCellDelegate::createEditor(QWidget* iParent, const QStyleOptionViewItem&,
                                        const QModelIndex& iIndex) const {
    const QStringList* list = Choices(iIndex.column());
    // The state and blink columns have no list, so no editor opens for them.
    if (!list)
        return nullptr;
    auto* editor = new QComboBox(iParent);
    editor->setObjectName(QStringLiteral("cbLEDValue"));
    editor->addItems(*list);
    return editor;
}

void TLEDCellDelegate::setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const {
    static_cast<QComboBox*>(iEditor)->setCurrentIndex(iIndex.data(cValueRole).toInt());
}

void TLEDCellDelegate::setModelData(QWidget* iEditor, QAbstractItemModel* iModel,
                                    const QModelIndex& iIndex) const {
    const int value = static_cast<QComboBox*>(iEditor)->currentIndex();
    // With nothing selected the index is -1; the cell then keeps its value and at() is not
    // reached.
    if (value < 0)
        return;
    iModel->setData(iIndex, value, cValueRole);
    iModel->setData(iIndex, Choices(iIndex.column())->at(value), Qt::DisplayRole);
}

void TLEDCellDelegate::SetValue(QTreeWidgetItem* ioItem, int iColumn, int iValue,
                                const QStringList& iCaptions) {
    ioItem->setData(iColumn, cValueRole, iValue);
    ioItem->setText(iColumn, iCaptions.value(iValue));
}

int TLEDCellDelegate::Value(const QTreeWidgetItem* iItem, int iColumn, int iCount) {
    // A cell without a stored value reads as 0. With iCount 4, a stored 7 gives 3 and -2 gives 0.
    // iCount must be at least 1, or the bounds of the clamp would cross.
    return std::clamp(iItem->data(iColumn, cValueRole).toInt(), 0, iCount - 1);
}

QColor TLEDCellDelegate::Fill(int iColor, const QPalette& iPalette) {
    switch (iColor) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(0, 255, 0);
    case 3:
        return QColor(255, 255, 0);
    default:
        // 0 and any number outside 1 to 3 take the button colour of the palette.
        return iPalette.color(QPalette::Button);
    }
}

const QStringList* TLEDCellDelegate::Choices(int iColumn) const {
    switch (iColumn) {
    case lcColor:
    case lcBlinkColor:
        return &fColors;
    case lcSpeed:
        return &fSpeeds;
    default:
        return nullptr;
    }
}
