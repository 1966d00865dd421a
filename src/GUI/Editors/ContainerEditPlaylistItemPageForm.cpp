/*
 * Shows the inner playlist of a container item in a read-only tree under a toolbar with two
 * commands. Loading an item points the tree at that playlist, and releasing the item or destroying
 * the page detaches it again. The load command reads the chosen files into a new playlist and
 * assigns it to the content in one step. The mix editor command opens a modal dialog on the
 * selected items or on the whole content. The playlist is looked up from fItem at each use through
 * Content(), so no second reference to it has to be kept in step.
 */
#include "GUI/Editors/ContainerEditPlaylistItemPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/GraphicalCueingModuleInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/PlaylistFileFilter.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/PlaylistView/PlaylistTools.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QToolBar>
#include <QVBoxLayout>

// Only the toolbar exists after construction; the tree and the layout that holds both are made in
// FormCreate.
TContainerEditPlaylistItemPageForm::TContainerEditPlaylistItemPageForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance), tbToolbar(new QToolBar(this)) {
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbLoad = tbToolbar->addAction(Translate("Load..."));
    tbLoad->setObjectName(QStringLiteral("tbLoad"));
    tbToolbar->addSeparator();
    tbMixEditor = tbToolbar->addAction(Translate("Mix Editor"));
    tbMixEditor->setObjectName(QStringLiteral("tbMixEditor"));
    connect(tbLoad, &QAction::triggered, this, [this] { LoadClicked(); });
    connect(tbMixEditor, &QAction::triggered, this, [this] { MixEditorClicked(); });
}

TContainerEditPlaylistItemPageForm::~TContainerEditPlaylistItemPageForm() {
    // The tree is a child widget, which Qt deletes in the QWidget destructor after the members of
    // this page are gone, so it lets go of the playlist here. It is null when FormCreate never
    // ran.
    if (fContainerContent)
        fContainerContent->SetList(nullptr);
}

void TContainerEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    // The indexes follow the order of the PNGImageAttribute entries in the class declaration, so
    // reordering those means changing them here too.
    if (TPngImageList* images = GetImageList()) {
        tbLoad->setIcon(images->GetIcon(0));
        tbMixEditor->setIcon(images->GetIcon(1));
    }
    // Without a graphical cueing module the command is hidden, but the action object still exists
    // and can be used without a null check.
    tbMixEditor->setVisible(FindModule<IGraphicalCueingModule>(fInstance) != nullptr);
    fContainerContent =
        new TTextPlaylistTreeView(this, QStringLiteral("ContainerContentPlaylist"), fInstance);
    fContainerContent->setObjectName(QStringLiteral("fContainerContent"));
    // The content changes through the page's own commands.
    fContainerContent->SetReadOnly(true);
    fContainerContent->SetColumnVisible(TTextPlaylistTreeView::colTime, false);
    fContainerContent->header()->setSectionResizeMode(TTextPlaylistTreeView::colTitle, QHeaderView::Stretch);
    fContainerContent->setColumnWidth(TTextPlaylistTreeView::colNumber, 30);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbToolbar);
    layout->addWidget(fContainerContent, 1);
}

bool TContainerEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem,
                                                      const ISerializablePtr&) {
    // The second test is needed because an item may implement both interfaces. A null item fails
    // the first cast and is refused.
    return std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem) &&
           !std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem);
}

IPlaylistPtr TContainerEditPlaylistItemPageForm::Content() {
    const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(fItem);
    // Null when no item is loaded or the item is no container; callers have to expect that.
    return container ? container->GetPlaylist() : nullptr;
}

void TContainerEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    fContainerContent->SetList(Content());
}

void TContainerEditPlaylistItemPageForm::DoReleaseItem() {
    TBaseEditPlaylistItemPageForm::DoReleaseItem();
    if (fContainerContent)
        fContainerContent->SetList(nullptr);
}

void TContainerEditPlaylistItemPageForm::LoadClicked() {
    QFileDialog dialog(this, Translate("Load Playlist Content"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(PlaylistFileFilters(fInstance, InterfaceID<IPlaylistImporter>(), true));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() == QDialog::Accepted)
        LoadContentFiles(dialog.selectedFiles());
}

void TContainerEditPlaylistItemPageForm::LoadContentFiles(const QStringList& iFiles) {
    const IPlaylistPtr content = Content();
    if (iFiles.isEmpty() || !content)
        return;
    // Every file is read before the content changes, so a bad file changes nothing.
    const std::vector<IPlaylistPtr> loaded = LoadPlaylistFiles(fInstance, iFiles);
    // The files are joined in a separate playlist and reach the content by a single Assign, which
    // replaces what was there: files of 3 and 2 items leave 5, in the order LoadPlaylistFiles
    // returned them.
    const auto combined = std::dynamic_pointer_cast<IPlaylist>(content->CreateEmpty());
    for (const IPlaylistPtr& playlist : loaded)
        combined->Append(playlist, true);
    content->Assign(combined);
}

IPlaylistPtr TContainerEditPlaylistItemPageForm::GetMixEditorPlaylist() {
    auto selection = std::dynamic_pointer_cast<IPlaylist>(fContainerContent->GetSelection());
    // A missing or an empty selection falls back to the whole content, which may itself be null.
    if (selection && selection->GetCount() > 0)
        return selection;
    return Content();
}

void TContainerEditPlaylistItemPageForm::MixEditorClicked() {
    const IPlaylistPtr playlist = GetMixEditorPlaylist();
    if (!playlist)
        return;
    // The dialog has no parent, so the unique_ptr is its only owner and destroys it after exec
    // returns. The playlist must be set before exec, which blocks until the dialog closes.
    std::unique_ptr<TMixEditorForm> editor(CreateInstanceForm<TMixEditorForm>(nullptr, fInstance));
    editor->SetSetCustomizedFlag(true);
    editor->SetPlaylist(playlist);
    editor->exec();
}
