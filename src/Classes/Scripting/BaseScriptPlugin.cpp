/*
 * Gives script plug-in classes one common, translated type description.
 */
#include "Classes/Scripting/BaseScriptPlugin.h"

#include "Classes/Routines/Translation.h"

QString TBaseScriptPlugin::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("OndalisScript extension");
}
