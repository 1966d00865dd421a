/*
 * Copies the custom colours of QColorDialog, which the whole application shares, from the
 * configuration and back, with the same keys both ways.
 */
#include "GUI/Editors/CustomColors.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "GUI/Controls/ColorBox.h"

#include <QColorDialog>

namespace {

const QString cCategory = QStringLiteral("preferences");
const QString cSection = QStringLiteral("CustomColors");

// Index 0 gives "ColorA", index 2 "ColorC".
QString Key(int iIndex) {
    return QStringLiteral("Color") + QChar(u'A' + iIndex);
}

} // namespace

void LoadCustomColors(const IInstanceDataPtr& iInstance) {
    const IConfigurationPtr config = iInstance->GetConfig();
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        // ColorNone is the default passed for a key without a colour; such a slot keeps the colour
        // it has.
        const TColor color = config->ReadColor(cCategory, cSection, Key(i), ColorNone);
        if (color != ColorNone)
            QColorDialog::setCustomColor(i, ColorOfTColor(color));
    }
}

void SaveCustomColors(const IInstanceDataPtr& iInstance) {
    const IConfigurationPtr config = iInstance->GetConfig();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        config->WriteColor(cCategory, cSection, Key(i), TColorOfColor(QColorDialog::customColor(i)));
}
