#pragma once

#include "Classes/Lists/Strings.h"

#include <QTableWidget>

#include <functional>

// The editor of a remote's commands keyed by input (a pin, a button, an input number): a row
// per input with its key, not editable, and the command, which offers the instance's commands
// to pick from and takes any text.
class TKeyedCommandEditor : public QTableWidget {
public:
    TKeyedCommandEditor(const QString& iKeyTitle, const IStringsPtr& iCommands, QWidget* iParent);

    // Rows from the end go until there are at most iRows; new rows key(k) and iStored's
    // command k. The rows that stay keep what was typed.
    void Fit(int iRows, const std::function<QString(int)>& iKey, const QStringList& iStored);
    // Row by row.
    QStringList Commands() const;
    void SetCommand(int iRow, const QString& iValue);
};
