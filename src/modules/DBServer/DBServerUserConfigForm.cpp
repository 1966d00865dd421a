/*
 * Builds the dialog of a database user and moves the values between its widgets and the user
 * object. The constructor only creates the widgets, DoLoad fills them from the user, and DoSave
 * writes them back through the setters. Until DoSave runs, edits and generated passwords live in
 * the widgets alone.
 */
#include "modules/DBServer/DBServerUserConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDBServerUserConfigForm::TDBServerUserConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Database User"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbAuthentication = new QGroupBox(Translate("Authentication"), pnlMain);
    auto* authentication = new QFormLayout(gbAuthentication);
    edLogin = new QLineEdit(gbAuthentication);
    edLogin->setObjectName(QStringLiteral("edLogin"));
    authentication->addRow(Translate("Username:"), edLogin);
    auto* password = new QWidget(gbAuthentication);
    auto* passwordRow = new QHBoxLayout(password);
    // Without margins the edit and its button line up with the other fields of the form layout.
    passwordRow->setContentsMargins(0, 0, 0, 0);
    // The field keeps the normal echo of QLineEdit, so a generated password can be read and
    // copied. After saving, the user object can return only its digest.
    edPassword = new QLineEdit(password);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    btnGenerate = new QPushButton(Translate("Generate random"), password);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    passwordRow->addWidget(edPassword);
    passwordRow->addWidget(btnGenerate);
    authentication->addRow(Translate("New Password:"), password);
    layout->addWidget(gbAuthentication);

    auto* gbDescription = new QGroupBox(Translate("Description"), pnlMain);
    edDescription = new QLineEdit(gbDescription);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    (new QVBoxLayout(gbDescription))->addWidget(edDescription);
    layout->addWidget(gbDescription);

    auto* gbPermissions = new QGroupBox(Translate("Permissions"), pnlMain);
    auto* permissions = new QFormLayout(gbPermissions);
    cbUserLevel = new QComboBox(gbPermissions);
    cbUserLevel->setObjectName(QStringLiteral("cbUserLevel"));
    // The items are added in enum order with no gaps, because DoLoad and DoSave use the index as
    // the numeric value of TDBUserLevel. Sorting or filtering the list would assign wrong levels.
    for (int i = 0; i < EnumCount<TDBUserLevel>(); ++i)
        cbUserLevel->addItem(Translate(TEnum<TDBUserLevel>::ToCaption(TDBUserLevel(i))));
    permissions->addRow(Translate("User Level:"), cbUserLevel);
    layout->addWidget(gbPermissions);
    layout->addStretch();

    // Twelve letters and digits rather than eight digits: a guess takes far longer.
    connect(btnGenerate, &QPushButton::clicked, this,
            [this] { edPassword->setText(TDBServerUser::GenerateRandomPassword()); });
}

// The form holds its object as a general interface. An object that is not a database user raises
// EIntfCastError here instead of giving a null pointer to the callers.
IDBServerUserPtr TDBServerUserConfigForm::User() const {
    auto user = std::dynamic_pointer_cast<IDBServerUser>(fObject);
    if (!user)
        throw EIntfCastError();
    return user;
}

void TDBServerUserConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IDBServerUserPtr user = User();
    edLogin->setText(user->GetLogin());
    // GetPassword returns the digest, so it must not be loaded here: DoSave would take it for a
    // new password and hash it.
    edPassword->clear();
    edDescription->setText(user->GetDescription());
    cbUserLevel->setCurrentIndex(int(user->GetUserLevel()));
}

void TDBServerUserConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IDBServerUserPtr user = User();
    user->SetLogin(edLogin->text());
    user->SetDescription(edDescription->text());
    // A combo box without a selection has index -1, which is no level. The user then keeps the one
    // it has.
    if (cbUserLevel->currentIndex() >= 0)
        user->SetUserLevel(TDBUserLevel(cbUserLevel->currentIndex()));
    if (!edPassword->text().isEmpty())
        user->SetPassword(edPassword->text());
}
