/*
 * Supplies the translated text by which the mix editor module describes itself.
 */
#include "modules/MixEditor/MixEditorModule.h"

#include "Classes/Routines/Translation.h"

QString TMixEditorModule::GetDescription() {
    return Translate("Mix Editor");
}
