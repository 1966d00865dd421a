#include "DB/GUI/DBLoginForm.h"

#include "Classes/Routines/Translation.h"
#include "DB/Access/DBConnectionPro.h"
#include "GUI/Forms/GUIContext.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDBLoginForm::TDBLoginForm(QWidget* iOwner, std::vector<IDBConnectionPtr> iDatabases,
                           IInstanceDataPtr iInstance)
    : QDialog(iOwner), fInstance(std::move(iInstance)), fDatabases(std::move(iDatabases)) {
    setWindowTitle(QStringLiteral("VELMAR CORAVEL ") + Translate("Database Login"));
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setFixedSize(80, 80);
    picture->setPixmap(StoreIcon(QStringLiteral("dbicon_database"), 64).pixmap(64, 64));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    right->addWidget(new QLabel(Translate("Database:"), this));
    lbDatabases = new QListWidget(this);
    right->addWidget(lbDatabases);
    auto* form = new QFormLayout;
    edUser = new QLineEdit(this);
    edPassword = new QLineEdit(this);
    edPassword->setEchoMode(QLineEdit::Password);
    form->addRow(Translate("User:"), edUser);
    form->addRow(Translate("Password:"), edPassword);
    right->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    right->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (const IDBConnectionPtr& database : fDatabases)
        lbDatabases->addItem(database->GetCaption());
    lbDatabases->setCurrentRow(0);
    connect(lbDatabases, &QListWidget::currentRowChanged, this, [this] { DatabaseSelected(); });
    connect(lbDatabases, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    DatabaseSelected();
    setFixedSize(sizeHint().expandedTo(QSize(420, 260)));
}

void TDBLoginForm::DatabaseSelected() {
    const int index = GetSelectedIndex();
    if (index < 0 || index >= int(fDatabases.size()))
        return;
    const IDBConnectionPtr& database = fDatabases[std::size_t(index)];
    const bool takesLogin = std::dynamic_pointer_cast<IDBConnectionPro>(database) != nullptr;
    edUser->setEnabled(takesLogin);
    edPassword->setEnabled(takesLogin);
    if (!takesLogin)
        return;
    // A connection that asks for the login in the management software never shows its
    // stored one.
    if (database->GetOptions().Contains(TDBOption::dboManagementLogin)) {
        edUser->clear();
        edPassword->clear();
    } else {
        edUser->setText(database->GetUser());
        edPassword->setText(database->GetPassword());
    }
}

int TDBLoginForm::GetSelectedIndex() const {
    return lbDatabases->currentRow();
}

QString TDBLoginForm::GetUser() const {
    return edUser->text();
}

QString TDBLoginForm::GetPassword() const {
    return edPassword->text();
}
