#pragma once

#include "Classes/Instance/StandardAttribute.h"
#include "GUI/Forms/BaseInstanceForm.h"

class QTableWidget;
class QPushButton;

// The editor of an item's attributes: one row for each standard attribute, in the field
// its kind asks for, then a row for each other attribute the item carries, whose name is
// edited too. "Add" and "Remove" add free rows and take them away.
class TEditAttributesForm : public TBaseInstanceForm {
    ONDALIS_FORM(TEditAttributesForm, TBaseInstanceForm)
public:
    TEditAttributesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                        IStandardAttributeListPtr iStandardAttributes);

    // name=value lines; a standard attribute the lines lack shows empty.
    void SetValues(const IStringsPtr& iValues);
    // The attributes with a name, in row order; standard attributes only when they have a
    // value.
    IStringsPtr GetValues();

    QTableWidget* GetTable() const { return fTable; }
    QWidget* pnlButtons;
    QPushButton* btnAdd;
    QPushButton* btnRemove;

    // Sets the value shown in a row, whatever its field.
    void SetRowValue(int iRow, const QString& iValue);
    QString GetRowValue(int iRow) const;

private:
    void AddStandardRow(const IStandardAttributePtr& iAttribute);
    int AddFreeRow(const QString& iName, const QString& iValue);

    IStandardAttributeListPtr fStandardAttributes;
    QTableWidget* fTable;
    int fStandardRows = 0;
};
