/*
 * Records a voice track between two playlist items, A and B, and puts it into the playlist. The
 * form plays clones of both items while the samples of the record device go into memory, and each
 * recording that is kept becomes a take with its own copies of A, B and the voice. Buttons and
 * remote commands meet in ExecuteVTCommand, which runs StartRecording, then StopRecording, then
 * BuildTake. Two 100 ms timers refresh the display and log the faders into envelopes. Save only
 * picks a take; once the form is gone, SaveVoiceTrack encodes the voice and changes the original
 * items and the playlist.
 */
#include "GUI/VoiceTracking/VTRecorderForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Audio/FaderLaw.h"
#include "Classes/Config/Configuration.h"
#include "Classes/FileData/MemoryFileData.h"
#include "Classes/FileData/VirtualWAVFile.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Audio/BassRecordDeviceInterface.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Interfaces/Audio/FileEncoderInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Controls/ProgressBarPainter.h"
#include "GUI/Forms/FormPosition.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/MixEditor/MultiWaveformEditor.h"
#include "GUI/Waveform/WaveformDisplay.h"
#include "GUI/Waveform/WaveformSkin.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Cues/RampCountdown.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playout/SourceControls/BaseSourceControl.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolTip>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

// The sources of a volume change: a GUI value comes from the fader itself, while a value from
// another source must also move the fader. The source is sent along in VT_VOLUME.
const QString cGUI = QStringLiteral("GUI");
const QString cRemote = QStringLiteral("REMOTE");
const QString cTimeFormat = QStringLiteral("hh:n!n:ss.u");

// The values are indexes into GetImageList(32): gStart is image 0 and gTake image 8. A glyph
// inserted in the middle would shift the images of those after it.
enum TGlyph { gStart, gStop, gFadeOut, gRecord, gRecordStop, gRecordCancel, gEdit, gSave, gTake };

// Milliseconds. Positions come from differences between two calls divided by 1000.0; tests such as
// fStopTime > 0 only tell whether a moment was noted at all.
std::int64_t Ticks() {
    return std::int64_t(GetTickCount64Fallback());
}

// What a recording writes: the samples go into memory, and each block also into the
// microphone strip's peaks (on the recording thread).
class TVTMemoryStreamAdapter final : public IWritableFileData {
public:
    explicit TVTMemoryStreamAdapter(std::shared_ptr<TVTPeakBuffer> iPeaks) : fPeaks(std::move(iPeaks)) {}

    std::int64_t GetSize() override { return fData->GetSize(); }
    std::int64_t GetDownloadPosition() override { return fData->GetDownloadPosition(); }
    void WaitForPosition(std::int64_t iPosition) override { fData->WaitForPosition(iPosition); }
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override {
        return fData->Read(iOffset, iBuffer, iCount);
    }
    // The data counts as complete at any moment, so a reader does not wait for more samples.
    // BuildTake wraps it only after StopRecording has let go of the recorder.
    bool IsIncomplete() override { return false; }
    bool WaitForCompletion(std::chrono::milliseconds) override { return true; }
    // Runs on the recording thread, so it must not touch widgets; the peak buffer, with its own
    // lock, is the link to the painting. The block is reported as taken in full.
    int Append(const void* iBuffer, int iCount) override {
        fData->Append(iBuffer, iCount);
        fPeaks->HandleStreamData(iBuffer, iCount);
        return iCount;
    }

private:
    std::shared_ptr<TMemoryFileData> fData = std::make_shared<TMemoryFileData>();
    std::shared_ptr<TVTPeakBuffer> fPeaks;
};

// The memory the system could still give, for the presenter who watches long takes grow.
std::int64_t AvailableMemoryMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t value = 0;
    std::string unit;
    // An entry such as "MemAvailable: 8388608 kB" is read as three words, and 8388608 / 1024 gives
    // 8192 MB. If the file cannot be opened or the entry is not found, the result is 0.
    while (meminfo >> key >> value >> unit)
        if (key == "MemAvailable:")
            return value / 1024;
    return 0;
}

QString SlotLetter(TVTSlot iSlot) {
    return iSlot == TVTSlot::slotA ? QStringLiteral("A") : QStringLiteral("B");
}

IPlaylistItemPtr CloneItem(const IPlaylistItemPtr& iItem) {
    return std::dynamic_pointer_cast<IPlaylistItem>(iItem->Clone());
}

} // namespace

TVTRecorderForm::TVTRecorderForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                 const IPlaylistItemPtr& iItemA, const IPlaylistItemPtr& iItemB)
    : TBaseInstanceForm(iOwner, iInstance) {
    // A voice track can be recorded again over items that carry one: the old points go.
    const auto take = [this](TVTSlot iSlot, const IPlaylistItemPtr& iItem, const char* iTag) {
        // A missing or uncueable item leaves the slot without a clone. OpenPlayer then opens no
        // player for it, and BuildTake makes takes without that side.
        if (!iItem || !iItem->IsCueable())
            return;
        TSlotData& slot = Slot(iSlot);
        // Player, waveform and takes work on the clone. The original keeps its content until
        // SaveVoiceTrack assigns the chosen take to it, so cancelling needs no undo.
        slot.OriginalItem = iItem;
        slot.ClonedItem = CloneItem(iItem);
        slot.ClonedItem->GetVolumeEnvelope()->RemoveByTag(QString::fromLatin1(iTag));
    };
    // The voice lies over the end of A and the beginning of B, hence the two tags. Only points
    // with the tag are removed; the rest of an item's volume curve stays.
    take(TVTSlot::slotA, iItemA, cVTEndTag);
    take(TVTSlot::slotB, iItemB, cVTBeginTag);
}

TVTRecorderForm::~TVTRecorderForm() {
    // The timers go first, so that no tick reads players or envelopes while they are taken down.
    timTimer.stop();
    timEnvelope.stop();
    if (fInstance->GetRemoteController())
        fInstance->GetRemoteController()->RemoveObserver(GetMessageHandle());
    FormDestroy();
    SaveFormPosition(fInstance, QStringLiteral("VTRecorder"), *this);
    // A recording still running goes with the window: no take.
    fRecorder.reset();
    fSampleData.reset();
    // The monitor source is built on the record device, so it is stopped and its locker dropped
    // before that device is released below.
    if (fMonitorSource)
        fMonitorSource->Stop();
    fMonitorSource.reset();
    fMonitorLocker.reset();
    for (TSlotData& slot : fSlots) {
        // The meters are detached by hand because the meter widgets outlive the level sources: Qt
        // deletes child widgets in the base destructor, after the members of this class are gone.
        slot.Peakmeter->SetLevelInfo(nullptr);
        if (slot.SourceControl)
            slot.SourceControl->Stop();
    }
    fPeakmeterMic->SetLevelInfo(nullptr);
    // The two flags tell how far the setup got, so that Release answers a successful Acquire and
    // VTStopped a VTStarted that went through. An unpaired call would upset the module's count of
    // open recorders.
    if (fRecordDeviceAcquired)
        fRecordDevice->Release();
    if (fStarted && fModule)
        fModule->VTStopped();
}

void TVTRecorderForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // How far before A's end OpenPlayer puts player A, in seconds; 10 if nothing is configured.
    fPreroll = fInstance->GetConfig()->ReadInteger(QStringLiteral("VoiceTracking"),
                                                   QStringLiteral("Recorder"), QStringLiteral("Preroll"), 10);
    fModule = FindModule<IVTModule>(fInstance->GetModules(), true);
    fModule->VTStarted();
    fStarted = true;
    // These envelopes hold the fader moves of one recording and are separate from the items' own,
    // into whose copies BuildTake merges them.
    for (TSlotData& slot : fSlots)
        slot.VolumeEnvelope = CreateObject<TEnvelope>(fInstance);
    // The widgets must exist before the steps below: OpenPlayer writes to the title and the meter,
    // SetUpRecordDevice to the microphone's meter, and SetSlotVolume to the fader's tooltip.
    BuildWindow();
    Slot(TVTSlot::slotA).Title->setVisible(fModule->GetOptions().Contains(TVTOption::vtoShowTitle));
    Slot(TVTSlot::slotB).Title->setVisible(fModule->GetOptions().Contains(TVTOption::vtoShowTitle));
    edTitle->setText(QStringLiteral("VoiceTrack-%1")
                         .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));

    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    fRecordDevice =
        std::dynamic_pointer_cast<IBassRecordDevice>(devices->GetRecordDevice(QStringLiteral("VT_Mic")));
    fMonitorDevice = devices->GetPlaybackDevice(QStringLiteral("VT_Mic"));
    OpenPlayer(TVTSlot::slotA);
    OpenPlayer(TVTSlot::slotB);
    for (const TVTSlot slot : {TVTSlot::slotA, TVTSlot::slotB}) {
        TSlotData& data = Slot(slot);
        // The callback looks the player up on each call instead of holding it, so it also works
        // for a slot whose player did not open; it then answers -1.
        data.Waveform->OnGetPosition = [this, slot] {
            return Slot(slot).SourceControl ? Slot(slot).SourceControl->GetPosition() : -1.0;
        };
        // Moving a player during a recording is refused: BuildTake computes A's cue points from
        // the start position plus the time passed, and a jump would make them wrong.
        data.Waveform->OnSetPosition = [this, slot](double iPosition) {
            if (Slot(slot).SourceControl && !fIsRecording)
                Slot(slot).SourceControl->SetPosition(iPosition);
        };
        if (data.ClonedItem)
            data.Waveform->SetItem(data.ClonedItem);
    }
    // Must precede ResetPeakBuffer below, which does nothing until the record device is acquired.
    SetUpRecordDevice();
    fInstance->GetRemoteController()->AddObserver(GetMessageHandle());
    // A new fader already stands at position 0, which is 0 dB, so the GUI is given as the source
    // and the fader is not moved. The call still sets the tooltip and announces the value.
    SetSlotVolume(TVTSlot::slotA, cGUI, 0);
    SetSlotVolume(TVTSlot::slotB, cGUI, 0);
    // If the layout gives the strip another width later, the Resize branch of eventFilter sizes
    // the buffer again.
    ResetPeakBuffer();
    connect(&timTimer, &QTimer::timeout, this, [this] { UpdateDisplay(); });
    connect(&timEnvelope, &QTimer::timeout, this, [this] { AddEnvelopePoints(); });
    timTimer.start(100);
    timEnvelope.start(100);
    UpdateControls();
}

// Builds the row of one player and keeps in the slot the widgets that other methods need; the Qt
// parents own them. Object names end in the slot's letter, as in btnStartA, so both rows can share
// this code.
QWidget* TVTRecorderForm::BuildPlayerStrip(TVTSlot iSlot) {
    TSlotData& slot = Slot(iSlot);
    const QString letter = SlotLetter(iSlot);
    auto* strip = new QWidget(this);
    strip->setFixedHeight(140);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(letter, strip);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(32);
    name->setFont(big);
    name->setFixedWidth(40);
    name->setAlignment(Qt::AlignCenter);
    row->addWidget(name);
    auto* waveformPanel = new QWidget(strip);
    auto* column = new QVBoxLayout(waveformPanel);
    column->setContentsMargins(0, 0, 0, 0);
    slot.Title = new QLabel(waveformPanel);
    slot.Title->setObjectName(QStringLiteral("lblTitle") + letter);
    column->addWidget(slot.Title);
    slot.Waveform = new TWaveformDisplay(waveformPanel, fInstance);
    column->addWidget(slot.Waveform, 1);
    row->addWidget(waveformPanel, 1);
    slot.Peakmeter = NewPeakmeter(strip);
    row->addWidget(slot.Peakmeter);
    slot.VolumeTrackBar = new QSlider(Qt::Vertical, strip);
    slot.VolumeTrackBar->setObjectName(QStringLiteral("tbVolume") + letter);
    slot.VolumeTrackBar->setRange(0, 100);
    // The top of the fader is 0 dB at position 0.
    slot.VolumeTrackBar->setInvertedAppearance(true);
    slot.VolumeTrackBar->setInvertedControls(true);
    slot.VolumeTrackBar->setTickInterval(6);
    slot.VolumeTrackBar->setTickPosition(QSlider::TicksBothSides);
    // While SetSlotVolume moves the fader itself, fNoFeedback is set and the change must not count
    // as one by the user. Otherwise position 25 of 100 gives the scale 1 - 0.25 = 0.75, which
    // ScaleToDB turns into decibels.
    connect(slot.VolumeTrackBar, &QSlider::valueChanged, this, [this, iSlot](int iPosition) {
        if (fNoFeedback)
            return;
        QSlider* fader = Slot(iSlot).VolumeTrackBar;
        SetSlotVolume(iSlot, cGUI, ScaleToDB(1.0f - float(iPosition) / float(fader->maximum()), 0));
        QToolTip::showText(QCursor::pos(), fader->toolTip(), fader);
    });
    row->addWidget(slot.VolumeTrackBar);
    auto* controls = new QWidget(strip);
    controls->setFixedWidth(180);
    auto* controlColumn = new QVBoxLayout(controls);
    slot.Time = new QLabel(QStringLiteral("00:00:00"), controls);
    slot.Time->setObjectName(QStringLiteral("lblTime") + letter);
    QFont time(QStringLiteral("Tahoma"));
    // The tenths of a second fit the 180-pixel panel at this size.
    time.setPixelSize(24);
    slot.Time->setFont(time);
    controlColumn->addWidget(slot.Time);
    slot.ProgressBar = new QWidget(controls);
    slot.ProgressBar->setObjectName(QStringLiteral("pbProgress") + letter);
    slot.ProgressBar->setFixedHeight(16);
    // The bar is a plain QWidget without painting of its own; eventFilter draws it.
    slot.ProgressBar->installEventFilter(this);
    controlColumn->addWidget(slot.ProgressBar);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& iName, int iGlyph, TVTCommand iCommand) {
        auto* result = new QPushButton(controls);
        result->setObjectName(iName + letter);
        result->setIcon(GetImageList(32)->GetIcon(iGlyph));
        result->setIconSize(QSize(32, 32));
        // iCommand is captured by value, because a click comes long after this method's locals are
        // gone.
        connect(result, &QPushButton::clicked, this, [this, iCommand] { ExecuteVTCommand(iCommand); });
        buttons->addWidget(result);
        return result;
    };
    const bool a = iSlot == TVTSlot::slotA;
    slot.Start = button(QStringLiteral("btnStart"), gStart,
                        a ? TVTCommand::vtcPlayerAStart : TVTCommand::vtcPlayerBStart);
    slot.Stop =
        button(QStringLiteral("btnStop"), gStop, a ? TVTCommand::vtcPlayerAStop : TVTCommand::vtcPlayerBStop);
    slot.FadeOut = button(QStringLiteral("btnFadeOut"), gFadeOut,
                          a ? TVTCommand::vtcPlayerAFadeOut : TVTCommand::vtcPlayerBFadeOut);
    controlColumn->addLayout(buttons);
    row->addWidget(controls);
    return strip;
}

TPeakmeter* TVTRecorderForm::NewPeakmeter(QWidget* iParent) {
    auto* meter = new TPeakmeter(iParent, fInstance);
    meter->SetOrientation(TPeakmeterOrientation::poVertical);
    meter->setFixedWidth(34);
    return meter;
}

QWidget* TVTRecorderForm::BuildMicStrip() {
    auto* strip = new QWidget(this);
    strip->setFixedHeight(92);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(strip);
    name->setPixmap(GetImageList(32)->GetIcon(gTake).pixmap(32, 32));
    name->setFixedWidth(40);
    name->setAlignment(Qt::AlignCenter);
    row->addWidget(name);
    pbWaveformMic = new QWidget(strip);
    pbWaveformMic->setObjectName(QStringLiteral("pbWaveformMic"));
    // The filter draws this strip and, outside a recording, resets the peak buffer when the width
    // changes.
    pbWaveformMic->installEventFilter(this);
    row->addWidget(pbWaveformMic, 1);
    fPeakmeterMic = NewPeakmeter(strip);
    row->addWidget(fPeakmeterMic);
    auto* controls = new QWidget(strip);
    controls->setFixedWidth(180);
    auto* column = new QVBoxLayout(controls);
    lblTimeMic = new QLabel(QStringLiteral("--"), controls);
    lblTimeMic->setObjectName(QStringLiteral("lblTimeMic"));
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(24);
    lblTimeMic->setFont(big);
    column->addWidget(lblTimeMic);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& iName, const QString& iHint, int iGlyph, TVTCommand iCommand) {
        auto* result = new QPushButton(controls);
        result->setObjectName(iName);
        result->setToolTip(iHint);
        result->setIcon(GetImageList(32)->GetIcon(iGlyph));
        result->setIconSize(QSize(24, 24));
        connect(result, &QPushButton::clicked, this, [this, iCommand] { ExecuteVTCommand(iCommand); });
        buttons->addWidget(result);
        return result;
    };
    btnRecordStart =
        button(QStringLiteral("btnRecordStart"), Translate("Record"), gRecord, TVTCommand::vtcRecordStart);
    btnRecordStop = button(QStringLiteral("btnRecordStop"), Translate("Stop recording and keep the take"),
                           gRecordStop, TVTCommand::vtcRecordStop);
    btnRecordCancel = button(QStringLiteral("btnRecordCancel"), Translate("Cancel recording"), gRecordCancel,
                             TVTCommand::vtcRecordCancel);
    column->addLayout(buttons);
    row->addWidget(controls);
    return strip;
}

void TVTRecorderForm::BuildWindow() {
    setWindowTitle(Translate("Voice Track Recorder"));
    resize(784, 606);
    auto* main = new QVBoxLayout(this);
    main->addWidget(BuildPlayerStrip(TVTSlot::slotA));
    main->addWidget(BuildPlayerStrip(TVTSlot::slotB));
    main->addWidget(BuildMicStrip());
    // Rows must stay in the order in which BuildTake adds them: Save and Edit use a row's index to
    // find its take in fTakes. Sorting the list or removing single rows would break that.
    vstTakes = new QTreeWidget(this);
    vstTakes->setObjectName(QStringLiteral("vstTakes"));
    vstTakes->setColumnCount(3);
    vstTakes->setHeaderHidden(true);
    vstTakes->setRootIsDecorated(false);
    vstTakes->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstTakes->setIconSize(QSize(22, 22));
    vstTakes->setColumnWidth(0, 100);
    vstTakes->setColumnWidth(1, 478);
    vstTakes->setColumnWidth(2, 200);
    QFont takesFont(QStringLiteral("Tahoma"));
    takesFont.setPixelSize(16);
    vstTakes->setFont(takesFont);
    connect(vstTakes, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });
    connect(vstTakes, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
    main->addWidget(vstTakes, 1);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(Translate("Title:"), this));
    edTitle = new QLineEdit(this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    titleRow->addWidget(edTitle, 1);
    main->addLayout(titleRow);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& iName, const QString& iText, int iGlyph) {
        auto* result = new QPushButton(GetImageList(32)->GetIcon(iGlyph), iText, this);
        result->setObjectName(iName);
        result->setFixedSize(150, 35);
        result->setIconSize(QSize(22, 22));
        buttons->addWidget(result);
        return result;
    };
    buttons->addStretch(1);
    btnEdit = button(QStringLiteral("btnEdit"), Translate("EDIT"), gEdit);
    btnSave = button(QStringLiteral("btnSave"), Translate("SAVE"), gSave);
    btnCancel = button(QStringLiteral("btnCancel"), Translate("CANCEL"), gRecordCancel);
    // There is nothing to edit or save until BuildTake has added the first take.
    btnEdit->setEnabled(false);
    btnSave->setEnabled(false);
    connect(btnEdit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    SetCancelButton(btnCancel);
    main->addLayout(buttons);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::StyledPanel);
    main->addWidget(lblStatus);
}

void TVTRecorderForm::ShowError(const QString& iText) {
    // Not modal: the recorder stays usable for what still works, and a remote-controlled
    // session does not stop behind a box.
    std::unique_ptr<TMessageForm> form =
        CreateMessageDialogEx(iText, TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    // The flags are passed on because setParent without them resets them, which would turn the
    // message window into a child widget inside the recorder.
    form->setParent(this, form->windowFlags());
    form->setModal(false);
    // Qt deletes the form when it is closed, so release() below gives up ownership; otherwise the
    // unique_ptr would delete the form as soon as this method returns.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form.release()->show();
}

// A failure is shown and leaves the slot without a player. The other methods test SourceControl
// for null, so recording still works with one player or with none.
void TVTRecorderForm::OpenPlayer(TVTSlot iSlot) {
    TSlotData& slot = Slot(iSlot);
    if (!slot.ClonedItem)
        return;
    const QString deviceSlot =
        iSlot == TVTSlot::slotA ? QStringLiteral("VT_PlayerA") : QStringLiteral("VT_PlayerB");
    try {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        auto control = CreateObject<TBaseSourceControl>(fInstance, slot.ClonedItem,
                                                        devices->GetPlaybackDevice(deviceSlot),
                                                        devices->GetRegionDevices(deviceSlot));
        TSourceControlOptions options{TSourceControlOption::scoAutoCueOut};
        if (iSlot == TVTSlot::slotA) {
            // A stands ready the preroll before its end, but not before its cue-in. With an end at
            // 200 s and a preroll of 10 that is 190 s; with an end at 6 s and a cue-in at 0, the
            // larger of 0 and -4 is 0.
            control->SetPosition(std::max(slot.ClonedItem->GetCuePosition(TCuePositionType::ptCueIn),
                                          slot.ClonedItem->GetEffectivePlaybackEnd() - fPreroll));
            // The player then fades A at the item's own fade-out point, and BuildTake leaves that
            // point in the take unless A was faded by hand.
            if (fModule->GetOptions().Contains(TVTOption::vtoAutoFadeOutPlayerA))
                options.Include(TSourceControlOption::scoAutoFadeOut);
        }
        control->SetOptions(options);
        slot.SourceControl = control;
        slot.Source = control->GetSource();
        slot.Peakmeter->SetLevelInfo(control);
        // From here on the player's messages reach DoProcessMessage, which refreshes the buttons
        // when its state changes without a command.
        fMessageQueue->BeginObserve(control);
        slot.Title->setText(TitleArtistCaption(slot.ClonedItem->GetTitle(), slot.ClonedItem->GetArtist()));
    } catch (const std::exception& e) {
        slot.SourceControl.reset();
        slot.Source.reset();
        ShowError(Translate("Error opening %1: %2").arg(slot.ClonedItem->GetSummary(), ExceptionMessage(e)));
    }
}

// Opens the microphone and then the monitoring, each with its own error handling. Without a
// microphone there is nothing to monitor and the method ends; without monitoring the form can
// still record.
void TVTRecorderForm::SetUpRecordDevice() {
    if (!fRecordDevice) {
        ShowError(Translate("Error opening record device %1: %2")
                      .arg(QStringLiteral("VT_Mic"), Translate("No record device is assigned")));
        return;
    }
    try {
        fRecordDevice->Acquire();
        // Set only after Acquire has returned. The flag permits recording and ResetPeakBuffer, and
        // tells the destructor whether there is something to release.
        fRecordDeviceAcquired = true;
        fPeakmeterMic->SetLevelInfo(std::dynamic_pointer_cast<ILevelInfo>(fRecordDevice));
    } catch (const std::exception& e) {
        ShowError(
            Translate("Error opening record device %1: %2").arg(fRecordDevice->GetID(), ExceptionMessage(e)));
        return;
    }
    try {
        if (!fMonitorDevice)
            throw Exception(Translate("No monitor device is assigned"));
        // The locker is taken before the source is built and dropped after it, both in the error
        // branch here and in the destructor.
        fMonitorLocker = fMonitorDevice->GetLocker();
        fMonitorSource = fMonitorDevice->BuildRecordDeviceSource(CreateObject<TDummyPlaylistItem>(fInstance),
                                                                 fRecordDevice, 0, 0);
        fMonitorSource->Start();
    } catch (const std::exception& e) {
        fMonitorSource.reset();
        fMonitorLocker.reset();
        ShowError(Translate("Error setting up monitoring on device %1: %2")
                      .arg(fMonitorDevice ? fMonitorDevice->GetID() : QStringLiteral("VT_Mic"),
                           ExceptionMessage(e)));
    }
}

std::shared_ptr<ISourceControl> TVTRecorderForm::Player(TVTSlot iSlot) const {
    return Slot(iSlot).SourceControl;
}

bool TVTRecorderForm::IsPlaying(TVTSlot iSlot) const {
    const ISourceControlPtr& control = Slot(iSlot).SourceControl;
    if (!control)
        return false;
    // A fading player can still be heard, so it counts as playing: Stop stays available and its
    // fader is still logged.
    const TSourceControlState state = control->GetState();
    return state == TSourceControlState::scsPlaying || state == TSourceControlState::scsFading;
}

// Buttons and remote texts both arrive here. The state is checked in the cases and not just in
// UpdateControls, because a remote command comes through even while its button is disabled.
void TVTRecorderForm::ExecuteVTCommand(TVTCommand iCommand) {
    const ISourceControlPtr a = Slot(TVTSlot::slotA).SourceControl;
    const ISourceControlPtr b = Slot(TVTSlot::slotB).SourceControl;
    try {
        switch (iCommand) {
        case TVTCommand::vtcPlayerAStart:
            if (a) {
                // Remembered for the stop command, which puts A back here so that the same passage
                // can be heard again.
                fItemAStartPos = a->GetPosition();
                if (!fIsRecording)
                    a->Play();
            }
            break;
        case TVTCommand::vtcPlayerAFadeOut:
            if (a && a->GetState() == TSourceControlState::scsPlaying) {
                a->FadeOut();
                // Only a fade during a recording is noted. BuildTake makes A's fade-out point of
                // it, just as it makes A's cue-out of fStopTime.
                if (fIsRecording)
                    fFadeOutTime = Ticks();
            }
            break;
        case TVTCommand::vtcPlayerAStop:
            if (a && IsPlaying(TVTSlot::slotA)) {
                a->Stop();
                a->SetPosition(fItemAStartPos);
                if (fIsRecording)
                    fStopTime = Ticks();
            }
            break;
        case TVTCommand::vtcPlayerBStart:
            // Within a recording B starts once. That moment becomes the voice's start-next in
            // BuildTake, and a second start would overwrite it. The commands to fade or stop B are
            // also ignored until the recording ends.
            if (b && (!fIsRecording || fPlayerBStartTime <= 0)) {
                if (fIsRecording)
                    fPlayerBStartTime = Ticks();
                b->Play();
            }
            break;
        case TVTCommand::vtcPlayerBFadeOut:
            if (b && !fIsRecording)
                b->FadeOut();
            break;
        case TVTCommand::vtcPlayerBStop:
            if (b && !fIsRecording)
                b->Stop();
            break;
        case TVTCommand::vtcRecordStart:
            if (!fIsRecording && fRecordDeviceAcquired) {
                // A is started before StartRecording, which reads A's position as the place where
                // the voice comes in. Without a player A the voice is recorded alone.
                fIsRecordingWithPlayback = a != nullptr;
                if (a)
                    a->Play();
                StartRecording();
            }
            break;
        case TVTCommand::vtcRecordStop:
            if (fIsRecording) {
                // The order matters: StopRecording ends the capture and completes the envelopes,
                // and BuildTake then works on finished data. Cancelling runs only the first step
                // and so adds no take.
                StopRecording();
                BuildTake();
            }
            break;
        case TVTCommand::vtcRecordCancel:
            StopRecording();
            break;
        }
    } catch (...) {
        // A command can fail halfway, for example when A already plays but the recorder does not
        // open. The buttons must show the actual state before the error goes on to the caller.
        UpdateControls();
        throw;
    }
    UpdateControls();
}

// Returns whether the text is a command of this form, even if it has no effect at the moment.
// Fixed texts must match exactly, including case; only the volume commands carry a parameter and
// need an expression.
bool TVTRecorderForm::ExecuteCommand(const QString& iCommand) {
    static const std::pair<const char*, TVTCommand> cCommands[] = {
        {"VT PLAYER A START", TVTCommand::vtcPlayerAStart},
        {"VT PLAYER A FADEOUT", TVTCommand::vtcPlayerAFadeOut},
        {"VT PLAYER A STOP", TVTCommand::vtcPlayerAStop},
        {"VT PLAYER B START", TVTCommand::vtcPlayerBStart},
        {"VT PLAYER B FADEOUT", TVTCommand::vtcPlayerBFadeOut},
        {"VT PLAYER B STOP", TVTCommand::vtcPlayerBStop},
        {"VT RECORD START", TVTCommand::vtcRecordStart},
        {"VT RECORD STOP", TVTCommand::vtcRecordStop},
        {"VT RECORD CANCEL", TVTCommand::vtcRecordCancel}};
    for (const auto& [text, command] : cCommands)
        if (iCommand == QLatin1String(text)) {
            ExecuteVTCommand(command);
            return true;
        }
    if (iCommand == QLatin1String("VT SAVE"))
        Save();
    else if (iCommand == QLatin1String("VT CANCEL"))
        Cancel();
    else if (iCommand == QLatin1String("VT EDIT"))
        Edit();
    else {
        TOndalisRegExpr expression;
        const auto slot = [&] {
            return expression.Match(1) == QLatin1String("A") ? TVTSlot::slotA : TVTSlot::slotB;
        };
        // A volume in decibels, as in "VT PLAYER A VOLUME -6.5". The number must reach the end of
        // the text, so "3/4" does not match here and goes on to the fraction below.
        if (expression.Matches(QStringLiteral("VT PLAYER (A|B) VOLUME\\s+((\\-)?\\d+(\\.\\d+)?)$"),
                               iCommand)) {
            SetSlotVolume(slot(), cRemote, expression.Match(2).toFloat());
        } else if (expression.Matches(QStringLiteral("VT PLAYER (A|B) VOLUME\\s+(\\d+)/(\\d+)$"), iCommand)) {
            // A share of the fader's travel: "VT PLAYER B VOLUME 3/4" gives 0.75, converted by
            // ScaleToDB like a fader position. A zero divisor still counts as a known command but
            // changes nothing.
            const double divisor = expression.Match(3).toDouble();
            if (divisor == 0)
                return true;
            SetSlotVolume(slot(), cRemote, ScaleToDB(float(expression.Match(2).toDouble() / divisor), 0));
        } else
            return false;
    }
    return true;
}

// Takes decibels. slot.Volume is set even when the options leave the player's own volume alone,
// because the envelopes are built from it and not from the player.
void TVTRecorderForm::SetSlotVolume(TVTSlot iSlot, const QString& iSource, float iValue) {
    if (fNoFeedback)
        return;
    TSlotData& slot = Slot(iSlot);
    slot.Volume = iValue;
    if (slot.SourceControl && fModule->GetOptions().Contains(TVTOption::vtoAdjustPlayerVolume))
        slot.SourceControl->SetVolume(iValue);
    if (iSource != cGUI) {
        // Moving the fader fires valueChanged, whose handler would call this method again with the
        // GUI as source; the flag prevents that. A scale of 0.75 gives position (1 - 0.75) * 100 =
        // 25. A result outside the range is clamped for the fader only; slot.Volume keeps the
        // value as given.
        fNoFeedback = true;
        const int max = slot.VolumeTrackBar->maximum();
        slot.VolumeTrackBar->setValue(std::clamp(int(std::lround((1.0 - DBToScale(iValue, 0)) * max)),
                                                 slot.VolumeTrackBar->minimum(), max));
        fNoFeedback = false;
    }
    slot.VolumeTrackBar->setToolTip(QString::number(double(iValue), 'f', 1) + QStringLiteral(" dB"));
    fInstance->GetMessageDispatcher().BroadcastMessage(
        TBaseMessage::Create(TObjectID(GetMessageHandle()), QStringLiteral("VT_VOLUME"),
                             {SlotLetter(iSlot), double(iValue), iSource}));
}

void TVTRecorderForm::ResetPeakBuffer() {
    // Without an acquired device there may be no device to ask for the sample format, and no
    // recording can fill the buffer.
    if (!fRecordDeviceAcquired)
        return;
    fPeakBuffer->Reset(pbWaveformMic->width(), fRecordDevice->GetSamplerate(),
                       fRecordDevice->GetChannelCount(), fRecordDevice->GetSampleFormat());
}

void TVTRecorderForm::StartRecording() {
    // Must happen before the recorder opens, since from then on the recording thread changes the
    // buffer's running peak and sample count without the lock.
    ResetPeakBuffer();
    TSlotData& a = Slot(TVTSlot::slotA);
    TSlotData& b = Slot(TVTSlot::slotB);
    b.VolumeEnvelope->Clear();
    if (b.SourceControl) {
        // B may still be playing from a trial run; in the recording it waits for its own start
        // command.
        b.SourceControl->Stop();
        if (b.Volume != 0)
            b.VolumeEnvelope->AddPoint(0, b.Volume, QString::fromLatin1(cVTBeginTag));
    }
    // A's envelope starts anew with each recording, so fader moves of an earlier take do not reach
    // the next one.
    a.VolumeEnvelope->Clear();
    if (a.SourceControl) {
        fRecordStartPos = a.SourceControl->GetPosition();
        if (a.Volume != 0) {
            // The two points make a step at the place where the recording starts: at 170 s with
            // the fader at -6 dB they are (170, 0) and (170.01, -6). The level changes within 10
            // ms there instead of sloping down from an earlier point.
            a.VolumeEnvelope->AddPoint(fRecordStartPos, 0, QString::fromLatin1(cVTEndTag));
            a.VolumeEnvelope->AddPoint(fRecordStartPos + 0.01, a.Volume, QString::fromLatin1(cVTEndTag));
        }
    } else
        fRecordStartPos = -1;
    // Each recording gets new memory, so the samples of earlier takes are not overwritten. The
    // adapter feeds the peak buffer from the same blocks.
    fSampleData = std::make_shared<TVTMemoryStreamAdapter>(fPeakBuffer);
    fRecorder = fRecordDevice->RecordToFileData(fSampleData);
    // The zero point for the take: the starts, fades and stops noted later are measured from this
    // moment, so it is read directly after the recorder has opened.
    fRecordStartTime = Ticks();
    // 0 and -1 both mean that the event has not happened, as the later tests ask for a value above
    // 0.
    fPlayerBStartTime = 0;
    fFadeOutTime = -1;
    fStopTime = -1;
    // Set only after the recorder has opened, so an exception above leaves the form in its idle
    // state.
    fIsRecording = true;
    btnEdit->setEnabled(false);
    btnSave->setEnabled(false);
    btnCancel->setEnabled(false);
}

// Each tick of the 100 ms timer adds one point for each playing player, about 120 for 12 seconds.
// The points carry the tags that the constructor removes when a voice track is recorded again over
// the same items.
void TVTRecorderForm::AddEnvelopePoints() {
    if (!fIsRecording)
        return;
    // The envelope follows the faders while the players play.
    for (const TVTSlot iSlot : {TVTSlot::slotA, TVTSlot::slotB}) {
        TSlotData& slot = Slot(iSlot);
        if (IsPlaying(iSlot))
            slot.VolumeEnvelope->AddPoint(
                slot.SourceControl->GetPosition(), slot.Volume,
                QString::fromLatin1(iSlot == TVTSlot::slotA ? cVTEndTag : cVTBeginTag));
    }
}

// Ends a recording that is kept as well as one that is cancelled. The samples and the noted times
// stay, because BuildTake needs them next. A is stopped directly and not through the stop command,
// so fStopTime is not set and the end of the recording does not become A's cue-out.
void TVTRecorderForm::StopRecording() {
    TSlotData& a = Slot(TVTSlot::slotA);
    TSlotData& b = Slot(TVTSlot::slotB);
    if (a.SourceControl) {
        a.SourceControl->Stop();
        // Carries the fader's last level on to the end of A, beyond the last point logged by the
        // timer.
        if (a.Volume != 0)
            a.VolumeEnvelope->AddPoint(a.SourceControl->GetDuration(), a.Volume,
                                       QString::fromLatin1(cVTEndTag));
        // Back to where this recording began, ready for another attempt; a negative value means
        // that there was no position to return to.
        if (fRecordStartPos >= 0)
            a.SourceControl->SetPosition(fRecordStartPos);
    }
    if (b.SourceControl) {
        // Brings B's curve back to 0 dB at the position reached so far, so the fader's level does
        // not apply to the rest of B. The position is read before Stop.
        if (b.Volume != 0)
            b.VolumeEnvelope->AddPoint(b.SourceControl->GetPosition(), 0, QString::fromLatin1(cVTBeginTag));
        b.SourceControl->Stop();
    }
    // Letting go of the recorder is what ends the capture.
    fRecorder.reset();
    fIsRecording = false;
    fIsRecordingWithPlayback = false;
    btnEdit->setEnabled(vstTakes->currentItem() != nullptr);
    btnSave->setEnabled(vstTakes->currentItem() != nullptr);
    btnCancel->setEnabled(true);
}

// Makes a take out of the finished recording: the voice as an item on WAV data in memory, and new
// copies of A and B with their cue points and envelopes. Copying for each take keeps an edit of
// one take away from the others and from the clones the players use.
void TVTRecorderForm::BuildTake() {
    TSlotData& a = Slot(TVTSlot::slotA);
    TSlotData& b = Slot(TVTSlot::slotB);
    PruneVTEnvelope(a.VolumeEnvelope);
    PruneVTEnvelope(b.VolumeEnvelope);
    // The memory holds bare samples, so the rate, channel count and format must be those of the
    // device that recorded them.
    IFileDataPtr wav = CreateObject<TVirtualWAVFile>(fInstance, fRecordDevice->GetSamplerate(),
                                                     fRecordDevice->GetChannelCount(),
                                                     fRecordDevice->GetSampleFormat(), fSampleData);
    fSampleData.reset();
    if (const IBassFileDSPPluginListPtr effects = fModule->GetDefaultEffects();
        effects && effects->GetCount() > 0) {
        // A failed effect keeps the recording as it was: the presenter's take is not lost.
        try {
            // wav is replaced only if ProcessFile returns normally. An EAbort passes without a
            // message and other errors are shown; in both cases the take goes on with the
            // unprocessed recording.
            wav = effects->ProcessFile(wav, std::make_shared<TProgressFormWrapper>(
                                                fInstance, Translate("Applying effects"), 0, true));
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    }
    auto voice = CreateObject<TFilePlaylistItem>(fInstance);
    voice->BeginUpdate();
    voice->SetTitle(Translate("Voice Track"));
    voice->SetItemType(TPlaylistItemType::pitVoice);
    // SaveVoiceTrack accepts only names that begin with "ram:" and makes the file's name from the
    // rest; the UUID keeps the takes apart.
    voice->SetFilename(QStringLiteral("ram:VoiceTrack-") + QUuid::createUuid().toString() +
                       QStringLiteral(".wav"));
    // The data must be in place before ReadDuration, which has no file on disk to read from. The
    // take list and the zoom in Edit rely on this duration.
    voice->SetRAMFileData(wav);
    voice->GetFileTypeHandler()->ReadDuration();
    // B follows the voice at the moment it was started.
    if (fPlayerBStartTime > 0)
        voice->SetCuePosition(TCuePositionType::ptStartNext,
                              double(fPlayerBStartTime - fRecordStartTime) / 1000.0);
    voice->EndUpdate();
    fItemMic = voice;

    auto take = std::make_shared<TVTTake>();
    take->TakeNo = ++fTakeCounter;
    if (a.ClonedItem) {
        take->ItemA = CloneItem(a.ClonedItem);
        // A negative start position means that A had no player. Its copy then goes into the take
        // with its cue points and envelope as they were.
        if (fRecordStartPos >= 0) {
            const IEnvelopePtr envelope = take->ItemA->GetVolumeEnvelope();
            envelope->Assign(envelope->Merge(a.VolumeEnvelope, take->ItemA->GetDuration()));
            // The voice starts where the recording started, also at A's very start: the
            // item keeps positions to the millisecond and takes a change of 1 ms from 0 for
            // none, so the earliest start-next it keeps is 2 ms.
            take->ItemA->SetCuePosition(TCuePositionType::ptStartNext, std::max(fRecordStartPos, 0.002));
            // Times become positions in A: with a recording begun at 170 s, a fade 4500 ms later
            // is placed at 4.5 + 170 = 174.5 s. Without a fade by hand the item's own point stays
            // if A fades by itself, and is set to 0 if it does not, since the recording was then
            // made without that fade.
            if (fFadeOutTime > 0)
                take->ItemA->SetCuePosition(TCuePositionType::ptFadeOut,
                                            double(fFadeOutTime - fRecordStartTime) / 1000.0 +
                                                fRecordStartPos);
            else if (!fModule->GetOptions().Contains(TVTOption::vtoAutoFadeOutPlayerA))
                take->ItemA->SetCuePosition(TCuePositionType::ptFadeOut, 0);
            // The stop command is converted in the same way. If A was still playing when the
            // recording ended, its cue-out stays as it was.
            if (fStopTime > 0)
                take->ItemA->SetCuePosition(TCuePositionType::ptCueOut,
                                            double(fStopTime - fRecordStartTime) / 1000.0 + fRecordStartPos);
        }
    }
    take->ItemMic = fItemMic;
    // B gets only the envelope and no cue points, as the moment of its start is held by the
    // voice's start-next.
    if (b.ClonedItem) {
        take->ItemB = CloneItem(b.ClonedItem);
        const IEnvelopePtr envelope = take->ItemB->GetVolumeEnvelope();
        envelope->Assign(envelope->Merge(b.VolumeEnvelope, take->ItemB->GetDuration()));
    }
    // Take and row are added together, which keeps the index in fTakes equal to the row's index.
    fTakes.push_back(take);
    auto* row = new QTreeWidgetItem(vstTakes);
    row->setText(0, Translate("Take %1").arg(take->TakeNo));
    row->setIcon(0, GetImageList(32)->GetIcon(gTake));
    row->setText(1, FormatTimeValue(QStringLiteral("hh:n!n:ss"), false, voice->GetDuration()));
    // Selecting the new row makes EDIT and SAVE apply to the latest take until the user picks
    // another.
    vstTakes->setCurrentItem(row);
    vstTakes->scrollToItem(row);
    btnEdit->setEnabled(true);
    btnSave->setEnabled(true);
}

// Works out the state of the buttons from the players, the recorder and the take list alone, so it
// can be called after any change, including messages that turn out to change nothing.
void TVTRecorderForm::UpdateControls() {
    const bool a = Slot(TVTSlot::slotA).SourceControl != nullptr;
    const bool b = Slot(TVTSlot::slotB).SourceControl != nullptr;
    const bool aPlaying = IsPlaying(TVTSlot::slotA);
    Slot(TVTSlot::slotA).VolumeTrackBar->setEnabled(a);
    Slot(TVTSlot::slotA).Stop->setEnabled(aPlaying);
    Slot(TVTSlot::slotA).FadeOut->setEnabled(aPlaying);
    Slot(TVTSlot::slotA).Start->setEnabled(a && !fIsRecording);
    // Unlike A's start button, B's stays enabled during a recording, because starting B is part of
    // the take.
    for (QWidget* control : {static_cast<QWidget*>(Slot(TVTSlot::slotB).VolumeTrackBar),
                             static_cast<QWidget*>(Slot(TVTSlot::slotB).Stop),
                             static_cast<QWidget*>(Slot(TVTSlot::slotB).FadeOut),
                             static_cast<QWidget*>(Slot(TVTSlot::slotB).Start)})
        control->setEnabled(b);
    btnRecordStart->setEnabled(fRecordDeviceAcquired && !fIsRecording);
    btnRecordStop->setEnabled(fIsRecording);
    btnRecordCancel->setEnabled(fIsRecording);
    if (!fIsRecording) {
        btnEdit->setEnabled(vstTakes->currentItem() != nullptr);
        btnSave->setEnabled(vstTakes->currentItem() != nullptr);
    }
    for (const TVTSlot slot : {TVTSlot::slotA, TVTSlot::slotB}) {
        // The buttons also serve as lamps: Start is drawn pressed while its player runs, Stop
        // while an open player stands still. Without a player both stay up.
        Slot(slot).Start->setDown(IsPlaying(slot));
        Slot(slot).Stop->setDown(Slot(slot).SourceControl && !IsPlaying(slot));
    }
    // Red shows that the running recording was started together with player A.
    btnRecordStart->setStyleSheet(
        fIsRecording && fIsRecordingWithPlayback ? QStringLiteral("background-color: red;") : QString());
    UpdateDisplay();
}

void TVTRecorderForm::UpdateDisplay() {
    const TSlotData& a = Slot(TVTSlot::slotA);
    const TSlotData& b = Slot(TVTSlot::slotB);
    // The time left until A's display end, held at 0 once the position has passed it. With the end
    // at 180 s and the position at 172.5 s, 7.5 s are shown.
    a.Time->setText(a.SourceControl
                        ? QStringLiteral("- ") +
                              FormatTimeValue(cTimeFormat, false,
                                              std::max(0.0, a.ClonedItem->GetEffectiveDisplayEnd() -
                                                                a.SourceControl->GetPosition()))
                        : QString());
    // B's intro: the time left to its ramps while there are any ahead, else its position.
    QString bTime;
    if (b.SourceControl) {
        const QString ramps = FormatRampCountdown(b.OriginalItem, b.Source, cTimeFormat, false, false, false,
                                                  QStringLiteral("/"));
        bTime = ramps.isEmpty() ? QStringLiteral("+ ") +
                                      FormatTimeValue(cTimeFormat, false, b.SourceControl->GetPosition())
                                : QStringLiteral("R ") + ramps;
    }
    b.Time->setText(bTime);
    lblTimeMic->setText(fIsRecording
                            ? FormatTimeValue(cTimeFormat, false, double(Ticks() - fRecordStartTime) / 1000.0)
                            : QStringLiteral("--"));
    lblStatus->setText(Translate("RAM: %1 MB").arg(AvailableMemoryMB()));
    // update() makes Qt send the Paint events that eventFilter answers, so these strips move at
    // the pace of the display timer.
    pbWaveformMic->update();
    a.ProgressBar->update();
    b.ProgressBar->update();
}

void TVTRecorderForm::PaintMicWaveform() {
    const TWaveformSkin skin;
    QPainter painter(pbWaveformMic);
    const int width = pbWaveformMic->width();
    const int height = pbWaveformMic->height();
    painter.fillRect(pbWaveformMic->rect(), ColorOfTColor(skin.GetColor(TWaveformColor::wcBackground)));
    // The length is matched to the width before the peaks are fetched. This also happens during a
    // recording, where the buffer is not reset, and keeps the filled entries that fit.
    fPeakBuffer->SetLength(width);
    const std::vector<float> peaks = fPeakBuffer->Peaks();
    painter.setPen(ColorOfTColor(skin.GetColor(TWaveformColor::wcNormal)));
    // Each peak is a vertical line mirrored about the middle. With a height of 92, h is 45: a peak
    // of 0.5 runs from 22 to 67 and a peak of 0 from 45 to 46, so silence still leaves a thin
    // line. The clamp bounds the coordinates for float samples far above full scale.
    const double h = (height - 2) / 2.0;
    for (int i = 0; i < std::min(width, int(peaks.size())); ++i) {
        const double v = std::clamp(double(peaks[std::size_t(i)]), -2.0, 2.0);
        painter.drawLine(i, int(h * (1 - v)), i, std::max(int(h * (1 + v)), (height - 2) / 2 + 1));
    }
}

// Paints for the plain widgets of the strips. Returning true keeps the Paint event from the
// widget; other events go on to the base class.
bool TVTRecorderForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    for (const TSlotData& slot : fSlots)
        if (iWatched == slot.ProgressBar && iEvent->type() == QEvent::Paint) {
            QPainter painter(slot.ProgressBar);
            DrawProgressBar(slot.ClonedItem, fInstance, slot.Source, painter, slot.ProgressBar->rect(),
                            DefaultProgressBarColors(), fModule->GetProgressBarOptions(), false, true);
            return true;
        }
    if (iWatched == pbWaveformMic) {
        if (iEvent->type() == QEvent::Paint) {
            PaintMicWaveform();
            return true;
        }
        // During a recording a reset would empty the strip and change counters the recording
        // thread is using, so the new width is then taken over only when painting.
        if (iEvent->type() == QEvent::Resize && !fIsRecording)
            ResetPeakBuffer();
    }
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}

void TVTRecorderForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        // ReportingErrors deals with a failing remote command here, as ExecuteVTCommand passes its
        // exceptions on.
        ReportingErrors([&] { ExecuteCommand(iMessage->GetData(0).toString()); });
        return;
    }
    if (type == QLatin1String("PLAYLISTITEM_CHANGE") ||
        (type == QLatin1String("SOURCECONTROL_CHANGE") && iMessage->GetDataCount() > 0 &&
         iMessage->GetData(0).toUInt() == 1) ||
        type == QLatin1String("SOURCECONTROL_STATECHANGE"))
        UpdateControls();
}

void TVTRecorderForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    // The saved position is applied at the first show only, so hiding and showing the window again
    // leaves it where the user has moved it.
    if (fFirstShow) {
        fFirstShow = false;
        RestoreFormPosition(fInstance, QStringLiteral("VTRecorder"), *this, false);
    }
}

void TVTRecorderForm::closeEvent(QCloseEvent* iEvent) {
    TBaseInstanceForm::closeEvent(iEvent);
}

void TVTRecorderForm::Save() {
    QTreeWidgetItem* current = vstTakes->currentItem();
    // The check is needed although the button is disabled in these cases, because the remote text
    // "VT SAVE" comes straight here.
    if (!current || fIsRecording)
        return;
    const TVTTakePtr take = fTakes.at(std::size_t(vstTakes->indexOfTopLevelItem(current)));
    // With a single take nothing else would be discarded, so the question is left out.
    if (fTakes.size() > 1 &&
        !ConfirmDlg(Translate("Use Take %1 and save? This will discard all other takes.").arg(take->TakeNo),
                    true))
        return;
    // Hands the chosen items over without touching the playlist; RecordVoiceTrack fetches them
    // after the dialog has closed. The title from the input line replaces the one set by
    // BuildTake.
    fFinalItemA = take->ItemA;
    fFinalItemB = take->ItemB;
    fFinalItemMic = take->ItemMic;
    fFinalItemMic->SetTitle(edTitle->text());
    accept();
}

void TVTRecorderForm::Cancel() {
    // A running recording has to be stopped or cancelled first; the window is not left from here
    // in the middle of one.
    if (fIsRecording)
        return;
    // Asks only if there are takes that would be lost.
    if (!fTakes.empty() &&
        !ConfirmDlg(Translate("Cancel Voice Tracking? This will discard all recorded takes."), false))
        return;
    reject();
}

void TVTRecorderForm::Edit() {
    QTreeWidgetItem* current = vstTakes->currentItem();
    if (!current || fIsRecording)
        return;
    const TVTTakePtr take = fTakes.at(std::size_t(vstTakes->indexOfTopLevelItem(current)));
    auto playlist = CreateObject<TPlaylist>(fInstance, false);
    // Playing order: A, the voice, B, with missing neighbours left out. The take's own items are
    // added, not clones made for the editor. The cast gives the three pointers the one type the
    // list needs.
    for (const IPlaylistItemPtr& item : {take->ItemA, IPlaylistItemPtr(take->ItemMic), take->ItemB})
        if (item)
            playlist->Add(item);
    std::unique_ptr<TMixEditorForm> editor(CreateInstanceForm<TMixEditorForm>(this, fInstance));
    ReportingErrors([&] {
        editor->SetPlaylist(playlist);
        // The voice and both transitions in view, pre-listen from where the voice comes in.
        const TTimeValue voice = take->ItemMic->GetDuration();
        if (take->ItemA) {
            // The voice comes in at A's end. With an end at 180 s and a voice of 12 s the view
            // starts at 179 and is 14 s long, one second more on either side; an end below 1 s
            // starts the view at 0.
            const TTimeValue end = take->ItemA->GetEffectivePlaybackEnd();
            if (voice > 0)
                editor->WaveformEditor()->ZoomTo(std::max(end - 1, 0.0), voice + 2);
            editor->PlayFrom(end);
        } else {
            // Without A the voice begins at 0, so only the far side needs the extra second.
            if (voice > 0 && take->ItemB)
                editor->WaveformEditor()->ZoomTo(0, voice + 1);
            editor->PlayFrom(0);
        }
        editor->exec();
    });
}

// Returns true once the voice is in the playlist, and false with an empty oVoiceTrack if the
// encoding was cancelled; failures are thrown. An original item without a matching final item is
// left unchanged.
bool SaveVoiceTrack(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                    const IPlaylistItemPtr& iItemA, const IPlaylistItemPtr& iItemB,
                    const IPlaylistItemPtr& iFinalItemA, const IPlaylistItemPtr& iFinalItemB,
                    const IFilePlaylistItemPtr& iFinalItemMic, IFilePlaylistItemPtr& oVoiceTrack) {
    oVoiceTrack.reset();
    const IVTModulePtr module = FindModule<IVTModule>(iInstance->GetModules(), true);
    const QString name = iFinalItemMic->GetFilename();
    if (!name.startsWith(QLatin1String("ram:")))
        throw Exception(Translate("Unexpected filename: %1").arg(name));
    // The voice is written first: A, B and the playlist change only once it is there, so a
    // failed or cancelled encoding leaves them as they were.
    const auto encoder = iInstance->GetFactory().CreateObject<IFileEncoder>(0);
    const QString folder = module->GetOutputFolder();
    if (!QDir().mkpath(folder))
        throw Exception(Translate("Cannot create the folder %1").arg(folder));
    // From "ram:VoiceTrack-{id}.wav" the first four characters and the extension are dropped,
    // leaving "VoiceTrack-{id}" in the output folder. target is not const: its value after the
    // encoding is the name that is stored in the item or removed.
    QString target = QDir(folder).filePath(QFileInfo(name.mid(4)).completeBaseName());
    const auto progress =
        std::make_shared<TProgressFormWrapper>(iInstance, Translate("Saving voice track"), 0, true);
    try {
        encoder->EncodeFileData(module->GetFileEncoderSettings(), iFinalItemMic->CreateFileData(), target,
                                progress);
    } catch (...) {
        // Whatever the encoder has written so far is removed, so that no partial file stays in the
        // output folder.
        QFile::remove(target);
        throw;
    }
    // The encoder can also return normally after a cancel, so the progress object has to be asked
    // before the file is taken as complete.
    if (progress->WasCanceled()) {
        QFile::remove(target);
        return false;
    }
    // From here on the caller's data changes. Assign takes over the content and keeps the item
    // objects themselves, so IndexOf below still finds them in the playlist.
    if (iItemA && iFinalItemA)
        iItemA->Assign(iFinalItemA);
    if (iItemB && iFinalItemB)
        iItemB->Assign(iFinalItemB);
    // The voice moves from memory to the file. Name and data change within one update, as they
    // belong together.
    iFinalItemMic->BeginUpdate();
    iFinalItemMic->SetFilename(target);
    iFinalItemMic->SetRAMFileData(nullptr);
    iFinalItemMic->EndUpdate();
    iPlaylist->BeginUpdate();
    // The voice goes directly after A: with A at index 4 it is inserted at 5. If A is not in the
    // list it takes B's place, so B at 7 moves to 8. If neither is found it goes to the top.
    int index = iItemA ? iPlaylist->IndexOf(iItemA) : -1;
    if (index >= 0)
        ++index;
    else if (iItemB)
        index = std::max(iPlaylist->IndexOf(iItemB), 0);
    else
        index = 0;
    iPlaylist->Insert(index, iFinalItemMic);
    iPlaylist->EndUpdate();
    oVoiceTrack = iFinalItemMic;
    return true;
}

bool RecordVoiceTrack(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                      const IPlaylistItemPtr& iItemA, const IPlaylistItemPtr& iItemB,
                      IFilePlaylistItemPtr& oVoiceTrack) {
    oVoiceTrack.reset();
    FindModule<IVTModule>(iInstance->GetModules(), true);
    std::unique_ptr<TVTRecorderForm> form(
        CreateInstanceForm<TVTRecorderForm>(nullptr, iInstance, iItemA, iItemB));
    if (form->exec() != QDialog::Accepted)
        return false;
    // Fetched while the form still exists; the shared pointers then keep the items alive without
    // it.
    const IPlaylistItemPtr finalA = form->FinalItemA();
    const IPlaylistItemPtr finalB = form->FinalItemB();
    const IFilePlaylistItemPtr finalMic = form->FinalItemMic();
    // The form is destroyed before the encoding starts. Its destructor stops the players, releases
    // the record device and calls VTStopped, so the saving runs with the recorder already closed.
    form.reset();
    return SaveVoiceTrack(iInstance, iPlaylist, iItemA, iItemB, finalA, finalB, finalMic, oVoiceTrack);
}
