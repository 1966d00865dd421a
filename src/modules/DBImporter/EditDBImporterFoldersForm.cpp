/*
 * Gives the folders page its own tree view for monitored folders.
 */
#include "modules/DBImporter/EditDBImporterFoldersForm.h"

#include "modules/DBImporter/DBImporterFolderListTreeView.h"

void TEditDBImporterFoldersForm::CreateTreeView() {
    fTreeView = new TDBImporterFolderListTreeView(this, fRuntime, fInstance);
}
