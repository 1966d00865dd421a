#pragma once

#include "DB/GUI/BaseDBForm.h"

class QLineEdit;
class TDBSelectItemTreeView;

// "Select Item": searches the database for a text and lets the user pick one row.
class TDBSelectItemForm : public TBaseDBForm {
    ONDALIS_FORM(TDBSelectItemForm, TBaseDBForm)
public:
    TDBSelectItemForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    // The focused row's "_id"; empty with none.
    QString GetSelectedItem() const;
    // Its "Duration"; 0 with none or when it has none.
    double GetSelectedItemDuration() const;
    // Runs the search for the edit's text; an empty text searches nothing. The connection's
    // error passes to the caller.
    void Search();

    TDBSelectItemTreeView* TreeView() const { return fTreeView; }
    QLineEdit* SearchEdit() const { return edSearch; }

protected:
    // Escape closes with Cancel, also from the search field.
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    TDBSelectItemTreeView* fTreeView;
    QLineEdit* edSearch;
};
