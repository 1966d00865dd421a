/*
 * Builds the page, copies every device's settings into one list per tab and keeps the controls in
 * step with the selected record. Control runs downwards: a tab change calls ShowCategory, which
 * refills the device list and calls ShowDevice, which shows the record and ends with ShowMode for
 * the format fields. Edits go the other way, through handlers that ask Selected for the record at
 * that moment. The lists are filled only in the constructor, so pointers into them stay valid
 * while the page lives. SavePermanently reads the devices and not the records, so edits reach the
 * configuration only if Save has run before it.
 */
#include "modules/BassWASAPI/BassWAPIConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/NumberField.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Controls/PeakmeterPanel.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/BassWASAPI/BassWASAPIModuleInterface.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Has to be the category that the devices' ReadSettings uses, or what is stored here is not found
// at the next start.
const QString cCategory = QStringLiteral("bass");

} // namespace

QString TBassWAPIConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Audio Settings"), QStringLiteral("PulseAudio")});
}

TBassWAPIConfigPageForm::TBassWAPIConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fModule(FindModule<IBassWASAPIModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    tcMain = new QTabBar(pnlMain);
    tcMain->setObjectName(QStringLiteral("tcMain"));
    tcMain->setExpanding(false);
    // The order of the tabs is that of TDeviceCategory: ShowCategory casts the tab's index
    // straight to it.
    tcMain->addTab(Translate("Playback Devices"));
    tcMain->addTab(Translate("Record Devices"));
    layout->addWidget(tcMain);
    auto* sheet = new QWidget(pnlMain);
    layout->addWidget(sheet, 1);
    auto* sheetLayout = new QVBoxLayout(sheet);

    auto* top = new QHBoxLayout();
    cbDevice = new QComboBox(sheet);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    top->addWidget(cbDevice, 1);
    btnDeviceInfo = new QPushButton(Translate("Info..."), sheet);
    btnDeviceInfo->setObjectName(QStringLiteral("btnDeviceInfo"));
    top->addWidget(btnDeviceInfo);
    sheetLayout->addLayout(top);

    auto* settings = new QGroupBox(Translate("Settings"), sheet);
    auto* grid = new QGridLayout(settings);
    grid->addWidget(new QLabel(Translate("Mode:"), settings), 0, 0);
    auto* modes = new QHBoxLayout();
    rbModeShared = new QRadioButton(Translate("shared"), settings);
    rbModeShared->setObjectName(QStringLiteral("rbModeShared"));
    rbModeExclusive = new QRadioButton(Translate("exclusive"), settings);
    rbModeExclusive->setObjectName(QStringLiteral("rbModeExclusive"));
    // Checking one button of the group unchecks the other, so ShowMode needs to look at the
    // exclusive one only.
    auto* modeGroup = new QButtonGroup(settings);
    modeGroup->addButton(rbModeShared);
    modeGroup->addButton(rbModeExclusive);
    modes->addWidget(rbModeShared);
    modes->addWidget(rbModeExclusive);
    modes->addStretch(1);
    grid->addLayout(modes, 0, 1);
    auto* rateLabel = new QLabel(Translate("Sample rate:"), settings);
    edSampleRate = new QLineEdit(settings);
    edSampleRate->setObjectName(QStringLiteral("edSampleRate"));
    edSampleRate->setFixedWidth(82);
    rateLabel->setBuddy(edSampleRate);
    grid->addWidget(rateLabel, 1, 0);
    grid->addWidget(edSampleRate, 1, 1, Qt::AlignLeft);
    // The three number fields are made before any record exists. That works because fCurrentIndex
    // is still -1, so Selected gives their links nothing to write to.
    udChannels = AddNumberField(settings, grid, 2, QStringLiteral("Channels"), Translate("Channel count:"),
                                QString(), 64, 2, 2, edChannels, &TWASAPIDeviceSettings::Channels);
    udBufferSize =
        AddNumberField(settings, grid, 3, QStringLiteral("BufferSize"), Translate("Buffer size:"),
                       Translate("ms"), 32767, 10, 500, edBufferSize, &TWASAPIDeviceSettings::BufferSize);
    udUpdatePeriod = AddNumberField(settings, grid, 4, QStringLiteral("UpdatePeriod"),
                                    Translate("Update period:"), Translate("ms (0 = default)"), 32767, 100,
                                    500, edUpdatePeriod, &TWASAPIDeviceSettings::UpdatePeriod);
    grid->setColumnStretch(2, 1);
    sheetLayout->addWidget(settings);

    auto* options = new QGroupBox(Translate("Options"), sheet);
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    optionsLayout->addWidget(clbOptions);
    sheetLayout->addWidget(options, 1);

    fPeakmeter = AddPeakmeterPanel(sheet, sheetLayout, fInstance, QStringLiteral("pnlPeakmeter"),
                                   Translate("Peakmeter is only available when the device is active."));

    // The values follow the order of the struct's members, since the braces fill it by position; a
    // member added in between has to be added here at the same place.
    const auto record = [](const IBassWASAPIPhysicalDevicePtr& iDevice) {
        return TWASAPIDeviceSettings{iDevice->GetMode(),
                                     iDevice->GetSampleRate(),
                                     iDevice->GetChannels(),
                                     iDevice->GetBufferSize(),
                                     iDevice->GetUpdatePeriod(),
                                     iDevice->GetOptions(),
                                     iDevice};
    };
    // Copied once, when the page is made: a setting changed on the device later does not show
    // here, and the next Save overwrites it.
    for (int i = 0; i < fModule->GetPhysicalPlaybackDeviceCount(); ++i)
        fSettings[size_t(TDeviceCategory::dcPlayback)].push_back(
            record(fModule->GetPhysicalPlaybackDevice(i)));
    for (int i = 0; i < fModule->GetPhysicalRecordDeviceCount(); ++i)
        fSettings[size_t(TDeviceCategory::dcRecord)].push_back(record(fModule->GetPhysicalRecordDevice(i)));

    // Connected only after the tabs and records are in place, so building the page triggers none
    // of these handlers. The first display therefore needs the explicit ShowCategory below.
    connect(tcMain, &QTabBar::currentChanged, this, [this] { ShowCategory(); });
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { ShowDevice(); });
    // The signal clicked comes from the user only, unlike toggled. ShowDevice can thus check a
    // button for another device without writing the mode into a record.
    connect(rbModeShared, &QRadioButton::clicked, this, [this] {
        if (TWASAPIDeviceSettings* settings = Selected())
            settings->Mode = TWASAPIMode::wmShared;
        ShowMode();
    });
    connect(rbModeExclusive, &QRadioButton::clicked, this, [this] {
        if (TWASAPIDeviceSettings* settings = Selected())
            settings->Mode = TWASAPIMode::wmExclusive;
        ShowMode();
    });
    // For the same reason textEdited and not textChanged: ShowMode puts the server's rate into
    // this field in shared mode, and that must not replace the configured rate in the record.
    connect(edSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        // Text that yields no number, such as an emptied field, leaves the last rate that could be
        // read.
        if (TWASAPIDeviceSettings* settings = Selected())
            settings->SampleRate = WholeNumber(iText).value_or(settings->SampleRate);
    });
    // Unlike the signals above, itemChanged also comes when the program changes an item, so the
    // code that fills the list has to take care of this handler.
    connect(clbOptions, &QListWidget::itemChanged, this, [this] {
        TWASAPIDeviceSettings* settings = Selected();
        if (!settings)
            return;
        settings->Options = CheckedSet<TWASAPIOption>(clbOptions);
    });
    connect(btnDeviceInfo, &QPushButton::clicked, this, [this] {
        QMessageBox::information(this, Translate("Info"), DeviceInfoLines().join(QLatin1Char('\n')));
    });

    ShowCategory();
    // A device's meter comes with its opening and goes with its closing.
    StartMeterCheck(this, [this] { UpdatePeakmeter(); });
}

// Hides the free function of the same name, hence the leading :: in the call. The edit half goes
// out through oEdit, the spin box is the result.
QSpinBox* TBassWAPIConfigPageForm::AddNumberField(QWidget* iParent, QGridLayout* iGrid, int iRow,
                                                  const QString& iName, const QString& iLabel,
                                                  const QString& iUnit, int iMax, int iStep, int iStart,
                                                  QLineEdit*& oEdit, int TWASAPIDeviceSettings::*iField) {
    const TNumberField field = ::AddNumberField(iParent, iGrid, iRow, iName, iLabel, iUnit, iMax, iStep);
    // Shown before the link exists, so the starting value cannot end up in a record.
    ShowNumber(field.UpDown, field.Edit, iStart);
    // The record is looked up at each use and not bound here, so one link serves all devices. With
    // the second playback device selected, an entry of 50 in the buffer field goes to
    // fSettings[0][1].BufferSize; with no device the null pointer means there is no target.
    LinkNumberField(field, [this, iField] {
        TWASAPIDeviceSettings* settings = Selected();
        return settings ? &((*settings).*iField) : nullptr;
    });
    oEdit = field.Edit;
    return field.UpDown;
}

const TBassWAPIConfigPageForm::TWASAPIDeviceSettings* TBassWAPIConfigPageForm::Selected() const {
    // The index is checked against the list of the current tab: index 1 on a tab with a single
    // device gives null, as does -1.
    const TWASAPIDeviceSettingsArray& list = fSettings[size_t(fCurrentDeviceCategory)];
    return fCurrentIndex >= 0 && fCurrentIndex < int(list.size()) ? &list[size_t(fCurrentIndex)] : nullptr;
}

TBassWAPIConfigPageForm::TWASAPIDeviceSettings* TBassWAPIConfigPageForm::Selected() {
    // Shares the lookup of the const overload. The cast only takes off the const that as_const put
    // on, as this object is not const here.
    return const_cast<TWASAPIDeviceSettings*>(std::as_const(*this).Selected());
}

// The category has to be set before ShowDevice runs, because Selected picks its list by it.
void TBassWAPIConfigPageForm::ShowCategory() {
    fCurrentDeviceCategory = TDeviceCategory(std::max(0, tcMain->currentIndex()));
    {
        // Clearing and filling the box changes its current index, which would call ShowDevice in
        // the middle of the refill. Blocking that also silences the final selection, so ShowDevice
        // is called by hand afterwards.
        const QSignalBlocker block(cbDevice);
        cbDevice->clear();
        for (const TWASAPIDeviceSettings& settings : fSettings[size_t(fCurrentDeviceCategory)])
            cbDevice->addItem(settings.Device->GetDeviceName());
        // With an empty list -1 makes Selected return null, and ShowDevice then disables the
        // controls.
        cbDevice->setCurrentIndex(cbDevice->count() > 0 ? 0 : -1);
    }
    ShowDevice();
}

// Also runs without a device: everything is disabled then and the fields keep their last text. The
// steps have an order: the mode button is set before ShowMode reads it, and ShowMode comes after
// the general enabling because it disables the format fields again for shared mode.
void TBassWAPIConfigPageForm::ShowDevice() {
    fCurrentIndex = cbDevice->currentIndex();
    const TWASAPIDeviceSettings* settings = Selected();
    if (!settings)
        fCurrentIndex = -1;
    for (QWidget* control : std::initializer_list<QWidget*>{
             btnDeviceInfo, rbModeShared, rbModeExclusive, edSampleRate, edChannels, udChannels, edBufferSize,
             udBufferSize, edUpdatePeriod, udUpdatePeriod, clbOptions})
        control->setEnabled(settings != nullptr);
    if (settings) {
        // A copy: showing the values must not write them back into the record.
        const TWASAPIDeviceSettings shown = *settings;
        (shown.Mode == TWASAPIMode::wmExclusive ? rbModeExclusive : rbModeShared)->setChecked(true);
        // Sample rate and channel count are left to ShowMode, since which values they show depends
        // on the mode.
        ShowNumber(udBufferSize, edBufferSize, shown.BufferSize);
        ShowNumber(udUpdatePeriod, edUpdatePeriod, shown.UpdatePeriod);
        // Filled at the first device shown: without a device the list stays empty.
        if (clbOptions->count() == 0) {
            // Filling may raise itemChanged, whose handler would store the checks of a half-filled
            // list as this device's options.
            const QSignalBlocker block(clbOptions);
            FillCheckList(clbOptions, Captions<TWASAPIOption>(), TWASAPIOptions());
        }
        ShowOptions(clbOptions, shown.Options);
    }
    UpdatePeakmeter();
    ShowMode();
}

// Takes the mode from the button and not from the record; both agree by then, as the click
// handlers store the mode first and ShowDevice sets the button from the record.
void TBassWAPIConfigPageForm::ShowMode() {
    TWASAPIDeviceSettings* settings = Selected();
    const bool exclusive = settings && rbModeExclusive->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{edSampleRate, edChannels, udChannels})
        control->setEnabled(exclusive);
    if (!settings)
        return;
    // Shared mode plays at the server's format, which the disabled fields show.
    const int rate = exclusive ? settings->SampleRate : settings->Device->GetSharedSampleRate();
    const int channels = exclusive ? settings->Channels : settings->Device->GetSharedChannels();
    edSampleRate->setText(QString::number(rate));
    ShowNumber(udChannels, edChannels, channels);
}

// Called at each meter check and also by ShowDevice, so a new selection does not wait for the next
// check.
void TBassWAPIConfigPageForm::UpdatePeakmeter() {
    // Stays null without a selected device, or if the device does not offer the access interface
    // of its tab.
    ILevelInfoPtr level;
    if (const TWASAPIDeviceSettings* settings = Selected()) {
        if (fCurrentDeviceCategory == TDeviceCategory::dcRecord) {
            if (const auto access = std::dynamic_pointer_cast<IRecordDeviceAccess>(settings->Device))
                level = access->GetRecordLevelInfo(0);
        } else if (const auto access = std::dynamic_pointer_cast<IPlaybackDeviceAccess>(settings->Device)) {
            level = access->GetPlaybackLevelInfo(0);
        }
    }
    ShowMeter(fPeakmeter, level);
}

QStringList TBassWAPIConfigPageForm::DeviceInfoLines() const {
    const TWASAPIDeviceSettings* settings = Selected();
    if (!settings)
        return {};
    const IBassWASAPIPhysicalDevicePtr& device = settings->Device;
    // The line "Server name" carries GetDeviceID, which the base class takes from the listed id
    // without the part up to its first colon.
    return {Translate("Device name: %1").arg(device->GetDeviceName()),
            Translate("Server name: %1").arg(device->GetDeviceID()),
            Translate("Server's sample rate: %1 Hz").arg(device->GetSharedSampleRate()),
            Translate("Server's channel count: %1").arg(device->GetSharedChannels())};
}

// Writes all devices of both tabs, whether edited or not, and not just the one on display.
void TBassWAPIConfigPageForm::Save() {
    for (const TWASAPIDeviceSettingsArray& list : fSettings)
        for (const TWASAPIDeviceSettings& settings : list) {
            const IBassWASAPIPhysicalDevicePtr& device = settings.Device;
            device->SetMode(settings.Mode);
            device->SetSampleRate(settings.SampleRate);
            device->SetChannels(settings.Channels);
            device->SetBufferSize(settings.BufferSize);
            device->SetUpdatePeriod(settings.UpdatePeriod);
            device->SetOptions(settings.Options);
        }
}

void TBassWAPIConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    for (const TWASAPIDeviceSettingsArray& list : fSettings)
        for (const TWASAPIDeviceSettings& settings : list) {
            const IBassWASAPIPhysicalDevicePtr& device = settings.Device;
            const QString section = device->GetConfigSectionName();
            // Read once, so that the stored mode and the choice of keys below agree.
            const TWASAPIMode mode = device->GetMode();
            config.WriteString(cCategory, section, QStringLiteral("Mode"), TEnum<TWASAPIMode>::ToKey(mode));
            if (mode == TWASAPIMode::wmExclusive) {
                config.WriteInteger(cCategory, section, QStringLiteral("SampleRate"),
                                    device->GetSampleRate());
                config.WriteInteger(cCategory, section, QStringLiteral("Channels"), device->GetChannels());
            } else {
                // The server's format of the next start, whatever it is then.
                config.DeleteKey(cCategory, section, QStringLiteral("SampleRate"));
                config.DeleteKey(cCategory, section, QStringLiteral("Channels"));
            }
            // Buffer size, update period and options are kept in both modes, as they do not depend
            // on the format.
            config.WriteInteger(cCategory, section, QStringLiteral("BufferSize"), device->GetBufferSize());
            config.WriteInteger(cCategory, section, QStringLiteral("UpdatePeriod"),
                                device->GetUpdatePeriod());
            WriteOnOffSet(config, cCategory, section, device->GetOptions());
        }
}
