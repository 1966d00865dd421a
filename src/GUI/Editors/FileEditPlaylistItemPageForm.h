#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"
#include "GUI/Forms/ControlLinks.h"

#include <QLineEdit>

// The tab "Audio File" of file items: the file name and the backup file name that the
// database manages. Both are plain bindings of the item's fields.
class TFileEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TFileEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm, ClassIDAttribute("File"),
                 ClassDescriptionAttribute("Audio File"), ClassPriorityAttribute(1))
    ONDALIS_FORM_LINKS(TFileEditPlaylistItemPageForm,
                       LinkTo(&TFileEditPlaylistItemPageForm::edFilename, "Filename"),
                       LinkTo(&TFileEditPlaylistItemPageForm::edBackupFilename, "BackupFilename"))
public:
    TFileEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;

    QLineEdit* edFilename;
    QLineEdit* edBackupFilename;
};
