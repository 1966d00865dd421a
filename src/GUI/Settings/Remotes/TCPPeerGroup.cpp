/*
 * Shows a TCP remote's host and port in two text fields; edits reach the remote only through Save.
 */
#include "GUI/Settings/Remotes/TCPPeerGroup.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QLineEdit>

TTCPPeerGroup::TTCPPeerGroup(QWidget* iParent) : QGroupBox(Translate("TCP/IP Parameters"), iParent) {
    auto* settings = new QFormLayout(this);
    edHost = new QLineEdit(this);
    edHost->setObjectName(QStringLiteral("edHost"));
    settings->addRow(Translate("Host name or IP:"), edHost);
    edPort = new QLineEdit(this);
    edPort->setObjectName(QStringLiteral("edPort"));
    settings->addRow(Translate("Port:"), edPort);
}

void TTCPPeerGroup::Load(ITCPRemote& iRemote) {
    edHost->setText(iRemote.GetHost());
    edPort->setText(QString::number(iRemote.GetPort()));
}

void TTCPPeerGroup::Save(ITCPRemote& ioRemote, int iPortWhenNoNumber) {
    // The host is stored even when the port text turns out not to be a number.
    ioRemote.SetHost(edHost->text());
    bool ok = false;
    // Blanks around the number do not matter: " 9000 " stores 9000, while "90a" or an empty field
    // leaves ok false and goes to the fallback.
    const int port = edPort->text().trimmed().toInt(&ok);
    if (ok)
        ioRemote.SetPort(port);
    else if (iPortWhenNoNumber >= 0)
        ioRemote.SetPort(iPortWhenNoNumber);
}
