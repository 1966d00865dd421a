#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

class TBaseCueEditorForm;

// The tab "Cue Editor" of cueable items: the preferred registered cue editor on the
// dialog's clone, pre-listening on the dialog's source control. Markers go into the clone
// as they are set. Without any cue editor class the tab stays empty.
class TCueEditorEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm,
                                           public virtual IDefaultPlaybackEditPlaylistItemPage {
    ONDALIS_FORM(TCueEditorEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("CueEditor"), ClassDescriptionAttribute("Cue Editor"),
                 ClassPriorityAttribute(100))
public:
    TCueEditorEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TCueEditorEditPlaylistItemPageForm() override;

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;
    void SetSourceControl(const ISourceControlPtr& iValue) override;
    void ReleaseFile() override;
    // The page's source control, asking the host to make one first when there is none.
    ISourceControlPtr GetPFLSourceControl();

    TBaseCueEditorForm* GetCueEditor() const { return fCueEditor; }

protected:
    void FormCreate() override;
    void DoLoadItem() override;
    void DoReleaseItem() override;

private:
    TBaseCueEditorForm* fCueEditor = nullptr;
};
