#include "modules/TCPRemote/TCPClientRemoteConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TTCPClientRemoteConfigForm::TTCPClientRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseTCPRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QWidget* page = GetPages()->widget(0);
    auto* gbSettings = new QGroupBox(Translate("Settings"), page);
    auto* settings = new QFormLayout(gbSettings);
    edPassword = new QLineEdit(gbSettings);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    settings->addRow(Translate("Password:"), edPassword);
    edCommandPrefix = new QLineEdit(gbSettings);
    edCommandPrefix->setObjectName(QStringLiteral("edCommandPrefix"));
    settings->addRow(Translate("Command prefix:"), edCommandPrefix);
    // Above the stretch that closes the page.
    GetConnectionLayout()->insertWidget(GetConnectionLayout()->count() - 1, gbSettings);
}
