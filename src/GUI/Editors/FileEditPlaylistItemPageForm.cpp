/*
 * Builds the two boxes for the file names and offers the tab only for file items. Loading and
 * saving need no code here, because the links in the header bind both fields to the item.
 */
#include "GUI/Editors/FileEditPlaylistItemPageForm.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Routines/Translation.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TFileEditPlaylistItemPageForm::TFileEditPlaylistItemPageForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {
    auto* layout = new QVBoxLayout(this);
    auto* file = new QGroupBox(Translate("Filename/URL"), this);
    edFilename = new QLineEdit(file);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    (new QVBoxLayout(file))->addWidget(edFilename);
    auto* backup = new QGroupBox(Translate("Backup Filename (managed automatically by database)"), this);
    edBackupFilename = new QLineEdit(backup);
    edBackupFilename->setObjectName(QStringLiteral("edBackupFilename"));
    // The operator can still select and copy the name, but not change it.
    edBackupFilename->setReadOnly(true);
    (new QVBoxLayout(backup))->addWidget(edBackupFilename);
    layout->addWidget(file);
    layout->addWidget(backup);
    layout->addStretch(1);
}

// The cast also gives null for a null item, which is therefore turned down like any other kind of
// item.
bool TFileEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr&) {
    return std::dynamic_pointer_cast<IFilePlaylistItem>(iItem) != nullptr;
}
