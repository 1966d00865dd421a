/*
 * Pairs a browser host with an editor for one item at a time and keeps the browser layout in a
 * file in the root folder between starts. Both ways of picking a file, the host's insert callback
 * and a drop on the right panel, end in OpenItemEditor, which replaces the open editor. The editor
 * is not held in a field but found by its parent among the forms that OpenEditPlaylistItemForms
 * returns. The destructor works in a fixed order: editors, layout file, browser host.
 */
#include "GUI/MainWindow/TagFilesForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/BaseBrowserForm.h"
#include "GUI/Browsers/BrowserHostForm.h"
#include "GUI/Browsers/BrowserInterfaces.h"
#include "GUI/Browsers/BrowserOption.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/FormTranslation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString cLayoutFile = QStringLiteral("OndalisTag.kxb");

// Null when the drag comes from another application, as Qt then knows no source object, or when
// the source offers no playlist. Callers take null as "not ours" and leave the event to the base
// class.
IPersistentListDragSource* DragSource(const QDropEvent& iEvent) {
    auto* source = dynamic_cast<IPersistentListDragSource*>(iEvent.source());
    return source && source->HasDragData(InterfaceID<IPlaylist>()) ? source : nullptr;
}

// The desktop, or the home folder on a system without a desktop folder.
QString StartFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

} // namespace

TTagFilesForm::TTagFilesForm(IInstanceDataPtr iInstance) : fInstance(std::move(iInstance)) {
    pnlBrowser = new QWidget(this);
    pnlRight = new QWidget(this);
    lblHint = new QLabel(Translate("Double click an audio file to start tagging."), pnlRight);
    setWindowTitle(QStringLiteral("VELMAR CORAVEL ") + Translate("File Tagger"));
    setObjectName(QStringLiteral("TTagFilesForm"));
    pnlBrowser->setObjectName(QStringLiteral("pnlBrowser"));
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlRight->setFixedWidth(780);
    pnlRight->setAcceptDrops(true);
    pnlRight->installEventFilter(this);
    lblHint->setAlignment(Qt::AlignCenter);
    auto* rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lblHint);
    auto* browserLayout = new QVBoxLayout(pnlBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pnlBrowser, 1);
    layout->addWidget(pnlRight);
    resize(1400, 800);
    TranslateComponent(this);

    if (ReadBrowserOptions(fInstance).Contains(TBrowserOption::boOldStyle))
        fBrowserHost = CreateInstanceForm<TOldBrowserHostForm>(pnlBrowser, fInstance);
    else
        fBrowserHost = CreateInstanceForm<TNewBrowserHostForm>(pnlBrowser, fInstance);
    // Takes away the form's window nature so that it can sit in the panel. Changing the flags
    // hides a widget, hence the explicit show() afterwards.
    fBrowserHost->setWindowFlags(Qt::Widget);
    browserLayout->addWidget(fBrowserHost);
    fBrowserHost->show();
    fBrowserHost->SetOnInsert([this](TBaseBrowserHostForm&, const IPlaylistPtr& iItems, TInsertPosition) {
        ReportingErrors([&] { OpenItemEditor(iItems); });
    });

    // A layout that cannot be read leaves the host as it is; the log says why, since the
    // window's end writes the layout it has over the file.
    try {
        const QString file = fInstance->GetRootFolder() + cLayoutFile;
        // Without a file, as on a first start, the host stays empty and gets the default tree
        // below.
        if (QFile::exists(file)) {
            fBrowserHost->LoadFromXML(CreateXMLDocFromFile(file)->GetDocumentElement());
        }
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning, ExceptionMessage(e));
    }
    // Decided by what the host holds, not by whether a file was there: a layout saved without
    // browsers gets the default tree too.
    if (fBrowserHost->GetCount() == 0) {
        const std::vector<IFactoryClassPtr> trees =
            fInstance->GetFactory().GetClasses<IDirectoryTreeBrowser>();
        // Each of these steps may yield nothing: no tree class, one that opens no directories, or
        // no browser made. The window then opens with an empty host.
        if (!trees.empty())
            if (const auto tree = std::dynamic_pointer_cast<IDirectoryBrowserClass>(trees.front()))
                if (TBaseBrowserForm* browser = tree->CreateInstanceDirectory(fInstance, StartFolder()))
                    fBrowserHost->AddBrowser(browser);
    }
}

TTagFilesForm::~TTagFilesForm() {
    // Qt would free the child forms only in the QWidget destructor, after this window has released
    // fInstance; deleting them here lets them go while it is still held.
    CloseItemEditors();
    // The layout is kept for the next start; a folder that cannot take it loses only that.
    try {
        // Failures have to be caught within the destructor, since an exception leaving it would
        // terminate the program.
        const ISXMLDocumentPtr document = CreateXMLDoc();
        document->SetDocumentElement(fBrowserHost->SaveAsXML(document));
        document->SaveToFile(fInstance->GetRootFolder() + cLayoutFile, true);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning, ExceptionMessage(e));
    }
    // The browsers go before the instance's services they read.
    delete fBrowserHost;
    fBrowserHost = nullptr;
}

void TTagFilesForm::showEvent(QShowEvent* iEvent) {
    QWidget::showEvent(iEvent);
    if (!fFirstShow)
        return;
    fFirstShow = false;
    // Counts errors logged up to the first showing. A layout that failed to load is logged as a
    // warning and does not count.
    const int errors = fInstance->GetLogger()->GetEntries()->GetEntryCount(TLogCategory::lcError);
    if (errors <= 0)
        return;
    // As the playout does: the notice and then the log, without holding up the first showing.
    std::unique_ptr<TMessageForm> form =
        CreateMessageDialogEx(Translate("%1 error(s) occured during initialization.").arg(errors),
                              TMsgDlgType::mtInformation, Translate("Error"), 0, 0, {Translate("OK")});
    // Passing the flags keeps the notice a window; setParent with the parent alone would reset
    // them and embed it in this one.
    form->setParent(this, form->windowFlags());
    form->setModal(false);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // From here Qt owns the notice and frees it on close, so the unique_ptr has to let go of it.
    TMessageForm* message = form.release();
    message->show();
    // The signal comes whether the notice is accepted or dismissed, so the log opens either way.
    // With this window as context, the connection ends if the window goes first.
    connect(message, &QDialog::finished, this, [this] {
        auto* viewer = CreateInstanceForm<TSystemLogViewerForm>(this, fInstance);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->open();
    });
}

TEditPlaylistItemForm* TTagFilesForm::GetItemEditor() const {
    // OpenItemEditor gives its form pnlRight as parent, which tells it from item forms open
    // elsewhere.
    for (TEditPlaylistItemForm* form : OpenEditPlaylistItemForms())
        if (form->parentWidget() == pnlRight)
            return form;
    return nullptr;
}

void TTagFilesForm::CloseItemEditors() {
    // Deletes every listed form, not just the one on the panel. The loop runs over a copy, so it
    // stays valid if a form's destruction changes the list.
    for (TEditPlaylistItemForm* form : std::vector<TEditPlaylistItemForm*>(OpenEditPlaylistItemForms()))
        delete form;
}

void TTagFilesForm::OpenItemEditor(const IPlaylistPtr& iItems) {
    // Done before the check, so a null or empty playlist still closes the open editor.
    CloseItemEditors();
    if (!iItems || iItems->GetCount() == 0)
        return;
    TEditPlaylistItemForm* form = nullptr;
    try {
        form = CreateInstanceForm<TEditPlaylistItemForm>(nullptr, fInstance, iItems->GetItem(0), nullptr,
                                                         TEditPlaylistItemOpenMode::omPlayback, false, false,
                                                         false);
        // The form is made without a parent and embedded here; lifting its size limits afterwards
        // leaves its size to the panel's layout.
        form->setParent(pnlRight, Qt::Widget);
        form->setMinimumSize(0, 0);
        form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        pnlRight->layout()->addWidget(form);
        lblHint->hide();
        form->show();
    } catch (...) {
        // The pointer is still null if the creation itself threw, and deleting null does nothing.
        // The hint returns because the panel is empty again, and the caller gets the error.
        delete form;
        lblHint->show();
        throw;
    }
}

bool TTagFilesForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == pnlRight) {
        if (iEvent->type() == QEvent::DragEnter || iEvent->type() == QEvent::DragMove) {
            // Enter and move events both derive from QDropEvent, so one cast serves both.
            // Accepting them tells Qt that the panel takes the drop.
            auto* event = static_cast<QDropEvent*>(iEvent);
            if (DragSource(*event)) {
                event->acceptProposedAction();
                return true;
            }
        } else if (iEvent->type() == QEvent::Drop) {
            auto* event = static_cast<QDropEvent*>(iEvent);
            if (IPersistentListDragSource* source = DragSource(*event)) {
                event->acceptProposedAction();
                // OpenItemEditor rethrows, and Qt does not support exceptions leaving an event
                // handler, so the call runs inside ReportingErrors. Drag data that is no playlist
                // casts to null, which OpenItemEditor accepts.
                ReportingErrors([&] {
                    OpenItemEditor(
                        std::dynamic_pointer_cast<IPlaylist>(source->GetDragData(InterfaceID<IPlaylist>())));
                });
                return true;
            }
        }
    }
    return QWidget::eventFilter(iWatched, iEvent);
}
