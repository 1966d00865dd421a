/*
 * Keeps a table of bindings whose second column holds an editable combo box per row instead of a
 * table item. AddBinding creates that box and Command reads it back, so rows have to come from
 * AddBinding.
 */
#include "GUI/Settings/Remotes/CommandBindingGrid.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QHeaderView>

TCommandBindingGrid::TCommandBindingGrid(const IInstanceDataPtr& iInstance, const QString& iBoundTitle,
                                         QWidget* iParent)
    : QTableWidget(0, 2, iParent), fInstance(iInstance) {
    setHorizontalHeaderLabels({iBoundTitle, Translate("Command")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TCommandBindingGrid::AddBinding(QTableWidgetItem* iBound, const QString& iCommand) {
    const int row = rowCount();
    insertRow(row);
    iBound->setFlags(iBound->flags() & ~Qt::ItemIsEditable);
    setItem(row, 0, iBound);
    auto* command = new QComboBox(this);
    command->setEditable(true);
    // Enter in the box must not add the typed text to its list of commands.
    command->setInsertPolicy(QComboBox::NoInsert);
    if (const IStringsPtr commands = fInstance->GetCommandList())
        for (int i = 0; i < commands->GetCount(); ++i)
            command->addItem(commands->GetItem(i));
    // Set after the items, because adding the first item to an empty combo box makes it current
    // and puts its text into the edit field.
    command->setEditText(iCommand);
    setCellWidget(row, 1, command);
}

QString TCommandBindingGrid::Command(int iRow) const {
    // The cast is unchecked and relies on iRow being an existing row with the box from AddBinding.
    return static_cast<const QComboBox*>(cellWidget(iRow, 1))->currentText();
}

void TCommandBindingGrid::SelectBinding(int iRow) {
    selectRow(iRow);
    setFocus();
}

void TCommandBindingGrid::DeleteSelected() {
    const int row = currentRow();
    // A table can have a current row with nothing selected; such a row is not deleted.
    if (row >= 0 && !selectionModel()->selectedRows().isEmpty())
        removeRow(row);
}
