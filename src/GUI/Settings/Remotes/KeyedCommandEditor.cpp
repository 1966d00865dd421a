/*
 * Builds a table with one row per input, the key beside its command, and resizes it in place. Fit
 * fills only the rows it adds, so after shrinking and growing again a row shows the stored command
 * and not what was typed there before. Commands reads the second column back in the same row order
 * that iStored uses.
 */
#include "GUI/Settings/Remotes/KeyedCommandEditor.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <QHeaderView>

TKeyedCommandEditor::TKeyedCommandEditor(const QString& iKeyTitle, const IStringsPtr& iCommands,
                                         QWidget* iParent)
    : QTableWidget(0, 2, iParent) {
    setHorizontalHeaderLabels({iKeyTitle, Translate("Command")});
    verticalHeader()->setVisible(false);
    // Rows as high as a line of text: the five inputs of a board fit without scrolling.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegateForColumn(1, new TCommandCellDelegate(iCommands, this));
}

void TKeyedCommandEditor::Fit(int iRows, const std::function<QString(int)>& iKey,
                              const QStringList& iStored) {
    while (rowCount() > iRows)
        removeRow(rowCount() - 1);
    while (rowCount() < iRows) {
        const int row = rowCount();
        insertRow(row);
        auto* key = new QTableWidgetItem(iKey(row));
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        setItem(row, 0, key);
        // value() gives an empty string past the end of iStored: with two stored commands and five
        // rows, rows 2 to 4 start blank.
        setItem(row, 1, new QTableWidgetItem(iStored.value(row)));
    }
}

QStringList TKeyedCommandEditor::Commands() const {
    QStringList commands;
    // A cell without an item still adds an empty entry, so entry n stays the command of row n.
    for (int row = 0; row < rowCount(); ++row)
        commands << (item(row, 1) ? item(row, 1)->text() : QString());
    return commands;
}

void TKeyedCommandEditor::SetCommand(int iRow, const QString& iValue) {
    if (QTableWidgetItem* cell = item(iRow, 1))
        cell->setText(iValue);
}
