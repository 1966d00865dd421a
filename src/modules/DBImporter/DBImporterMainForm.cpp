/*
 * Runs the automatic importer behind a window with tabs for the status, the monitored folders and
 * the log. The constructor builds the widgets, loads the folder list and log file name for the
 * connected database, and then starts the monitor, which shares the folder list with the editing
 * page. The monitor reports through two callbacks, both passed to the window's thread before they
 * touch a widget. The destructor goes the other way: it stops the monitor, saves the configuration
 * and then takes the page and the monitor down.
 */
#include "modules/DBImporter/DBImporterMainForm.h"

#include "modules/DBImporter/EditDBImporterFoldersForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/TrayIconHiding.h"
#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

TDBImporterMainForm::TDBImporterMainForm(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection,
                                         QWidget* iParent, TDBImporterMonitor::TTickSource iTicks,
                                         std::uint32_t iPassInterval)
    : QWidget(iParent), fInstance(std::move(iInstance)), fConnection(std::move(iConnection)) {
    setObjectName(QStringLiteral("DBImporterMainForm"));
    setWindowTitle(QStringLiteral("CORAVEL DB ") + Translate("Auto Importer"));
    resize(620, 400);

    auto* main = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    main->addWidget(pcMain);

    lvStatus = new QTreeWidget(pcMain);
    lvStatus->setObjectName(QStringLiteral("lvStatus"));
    lvStatus->setRootIsDecorated(false);
    lvStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvStatus->setHeaderLabels({Translate("Date/Time"), Translate("Filename"), Translate("Status")});
    lvStatus->header()->resizeSection(0, 120);
    lvStatus->header()->resizeSection(1, 253);
    lvStatus->header()->resizeSection(2, 200);
    pcMain->addTab(lvStatus, Translate("Status"));

    auto* tsFolders = new QWidget(pcMain);
    auto* folders = new QVBoxLayout(tsFolders);
    folders->setContentsMargins(0, 0, 0, 0);
    pcMain->addTab(tsFolders, Translate("Monitored Folders"));

    auto* tsLog = new QWidget(pcMain);
    auto* log = new QVBoxLayout(tsLog);
    mmLog = new QPlainTextEdit(tsLog);
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    // Beyond this number of lines the text box drops its oldest ones, so a long run does not grow
    // it without limit. The log file is not shortened.
    mmLog->setMaximumBlockCount(cMaxLogLines);
    log->addWidget(mmLog);
    auto* gbLogFile = new QGroupBox(Translate("Log file"), tsLog);
    auto* logFile = new QHBoxLayout(gbLogFile);
    edLogFile = new QLineEdit(gbLogFile);
    edLogFile->setObjectName(QStringLiteral("edLogFile"));
    auto* btnLogFile = new QPushButton(QStringLiteral("..."), gbLogFile);
    btnLogFile->setObjectName(QStringLiteral("btnLogFile"));
    btnLogFile->setFixedWidth(28);
    logFile->addWidget(edLogFile);
    logFile->addWidget(btnLogFile);
    log->addWidget(gbLogFile);
    pcMain->addTab(tsLog, Translate("Log"));

    new TTrayIconHiding(this);

    const auto list = CreateObject<TDBImporterFolderList>(fInstance);
    list->SetActive(true);
    fFolders = list;
    fFoldersPage = CreateInstanceForm<TEditDBImporterFoldersForm>(tsFolders, fInstance, true);
    // Makes the page an embedded child of the tab; as a form it could otherwise open as a window
    // of its own.
    fFoldersPage->setWindowFlags(Qt::Widget);
    // The folder dialogs offer the connection's folders and storages.
    fFoldersPage->SetConfigData(fConnection.get());
    folders->addWidget(fFoldersPage);
    fFoldersPage->SetList(fFolders);
    fFoldersPage->show();

    const IConfigurationPtr config = fInstance->GetConfig();
    // The unique ID of the database is part of the section names, so each database gets back its
    // own folders. The log file name below has no such part and is shared.
    fFolders->SetConfig(config->ReadMultiSectionValues(cDBImporterCategory,
                                                       DBImporterSectionPrefix(fConnection->GetUniqueID())));
    fLogFile =
        config->ReadString(cDBImporterCategory, cDBImporterOptionsSection, cDBImporterLogfileKey, QString());
    edLogFile->setText(fLogFile);
    // Connected after the stored name has been set, so that loading does not write the
    // configuration straight back.
    connect(edLogFile, &QLineEdit::textChanged, this, [this] { FlushConfig(); });
    // Log lines go to the new name only when editing is finished. Otherwise a line logged during
    // typing would create a file for a half-typed name.
    connect(edLogFile, &QLineEdit::editingFinished, this, [this] { fLogFile = edLogFile->text(); });
    connect(btnLogFile, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getSaveFileName(this, Translate("Select File"), fLogFile,
                                                            Translate("All Files") + QStringLiteral(" (*)"));
        if (!chosen.isEmpty())
            SetLogFile(chosen);
    });

    // Must exist before the monitor starts, since calls from another thread are delivered through
    // it.
    fCalls = new TQueuedCallReceiver(this);
    fMonitor = std::make_unique<TDBImporterMonitor>(
        fInstance, fConnection, fFolders,
        TDBImporterMonitor::TCallbacks{
            [this](const QString& iLine) { OnGUIThread([this, iLine] { AddLogLine(iLine); }); },
            [this] { OnGUIThread([this] { RefreshStatusView(); }); }},
        QString(), std::move(iTicks));
    fMonitor->SetPassInterval(iPassInterval);
    // Comes last, because from here on callbacks can arrive. They use the log and status widgets,
    // fCalls and also fMonitor itself, which is why the monitor is started only after it has been
    // assigned.
    fMonitor->Start();
}

TDBImporterMainForm::~TDBImporterMainForm() {
    // The last pass finishes its ready imports; their log lines still reach this thread.
    fMonitor->Stop([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    FlushConfig();
    // The page holds a plain pointer to the connection, so it is deleted here, while fConnection
    // still keeps the connection alive.
    delete fFoldersPage;
    fFoldersPage = nullptr;
    fMonitor.reset();
    fFolders->SetActive(false);
}

// Runs the work directly when already on the window's thread, because posting a call and waiting
// for it there would block the thread that has to carry it out. From another thread the call
// returns after the work is done, so the captured references stay valid.
void TDBImporterMainForm::OnGUIThread(const std::function<void()>& iWork) {
    if (QThread::currentThread() == thread())
        iWork();
    else
        TQueuedCallEvent::PostAndWait(fCalls, iWork);
}

// Setting the text in code does not send editingFinished, so fLogFile is set here by hand. The
// explicit flush also covers a text that has not changed and therefore sends no signal.
void TDBImporterMainForm::SetLogFile(const QString& iValue) {
    edLogFile->setText(iValue);
    fLogFile = iValue;
    FlushConfig();
}

// Writes the folders and the log file name together, whichever of them has changed. The name comes
// from the edit and not from fLogFile, so a name still being typed is saved as it stands.
void TDBImporterMainForm::FlushConfig() {
    const IConfigurationPtr config = fInstance->GetConfig();
    config->WriteMultiSectionValues(cDBImporterCategory, DBImporterSectionPrefix(fConnection->GetUniqueID()),
                                    fFolders->GetConfig());
    config->WriteString(cDBImporterCategory, cDBImporterOptionsSection, cDBImporterLogfileKey,
                        edLogFile->text());
    // Typing into the log file field writes at every key: a failure goes into the log,
    // not into a message box per key.
    try {
        config->Flush();
    } catch (const std::exception& error) {
        AddLogLine(Translate("Error writing the configuration: %1").arg(ExceptionMessage(error)), true);
    }
}

// Shows a line in the log tab and, unless it is for the screen only or no file is set, appends it
// to the log file. It has to run on the window's thread, as it changes widgets.
void TDBImporterMainForm::AddLogLine(const QString& iText, bool iScreenOnly) {
    const QString line =
        FormatDateTime(QStringLiteral("ddddd tt"), fInstance->FakeNow()) + QStringLiteral(": ") + iText;
    mmLog->appendPlainText(line);
    // Keeps the newest line in view, even if the user had scrolled up.
    mmLog->verticalScrollBar()->setValue(mmLog->verticalScrollBar()->maximum());
    if (iScreenOnly || fLogFile.isEmpty())
        return;
    // A name with date variables gives one file per day; the log is written as UTF-8.
    const QString filename = ExpandVariables(fLogFile, fInstance, nullptr, QString(), fInstance->FakeNow(), 0,
                                             TExpansionTarget::etFileName);
    QFile file(filename);
    // The file is opened and closed for each line, so a name with a date moves to the next file by
    // itself. The flush brings out write errors that buffering would hide. The error is logged
    // with the screen-only flag, because logging it to the same file could fail again without end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write((line + QLatin1Char('\n')).toUtf8()) < 0 || !file.flush())
        AddLogLine(Translate("Error writing to log file %1: %2").arg(filename, file.errorString()), true);
}

// Matches the number of rows to the entries and then rewrites the texts in place. Reusing rows
// instead of clearing the list keeps the scroll position and selection steady during frequent
// updates. The entries come as the window's own copy, so they cannot change during the loop.
void TDBImporterMainForm::RefreshStatusView() {
    const std::vector<TImportInfo> entries = fMonitor->GetEntries();
    // With more entries than the limit, the ones at the start of the list are shown.
    const int rows = std::min<int>(int(entries.size()), TDBImporterMonitor::cMaxStatusEntries);
    // Rows are taken from the end, so the indexes of the remaining ones do not shift. Taking an
    // item out hands it to the caller, who must delete it.
    while (lvStatus->topLevelItemCount() > rows)
        delete lvStatus->takeTopLevelItem(lvStatus->topLevelItemCount() - 1);
    while (lvStatus->topLevelItemCount() < rows)
        lvStatus->addTopLevelItem(new QTreeWidgetItem(lvStatus));
    for (int i = 0; i < rows; ++i) {
        const TImportInfo& entry = entries[std::size_t(i)];
        QTreeWidgetItem* row = lvStatus->topLevelItem(i);
        row->setText(0, FormatDateTime(QStringLiteral("ddddd tt"), entry.TimeFound));
        row->setText(1, entry.Filename);
        row->setText(2, TDBImporterMonitor::StatusText(entry));
    }
}

// Closing ends the importing, so the user is asked first; refusing keeps the window open and the
// monitor running.
void TDBImporterMainForm::closeEvent(QCloseEvent* iEvent) {
    if (ConfirmDlg(Translate("Exit Auto Importer?"), false))
        iEvent->accept();
    else
        iEvent->ignore();
}
