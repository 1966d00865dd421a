/*
 * Shows a provider's tree and value changes from one of two sources and turns a double-clicked
 * parameter into a command. DoLoad picks the source: while the remote is active and enabled, its
 * messages arrive in DoProcessMessage and the tree model reads the remote's tree; otherwise
 * ticking the box makes StartOwnMonitor connect, and a timer polls the socket and feeds a second
 * consumer. That consumer's events send requests or note changes in fOwnPending under fOwnLock,
 * and FinishOwn updates the views once the lock is released. MakeCommand adds confirmed commands
 * to fClonedCommands, which DoSave copies to the remote.
 */
#include "modules/EmberPlus/EmberPlusConsumerRemoteConfigForm.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PngImageList.h"
#include "modules/EmberPlus/EditEmberPlusCommandsForm.h"
#include "modules/EmberPlus/EmberPlusConsumer.h"
#include "modules/EmberPlus/EmberPlusMonitorModel.h"
#include "modules/EmberPlus/GlowTreeGridModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <chrono>
#include <string>
#include <utility>

namespace {

// The images of the class, in their declared order.
enum TImage { iEmpty, iOk, iFolder, iMisc };

// Throws for an object of another kind, null included, so fRemote is never null once the
// constructor has run.
IEmberPlusConsumerRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<IEmberPlusConsumerRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

QTreeView* NamedView(const char* iName, QWidget* iParent) {
    auto* view = new QTreeView(iParent);
    view->setObjectName(QString::fromLatin1(iName));
    // Keeps a double-click from opening a cell editor: here it starts a command.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformRowHeights(true);
    view->header()->setStretchLastSection(true);
    return view;
}

QLabel* Hint(QWidget* iParent) {
    return new QLabel(Translate("Double-click a parameter to add it to the command list."), iParent);
}

} // namespace

// The dialog's own line to the provider: connected at once, read without waiting.
struct TEmberPlusConsumerRemoteConfigForm::TOwnConnection {
    // Must stay declared before Socket, which is built on it and has to be destroyed first.
    asio::io_context Context;
    asio::ip::tcp::socket Socket{Context};

    // Raises what stopped the connect; a provider that does not answer in time counts.
    void Connect(const QString& iHost, quint16 iPort) {
        Disconnect();
        // Stands for "no answer yet": it is still there after the wait only if neither handler has
        // stored a result.
        asio::error_code result = asio::error::would_block;
        asio::ip::tcp::resolver resolver(Context);
        resolver.async_resolve(
            iHost.toStdString(), std::to_string(iPort),
            [&](const asio::error_code& iError, const asio::ip::tcp::resolver::results_type& iEndpoints) {
                if (iError) {
                    result = iError;
                    return;
                }
                // Tries the resolved endpoints in turn until one accepts. It starts inside the
                // resolve handler, so name lookup and connect share one time limit.
                asio::async_connect(Socket, iEndpoints,
                                    [&](const asio::error_code& iConnectError,
                                        const asio::ip::tcp::endpoint&) { result = iConnectError; });
            });
        // Disconnect above stopped the context. Without the restart run_for would return at once,
        // with result still would_block, and every connect would be reported as timed out.
        Context.restart();
        // Blocks the calling thread for up to five seconds, but returns as soon as no handler is
        // left to wait for.
        Context.run_for(std::chrono::seconds(5));
        if (result == asio::error::would_block) {
            Disconnect();
            throw Exception(Translate("Connection to %1:%2 timed out").arg(iHost).arg(iPort));
        }
        if (result) {
            Disconnect();
            throw Exception(QString::fromStdString(result.message()));
        }
    }
    // All that has come, without waiting; empty when nothing has (or the line is gone).
    QByteArray ReadAvailable() {
        if (!Socket.is_open())
            return QByteArray();
        asio::error_code error;
        const std::size_t available = Socket.available(error);
        if (error || available == 0)
            return QByteArray();
        // Left uninitialised because read_some overwrites it. At least one byte is waiting, so the
        // read does not block; bytes that arrive after the count was taken are left for the next
        // tick.
        QByteArray data(qsizetype(available), Qt::Uninitialized);
        const std::size_t read = Socket.read_some(asio::buffer(data.data(), available), error);
        // Cuts the buffer to what was really read. An error gives an empty array, which the caller
        // treats like a tick without input.
        data.resize(error ? 0 : qsizetype(read));
        return data;
    }
    void Write(const QByteArray& iBytes) {
        if (!Socket.is_open())
            return;
        asio::error_code ignored;
        // Blocks until all bytes are written or an error ends it. The overload with an error code
        // is needed because this runs inside a consumer event, where a broken line must not throw.
        asio::write(Socket, asio::buffer(iBytes.constData(), std::size_t(iBytes.size())), ignored);
    }
    // Unread input goes with the socket.
    void Disconnect() {
        asio::error_code ignored;
        if (Socket.is_open()) {
            Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            Socket.close(ignored);
        }
        // Makes a later run return at once until Connect restarts the context.
        Context.stop();
    }
};

// iObject is moved into the base, so the remote is taken from fObject. The widgets, models and
// timer belong to their Qt parents; only the remote, the command copy, the consumer and the
// connection are held by smart pointers.
TEmberPlusConsumerRemoteConfigForm::TEmberPlusConsumerRemoteConfigForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance,
                                                                       void* iData, IInterfacePtr iObject)
    : TBaseTCPRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)), fRemote(RemoteOf(fObject)),
      fClonedCommands(CreateObject<TEmberPlusCommandList>(fInstance)),
      fClient(std::make_unique<TOwnConnection>()), fTimer(new QTimer(this)) {
    fTimer->setInterval(10);
    connect(fTimer, &QTimer::timeout, this, [this] { OwnTimerTick(); });

    QWidget* connection = GetPages()->widget(0);
    auto* gbMonitor = new QGroupBox(Translate("Monitor"), connection);
    auto* monitor = new QVBoxLayout(gbMonitor);
    cbEnableMonitor = new QCheckBox(Translate("Enable Monitor"), gbMonitor);
    cbEnableMonitor->setObjectName(QStringLiteral("cbEnableMonitor"));
    monitor->addWidget(cbEnableMonitor);
    vstMonitor = NamedView("vstMonitor", gbMonitor);
    vstMonitor->setRootIsDecorated(false);
    fMonitorModel = new TEmberPlusMonitorModel(vstMonitor);
    vstMonitor->setModel(fMonitorModel);
    vstMonitor->setColumnWidth(0, 260);
    monitor->addWidget(vstMonitor, 1);
    monitor->addWidget(Hint(gbMonitor));
    // In place of the stretch that closes the page: the monitor takes the height.
    QLayoutItem* stretch = GetConnectionLayout()->takeAt(GetConnectionLayout()->count() - 1);
    // takeAt hands the item over to the caller, so the layout no longer deletes it.
    delete stretch;
    GetConnectionLayout()->addWidget(gbMonitor, 1);
    // Uses clicked because setChecked does not emit it: DoLoad and a failed start can set the box
    // without starting or stopping a connection.
    connect(cbEnableMonitor, &QCheckBox::clicked, this,
            [this](bool iChecked) { EnableMonitorClicked(iChecked); });
    connect(vstMonitor, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& iIndex) { MonitorDoubleClicked(iIndex); });

    tsCommands = new QWidget(GetPages());
    tsCommands->setObjectName(QStringLiteral("tsCommands"));
    (new QVBoxLayout(tsCommands))->setContentsMargins(0, 0, 0, 0);
    GetPages()->addTab(tsCommands, Translate("Commands"));

    auto* tsTree = new QWidget(GetPages());
    tsTree->setObjectName(QStringLiteral("tsTree"));
    auto* tree = new QVBoxLayout(tsTree);
    tvTree = NamedView("tvTree", tsTree);
    fTreeModel = new TGlowTreeGridModel(tvTree);
    tvTree->setModel(fTreeModel);
    tvTree->setColumnWidth(0, 260);
    tree->addWidget(tvTree, 1);
    tree->addWidget(Hint(tsTree));
    GetPages()->addTab(tsTree, Translate("Parameter Tree"));
    connect(tvTree, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& iIndex) { TreeDoubleClicked(iIndex); });
    resize(560, 480);
}

// Defined here, where TOwnConnection and TEmberPlusConsumer are complete types, as their
// unique_ptr members need. The reader is cleared explicitly because StopOwnMonitor leaves it in
// place when the remote is the source.
TEmberPlusConsumerRemoteConfigForm::~TEmberPlusConsumerRemoteConfigForm() {
    if (fObserving && fMessageQueue)
        fMessageQueue->EndObserve(fRemote);
    FormDestroy();
    // The models read through the remote or the own consumer: neither once the dialog goes.
    fTreeModel->SetReader(nullptr);
    StopOwnMonitor();
}

void TEmberPlusConsumerRemoteConfigForm::FormCreate() {
    fCommandsEditForm = CreateInstanceForm<TEditEmberPlusCommandsForm>(tsCommands, fInstance, false);
    // Turns the form into an embedded child instead of a window. Changing the flags hides a
    // widget, hence the show call below.
    fCommandsEditForm->setWindowFlags(Qt::Widget);
    tsCommands->layout()->addWidget(fCommandsEditForm);
    // This is the list that DoLoad fills and DoSave writes back, so the editor and MakeCommand
    // work on the same commands.
    fCommandsEditForm->SetList(fClonedCommands);
    fCommandsEditForm->show();
    TBaseTCPRemoteConfigForm::FormCreate();
    // iMisc is 3, so four images are needed; with three or fewer both models go without icons.
    if (TPngImageList* images = GetImageList(); images && images->GetCount() > iMisc) {
        fMonitorModel->SetIcons(images->GetIcon(iOk), images->GetIcon(iEmpty));
        fTreeModel->SetIcons(images->GetIcon(iFolder), images->GetIcon(iMisc));
    }
}

void TEmberPlusConsumerRemoteConfigForm::DoLoad() {
    TBaseTCPRemoteConfigForm::DoLoad();
    fClonedCommands->Copy(fRemote->GetCommands());
    fActiveAndEnabled = fRemote->GetActive() && fRemote->GetEnabled();
    if (!fActiveAndEnabled) {
        cbEnableMonitor->setEnabled(true);
        cbEnableMonitor->setChecked(false);
        return;
    }
    GetHostEdit()->setEnabled(false);
    GetPortEdit()->setEnabled(false);
    cbEnableMonitor->setEnabled(false);
    cbEnableMonitor->setChecked(true);
    // A repeated load must not observe twice, since the destructor ends the observation once.
    if (!fObserving) {
        fMessageQueue->BeginObserve(fRemote);
        fObserving = true;
    }
    // The remote's tree, read under its lock; the remote may drop it at any time.
    const std::weak_ptr<IEmberPlusConsumerRemote> remote = fRemote;
    fTreeModel->SetReader([remote](const std::function<void(TGlowTree&)>& iReader) {
        const IEmberPlusConsumerRemotePtr running = remote.lock();
        return running && running->ReadTree(iReader);
    });
    fTreeModel->Refill();
    tvTree->expandAll();
}

void TEmberPlusConsumerRemoteConfigForm::DoSave() {
    TBaseTCPRemoteConfigForm::DoSave();
    fRemote->GetCommands()->Copy(fClonedCommands);
}

void TEmberPlusConsumerRemoteConfigForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (!fActiveAndEnabled || !cbEnableMonitor->isChecked())
        return;
    // Values alone leave the rows as they are, so a repaint is enough; a changed tree needs a
    // refill. The count is checked because both entries are read below.
    if (iMessage->GetMessageType() == cEmberPlusParameterChanged && iMessage->GetDataCount() >= 2) {
        tvTree->viewport()->update();
        fMonitorModel->Add(iMessage->GetData(0).toString(), iMessage->GetData(1).toString());
    } else if (iMessage->GetMessageType() == cEmberPlusTreeChanged) {
        fTreeModel->Refill();
        tvTree->expandAll();
    }
}

void TEmberPlusConsumerRemoteConfigForm::EnableMonitorClicked(bool iChecked) {
    // While the remote is the source, an own connection must not replace its reader.
    if (fActiveAndEnabled)
        return;
    if (iChecked)
        StartOwnMonitor();
    else
        StopOwnMonitor();
}

void TEmberPlusConsumerRemoteConfigForm::StartOwnMonitor() {
    try {
        bool ok = false;
        const int port = GetPortEdit()->text().trimmed().toInt(&ok);
        // The range is checked before the cast: 70000 parses as an int, but as quint16 it would
        // become 4464.
        if (!ok || port < 0 || port > 65535)
            throw Exception(Translate("'%1' is not a valid port").arg(GetPortEdit()->text()));
        fClient->Connect(GetHostEdit()->text().trimmed(), quint16(port));
        fTimer->start();
        {
            std::lock_guard lock(fOwnLock);
            fConsumer = std::make_unique<TEmberPlusConsumer>();
            // Requests go straight out, inside the consumer call and under fOwnLock. The other two
            // events only take notes, as the views must not be refilled under that lock.
            fConsumer->fOnSendBytes = [this](TEmberPlusConsumer&, const QByteArray& iBytes) {
                fClient->Write(iBytes);
            };
            fConsumer->fOnTreeChanged = [this](TEmberPlusConsumer&) { fOwnPending.TreeChanged = true; };
            fConsumer->fOnParameterChanged = [this](TEmberPlusConsumer&, TGlowTreeParameter& iParameter) {
                fOwnPending.Changes.append({iParameter.GetIDPath(), iParameter.GetValue()});
            };
        }
        // Takes fOwnLock itself, and std::mutex is not recursive: whatever makes the model read
        // must run with the lock released.
        fTreeModel->SetReader([this](const std::function<void(TGlowTree&)>& iReader) {
            std::lock_guard lock(fOwnLock);
            if (!fConsumer)
                return false;
            iReader(fConsumer->GetTree());
            return true;
        });
        {
            std::lock_guard lock(fOwnLock);
            // Sends the first request, so the connection and the send event must be in place
            // before it.
            fConsumer->GetTree().Enumerate();
        }
        FinishOwn();
        GetHostEdit()->setEnabled(false);
        GetPortEdit()->setEnabled(false);
    } catch (const Exception& e) {
        StopOwnMonitor();
        cbEnableMonitor->setChecked(false);
        MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

// Also runs after a failed start and from the destructor, so each step must tolerate a monitor
// that never began. Rows already in the monitor list stay.
void TEmberPlusConsumerRemoteConfigForm::StopOwnMonitor() {
    fTimer->stop();
    {
        std::lock_guard lock(fOwnLock);
        fConsumer.reset();
        fOwnPending = TOwnOutcome();
    }
    if (!fActiveAndEnabled) {
        fTreeModel->SetReader(nullptr);
        fTreeModel->Refill();
        GetHostEdit()->setEnabled(true);
        GetPortEdit()->setEnabled(true);
    }
    fClient->Disconnect();
}

void TEmberPlusConsumerRemoteConfigForm::OwnTimerTick() {
    const QByteArray data = fClient->ReadAvailable();
    if (data.isEmpty())
        return;
    {
        std::lock_guard lock(fOwnLock);
        if (!fConsumer)
            return;
        // A chunk may end in the middle of a frame; the consumer keeps the rest until the next
        // tick.
        fConsumer->DataReceived(data);
    }
    FinishOwn();
}

void TEmberPlusConsumerRemoteConfigForm::FinishOwn() {
    TOwnOutcome outcome;
    {
        std::lock_guard lock(fOwnLock);
        // Takes the notes and leaves an empty outcome, so no change is shown twice.
        outcome = std::exchange(fOwnPending, TOwnOutcome());
    }
    // One refill covers any number of changes, values included. A chunk that adds a parameter and
    // changes two values gives one refill and two monitor rows.
    if (outcome.TreeChanged) {
        fTreeModel->Refill();
        tvTree->expandAll();
    } else if (!outcome.Changes.isEmpty()) {
        tvTree->viewport()->update();
    }
    for (const auto& [path, value] : outcome.Changes)
        fMonitorModel->Add(path, value);
}

bool TEmberPlusConsumerRemoteConfigForm::MakeCommand(const QString& iParameter, const QString& iValue) {
    const auto command = CreateObject<TEmberPlusCommand>(fInstance);
    command->SetParameter(iParameter);
    command->SetValue(iValue);
    // On cancel the new command is simply dropped and the list stays untouched.
    if (!ShowObjectConfigForm(fInstance, command, nullptr))
        return false;
    fClonedCommands->Add(command);
    return true;
}

void TEmberPlusConsumerRemoteConfigForm::TreeDoubleClicked(const QModelIndex& iIndex) {
    // The value as the tree holds it now; a row whose parameter is gone gives nothing.
    if (const auto parameter = fTreeModel->ParameterAt(iIndex))
        MakeCommand(parameter->IDPath, parameter->Value);
}

void TEmberPlusConsumerRemoteConfigForm::MonitorDoubleClicked(const QModelIndex& iIndex) {
    if (!iIndex.isValid())
        return;
    const int row = iIndex.row();
    const TEmberPlusMessage message = fMonitorModel->At(row);
    // The rows may have moved up under the bound while the command's dialog was open.
    const quint64 dropped = fMonitorModel->Dropped();
    // Rows dropped meanwhile shift the clicked one up: with row 7 and the count going from 100 to
    // 103, row 4 is marked.
    if (MakeCommand(message.Parameter, message.Value))
        fMonitorModel->MarkAdded(row - int(fMonitorModel->Dropped() - dropped));
}
