/*
 * Gives the list page its tree view of parameter commands.
 */
#include "modules/EmberPlus/EditEmberPlusCommandsForm.h"

#include "modules/EmberPlus/EmberPlusCommandListTreeView.h"

void TEditEmberPlusCommandsForm::CreateTreeView() {
    fTreeView = new TEmberPlusCommandListTreeView(this, fRuntime, fInstance);
}
