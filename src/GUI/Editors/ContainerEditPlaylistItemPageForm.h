#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include <QStringList>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class QAction;
class QToolBar;
class TTextPlaylistTreeView;

// The tab "Content" of containers (not of region containers, which another page serves):
// the inner playlist, edited in place, its loading from playlist files and the mix editor
// on its items.
class TContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TContainerEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("Container"), ClassDescriptionAttribute("Content"),
                 ClassPriorityAttribute(1), PNGImageSizeAttribute(16),
                 PNGImageAttribute("nuvola__16x16__actions__fileopen"),
                 PNGImageAttribute("other__mixeditor16"))
public:
    TContainerEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TContainerEditPlaylistItemPageForm() override;

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;

    // "Load...": the files the operator chose replace the content; none chosen changes nothing.
    void LoadClicked();
    void LoadContentFiles(const QStringList& iFiles);
    // The items the mix editor edits: the selected ones, else all of the content.
    IPlaylistPtr GetMixEditorPlaylist();
    void MixEditorClicked();

    TTextPlaylistTreeView* GetContentView() const { return fContainerContent; }
    QToolBar* tbToolbar;
    QAction* tbLoad;
    QAction* tbMixEditor;

protected:
    void FormCreate() override;
    void DoLoadItem() override;
    void DoReleaseItem() override;

private:
    IPlaylistPtr Content();

    TTextPlaylistTreeView* fContainerContent = nullptr;
};
