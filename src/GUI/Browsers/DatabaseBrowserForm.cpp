/*
 * Puts the database tree into a browser page and inserts its selection on Enter or a double click.
 * The base form builds the tree and routes both gestures to InsertSelection, which runs under
 * ReportingErrors. The derived form adds a Reload that works from the focused node.
 */
#include "GUI/Browsers/DatabaseBrowserForm.h"

#include "GUI/Browsers/DatabaseTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "Playlist/Model/Playlist.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TBaseDatabaseBrowserForm::~TBaseDatabaseBrowserForm() {
    FormDestroy();
    // Still null when the form goes before FormCreate has made the tree.
    if (fTreeView)
        fTreeView->removeEventFilter(this);
}

void TBaseDatabaseBrowserForm::FormCreate() {
    TBaseVTBrowserForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTreeView = new TDatabaseTreeView(this, fInstance);
    fTreeView->setObjectName(QStringLiteral("TreeView"));
    layout->addWidget(fTreeView);
    fVirtualTree = fTreeView;
    fTreeView->installEventFilter(this);
    connect(fTreeView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (fTreeView->FocusedIsItem())
            ReportingErrors([&] { InsertSelection(TInsertPosition::ipAuto); });
    });
    DoLoadSkin();
    Reload();
}

bool TBaseDatabaseBrowserForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == fTreeView && iEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(iEvent);
        // Qt reports the main key as Return and the keypad's as Enter. With nothing selected the
        // key goes on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && fTreeView->HasSelectedNodes()) {
            ReportingErrors([&] { InsertSelection(TInsertPosition::ipAuto); });
            return true;
        }
    }
    return TBaseVTBrowserForm::eventFilter(iWatched, iEvent);
}

IPlaylistPtr TBaseDatabaseBrowserForm::GetSelection() {
    return fTreeView ? fTreeView->GetSelection() : TBaseVTBrowserForm::GetSelection();
}

TDatabaseBrowserForm::~TDatabaseBrowserForm() {
    FormDestroy();
}

void TDatabaseBrowserForm::Reload() {
    if (!fTreeView)
        return;
    const QModelIndex focused = fTreeView->currentIndex();
    if (!focused.isValid())
        return;
    // A top-level node has no parent to close and reopen, so Reload leaves the tree as it is.
    const QModelIndex parent = focused.parent();
    if (!parent.isValid())
        return;
    fTreeView->collapse(parent);
    fTreeView->expand(parent);
}
