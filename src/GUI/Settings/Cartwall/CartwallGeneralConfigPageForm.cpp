/*
 * Builds the settings page for the cartwall's grid, numbering, timing and window from stored
 * values and writes the controls back in SavePermanently. One part of the values travels in a
 * TCartwallConfig; the time format, the window position and the window options are separate keys
 * of the "gui" category. While the page is open, UpdateCartPlayers passes changes of the switch
 * and the grid on to the engine information and the device configuration, without waiting for a
 * save.
 */
#include "GUI/Settings/Cartwall/CartwallGeneralConfigPageForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Cartwall/CartwallWindowOption.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "Playout/Cartwall/CartwallConfig.h"
#include "Playout/Cartwall/CartwallDeviceSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString cGUICategory = QStringLiteral("gui");
const QString cGUISection = QStringLiteral("Cartwall");
const QString cOwnWindow = QStringLiteral("OwnWindow");
const QString cMonitor = QStringLiteral("Monitor");
const QString cTimeFormatRemain = QStringLiteral("TimeFormatRemain");

// Adds the captions in ordinal order, so that an entry's index is the member's ordinal.
// SavePermanently relies on this when it casts currentIndex back to the enumeration; sorting or
// filtering the list would store the wrong member.
template <KeyedEnum T>
void FillEnumList(QComboBox* iList, T iSelected) {
    for (int i = 0; i < EnumCount<T>(); ++i)
        iList->addItem(Translate(TEnum<T>::ToCaption(T(i))));
    iList->setCurrentIndex(int(iSelected));
}

// The range has to be set before the value: a new QSpinBox covers 0 to 99, so a value of 500 set
// first would be cut to 99. A stored value outside the given range is pulled to the nearest limit.
QSpinBox* NumberEdit(QWidget* iParent, const char* iName, int iMinimum, int iMaximum, int iValue) {
    auto* edit = new QSpinBox(iParent);
    edit->setObjectName(QLatin1String(iName));
    edit->setRange(iMinimum, iMaximum);
    edit->setValue(iValue);
    return edit;
}

} // namespace

QString TCartwallGeneralConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Cartwall"), QStringLiteral("General")});
}

TCartwallGeneralConfigPageForm::TCartwallGeneralConfigPageForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance,
                                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    IConfiguration& config = *fInstance->GetConfig();
    const TCartwallConfig settings = TCartwallConfig::Read(config);

    auto* layout = new QVBoxLayout(pnlMain);
    cbEnabled = new QCheckBox(Translate("Enable Cartwall"), pnlMain);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    cbEnabled->setChecked(settings.Enabled);
    layout->addWidget(cbEnabled);

    auto* gbGrid = new QGroupBox(Translate("Grid"), pnlMain);
    auto* grid = new QHBoxLayout(gbGrid);
    udPlayerCountX = NumberEdit(gbGrid, "udPlayerCountX", 1, cMaxCartwallGridSize, settings.GridWidth);
    udPlayerCountY = NumberEdit(gbGrid, "udPlayerCountY", 1, cMaxCartwallGridSize, settings.GridHeight);
    lblPlayerCount = new QLabel(gbGrid);
    lblPlayerCount->setObjectName(QStringLiteral("lblPlayerCount"));
    grid->addWidget(new QLabel(Translate("Width:"), gbGrid));
    grid->addWidget(udPlayerCountX);
    grid->addWidget(new QLabel(Translate("Height:"), gbGrid));
    grid->addWidget(udPlayerCountY);
    grid->addWidget(lblPlayerCount, 1);
    layout->addWidget(gbGrid);

    auto* form = new QFormLayout;
    cbNumbering = new QComboBox(pnlMain);
    cbNumbering->setObjectName(QStringLiteral("cbNumbering"));
    FillEnumList(cbNumbering, settings.Numbering);
    form->addRow(Translate("Numbering:"), cbNumbering);
    cbDefaultOnAirMode = new QComboBox(pnlMain);
    cbDefaultOnAirMode->setObjectName(QStringLiteral("cbDefaultOnAirMode"));
    FillEnumList(cbDefaultOnAirMode, settings.OnAirMode);
    form->addRow(Translate("Start in mode:"), cbDefaultOnAirMode);
    udEOFWarning = NumberEdit(pnlMain, "udEOFWarning", 0, 1000, settings.EOFWarning);
    form->addRow(Translate("EOF warning:"), udEOFWarning);
    udFadeDuration = NumberEdit(pnlMain, "udFadeDuration", 0, 20000, settings.FadeDuration);
    udFadeDuration->setSingleStep(100);
    form->addRow(Translate("Fade duration:"), udFadeDuration);
    cbTimeFormatRemain = new QComboBox(pnlMain);
    cbTimeFormatRemain->setObjectName(QStringLiteral("cbTimeFormatRemain"));
    cbTimeFormatRemain->setEditable(true);
    QStringList formats;
    FillTimeFormatList(formats);
    cbTimeFormatRemain->addItems(formats);
    // Set after the items are added, because filling an empty combo box selects its first entry
    // and puts that into the edit field. The text need not be one of the listed formats.
    cbTimeFormatRemain->setEditText(
        config.ReadString(cGUICategory, cGUISection, cTimeFormatRemain, QStringLiteral("nn:ss")));
    form->addRow(Translate("Time Format:"), cbTimeFormatRemain);
    layout->addLayout(form);

    auto* gbWindow = new QGroupBox(Translate("Window"), pnlMain);
    auto* window = new QVBoxLayout(gbWindow);
    cbPosition = new QComboBox(gbWindow);
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    cbPosition->addItem(Translate("Embedded in main window"));
    cbPosition->addItem(Translate("Separate window - restore last position or use layout"));
    // The monitors present now decide the entries. Index 0 is the embedded cartwall, index 1 a
    // separate window without a monitor, and monitor n sits at index n + 1, so monitor 1 is index
    // 2.
    const int monitors = int(QGuiApplication::screens().size());
    for (int n = 1; n <= monitors; ++n)
        cbPosition->addItem(Translate("Separate window - maximize on monitor %1").arg(n));
    if (config.ReadOnOff(cGUICategory, cGUISection, cOwnWindow, false)) {
        // A separate window stays separate whatever monitor number is stored.
        const int monitor = config.ReadInteger(cGUICategory, cGUISection, cMonitor, 0);
        // Monitor 2 maps to index 3. With one monitor connected the list ends at index 2, so the
        // clamp picks "maximize on monitor 1"; a negative number ends at index 1, not at the
        // embedded entry.
        cbPosition->setCurrentIndex(std::clamp(monitor + 1, 1, cbPosition->count() - 1));
    } else {
        cbPosition->setCurrentIndex(0);
    }
    window->addWidget(cbPosition);
    clbWindowOptions = new QListWidget(gbWindow);
    clbWindowOptions->setObjectName(QStringLiteral("clbWindowOptions"));
    QStringList captions;
    for (int i = 0; i < EnumCount<TCartwallWindowOption>(); ++i)
        captions << Translate(TEnum<TCartwallWindowOption>::ToCaption(TCartwallWindowOption(i)));
    FillCheckList(clbWindowOptions, captions,
                  ReadOnOffSet(config, cGUICategory, cGUISection, cDefaultCartwallWindowOptions));
    window->addWidget(clbWindowOptions);
    layout->addWidget(gbWindow, 1);

    // Connected once the controls hold their stored values, so filling them sets off no updates;
    // the single call below brings the label, the engine information and the device slots in line
    // with the loaded grid.
    connect(cbEnabled, &QCheckBox::clicked, this, &TCartwallGeneralConfigPageForm::UpdateCartPlayers);
    connect(udPlayerCountX, &QSpinBox::valueChanged, this,
            &TCartwallGeneralConfigPageForm::UpdateCartPlayers);
    connect(udPlayerCountY, &QSpinBox::valueChanged, this,
            &TCartwallGeneralConfigPageForm::UpdateCartPlayers);
    UpdateCartPlayers();
}

// Runs at construction and after each change of the switch or the grid size. A 5 x 4 grid shows "=
// 20 players" and reports 20 to the engine information, or 0 while the cartwall is switched off.
void TCartwallGeneralConfigPageForm::UpdateCartPlayers() {
    const int players = udPlayerCountX->value() * udPlayerCountY->value();
    lblPlayerCount->setText(Translate("= %1 players").arg(players));
    fInstance->GetEngineInfo()->SetCartPlayerCount(cbEnabled->isChecked() ? players : 0);
    // The slots follow the whole grid even with the cartwall off, so that their assignments
    // survive switching it off and on again.
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    TUpdateObject::TUpdateLocker lock(*devices);
    // Removing the slots by their prefix before adding the new ones keeps a shrunken grid from
    // leaving extra slots behind: going from 4 x 4 to 4 x 3 adds slots for 12 players to a list
    // cleared of the former 16.
    devices->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, cCartwallDeviceSlotPrefix);
    AddCartwallDeviceNodes(*devices, players);
}

void TCartwallGeneralConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // Starts from a fresh TCartwallConfig, not from the stored one, so a field added to that type
    // needs an assignment here, or Write receives its default value.
    TCartwallConfig settings;
    settings.Enabled = cbEnabled->isChecked();
    settings.GridWidth = udPlayerCountX->value();
    settings.GridHeight = udPlayerCountY->value();
    settings.Numbering = TCartwallNumbering(cbNumbering->currentIndex());
    settings.OnAirMode = TCartwallOnAirMode(cbDefaultOnAirMode->currentIndex());
    settings.EOFWarning = udEOFWarning->value();
    settings.FadeDuration = udFadeDuration->value();
    settings.Write(config);
    config.WriteString(cGUICategory, cGUISection, cTimeFormatRemain, cbTimeFormatRemain->currentText());
    const int position = cbPosition->currentIndex();
    config.WriteOnOff(cGUICategory, cGUISection, cOwnWindow, position > 0);
    // The reverse of the mapping in the constructor: index 1 stores monitor 0, index 3 stores
    // monitor 2. The embedded position has no monitor, so its key is removed and a later read
    // falls back to 0.
    if (position > 0)
        config.WriteInteger(cGUICategory, cGUISection, cMonitor, position - 1);
    else
        config.DeleteKey(cGUICategory, cGUISection, cMonitor);
    WriteOnOffSet(config, cGUICategory, cGUISection, CheckedSet<TCartwallWindowOption>(clbWindowOptions));
}
