/*
 * Builds the settings dialog of the TCP server remote and says which control edits which of its
 * fields. The constructor creates one "Connection" tab with two group boxes, one for the address
 * and one for the password and prefix, and fills no values in. DeclaredLinks pairs the four line
 * edits with field names, so a new setting needs both a control and a link.
 */
#include "modules/TCPRemote/TCPServerRemoteConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

// The names must be spelled as in TTCPServerRemote's persistent fields, since the link is by text
// and the compiler cannot check it. The list is built on the first call and the same object is
// returned afterwards.
const TLinkToList& TTCPServerRemoteConfigForm::DeclaredLinks() {
    static const TLinkToList sLinks{LinkTo(&TTCPServerRemoteConfigForm::edPort, "Port"),
                                    LinkTo(&TTCPServerRemoteConfigForm::edBindIP, "BindIP"),
                                    LinkTo(&TTCPServerRemoteConfigForm::edPassword, "Password"),
                                    LinkTo(&TTCPServerRemoteConfigForm::edCommandPrefix, "CommandPrefix")};
    return sLinks;
}

TTCPServerRemoteConfigForm::TTCPServerRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    auto* tsConnection = new QWidget(pcMain);
    tsConnection->setObjectName(QStringLiteral("tsConnection"));
    pcMain->addTab(tsConnection, Translate("Connection"));
    auto* connection = new QVBoxLayout(tsConnection);

    auto* gbParameters = new QGroupBox(Translate("TCP/IP Parameters"), tsConnection);
    auto* parameters = new QFormLayout(gbParameters);
    edPort = new QLineEdit(gbParameters);
    edPort->setObjectName(QStringLiteral("edPort"));
    // Accepts zero to five digits, so the field can be emptied while typing; letters, signs and
    // blanks are refused.
    edPort->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edPort));
    parameters->addRow(Translate("Port:"), edPort);
    edBindIP = new QLineEdit(gbParameters);
    edBindIP->setObjectName(QStringLiteral("edBindIP"));
    parameters->addRow(Translate("Bind IP:"), edBindIP);
    // Describes the rule of TTCPServerRemote::BindAddresses to the user; a change of that rule
    // must be repeated in this text.
    auto* lblAccess = new QLabel(
        Translate("Without a password and without a bind IP, only programs on this computer can connect "
                  "(127.0.0.1). Set a password before opening the server to the network: every command "
                  "line it accepts is executed."),
        gbParameters);
    lblAccess->setObjectName(QStringLiteral("lblAccess"));
    lblAccess->setWordWrap(true);
    // Beside the address it speaks of.
    parameters->addRow(lblAccess);
    connection->addWidget(gbParameters);

    auto* gbSettings = new QGroupBox(Translate("Settings"), tsConnection);
    auto* settings = new QFormLayout(gbSettings);
    edPassword = new QLineEdit(gbSettings);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    // Shows mask characters instead of the text; text() still returns what was typed.
    edPassword->setEchoMode(QLineEdit::Password);
    settings->addRow(Translate("Password:"), edPassword);
    edCommandPrefix = new QLineEdit(gbSettings);
    edCommandPrefix->setObjectName(QStringLiteral("edCommandPrefix"));
    settings->addRow(Translate("Command prefix:"), edCommandPrefix);
    connection->addWidget(gbSettings);

    // Takes up the spare height, so that the two boxes stay together at the top of the tab.
    connection->addStretch(1);
}
