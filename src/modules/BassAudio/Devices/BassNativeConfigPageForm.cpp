/*
 * Builds the settings page for the native outputs and inputs, with one tab for each kind. The
 * constructor copies the settings of each listed device into two vectors whose order matches the
 * combo boxes, so the chosen index finds the entry to show and edit. Edits in the controls go to
 * that entry only. Save hands the entries to the devices, and SavePermanently then writes what the
 * devices report, so it has to run after Save to store new edits. The meters are refreshed when
 * the selection changes and by a repeated check.
 */
#include "modules/BassAudio/Devices/BassNativeConfigPageForm.h"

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
#include "modules/BassAudio/Module/BassAudioModuleInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The configuration category that holds the sections of both the outputs and the inputs.
const QString cCategory = QStringLiteral("bass");

// A number field of 0 to 32767 ms in steps of 10. A number typed moves the arrows, which
// write theirs back into the edit; the page stores what the arrows show.
void AddBufferField(QWidget* iParent, QGridLayout* iGrid, int iRow, const QString& iName,
                    const QString& iLabel, QLineEdit*& oEdit, QSpinBox*& oUpDown) {
    const TNumberField field =
        AddNumberField(iParent, iGrid, iRow, iName, iLabel, Translate("ms"), 32767, 10);
    QLineEdit* edit = field.Edit;
    QSpinBox* upDown = field.UpDown;
    // setText doesn't emit textEdited, so writing the number back doesn't start the other
    // connection and the two can't loop.
    QObject::connect(upDown, &QSpinBox::valueChanged, edit,
                     [edit](int iValue) { edit->setText(QString::number(iValue)); });
    // textEdited comes only from the user's typing. Text that isn't a whole number leaves the
    // arrows as they are. A number beyond the range is clamped by the spin box: typing 40000 while
    // the arrows show 500 moves them to 32767, which then replaces the typed text.
    QObject::connect(edit, &QLineEdit::textEdited, upDown, [upDown](const QString& iText) {
        if (const auto value = WholeNumber(iText))
            upDown->setValue(*value);
    });
    // The starting value emits no valueChanged, so the edit has to be filled once by hand.
    edit->setText(QString::number(upDown->value()));
    oEdit = edit;
    oUpDown = upDown;
}

} // namespace

QString TBassNativeConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Audio Settings"), QStringLiteral("DirectSound")});
}

// The order matters: first the controls, then the device copies and lists, then the connections,
// and last the first display. The connections and the display use control pointers that the
// earlier steps set.
TBassNativeConfigPageForm::TBassNativeConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fModule(FindModule<IBassAudioModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    // Widgets get a parent here, and Qt deletes them along with it. The raw pointers in the class
    // are therefore for access only and are never deleted by the page.
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    // Playback devices.
    auto* playback = new QWidget(pcMain);
    playback->setObjectName(QStringLiteral("tsPlaybackDevices"));
    pcMain->addTab(playback, Translate("Playback Devices"));
    auto* playbackLayout = new QVBoxLayout(playback);
    // Created without a parent; addLayout below hands it over to playbackLayout.
    auto* playbackTop = new QHBoxLayout();
    cbPlaybackDevice = new QComboBox(playback);
    cbPlaybackDevice->setObjectName(QStringLiteral("cbPlaybackDevice"));
    playbackTop->addWidget(cbPlaybackDevice, 1);
    btnPlaybackInfo = new QPushButton(Translate("Info..."), playback);
    btnPlaybackInfo->setObjectName(QStringLiteral("btnPlaybackInfo"));
    playbackTop->addWidget(btnPlaybackInfo);
    playbackLayout->addLayout(playbackTop);
    auto* playbackSettings = new QGroupBox(Translate("Settings"), playback);
    playbackSettings->setObjectName(QStringLiteral("gbPlaybackSettings"));
    auto* grid = new QGridLayout(playbackSettings);
    auto* rateLabel = new QLabel(Translate("Sample rate:"), playbackSettings);
    edSampleRate = new QLineEdit(playbackSettings);
    edSampleRate->setObjectName(QStringLiteral("edSampleRate"));
    edSampleRate->setFixedWidth(82);
    rateLabel->setBuddy(edSampleRate);
    grid->addWidget(rateLabel, 0, 0);
    grid->addWidget(edSampleRate, 0, 1, Qt::AlignLeft);
    // Fills both the edit and the spin box pointer. The page listens to the spin box alone, since
    // it follows what is typed in the edit.
    AddBufferField(playbackSettings, grid, 1, QStringLiteral("BufferSize"),
                   Translate("Hardware buffer size:"), edBufferSize, udBufferSize);
    AddBufferField(playbackSettings, grid, 2, QStringLiteral("MixerBufferSize"),
                   Translate("Mixer buffer size:"), edMixerBufferSize, udMixerBufferSize);
    auto* modeLabel = new QLabel(Translate("Mode:"), playbackSettings);
    cbMode = new QComboBox(playbackSettings);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    // The items are added in the order of the enum, so an item's index is the mode's numeric
    // value. The mode handler and ShowPlaybackDevice both cast between the two, and sorting or
    // filtering this list would break them.
    for (int i = 0; i < EnumCount<TBassNativePlaybackDeviceMode>(); ++i)
        cbMode->addItem(
            Translate(TEnum<TBassNativePlaybackDeviceMode>::ToCaption(TBassNativePlaybackDeviceMode(i))));
    modeLabel->setBuddy(cbMode);
    grid->addWidget(modeLabel, 3, 0);
    grid->addWidget(cbMode, 3, 1);
    // The empty stretch to the right takes the spare width, so the fields keep their size at the
    // left.
    grid->setColumnStretch(2, 1);
    playbackLayout->addWidget(playbackSettings);
    auto* playbackOptions = new QGroupBox(Translate("Options"), playback);
    auto* playbackOptionsLayout = new QVBoxLayout(playbackOptions);
    lbPlaybackOptions =
        OptionList<TBassNativePlaybackDeviceOption>(playbackOptions, QStringLiteral("lbPlaybackOptions"));
    playbackOptionsLayout->addWidget(lbPlaybackOptions);
    // The stretch factor gives spare height to the options, not to the settings above them.
    playbackLayout->addWidget(playbackOptions, 1);
    fPlaybackPeakmeter = AddPeakmeterPanel(
        playback, playbackLayout, fInstance, QStringLiteral("pnlPlaybackPeakmeter"),
        Translate("Peakmeter is only available when the device is active in software mixing mode."));

    // Record devices.
    auto* record = new QWidget(pcMain);
    // Built like the playback tab, but an input has no buffer sizes and no mode to set.
    record->setObjectName(QStringLiteral("tsRecordDevices"));
    pcMain->addTab(record, Translate("Record Devices"));
    auto* recordLayout = new QVBoxLayout(record);
    auto* recordTop = new QHBoxLayout();
    cbRecordDevice = new QComboBox(record);
    cbRecordDevice->setObjectName(QStringLiteral("cbRecordDevice"));
    recordTop->addWidget(cbRecordDevice, 1);
    btnRecordInfo = new QPushButton(Translate("Info..."), record);
    btnRecordInfo->setObjectName(QStringLiteral("btnRecordInfo"));
    btnRecordInfo->hide();
    recordTop->addWidget(btnRecordInfo);
    recordLayout->addLayout(recordTop);
    auto* recordSettings = new QGroupBox(Translate("Settings"), record);
    auto* recordGrid = new QGridLayout(recordSettings);
    auto* recordRateLabel = new QLabel(Translate("Sample rate:"), recordSettings);
    edRecordSampleRate = new QLineEdit(recordSettings);
    edRecordSampleRate->setObjectName(QStringLiteral("edRecordSampleRate"));
    edRecordSampleRate->setFixedWidth(82);
    recordRateLabel->setBuddy(edRecordSampleRate);
    recordGrid->addWidget(recordRateLabel, 0, 0);
    recordGrid->addWidget(edRecordSampleRate, 0, 1, Qt::AlignLeft);
    recordGrid->setColumnStretch(2, 1);
    recordLayout->addWidget(recordSettings);
    auto* recordOptions = new QGroupBox(Translate("Options"), record);
    auto* recordOptionsLayout = new QVBoxLayout(recordOptions);
    lbRecordOptions =
        OptionList<TBassNativeRecordDeviceOption>(recordOptions, QStringLiteral("lbRecordOptions"));
    recordOptionsLayout->addWidget(lbRecordOptions);
    recordLayout->addWidget(recordOptions, 1);
    fRecordPeakmeter =
        AddPeakmeterPanel(record, recordLayout, fInstance, QStringLiteral("pnlRecordPeakmeter"),
                          Translate("Peakmeter is only available when the device is active."));

    // Outputs are counted from 1 up to and including the count, so output 0 is not listed. With a
    // count of 3, outputs 1, 2 and 3 become entries 0, 1 and 2.
    for (int i = 1; i <= fModule->GetPlaybackDeviceCount(); ++i) {
        const IBassNativePhysicalPlaybackDevicePtr device = fModule->GetPlaybackDevice(i);
        // The values follow the field order of TPlaybackDeviceInfo. The last three numbers are all
        // plain integers, so swapping two of them would still compile.
        fPlaybackDeviceInfo.push_back({device->GetMode(), device->GetOptions(), device->GetSampleRate(),
                                       device->GetBufferSize(), device->GetMixerBufferSize(), device});
        // Added in the same pass as the entry, which keeps the list index and the vector index
        // equal.
        cbPlaybackDevice->addItem(device->GetDeviceName());
    }
    // Inputs, unlike outputs, are counted from 0, so an input's number here is also its entry's
    // index.
    for (int i = 0; i < fModule->GetRecordDeviceCount(); ++i) {
        const IBassNativeRecordDevicePtr device = fModule->GetRecordDevice(i);
        fRecordDeviceInfo.push_back({device->GetSampleRate(), device->GetOptions(), device});
        cbRecordDevice->addItem(device->GetDeviceName());
    }
    // An index of -1 means that nothing is selected, which the Selected methods turn into a null
    // pointer.
    cbPlaybackDevice->setCurrentIndex(fPlaybackDeviceInfo.empty() ? -1 : 0);
    cbRecordDevice->setCurrentIndex(fRecordDeviceInfo.empty() ? -1 : 0);

    // Connected only after the lists are filled, so that adding items doesn't trigger a display
    // for each change of the current index.
    connect(cbPlaybackDevice, &QComboBox::currentIndexChanged, this, [this] { ShowPlaybackDevice(); });
    connect(cbRecordDevice, &QComboBox::currentIndexChanged, this, [this] { ShowRecordDevice(); });
    // The controls change only the page's copy.
    connect(edSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        // While the text isn't a whole number, for instance when the field is empty, the entry
        // keeps the last rate that could be read.
        if (TPlaybackDeviceInfo* info = SelectedPlayback())
            info->Samplerate = WholeNumber(iText).value_or(info->Samplerate);
    });
    connect(udBufferSize, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (TPlaybackDeviceInfo* info = SelectedPlayback())
            info->BufferSize = iValue;
    });
    connect(udMixerBufferSize, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (TPlaybackDeviceInfo* info = SelectedPlayback())
            info->MixerBufferSize = iValue;
    });
    // A combo box reports -1 when its selection is cleared; that must not be cast to a mode.
    connect(cbMode, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        if (TPlaybackDeviceInfo* info = SelectedPlayback(); info && iIndex >= 0)
            info->Mode = TBassNativePlaybackDeviceMode(iIndex);
    });
    // The signal names one changed item, while the entry stores a whole set, so the complete list
    // is read again.
    connect(lbPlaybackOptions, &QListWidget::itemChanged, this, [this] {
        if (TPlaybackDeviceInfo* info = SelectedPlayback())
            info->Options = CheckedSet<TBassNativePlaybackDeviceOption>(lbPlaybackOptions);
    });
    connect(edRecordSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (TRecordDeviceInfo* info = SelectedRecord())
            info->Samplerate = WholeNumber(iText).value_or(info->Samplerate);
    });
    connect(lbRecordOptions, &QListWidget::itemChanged, this, [this] {
        if (TRecordDeviceInfo* info = SelectedRecord())
            info->Options = CheckedSet<TBassNativeRecordDeviceOption>(lbRecordOptions);
    });
    // The lines are gathered at the click, so they describe the output selected at that moment.
    connect(btnPlaybackInfo, &QPushButton::clicked, this, [this] {
        QMessageBox::information(this, Translate("Info"), PlaybackInfoLines().join(QLatin1Char('\n')));
    });

    // The connections were made after the selection, so nothing has been shown yet. With no
    // devices, these calls are what disables the controls.
    ShowPlaybackDevice();
    ShowRecordDevice();
    // A device's meter comes with its mixer or recording and goes with it.
    StartMeterCheck(this, [this] { UpdatePeakmeters(); });
}

// Returns a pointer into the vector, or null when nothing is selected. It stays valid because the
// vector grows only in the constructor.
const TBassNativeConfigPageForm::TPlaybackDeviceInfo* TBassNativeConfigPageForm::SelectedPlayback() const {
    const int index = cbPlaybackDevice->currentIndex();
    return index >= 0 && index < int(fPlaybackDeviceInfo.size()) ? &fPlaybackDeviceInfo[size_t(index)]
                                                                 : nullptr;
}

// as_const picks the const overload; without it this method would call itself forever. Casting the
// const away is allowed because the entry belongs to an object that isn't const here.
TBassNativeConfigPageForm::TPlaybackDeviceInfo* TBassNativeConfigPageForm::SelectedPlayback() {
    return const_cast<TPlaybackDeviceInfo*>(std::as_const(*this).SelectedPlayback());
}

// Follows the same rule as SelectedPlayback: null for no selection, otherwise the entry at the
// list's index.
TBassNativeConfigPageForm::TRecordDeviceInfo* TBassNativeConfigPageForm::SelectedRecord() {
    const int index = cbRecordDevice->currentIndex();
    return index >= 0 && index < int(fRecordDeviceInfo.size()) ? &fRecordDeviceInfo[size_t(index)] : nullptr;
}

// Fills the controls from the selected entry. With no selection they are disabled and keep their
// last contents.
void TBassNativeConfigPageForm::ShowPlaybackDevice() {
    const TPlaybackDeviceInfo* info = SelectedPlayback();
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnPlaybackInfo, edSampleRate, edBufferSize, udBufferSize,
                                         edMixerBufferSize, udMixerBufferSize, cbMode, lbPlaybackOptions})
        control->setEnabled(info != nullptr);
    if (info) {
        // A copy: showing the values must not write them back into the copy.
        const TPlaybackDeviceInfo shown = *info;
        // setCurrentIndex would otherwise run the mode handler, which is meant for changes by the
        // user. The sample rate needs no blocker, since its handler listens to textEdited, which
        // setText doesn't emit.
        const QSignalBlocker blockMode(cbMode);
        edSampleRate->setText(QString::number(shown.Samplerate));
        ShowNumber(udBufferSize, edBufferSize, shown.BufferSize);
        ShowNumber(udMixerBufferSize, edMixerBufferSize, shown.MixerBufferSize);
        cbMode->setCurrentIndex(int(shown.Mode));
        ShowOptions(lbPlaybackOptions, shown.Options);
    }
    // Called here so that the meter follows a new selection at once and doesn't wait for the next
    // repeated check.
    UpdatePeakmeters();
}

// The counterpart of ShowPlaybackDevice for inputs; without a selection it also disables the
// controls and leaves their contents.
void TBassNativeConfigPageForm::ShowRecordDevice() {
    const TRecordDeviceInfo* info = SelectedRecord();
    edRecordSampleRate->setEnabled(info != nullptr);
    lbRecordOptions->setEnabled(info != nullptr);
    if (info) {
        edRecordSampleRate->setText(QString::number(info->Samplerate));
        ShowOptions(lbRecordOptions, info->Options);
    }
    UpdatePeakmeters();
}

// Handles both tabs in one call, so both meters must exist before the first display. A level stays
// null when nothing is selected, when the device doesn't offer the access interface, or when it
// has no meter at present; ShowMeter is called in each case, so that an old meter doesn't stay on.
void TBassNativeConfigPageForm::UpdatePeakmeters() {
    ILevelInfoPtr playback;
    if (const TPlaybackDeviceInfo* info = SelectedPlayback())
        if (const auto access = std::dynamic_pointer_cast<IPlaybackDeviceAccess>(info->Device))
            playback = access->GetPlaybackLevelInfo(0);
    ShowMeter(fPlaybackPeakmeter, playback);
    ILevelInfoPtr record;
    if (const TRecordDeviceInfo* info = SelectedRecord())
        if (const auto access = std::dynamic_pointer_cast<IRecordDeviceAccess>(info->Device))
            record = access->GetRecordLevelInfo(0);
    ShowMeter(fRecordPeakmeter, record);
}

QStringList TBassNativeConfigPageForm::PlaybackInfoLines() const {
    const TPlaybackDeviceInfo* selected = SelectedPlayback();
    if (!selected)
        return {};
    // The details are read through the concrete class. A device of another class gives an empty
    // list, just like no selection.
    const auto device = std::dynamic_pointer_cast<TBassNativePhysicalPlaybackDevice>(selected->Device);
    if (!device)
        return {};
    // What the backend tells without opening the card; it knows no emulation, interface
    // version, rate range or minimum buffer.
    const TDeviceInfo& info = device->GetInfo();
    // The latency is held in seconds and rounded to whole milliseconds: 0.0234 becomes 23 and
    // 0.0256 becomes 26.
    return {Translate("Speakers: %1").arg(device->GetSpeakerCount()),
            Translate("Latency: %1 ms").arg(int(std::lround(info.Latency * 1000)))};
}

// Goes through all entries, not just the selected one, because edits to several devices may have
// gathered while the user switched between them. Unchanged entries are set again to the values
// they hold. Nothing is written to the configuration here.
void TBassNativeConfigPageForm::Save() {
    for (const TPlaybackDeviceInfo& info : fPlaybackDeviceInfo) {
        info.Device->SetMode(info.Mode);
        info.Device->SetSampleRate(info.Samplerate);
        info.Device->SetBufferSize(info.BufferSize);
        info.Device->SetMixerBufferSize(info.MixerBufferSize);
        info.Device->SetOptions(info.Options);
    }
    for (const TRecordDeviceInfo& info : fRecordDeviceInfo) {
        info.Device->SetSampleRate(info.Samplerate);
        info.Device->SetOptions(info.Options);
    }
}

// Reads each value from the device and uses the entries only to find the devices. Edits that Save
// hasn't handed over are therefore not stored.
void TBassNativeConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // Held across both loops, so the outputs and inputs are written under a single update lock of
    // the module.
    TUpdateObject::TUpdateLocker lock(*fModule);
    for (const TPlaybackDeviceInfo& info : fPlaybackDeviceInfo) {
        const IBassNativePhysicalPlaybackDevicePtr& device = info.Device;
        // Named by the device's own index, not by its place in the list: a device with index 3 is
        // stored under "Device 3" even if it is shown first.
        const QString section = QStringLiteral("Device %1").arg(device->GetDeviceIndex());
        // The mode is stored as its text key, whereas the page itself works with the numeric
        // value.
        config.WriteString(cCategory, section, QStringLiteral("Mode"),
                           TEnum<TBassNativePlaybackDeviceMode>::ToKey(device->GetMode()));
        config.WriteInteger(cCategory, section, QStringLiteral("Samplerate"), device->GetSampleRate());
        config.WriteInteger(cCategory, section, QStringLiteral("BufferSize"), device->GetBufferSize());
        config.WriteInteger(cCategory, section, QStringLiteral("MixerBufferSize"),
                            device->GetMixerBufferSize());
        WriteOnOffSet(config, cCategory, section, device->GetOptions());
    }
    for (const TRecordDeviceInfo& info : fRecordDeviceInfo) {
        const IBassNativeRecordDevicePtr& device = info.Device;
        // The different prefix keeps an input apart from an output with the same index, as both
        // share one category.
        const QString section = QStringLiteral("Record Device %1").arg(device->GetDeviceIndex());
        config.WriteInteger(cCategory, section, QStringLiteral("Samplerate"), device->GetSampleRate());
        // The page has no control for the channel count, so the device's current value is written
        // as it stands.
        config.WriteInteger(cCategory, section, QStringLiteral("Channels"), device->GetChannels());
        WriteOnOffSet(config, cCategory, section, device->GetOptions());
    }
}
