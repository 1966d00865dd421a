/*
 * Builds the dialog in code and derives both its result and the state of OK from the list's
 * selection. User clicks, SetItems() and SetItemIndex() end in SelectionChanged(), which asks
 * GetItemIndex() whether there is something to return. A caller fills the list first and sets the
 * index afterwards, since an index is checked against the entries present.
 */
#include "DB/GUI/SelectSingleItemForm.h"

#include "Classes/Routines/Translation.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectSingleItemForm::TSelectSingleItemForm(QWidget* iOwner) : QDialog(iOwner) {
    setWindowTitle(Translate("Select Item"));
    auto* layout = new QVBoxLayout(this);
    lbItems = new QListWidget(this);
    layout->addWidget(lbItems);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbItems, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(lbItems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* iItem) {
        // A double click can leave its entry deselected, for instance with Ctrl held; accepting
        // then would make GetItemIndex() return -1.
        if (iItem && iItem->isSelected())
            accept();
    });
    resize(320, 360);
    SelectionChanged();
}

void TSelectSingleItemForm::SetItems(const IStringsPtr& iItems) {
    lbItems->clear();
    for (int i = 0; iItems && i < iItems->GetCount(); ++i)
        lbItems->addItem(iItems->GetItem(i));
    SelectionChanged();
}

void TSelectSingleItemForm::SetItemIndex(int iIndex) {
    if (iIndex < 0 || iIndex >= lbItems->count()) {
        lbItems->clearSelection();
        lbItems->setCurrentRow(-1);
    } else {
        lbItems->setCurrentRow(iIndex);
    }
    SelectionChanged();
}

int TSelectSingleItemForm::GetItemIndex() const {
    // The selection counts, not the current row, which can remain set while nothing is selected.
    const QList<QListWidgetItem*> selected = lbItems->selectedItems();
    return selected.isEmpty() ? -1 : lbItems->row(selected.front());
}

void TSelectSingleItemForm::SelectionChanged() {
    btnOk->setEnabled(GetItemIndex() >= 0);
}
