/*
 * Stores the connection that derived dialogs work on and builds their row of OK and Cancel
 * buttons, handing both back through reference parameters; connecting OK to an action is left to
 * the derived dialog.
 */
#include "DB/GUI/BaseDBForm.h"

#include "Classes/Routines/Translation.h"

#include <QBoxLayout>
#include <QPushButton>

TBaseDBForm::TBaseDBForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase)
    : TBaseInstanceForm(iOwner, iInstance), fDatabase(std::move(iDatabase)) {}

void TBaseDBForm::AddOkCancelButtons(QBoxLayout& iLayout, QPushButton*& oOk, QPushButton*& oCancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    oOk = new QPushButton(Translate("OK"), this);
    oCancel = new QPushButton(Translate("Cancel"), this);
    oOk->setDefault(true);
    buttons->addWidget(oOk);
    buttons->addWidget(oCancel);
    iLayout.addLayout(buttons);
    SetCancelButton(oCancel);
}
