/*
 * Builds the page "General" of the e-mail action's dialog and carries three texts between its
 * editors and the action. The constructor just creates the widgets; DoLoad fills them and DoSave
 * writes them back. Both let the base class do its part first and then reach the action through
 * the ISendEmailAction interface of fObject.
 */
#include "modules/SMTP/SendEmailActionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/SMTP/SendEmailAction.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// A null pointer fails the cast as well, so a caller gets either a usable action or
// EIntfCastError, never null.
std::shared_ptr<ISendEmailAction> EmailActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<ISendEmailAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TSendEmailActionConfigForm::TSendEmailActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsGeneral = new QWidget(GetPages());
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    // Index 0 puts the page before those the base class has added, and the next line makes it the
    // one shown first.
    GetPages()->insertTab(0, tsGeneral, Translate("General"));
    GetPages()->setCurrentIndex(0);
    auto* form = new QFormLayout(tsGeneral);
    edRecipient = new QLineEdit(tsGeneral);
    edRecipient->setObjectName(QStringLiteral("edRecipient"));
    form->addRow(Translate("Recipients:"), edRecipient);
    edSubject = new QLineEdit(tsGeneral);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    form->addRow(Translate("Subject:"), edSubject);
    mmBody = new QPlainTextEdit(tsGeneral);
    mmBody->setObjectName(QStringLiteral("mmBody"));
    // Without wrapping, each line on the screen is one line of the body.
    mmBody->setLineWrapMode(QPlainTextEdit::NoWrap);
    form->addRow(Translate("Body:"), mmBody);
}

// Gives 0 for null too, and unlike EmailActionOf it does not raise.
int TSendEmailActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ISendEmailAction>(iObject) ? 2 : 0;
}

void TSendEmailActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = EmailActionOf(fObject);
    edRecipient->setText(action->GetRecipient());
    edSubject->setText(action->GetSubject());
    mmBody->setPlainText(action->GetBody());
}

void TSendEmailActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = EmailActionOf(fObject);
    action->SetRecipient(edRecipient->text());
    action->SetSubject(edSubject->text());
    action->SetBody(mmBody->toPlainText());
}
