#include "GUI/Settings/Actions/DownloadFileActionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "Playlist/Actions/DownloadFileAction.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

std::shared_ptr<IDownloadFileAction> DownloadActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IDownloadFileAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

QLineEdit* NewEdit(QWidget* iParent, const char* iName) {
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromUtf8(iName));
    return edit;
}

} // namespace

TDownloadFileActionConfigForm::TDownloadFileActionConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, void* iData,
                                                             IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* tsGeneral = new QWidget(GetPages());
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    GetPages()->insertTab(0, tsGeneral, Translate("General"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(tsGeneral);
    auto* gbSource = new QGroupBox(Translate("Source URL"), tsGeneral);
    edURL = NewEdit(gbSource, "edURL");
    (new QVBoxLayout(gbSource))->addWidget(edURL);
    layout->addWidget(gbSource);
    auto* gbLogin = new QGroupBox(Translate("Authentication (if required)"), tsGeneral);
    auto* login = new QFormLayout(gbLogin);
    edUser = NewEdit(gbLogin, "edUser");
    edPassword = NewEdit(gbLogin, "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    login->addRow(Translate("User:"), edUser);
    login->addRow(Translate("Password:"), edPassword);
    layout->addWidget(gbLogin);
    auto* gbDestination = new QGroupBox(Translate("Destination Filename"), tsGeneral);
    auto* destination = new QHBoxLayout(gbDestination);
    edLocalFilename = NewEdit(gbDestination, "edLocalFilename");
    btnSelect = new QPushButton(QStringLiteral("..."), gbDestination);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setFixedWidth(28);
    destination->addWidget(edLocalFilename);
    destination->addWidget(btnSelect);
    layout->addWidget(gbDestination);
    layout->addStretch(1);
    sdFilename = NewFileDialog(this, "sdFilename", Translate("Destination Filename"));
    sdFilename->setAcceptMode(QFileDialog::AcceptSave);
    sdFilename->setNameFilters({Translate("Any file") + QStringLiteral(" (*)")});
    connect(btnSelect, &QPushButton::clicked, this, [this] { SelectClicked(); });
}

int TDownloadFileActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDownloadFileAction>(iObject) ? 2 : 0;
}

void TDownloadFileActionConfigForm::SelectClicked() {
    if (!edLocalFilename->text().isEmpty()) {
        const QFileInfo current(edLocalFilename->text());
        sdFilename->setDirectory(current.absolutePath());
        sdFilename->selectFile(current.fileName());
    }
    if (sdFilename->exec() == QDialog::Accepted && !sdFilename->selectedFiles().isEmpty())
        edLocalFilename->setText(QDir::toNativeSeparators(sdFilename->selectedFiles().first()));
}

void TDownloadFileActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const auto action = DownloadActionOf(fObject);
    edURL->setText(action->GetURL());
    edUser->setText(action->GetUser());
    edPassword->setText(action->GetPassword());
    edLocalFilename->setText(action->GetLocalFilename());
}

void TDownloadFileActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    const auto action = DownloadActionOf(fObject);
    action->SetURL(edURL->text());
    action->SetUser(edUser->text());
    action->SetPassword(edPassword->text());
    action->SetLocalFilename(edLocalFilename->text());
}
