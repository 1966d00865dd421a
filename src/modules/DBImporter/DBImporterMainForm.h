#pragma once

#include "modules/DBImporter/DBImporterMonitor.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class TConfigObjectListConfigPageForm;

// The window of the run mode "dbimporter": the status of the files in progress, the
// monitored folders of the database, the log and its file. The monitor runs from the
// window's creation to its destruction; its log lines and refreshes are run on the GUI
// thread while it waits.
class TDBImporterMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int cMaxLogLines = 50;

    // iTicks and iPassInterval: the monitor's clock and pause (the system's and 5000 ms
    // when not given).
    TDBImporterMainForm(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection, QWidget* iParent = nullptr,
                        TDBImporterMonitor::TTickSource iTicks = {},
                        std::uint32_t iPassInterval = TDBImporterMonitor::cPassIntervalMs);
    ~TDBImporterMainForm() override;

    // One line of the log, with the time in front, in the window and (unless iScreenOnly)
    // appended to the log file in effect, whose %-variables are expanded now.
    void AddLogLine(const QString& iText, bool iScreenOnly = false);
    // The folders under the database's prefix and the log file's name into "dbimporter".
    void FlushConfig();
    void RefreshStatusView();

    const IDBImporterFolderListPtr& GetFolders() const { return fFolders; }
    TDBImporterMonitor& GetMonitor() { return *fMonitor; }
    QTreeWidget* GetStatusView() const { return lvStatus; }
    QPlainTextEdit* GetLogView() const { return mmLog; }
    QLineEdit* GetLogFileEdit() const { return edLogFile; }
    QTabWidget* GetPages() const { return pcMain; }
    TConfigObjectListConfigPageForm* GetFoldersPage() const { return fFoldersPage; }
    // The log file's name as it was last taken from the field.
    QString GetLogFile() const { return fLogFile; }
    void SetLogFile(const QString& iValue);

protected:
    void closeEvent(QCloseEvent* iEvent) override;

private:
    // Runs iWork on the GUI thread and returns when it has run.
    void OnGUIThread(const std::function<void()>& iWork);

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fConnection;
    IDBImporterFolderListPtr fFolders;
    // Where the monitor's thread hands its log lines and status changes to this window.
    QObject* fCalls = nullptr;
    std::unique_ptr<TDBImporterMonitor> fMonitor;
    QString fLogFile;

    QTabWidget* pcMain;
    QTreeWidget* lvStatus;
    TConfigObjectListConfigPageForm* fFoldersPage = nullptr;
    QPlainTextEdit* mmLog;
    QLineEdit* edLogFile;
};
