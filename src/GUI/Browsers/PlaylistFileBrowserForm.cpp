/*
 * Shows the items of one playlist file as a browser page. The file name comes from the open
 * dialog, a caller or a saved XML element, and SaveAsXML writes it back under the attribute that
 * the XML constructor reads. FormCreate makes the playlist for the page, and Reload fills it by
 * way of a second, temporary playlist.
 */
#include "GUI/Browsers/PlaylistFileBrowserForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/PlaylistFileFilter.h"
#include "GUI/PlaylistView/TextPlaylistTreeView.h"
#include "Playlist/Model/Playlist.h"

#include <QFileDialog>

TPlaylistFileBrowserForm::TPlaylistFileBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   const QString& iCustomCaption, const QString& iFilename)
    : TBasePlaylistBrowserForm(iOwner, iInstance, iCustomCaption), fFilename(iFilename) {}

// Without an element the file name stays empty, and Reload then does nothing.
TPlaylistFileBrowserForm::TPlaylistFileBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   const ISXMLNodePtr& iXML)
    : TBasePlaylistBrowserForm(iOwner, iInstance, iXML),
      fFilename(iXML ? iXML->GetAttribute(QStringLiteral("Filename")) : QString()) {}

TPlaylistFileBrowserForm::~TPlaylistFileBrowserForm() {
    FormDestroy();
}

TBaseBrowserForm* TPlaylistFileBrowserForm::AskInteractive(const IInstanceDataPtr& iInstance) {
    const QString file = QFileDialog::getOpenFileName(
        nullptr, Translate("Open Playlist"),
        GetDefaultDirectory(iInstance->GetConfig(), TDefaultDirectory::ddAddPlaylistBrowser, QString()),
        PlaylistFileFilters(iInstance, InterfaceID<IPlaylistImporter>(), true).join(QStringLiteral(";;")));
    // A cancelled dialog returns an empty name, which gives no browser.
    return file.isEmpty() ? nullptr
                          : CreateInstanceForm<TPlaylistFileBrowserForm>(nullptr, iInstance, QString(), file);
}

void TPlaylistFileBrowserForm::FormCreate() {
    // The playlist is set before the base FormCreate runs, and the tree view is touched after it;
    // keep this order.
    fPlaylist = CreateObject<TPlaylist>(fInstance);
    TBasePlaylistBrowserForm::FormCreate();
    fTreeView->SetColumnVisible(TTextPlaylistTreeView::colTime, false);
    try {
        Reload();
    } catch (const std::exception& e) {
        // The page stays with an empty list; the reason goes where errors are read.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
    }
}

void TPlaylistFileBrowserForm::Reload() {
    if (fFilename.isEmpty())
        return;
    // The file is read into a playlist of its own first. If LoadFromFile throws, Clear is not
    // reached and the shown list keeps its items.
    const IPlaylistPtr loaded = CreateObject<TPlaylist>(fInstance);
    loaded->LoadFromFile(fFilename);
    // The lock lives to the end of the method, so it spans both Clear and Append.
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    fPlaylist->Clear();
    fPlaylist->Append(loaded, true);
}

ISXMLNodePtr TPlaylistFileBrowserForm::SaveAsXML(const ISXMLDocumentPtr& iDocument) {
    ISXMLNodePtr node = TBasePlaylistBrowserForm::SaveAsXML(iDocument);
    node->SetAttribute(QStringLiteral("Filename"), fFilename);
    return node;
}
