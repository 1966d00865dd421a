#pragma once

#include "Classes/Lists/Strings.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// "Select Item": a list from which the user picks one entry. OK is enabled exactly while an
// entry is selected; a double click on one picks it.
class TSelectSingleItemForm : public QDialog {
public:
    explicit TSelectSingleItemForm(QWidget* iOwner = nullptr);

    // Shows the lines as they are.
    void SetItems(const IStringsPtr& iItems);
    void SetItemIndex(int iIndex);
    int GetItemIndex() const;

    QListWidget* lbItems;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void SelectionChanged();
};
