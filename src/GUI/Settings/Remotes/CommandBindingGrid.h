#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QTableWidget>

// The grid of a remote's dialog that binds commands: a row per binding, with what is bound
// (not editable) and the command, which offers the instance's commands to pick from.
class TCommandBindingGrid : public QTableWidget {
public:
    TCommandBindingGrid(const IInstanceDataPtr& iInstance, const QString& iBoundTitle, QWidget* iParent);

    // Appends a row; the grid takes the item.
    void AddBinding(QTableWidgetItem* iBound, const QString& iCommand);
    QString Command(int iRow) const;
    // Selects the row and gives the grid the focus.
    void SelectBinding(int iRow);
    void DeleteSelected();

private:
    IInstanceDataPtr fInstance;
};
