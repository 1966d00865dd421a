#pragma once

#include "modules/DBServer/DBServerSlot.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TConfigObjectListConfigPageForm;
class TMessageQueue;

// The window of the run mode "dbserver": one server slot for one local connection, its
// switch, mode, ports and certificate files, its users and its log. The slot's settings
// live in the category "dbserver", section "Database <unique ID>", written after every
// change and again when the window goes, so that a server on at exit is on at the next
// run.
class TDBServerMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int cMaxLogLines = 1000;
    inline static const QString cCategory = QStringLiteral("dbserver");

    TDBServerMainForm(IInstanceDataPtr iInstance, ILocalDBConnectionPtr iConnection,
                      QWidget* iParent = nullptr);
    ~TDBServerMainForm() override;

    const std::shared_ptr<TDBServerSlot>& GetSlot() const { return fSlot; }
    // "Database " and the connection's unique ID.
    QString ConfigSection() const;
    // Writes the slot's settings and its users.
    void FlushConfig();

    QCheckBox* GetEnabledBox() const { return cbEnabled; }
    QComboBox* GetModeBox() const { return cbMode; }
    QLineEdit* GetPortEdit() const { return edPort; }
    QLineEdit* GetSSLPortEdit() const { return edSSLPort; }
    QLineEdit* GetCertificateEdit() const { return edCertificate; }
    QGroupBox* GetServerGroup() const { return gbServer; }
    QGroupBox* GetCertificateGroup() const { return gbCertificates; }
    QPlainTextEdit* GetLogView() const { return mmLog; }
    QTabWidget* GetPages() const { return pcMain; }

    // Asks before closing; tests and "Exit" go through the same question.
    bool ConfirmClose();

protected:
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void EnabledClicked();
    void PortEdited(QLineEdit* iEdit, bool iSSL);
    void FileEdited();
    void ChooseFile(QLineEdit* iEdit);
    void AppendLog(const QString& iLine);
    void UpdateGroups();

    IInstanceDataPtr fInstance;
    ILocalDBConnectionPtr fConnection;
    std::shared_ptr<TDBServerSlot> fSlot;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::unique_ptr<TMessageQueue> fUsersChanged;
    bool fLoading = false;

    QTabWidget* pcMain;
    QCheckBox* cbEnabled;
    QGroupBox* gbServer;
    QComboBox* cbMode;
    QLineEdit* edPort;
    QLineEdit* edSSLPort;
    QGroupBox* gbCertificates;
    QLineEdit* edCertificate;
    QLineEdit* edKey;
    QLineEdit* edRootCertificate;
    TConfigObjectListConfigPageForm* fUsersPage = nullptr;
    QPlainTextEdit* mmLog;
};
