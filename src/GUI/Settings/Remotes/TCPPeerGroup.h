#pragma once

#include "Classes/Remote/BaseTCPRemote.h"

#include <QGroupBox>

class QLineEdit;

// The group "TCP/IP Parameters" of a remote dialog: the peer's host and port.
class TTCPPeerGroup : public QGroupBox {
public:
    explicit TTCPPeerGroup(QWidget* iParent);

    QLineEdit* GetHostEdit() const { return edHost; }
    QLineEdit* GetPortEdit() const { return edPort; }
    void Load(ITCPRemote& iRemote);
    // A port text that is no number stores iPortWhenNoNumber, or keeps the remote's port when
    // that is negative.
    void Save(ITCPRemote& ioRemote, int iPortWhenNoNumber = -1);

private:
    QLineEdit* edHost;
    QLineEdit* edPort;
};
