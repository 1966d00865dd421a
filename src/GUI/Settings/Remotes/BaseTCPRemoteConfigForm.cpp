/*
 * Builds the "Connection" page with host and port and moves the port between its edit field and
 * the remote. The host has no code here, since the class declaration links edHost to "Host".
 * Derived dialogs extend the page through fConnectionLayout.
 */
#include "GUI/Settings/Remotes/BaseTCPRemoteConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Never returns null: an object that is no ITCPRemote raises EIntfCastError.
ITCPRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<ITCPRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

} // namespace

TBaseTCPRemoteConfigForm::TBaseTCPRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Configure Remote Control"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    auto* tsConnection = new QWidget(pcMain);
    tsConnection->setObjectName(QStringLiteral("tsConnection"));
    pcMain->addTab(tsConnection, Translate("Connection"));
    fConnectionLayout = new QVBoxLayout(tsConnection);

    auto* gbParameters = new QGroupBox(Translate("TCP/IP Parameters"), tsConnection);
    auto* parameters = new QFormLayout(gbParameters);
    edHost = new QLineEdit(gbParameters);
    edHost->setObjectName(QStringLiteral("edHost"));
    parameters->addRow(Translate("Host name or IP:"), edHost);
    edPort = new QLineEdit(gbParameters);
    edPort->setObjectName(QStringLiteral("edPort"));
    // The pattern takes zero to five digits, so an emptied field is accepted while typing and it
    // is DoSave that has to deal with it.
    edPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edPort));
    parameters->addRow(Translate("Port:"), edPort);
    fConnectionLayout->addWidget(gbParameters);
    // The stretch takes up the spare height. A group appended with addWidget lands below it;
    // insertWidget with a smaller index puts one above.
    fConnectionLayout->addStretch(1);
}

void TBaseTCPRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    edPort->setText(QString::number(RemoteOf(fObject)->GetPort()));
}

void TBaseTCPRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    bool ok = false;
    // An empty text does not convert and leaves ok false, so the remote's port is not overwritten
    // with 0.
    const int port = edPort->text().toInt(&ok);
    if (ok)
        RemoteOf(fObject)->SetPort(port);
}
