/*
 * Edits the settings of the JACK devices: sample rate, buffer size, options and the channel groups
 * for playback and recording. The constructor copies each device's settings into a record, and the
 * combo box index selects the record that the controls show and change. Save hands the records to
 * the devices, and SavePermanently writes what the devices then hold to the configuration, so Save
 * has to come first for edits to be stored. Outputs and inputs share one set of methods, told
 * apart by a direction. Channel groups are kept as text, and the list of stereo pairs is a view of
 * that text where it can be shown as pairs.
 */
#include "modules/BassASIO/BassASIOConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/NumberField.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Controls/PeakmeterPanel.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/BassASIO/BassASIOModuleInterface.h"
#include "modules/BassASIO/BassASIOPhysicalDevice.h"
#include "modules/BassASIO/ChannelGroups.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

const QString cCategory = QStringLiteral("bass");
constexpr int cOutputs = 0;
constexpr int cInputs = 1;

// The list owns the new item. Setting a state, even unchecked, is what makes Qt draw a check box;
// the flag alone does not.
QListWidgetItem* CheckItem(QListWidget* iList, const QString& iText) {
    auto* item = new QListWidgetItem(iText, iList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// The pairs of a group text that ticks them: every group two consecutive channels starting
// at an odd one (counted from 1) and within the iPairs pairs. None when the text does not
// parse or holds another group.
std::optional<std::vector<int>> PairsOf(const QString& iText, int iPairs) {
    TChannelGroups groups;
    try {
        ParseChannelGroups(iText, groups);
    } catch (const std::exception&) {
        // Text that cannot be parsed is no error here; ShowSide then shows it unchanged under
        // manual configuration.
        return std::nullopt;
    }
    std::vector<int> pairs;
    for (const TChannelGroup& group : groups) {
        // Parsed channels count from 0. With two pairs, "3,4" arrives as 2 and 3 and gives pair 1;
        // "2,3" arrives as 1 and 2 and is refused because 1 is odd, and "5,6" because 4 / 2 = 2 is
        // past the last pair.
        if (group.size() != 2 || group[0] % 2 != 0 || group[1] != group[0] + 1 || group[0] / 2 >= iPairs)
            return std::nullopt;
        pairs.push_back(group[0] / 2);
    }
    return pairs;
}

} // namespace

QString TBassASIOConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Audio Settings"), QStringLiteral("JACK")});
}

TBassASIOConfigPageForm::TBassASIOConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                 bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fModule(FindModule<IBassASIOModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    cbDevice = new QComboBox(pnlMain);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    top->addWidget(cbDevice, 1);
    btnDeviceInfo = new QPushButton(Translate("Info..."), pnlMain);
    btnDeviceInfo->setObjectName(QStringLiteral("btnDeviceInfo"));
    top->addWidget(btnDeviceInfo);
    layout->addLayout(top);
    lblVersion = new QLabel(Translate("JACK Version %1").arg(TJackClient::LibraryVersion()), pnlMain);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(lblVersion);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain, 1);

    auto* general = new QWidget(pcMain);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->addTab(general, Translate("General"));
    auto* generalLayout = new QVBoxLayout(general);
    auto* settings = new QGroupBox(Translate("Settings"), general);
    auto* grid = new QGridLayout(settings);
    auto* rateLabel = new QLabel(Translate("Sample rate:"), settings);
    edDeviceSampleRate = new QLineEdit(settings);
    edDeviceSampleRate->setObjectName(QStringLiteral("edDeviceSampleRate"));
    edDeviceSampleRate->setFixedWidth(82);
    rateLabel->setBuddy(edDeviceSampleRate);
    grid->addWidget(rateLabel, 0, 0);
    grid->addWidget(edDeviceSampleRate, 0, 1, Qt::AlignLeft);
    const TNumberField bufferField =
        AddNumberField(settings, grid, 1, QStringLiteral("DeviceBufferSize"), Translate("Buffer size:"),
                       Translate("samples (0=default)"), 32767, 32);
    edDeviceBufferSize = bufferField.Edit;
    udDeviceBufferSize = bufferField.UpDown;
    grid->setColumnStretch(2, 1);
    generalLayout->addWidget(settings);
    auto* options = new QGroupBox(Translate("Options"), general);
    auto* optionsLayout = new QVBoxLayout(options);
    clbDeviceOptions = OptionList<TBassASIODeviceOption>(options, QStringLiteral("clbDeviceOptions"));
    optionsLayout->addWidget(clbDeviceOptions);
    generalLayout->addWidget(options, 1);

    // CreateSideTab puts its page into pcMain and fills the entry of fSides for its direction, so
    // both calls must come after pcMain exists and before ShowDevice uses the sides.
    pcMain->addTab(CreateSideTab(TDirection::dOutputs), Translate("Outputs"));
    pcMain->addTab(CreateSideTab(TDirection::dInputs), Translate("Inputs"));

    // The combo box and fConfigs grow together, one entry each per device, because Selected uses
    // the combo box index as the index of the record.
    const int count = fModule->GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        const IBassASIOPhysicalDevicePtr device = fModule->GetDevice(i);
        cbDevice->addItem(device->GetDeviceName());
        fConfigs.push_back({device->GetOptions(), device->GetSampleRate(), device->GetBufferSize(),
                            device->GetOutputChannelNames(), device->GetOutputChannelGroups(),
                            device->GetInputChannelNames(), device->GetInputChannelGroups(), device});
    }
    // Set before the change signal is connected, so the first device is shown once, by the
    // ShowDevice call at the end, when every control is ready.
    cbDevice->setCurrentIndex(fConfigs.empty() ? -1 : 0);

    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { ShowDevice(); });
    // The controls change only the page's copy.
    connect(edDeviceSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        // Text that is not a whole number leaves the record's last rate in place. The signal comes
        // only from typing, so the text that ShowDevice sets is not written back.
        if (TASIOConfig* config = Selected())
            config->Samplerate = WholeNumber(iText).value_or(config->Samplerate);
    });
    // The record is looked up at each call, so the one field serves whichever device is selected
    // at the time; null means there is none.
    LinkNumberField(bufferField, [this] {
        TASIOConfig* config = Selected();
        return config ? &config->BufferSize : nullptr;
    });
    connect(clbDeviceOptions, &QListWidget::itemChanged, this, [this] {
        TASIOConfig* config = Selected();
        if (!config)
            return;
        config->Options = CheckedSet<TBassASIODeviceOption>(clbDeviceOptions);
        Save();
    });
    // Asking the server can fail while the page is open. The exception is caught here because Qt
    // does not support exceptions leaving a slot.
    connect(btnDeviceInfo, &QPushButton::clicked, this, [this] {
        try {
            QMessageBox::information(this, Translate("Info"), DeviceInfoLines().join(QLatin1Char('\n')));
        } catch (const std::exception& error) {
            QMessageBox::critical(this, Translate("Error"), ExceptionMessage(error));
        }
    });

    ShowDevice();
    // A server's meters come with its clients and go with them.
    StartMeterCheck(this, [this] { UpdatePeakmeters(); });
}

// Builds the page for one direction and connects its controls; ShowSide fills it later. The object
// names differ only by the prefix, such as rbOutputChannelsStereo and rbInputChannelsStereo.
QWidget* TBassASIOConfigPageForm::CreateSideTab(TDirection iDirection) {
    const bool outputs = iDirection == TDirection::dOutputs;
    const QString prefix = outputs ? QStringLiteral("Output") : QStringLiteral("Input");
    TSide& side = fSides[size_t(iDirection)];
    auto* tab = new QWidget(pcMain);
    tab->setObjectName(outputs ? QStringLiteral("tsOutputs") : QStringLiteral("tsInputs"));
    auto* layout = new QVBoxLayout(tab);
    side.Stereo =
        new QRadioButton(outputs ? Translate("Make the following stereo pairs available for playback:")
                                 : Translate("Make the following stereo pairs available for recording:"),
                         tab);
    side.Stereo->setObjectName(QStringLiteral("rb%1ChannelsStereo").arg(prefix));
    layout->addWidget(side.Stereo);
    side.Pairs = new QListWidget(tab);
    side.Pairs->setObjectName(QStringLiteral("clb%1Channels").arg(prefix));
    layout->addWidget(side.Pairs, 1);
    side.Manual = new QRadioButton(outputs ? Translate("Manual configuration of output channel groups:")
                                           : Translate("Manual configuration of input channel groups:"),
                                   tab);
    side.Manual->setObjectName(QStringLiteral("rb%1ChannelsManual").arg(prefix));
    layout->addWidget(side.Manual);
    side.Groups = new QLineEdit(tab);
    side.Groups->setObjectName(QStringLiteral("ed%1ChannelGroups").arg(prefix));
    layout->addWidget(side.Groups);
    auto* buttons = new QButtonGroup(tab);
    buttons->addButton(side.Stereo);
    buttons->addButton(side.Manual);

    side.Meter = AddPeakmeterPanel(tab, layout, fInstance, QStringLiteral("pnl%1Peakmeter").arg(prefix),
                                   Translate("Peakmeter is only available when the device is active."));

    // Emitted for the user's clicks but not for setChecked, so ShowSide can choose a button
    // without storing anything. Going back to stereo replaces a manual text at once by the groups
    // of the ticked pairs.
    connect(side.Stereo, &QRadioButton::clicked, this, [this, iDirection] {
        EnableSide(iDirection, Selected() != nullptr);
        StorePairs(iDirection);
    });
    // Choosing manual keeps the group text until one is typed.
    connect(side.Manual, &QRadioButton::clicked, this,
            [this, iDirection] { EnableSide(iDirection, Selected() != nullptr); });
    // Unlike a click, this signal is also emitted when code changes a check state, so code that
    // fills the list must block it.
    connect(side.Pairs, &QListWidget::itemChanged, this, [this, iDirection] { StorePairs(iDirection); });
    // The text is stored as typed, without a check. Whether it can be shown as pairs is decided
    // when ShowSide next reads it.
    connect(side.Groups, &QLineEdit::textEdited, this, [this, iDirection](const QString& iText) {
        TASIOConfig* config = Selected();
        if (!config || !Side(iDirection).Manual->isChecked())
            return;
        (iDirection == TDirection::dOutputs ? config->OutputChannelGroups : config->InputChannelGroups) =
            iText;
    });
    return tab;
}

// Null when no device is selected, in which case the combo box index is -1. The pointer leads into
// fConfigs and must not be kept while records are added.
const TBassASIOConfigPageForm::TASIOConfig* TBassASIOConfigPageForm::Selected() const {
    const int index = cbDevice->currentIndex();
    return index >= 0 && index < int(fConfigs.size()) ? &fConfigs[size_t(index)] : nullptr;
}

// Uses the const version so that the index check exists once; the cast only removes the const that
// as_const added for the call.
TBassASIOConfigPageForm::TASIOConfig* TBassASIOConfigPageForm::Selected() {
    return const_cast<TASIOConfig*>(std::as_const(*this).Selected());
}

// Fills the controls from the selected record. Without a device the general controls are disabled
// and keep their content, while the two sides are emptied by passing them a null record.
void TBassASIOConfigPageForm::ShowDevice() {
    const TASIOConfig* config = Selected();
    for (QWidget* control : std::initializer_list<QWidget*>{
             btnDeviceInfo, edDeviceSampleRate, edDeviceBufferSize, udDeviceBufferSize, clbDeviceOptions})
        control->setEnabled(config != nullptr);
    if (config) {
        // A copy: showing the values must not write them back into the record.
        const TASIOConfig shown = *config;
        edDeviceSampleRate->setText(QString::number(shown.Samplerate));
        ShowNumber(udDeviceBufferSize, edDeviceBufferSize, shown.BufferSize);
        ShowOptions(clbDeviceOptions, shown.Options);
    }
    ShowSide(TDirection::dOutputs, config);
    ShowSide(TDirection::dInputs, config);
    UpdatePeakmeters();
}

void TBassASIOConfigPageForm::ShowSide(TDirection iDirection, const TASIOConfig* iConfig) {
    const TSide& side = Side(iDirection);
    // Ticking the items below would otherwise run StorePairs after each one, and it would
    // overwrite the record's text with a half-filled choice.
    const QSignalBlocker block(side.Pairs);
    side.Pairs->clear();
    if (!iConfig) {
        side.Groups->clear();
        EnableSide(iDirection, false);
        return;
    }
    const bool outputs = iDirection == TDirection::dOutputs;
    const IStringsPtr& names = outputs ? iConfig->OutputChannelNames : iConfig->InputChannelNames;
    const QString text = outputs ? iConfig->OutputChannelGroups : iConfig->InputChannelGroups;
    // An odd last channel belongs to no pair: five names give two pairs, and the fifth channel can
    // be named only in the manual text.
    const int pairs = names->GetCount() / 2;
    for (int k = 0; k < pairs; ++k)
        CheckItem(side.Pairs,
                  QStringLiteral("%1 + %2").arg(names->GetItem(2 * k), names->GetItem(2 * k + 1)));
    // No value means that the text does not fit the list and needs manual configuration; an empty
    // vector means stereo pairs with none ticked.
    std::optional<std::vector<int>> ticked;
    if (text.isEmpty()) {
        // The default: every pair.
        ticked.emplace();
        for (int k = 0; k < pairs; ++k)
            ticked->push_back(k);
    } else {
        ticked = PairsOf(text, pairs);
    }
    // The indexes are within the list, since PairsOf refuses a pair at or beyond the count it is
    // given. For a manual text the items all stay unticked.
    if (ticked)
        for (const int k : *ticked)
            side.Pairs->item(k)->setCheckState(Qt::Checked);
    (ticked ? side.Stereo : side.Manual)->setChecked(true);
    // Also under stereo pairs, so that a change to manual starts from the groups as they are.
    side.Groups->setText(text);
    // Has to follow the choice of the radio button, which decides whether the list or the text
    // field is enabled.
    EnableSide(iDirection, true);
}

// With iSelected false the whole side is disabled. Otherwise both buttons work, and just the
// control that belongs to the checked one accepts input.
void TBassASIOConfigPageForm::EnableSide(TDirection iDirection, bool iSelected) {
    const TSide& side = Side(iDirection);
    side.Stereo->setEnabled(iSelected);
    side.Manual->setEnabled(iSelected);
    side.Pairs->setEnabled(iSelected && side.Stereo->isChecked());
    side.Groups->setEnabled(iSelected && side.Manual->isChecked());
}

// Rebuilds the record's group text from the ticks. Under manual configuration it does nothing, so
// the typed text is not replaced.
void TBassASIOConfigPageForm::StorePairs(TDirection iDirection) {
    TASIOConfig* config = Selected();
    const TSide& side = Side(iDirection);
    if (!config || !side.Stereo->isChecked())
        return;
    // The text counts channels from 1, so pair index k becomes 2k + 1 and 2k + 2. With three
    // pairs, ticking the first and the last gives "1,2;5,6". No ticks give "-", because an empty
    // text would be read back as every pair. The comparison with the full count comes first, so a
    // device without pairs gets the empty text as well.
    QStringList groups;
    const int pairs = side.Pairs->count();
    for (int k = 0; k < pairs; ++k)
        if (side.Pairs->item(k)->checkState() == Qt::Checked)
            groups << QStringLiteral("%1,%2").arg(2 * k + 1).arg(2 * k + 2);
    // All pairs is the default, so that pairs a server offers later are used too.
    const QString text = groups.size() == pairs ? QString()
                         : groups.isEmpty()     ? QStringLiteral("-")
                                                : groups.join(QLatin1Char(';'));
    (iDirection == TDirection::dOutputs ? config->OutputChannelGroups : config->InputChannelGroups) = text;
    // The manual field follows the ticks, so that it shows the same groups as the record.
    const QSignalBlocker block(side.Groups);
    side.Groups->setText(text);
}

// Looks the levels up afresh at each call, on a change of device and on each meter check. A level
// stays null without a selected device or when the device lacks the interface for that direction,
// and ShowMeter is called all the same, so a meter does not keep the levels of the device shown
// before.
void TBassASIOConfigPageForm::UpdatePeakmeters() {
    ILevelInfoPtr outputs;
    ILevelInfoPtr inputs;
    if (const TASIOConfig* config = Selected()) {
        if (const auto access = std::dynamic_pointer_cast<IPlaybackDeviceAccess>(config->Device))
            outputs = access->GetPlaybackLevelInfo(cOutputs);
        if (const auto access = std::dynamic_pointer_cast<IRecordDeviceAccess>(config->Device))
            inputs = access->GetRecordLevelInfo(cInputs);
    }
    ShowMeter(Side(TDirection::dOutputs).Meter, outputs);
    ShowMeter(Side(TDirection::dInputs).Meter, inputs);
}

// Reads the values from the server at the time of the call, not from the record, so edits on the
// page do not show here. The result is empty without a device or for one of another class.
QStringList TBassASIOConfigPageForm::DeviceInfoLines() const {
    const TASIOConfig* config = Selected();
    if (!config)
        return {};
    const auto device = std::dynamic_pointer_cast<TBassASIOPhysicalDevice>(config->Device);
    if (!device)
        return {};
    // A JACK server has one period for all its clients, in place of a driver's buffer range.
    const TBassASIOPhysicalDevice::TServerInfo info = device->ReadServerInfo();
    return {Translate("Device name: %1").arg(device->GetDeviceName()),
            Translate("Outputs: %1").arg(info.Outputs), Translate("Inputs: %1").arg(info.Inputs),
            Translate("Sample rate: %1 Hz").arg(info.Format.SampleRate),
            Translate("Buffer length: %1 samples").arg(info.Format.PeriodFrames)};
}

// Covers all devices, not just the one shown, since edits to several can be waiting in their
// records. The channel names are only for display and are not handed back.
void TBassASIOConfigPageForm::Save() {
    for (const TASIOConfig& config : fConfigs) {
        config.Device->SetSampleRate(config.Samplerate);
        config.Device->SetBufferSize(config.BufferSize);
        config.Device->SetOptions(config.Options);
        config.Device->SetOutputChannelGroups(config.OutputChannelGroups);
        config.Device->SetInputChannelGroups(config.InputChannelGroups);
    }
}

// Reads from the devices and not from the page's records, so an edit that Save has not yet passed
// on is not written.
void TBassASIOConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    for (const TASIOConfig& each : fConfigs) {
        const IBassASIOPhysicalDevicePtr& device = each.Device;
        // The section is derived from the server's name, so stored settings do not depend on a
        // device's position in the list.
        const QString section = TBassASIOPhysicalDevice::ConfigSectionName(device->GetServerName());
        config.WriteInteger(cCategory, section, QStringLiteral("Samplerate"), device->GetSampleRate());
        config.WriteInteger(cCategory, section, QStringLiteral("BufferSize"), device->GetBufferSize());
        WriteOnOffSet(config, cCategory, section, device->GetOptions());
        config.WriteString(cCategory, section, QStringLiteral("OutputChannelGroups"),
                           device->GetOutputChannelGroups());
        config.WriteString(cCategory, section, QStringLiteral("InputChannelGroups"),
                           device->GetInputChannelGroups());
    }
}
