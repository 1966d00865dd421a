/*
 * Embeds a cue editor form in a properties tab and relays between it and the host. Items, source
 * controls and requests to release the file go down to the editor, while its request for a source
 * control comes back through a callback and on to the host. The editor pointer stays null when no
 * editor class is registered, so each relay checks it first.
 */
#include "GUI/Editors/CueEditorEditPlaylistItemPageForm.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "GUI/Editors/BaseCueEditorForm.h"

#include <QVBoxLayout>

TCueEditorEditPlaylistItemPageForm::TCueEditorEditPlaylistItemPageForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {}

TCueEditorEditPlaylistItemPageForm::~TCueEditorEditPlaylistItemPageForm() {
    // The editor's callback captures this page, so the editor goes first, while the page is still
    // whole, instead of later with the other child widgets.
    delete fCueEditor;
}

void TCueEditorEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fCueEditor = CreateCueEditor(this, fInstance);
    if (!fCueEditor)
        return;
    // Plain widget flags make the form part of the layout instead of a window of its own. Changing
    // the flags hides a widget in Qt, hence the show() at the end.
    fCueEditor->setWindowFlags(Qt::Widget);
    layout->addWidget(fCueEditor);
    fCueEditor->OnGetPFLSourceControl = [this](TBaseCueEditorForm&) { return GetPFLSourceControl(); };
    fCueEditor->show();
}

bool TCueEditorEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem,
                                                      const ISerializablePtr&) {
    return iItem && iItem->IsCueable();
}

ISourceControlPtr TCueEditorEditPlaylistItemPageForm::GetPFLSourceControl() {
    if (!fSourceControl) {
        if (!OnWantSourceControl)
            throw Exception(QStringLiteral("WantSourceControl not set"));
        // The host hands its new source control to every page, this one included.
        OnWantSourceControl(*this);
    }
    // Read again after the request, because the host answers by calling SetSourceControl during
    // it; still null if the host supplied none.
    return fSourceControl;
}

void TCueEditorEditPlaylistItemPageForm::SetSourceControl(const ISourceControlPtr& iValue) {
    TBaseEditPlaylistItemPageForm::SetSourceControl(iValue);
    if (fCueEditor)
        fCueEditor->SetSourceControl(iValue);
}

void TCueEditorEditPlaylistItemPageForm::ReleaseFile() {
    TBaseEditPlaylistItemPageForm::ReleaseFile();
    if (fCueEditor)
        fCueEditor->ReleaseFile();
}

void TCueEditorEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    if (fCueEditor)
        fCueEditor->SetItem(fItem);
}

void TCueEditorEditPlaylistItemPageForm::DoReleaseItem() {
    TBaseEditPlaylistItemPageForm::DoReleaseItem();
    if (fCueEditor) {
        // ReleaseItem drops only the page's references; the editor holds its own and must be told
        // separately.
        fCueEditor->SetSourceControl(nullptr);
        fCueEditor->SetItem(nullptr);
    }
}
