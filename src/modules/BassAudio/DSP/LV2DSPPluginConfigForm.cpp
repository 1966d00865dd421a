/*
 * Lets the operator pick one of the installed LV2 effects before the plug-in's dialog is set up,
 * and gives the plug-in the URI of the choice.
 */
#include "modules/BassAudio/DSP/LV2DSPPluginConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/DSP/LV2DSPPlugin.h"

#include <QInputDialog>
#include <QMessageBox>

int TLV2DSPPluginConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<TLV2DSPPlugin>(iObject) ? 3 : 0;
}

bool TLV2DSPPluginConfigForm::PreConfigureObject(const IInstanceDataPtr&, const IInterfacePtr& iObject,
                                                 void*) {
    const auto plugin = std::dynamic_pointer_cast<TLV2DSPPlugin>(iObject);
    // An object of another type has nothing to choose, so its configuration simply goes on.
    if (!plugin)
        return true;
    const std::vector<std::pair<QString, QString>> effects = TLV2World::Create()->Effects();
    if (effects.empty()) {
        QMessageBox::information(nullptr, Translate("LV2 Plugin"),
                                 Translate("No LV2 effect is installed in the system's plug-in folders."));
        return false;
    }
    QStringList names;
    // The URI in the label keeps two effects of the same name apart, which the search by label
    // below depends on.
    for (const auto& [uri, name] : effects)
        names << QStringLiteral("%1 (%2)").arg(name, uri);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(nullptr, Translate("LV2 Plugin"), Translate("Effect:"), names, 0, false, &ok);
    if (!ok)
        return false;
    // The list is not editable, so the chosen text is one of the names, and its index is also that
    // of the effect.
    plugin->SetURI(effects[size_t(names.indexOf(chosen))].first);
    return true;
}
