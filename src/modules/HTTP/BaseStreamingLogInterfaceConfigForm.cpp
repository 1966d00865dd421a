#include "modules/HTTP/BaseStreamingLogInterfaceConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

TBaseStreamingLogInterfaceConfigForm::TBaseStreamingLogInterfaceConfigForm(QWidget* iOwner,
                                                                           const IInstanceDataPtr& iInstance,
                                                                           void* iData, IInterfacePtr iObject)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QVBoxLayout* layout = AddGeneralPage(Translate("General"));
    auto* gbStream = new QGroupBox(Translate("Stream Parameters"));
    fStreamLayout = new QFormLayout(gbStream);
    edURL = new QLineEdit(gbStream);
    edURL->setObjectName(QStringLiteral("edURL"));
    fStreamLayout->addRow(Translate("Server URL:"), edURL);
    fStreamLayout->addRow(QString(), new QLabel(Translate("e.g. http://server:8000"), gbStream));
    edPassword = new QLineEdit(gbStream);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    fStreamLayout->addRow(Translate("Password:"), edPassword);
    layout->addWidget(gbStream);

    auto* gbLogFormat = new QGroupBox(Translate("Log Format"));
    edLogFormat = new QLineEdit(gbLogFormat);
    edLogFormat->setObjectName(QStringLiteral("edLogFormat"));
    (new QVBoxLayout(gbLogFormat))->addWidget(edLogFormat);
    layout->addWidget(gbLogFormat);

    auto* gbOptions = new QGroupBox(Translate("Options"));
    auto* options = new QFormLayout(gbOptions);
    // The field and its up-down are one control: text that is no whole number leaves the
    // value where it was.
    udTitleUpdateDelay = new QSpinBox(gbOptions);
    udTitleUpdateDelay->setObjectName(QStringLiteral("udTitleUpdateDelay"));
    udTitleUpdateDelay->setRange(0, 3600);
    options->addRow(Translate("Delay (seconds):"), udTitleUpdateDelay);
    layout->addWidget(gbOptions);
    layout->addStretch(1);
}

int TBaseStreamingLogInterfaceConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IBaseStreamingLogInterface>(iObject) ? 1 : 0;
}

IBaseStreamingLogInterfacePtr TBaseStreamingLogInterfaceConfigForm::StreamingLogInterface() const {
    auto logInterface = std::dynamic_pointer_cast<IBaseStreamingLogInterface>(fObject);
    if (!logInterface)
        throw EIntfCastError();
    return logInterface;
}

void TBaseStreamingLogInterfaceConfigForm::DoLoad() {
    TBaseLogInterfaceConfigForm::DoLoad();
    const IBaseStreamingLogInterfacePtr logInterface = StreamingLogInterface();
    edURL->setText(logInterface->GetURL());
    edPassword->setText(logInterface->GetPassword());
    edLogFormat->setText(logInterface->GetLogFormat());
    udTitleUpdateDelay->setValue(logInterface->GetTitleUpdateDelay());
}

void TBaseStreamingLogInterfaceConfigForm::DoSave() {
    TBaseLogInterfaceConfigForm::DoSave();
    const IBaseStreamingLogInterfacePtr logInterface = StreamingLogInterface();
    logInterface->SetURL(edURL->text());
    logInterface->SetPassword(edPassword->text());
    logInterface->SetLogFormat(edLogFormat->text());
    udTitleUpdateDelay->interpretText();
    logInterface->SetTitleUpdateDelay(udTitleUpdateDelay->value());
}
