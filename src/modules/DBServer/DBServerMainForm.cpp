/*
 * Builds the server window and ties its controls to one server slot. The slot holds the settings
 * in force: the controls are filled from it, and each user change goes to the slot first and then
 * through FlushConfig to the configuration. Log lines and changes to the user list come back from
 * the slot through two message queues. The constructor depends on its order: log queue, slot,
 * users page, field values, then signal connections. The destructor undoes the parts that refer to
 * the slot before releasing it.
 */
#include "modules/DBServer/DBServerMainForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/TrayIconHiding.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Adds a labelled row with a path field and a browse button, and returns the field. The button's
// object name is derived from the field's, so "edKey" gets "edKeyBrowse". The callback is copied
// into the connection, so the caller's function object need not outlive this call.
QLineEdit* FileRow(QFormLayout* iLayout, QWidget* iParent, const QString& iLabel, const QString& iName,
                   const std::function<void(QLineEdit*)>& iChoose) {
    auto* row = new QWidget(iParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(iName);
    auto* button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(iName + QStringLiteral("Browse"));
    button->setFixedWidth(28);
    layout->addWidget(edit);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, row, [edit, iChoose] { iChoose(edit); });
    iLayout->addRow(iLabel, row);
    return edit;
}

} // namespace

TDBServerMainForm::TDBServerMainForm(IInstanceDataPtr iInstance, ILocalDBConnectionPtr iConnection,
                                     QWidget* iParent)
    : QWidget(iParent), fInstance(std::move(iInstance)), fConnection(std::move(iConnection)) {
    setObjectName(QStringLiteral("DBServerMainForm"));
    setWindowTitle(QStringLiteral("CORAVEL DB Server"));
    setMinimumSize(510, 320);

    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TDBServerMainForm"));
    // Other message types are ignored, and the count is checked before the first data item is
    // read.
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) {
        if (iMessage->GetMessageType() == cDBServerSlotLogMessage && iMessage->GetDataCount() > 0)
            AppendLog(iMessage->GetData(0).toString());
    });

    auto* main = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    main->addWidget(pcMain);

    auto* tsGeneral = new QWidget(pcMain);
    auto* general = new QVBoxLayout(tsGeneral);
    cbEnabled = new QCheckBox(Translate("Enable server"), tsGeneral);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    general->addWidget(cbEnabled);
    gbServer = new QGroupBox(Translate("Server Settings"), tsGeneral);
    gbServer->setObjectName(QStringLiteral("gbServer"));
    auto* server = new QFormLayout(gbServer);
    cbMode = new QComboBox(gbServer);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    // Items are added in the order of the enumeration's values from 0, so a combo index and a mode
    // convert into each other by a plain cast. Sorting or filtering the items would break that.
    for (int i = 0; i < EnumCount<TDBServerMode>(); ++i)
        cbMode->addItem(Translate(TEnum<TDBServerMode>::ToCaption(TDBServerMode(i))));
    server->addRow(Translate("Mode:"), cbMode);
    edPort = new QLineEdit(gbServer);
    edPort->setObjectName(QStringLiteral("edPort"));
    server->addRow(Translate("HTTP Port:"), edPort);
    edSSLPort = new QLineEdit(gbServer);
    edSSLPort->setObjectName(QStringLiteral("edSSLPort"));
    server->addRow(Translate("HTTPS Port:"), edSSLPort);
    general->addWidget(gbServer);
    gbCertificates = new QGroupBox(Translate("SSL Certificate Files"), tsGeneral);
    gbCertificates->setObjectName(QStringLiteral("gbCertificates"));
    auto* certificates = new QFormLayout(gbCertificates);
    const auto choose = [this](QLineEdit* iEdit) { ChooseFile(iEdit); };
    edCertificate = FileRow(certificates, gbCertificates, Translate("Certificate:"),
                            QStringLiteral("edCertificate"), choose);
    edKey = FileRow(certificates, gbCertificates, Translate("Key:"), QStringLiteral("edKey"), choose);
    edRootCertificate = FileRow(certificates, gbCertificates, Translate("Root Certificate:"),
                                QStringLiteral("edRootCertificate"), choose);
    general->addWidget(gbCertificates);
    general->addStretch();
    pcMain->addTab(tsGeneral, Translate("General"));

    auto* tsUsers = new QWidget(pcMain);
    auto* users = new QVBoxLayout(tsUsers);
    pcMain->addTab(tsUsers, Translate("Users"));

    auto* tsLog = new QWidget(pcMain);
    auto* log = new QVBoxLayout(tsLog);
    mmLog = new QPlainTextEdit(tsLog);
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    mmLog->setMaximumBlockCount(cMaxLogLines);
    log->addWidget(mmLog);
    pcMain->addTab(tsLog, Translate("Log"));

    new TTrayIconHiding(this);

    // The slot starts here when its stored settings have it enabled. Its log lines, those
    // of this start too, reach the window as messages: observed before it starts, it has
    // no earlier ones.
    fSlot = CreateObject<TDBServerSlot>(fInstance, fConnection);
    fSlot->AddObserver(fMessageQueue->GetHandle());
    fSlot->SetConfig(fInstance->GetConfig()->ReadSectionValues(cCategory, ConfigSection()));
    fSlot->SetActive(true);
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + fConnection->GetCaption());

    fUsersPage = CreateInstanceForm<TConfigObjectListConfigPageForm>(tsUsers, fInstance, true);
    // The page is made an embedded widget instead of a window of its own. Changing window flags
    // hides a widget in Qt, hence the explicit show below.
    fUsersPage->setWindowFlags(Qt::Widget);
    users->addWidget(fUsersPage);
    fUsersPage->SetList(fSlot->GetUsers());
    fUsersPage->show();

    fLoading = true;
    const IConfigValuesPtr values = fSlot->GetConfig();
    // The controls are filled before their signals are connected, so showing the stored values
    // does not write them back. The numbers come from the slot's getters, the three paths from its
    // configuration values.
    cbEnabled->setChecked(fSlot->GetEnabled());
    cbMode->setCurrentIndex(int(fSlot->GetServerMode()));
    edPort->setText(QString::number(fSlot->GetPort()));
    edSSLPort->setText(QString::number(fSlot->GetSSLPort()));
    edCertificate->setText(values->ReadString(QStringLiteral("SSLCertificateFile"), QString()));
    edKey->setText(values->ReadString(QStringLiteral("SSLKeyFile"), QString()));
    edRootCertificate->setText(values->ReadString(QStringLiteral("SSLRootCertificateFile"), QString()));
    fLoading = false;
    UpdateGroups();

    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code neither switches the server nor saves.
    connect(cbEnabled, &QCheckBox::clicked, this, [this] { EnabledClicked(); });
    connect(cbMode, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        // Qt reports index -1 when a combo box has no current item; the range check keeps such a
        // value from being cast to a mode.
        if (iIndex >= 0 && iIndex < EnumCount<TDBServerMode>()) {
            fSlot->SetServerMode(TDBServerMode(iIndex));
            FlushConfig();
        }
    });
    connect(edPort, &QLineEdit::editingFinished, this, [this] { PortEdited(edPort, false); });
    connect(edSSLPort, &QLineEdit::editingFinished, this, [this] { PortEdited(edSSLPort, true); });
    for (QLineEdit* edit : {edCertificate, edKey, edRootCertificate})
        connect(edit, &QLineEdit::textChanged, this, [this] { FileEdited(); });
    // Users added, changed or removed on the page reach the file at once.
    fUsersChanged = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TDBServerMainForm.Users"));
    // This queue is separate from the log's because its handler does not look at the message type:
    // whatever the user list reports leads to a save.
    fUsersChanged->SetOnMessage([this](const IBaseMessagePtr&) { FlushConfig(); });
    fSlot->GetUsers()->AddObserver(fUsersChanged->GetHandle());
}

// The order matters. The users observer goes first, so removing the page cannot trigger a save
// through it. The page is deleted by hand because Qt would delete child widgets only in the base
// destructor, after the slot's pointer is gone. Settings are written while the slot still exists
// and before it is deactivated. The log queue stays until the slot has stopped and no longer has
// its handle.
TDBServerMainForm::~TDBServerMainForm() {
    fSlot->GetUsers()->RemoveObserver(fUsersChanged->GetHandle());
    delete fUsersPage;
    fUsersPage = nullptr;
    FlushConfig();
    fSlot->SetActive(false);
    fSlot->RemoveObserver(fMessageQueue->GetHandle());
    fSlot.reset();
    fMessageQueue.reset();
}

// The section depends on the connection, so servers for different databases keep separate
// settings.
QString TDBServerMainForm::ConfigSection() const {
    return QStringLiteral("Database %1").arg(fConnection->GetUniqueID());
}

// Takes the values from the slot, not from the controls, so a change must reach the slot before
// this is called. A standard exception from the flush becomes a log line, and the setting stays in
// force in the slot. The destructor can still log this way, as the child widgets exist until its
// body has ended.
void TDBServerMainForm::FlushConfig() {
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteSectionValues(cCategory, ConfigSection(), fSlot->GetConfig());
    try {
        config->Flush();
    } catch (const std::exception& error) {
        AppendLog(Translate("Error writing the configuration: %1").arg(ExceptionMessage(error)));
    }
}

void TDBServerMainForm::EnabledClicked() {
    fSlot->SetEnabled(cbEnabled->isChecked());
    UpdateGroups();
    FlushConfig();
}

void TDBServerMainForm::UpdateGroups() {
    // Settings change while the server is off; they apply at its next start.
    gbServer->setEnabled(!cbEnabled->isChecked());
    gbCertificates->setEnabled(!cbEnabled->isChecked());
}

// Text that is not an integer, such as "abc" or a number too large for int, leaves the slot
// untouched and writes nothing. In both cases the field is then reset from the slot, so it shows
// the port actually held: " 8080 " is trimmed and parsed as 8080, while "abc" gives way to the
// previous port. Setting the text does not emit editingFinished, so this does not call itself
// again.
void TDBServerMainForm::PortEdited(QLineEdit* iEdit, bool iSSL) {
    bool ok = false;
    const int port = iEdit->text().trimmed().toInt(&ok);
    if (ok) {
        if (iSSL)
            fSlot->SetSSLPort(port);
        else
            fSlot->SetPort(port);
        FlushConfig();
    }
    iEdit->setText(QString::number(iSSL ? fSlot->GetSSLPort() : fSlot->GetPort()));
}

// Runs on each text change, typed or set by the file dialog. The slot takes the three paths
// together, so all are passed even when one changed.
void TDBServerMainForm::FileEdited() {
    if (fLoading)
        return;
    fSlot->SetSSLFiles(edCertificate->text(), edKey->text(), edRootCertificate->text());
    FlushConfig();
}

void TDBServerMainForm::ChooseFile(QLineEdit* iEdit) {
    QFileDialog dialog(this, Translate("Select Certificate/Key File"), iEdit->text());
    dialog.setDefaultSuffix(QStringLiteral("pem"));
    dialog.setNameFilters(
        {Translate("Certificate/Key Files") + QStringLiteral(" (*.pem *.crt *.cer *.cert *.key)"),
         Translate("All Files") + QStringLiteral(" (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Setting the text is enough to store the choice: textChanged leads to FileEdited. Cancelling
    // leaves the old path.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        iEdit->setText(dialog.selectedFiles().constFirst());
}

void TDBServerMainForm::AppendLog(const QString& iLine) {
    // The view keeps the last cMaxLogLines lines (its block limit).
    mmLog->appendPlainText(iLine);
    // Scrolls to the newest line, even if the user had scrolled up.
    mmLog->verticalScrollBar()->setValue(mmLog->verticalScrollBar()->maximum());
}

bool TDBServerMainForm::ConfirmClose() {
    return ConfirmDlg(Translate("Exit database server?"), false);
}

// Ignoring the event keeps the window open and the server as it is.
void TDBServerMainForm::closeEvent(QCloseEvent* iEvent) {
    if (ConfirmClose())
        iEvent->accept();
    else
        iEvent->ignore();
}
