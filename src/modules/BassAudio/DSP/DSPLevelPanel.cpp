/*
 * Builds one captioned level row for a dialog and hands back both the row and the meter inside it.
 */
#include "modules/BassAudio/DSP/DSPLevelPanel.h"

#include "GUI/Controls/Peakmeter.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget* CreateDSPLevelPanel(QWidget* iParent, const IInstanceDataPtr& iInstance, const QString& iName,
                             const QString& iCaption, TPeakmeter*& oMeter) {
    auto* panel = new QWidget(iParent);
    panel->setObjectName(iName);
    panel->setFixedHeight(32);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(iCaption, panel);
    caption->setFixedWidth(46);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    // The panel owns the meter through the layout, so oMeter is valid only as long as the panel
    // lives and must not be deleted separately.
    oMeter = new TPeakmeter(panel, iInstance);
    oMeter->SetOrientation(TPeakmeterOrientation::poHorizontal);
    layout->addWidget(oMeter, 1);
    return panel;
}
