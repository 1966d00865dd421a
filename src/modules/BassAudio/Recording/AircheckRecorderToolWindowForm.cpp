/*
 * Records one input of the audio configuration into an encoded file, steered by toolbar buttons or
 * by remote commands. Opening a file builds a chain from the record device through a mixer stream
 * to the encoder, with a silent output pulling the mixer stream. The state goes from not
 * initialised to paused when a file is opened, alternates between paused and active, and returns
 * to not initialised when the file is closed. Starting and pausing only switch the encoder, while
 * closing dismantles the chain. A timer refreshes the time display and notices an encoder that has
 * failed.
 */
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Audio/BassManagerInterface.h"
#include "Classes/Interfaces/Audio/BassMixerPlaybackDeviceInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowConfigForm.h"
#include "modules/BassAudio/Recording/AircheckRecordingFiles.h"
#include "Platform/Sound/Render/MixerStream.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The highest input number; the device slots run from Aircheck_Input1 to Aircheck_Input8.
constexpr int cInputCount = 8;
const QString cInputNumberKey = QStringLiteral("InputNumber");

} // namespace

TAircheckRecorderToolWindowForm::TAircheckRecorderToolWindowForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance)
    : TBaseToolWindowForm(iOwner, iInstance),
      fEncoderSettings(CreateObject<TBassFileEncoderSettings>(iInstance)) {
    resize(cDefaultWidth, 95);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlToolbar = new QWidget(MainPanel());
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFixedHeight(31);
    layout->addWidget(pnlToolbar);
    pnlFilename = new QLabel(MainPanel());
    pnlFilename->setObjectName(QStringLiteral("pnlFilename"));
    pnlFilename->setAlignment(Qt::AlignCenter);
    pnlFilename->setTextFormat(Qt::PlainText);
    // In the ordinary window colours, set role by role: the border's colour lies beneath and
    // an unset palette would take it.
    QPalette ordinary = pnlFilename->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        ordinary.setColor(role, QApplication::palette().color(role));
    pnlFilename->setPalette(ordinary);
    pnlFilename->setAutoFillBackground(true);
    layout->addWidget(pnlFilename, 1);
    pnlPeakmeter = new QWidget(MainPanel());
    pnlPeakmeter->setObjectName(QStringLiteral("pnlPeakmeter"));
    pnlPeakmeter->setFixedHeight(31);
    layout->addWidget(pnlPeakmeter);

    fToolbar = std::make_unique<TALButtonToolbarController<TAircheckRecorderToolbarButton>>(pnlToolbar);
    fToolbar->SetOnButtonClick(
        [this](TButtonToolbar&, TAircheckRecorderToolbarButton iButton) { ToolbarButtonClick(iButton); });
    fPeakmeter = new TPeakmeter(pnlPeakmeter, iInstance);
    fPeakmeter->SetOrientation(TPeakmeterOrientation::poHorizontal);
    // Muted until StartRecording, so the meter moves only while audio goes into the file.
    fPeakmeter->SetMuted(true);
    (new QVBoxLayout(pnlPeakmeter))->addWidget(fPeakmeter);
    pnlPeakmeter->layout()->setContentsMargins(0, 0, 0, 0);

    timTimer = new QTimer(this);
    timTimer->setInterval(1000);
    connect(timTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    // Runs for the whole life of the window, also with no file open; a tick then just leaves the
    // file name line empty.
    timTimer->start();
    sdOutputFile = NewFileDialog(this, "sdOutputFile", Translate("Select Output File"));
    sdOutputFile->setAcceptMode(QFileDialog::AcceptSave);
    sdOutputFile->setFileMode(QFileDialog::AnyFile);

    // Comes last because it uses both the toolbar controller and the file name label.
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::FormCreate() {
    TBaseToolWindowForm::FormCreate();
    // Commands reach a new window without any configuration.
    SetRemoteID(QStringLiteral("AIRCHECK"));
}

TAircheckRecorderToolWindowForm::~TAircheckRecorderToolWindowForm() {
    // An exception must not leave a destructor, so a failure while closing is logged instead. If a
    // recording is open, closing it still calls fOnStateChange from here, so whatever that handler
    // uses must still exist.
    try {
        CloseRecording();
    } catch (const std::exception& error) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(error));
    }
    // Repeats the release in case closing broke off halfway. After a normal close the parts are
    // already null and are skipped.
    ReleaseChain();
    fToolbar.reset();
}

TToolWindowCapabilities TAircheckRecorderToolWindowForm::GetCapabilities() const {
    TToolWindowCapabilities capabilities = TBaseToolWindowForm::GetCapabilities();
    capabilities.Include(TToolWindowCapability::twcExecuteCommand);
    return capabilities;
}

TBaseToolWindowConfigForm* TAircheckRecorderToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TAircheckRecorderToolWindowConfigForm>(iOwner, fInstance, this);
}

void TAircheckRecorderToolWindowForm::SetInputNumber(int iValue) {
    // Out-of-range numbers are moved to the nearest end: 0 becomes 1 and 12 becomes 8. The number
    // is read when a file is opened, so a change during a recording counts from the next file on.
    fInputNumber = std::clamp(iValue, 1, cInputCount);
}

IConfigValuesPtr TAircheckRecorderToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseToolWindowForm::GetConfig();
    config->WriteInteger(cInputNumberKey, fInputNumber);
    config->WriteValues(QString(), fEncoderSettings->GetEmbeddedConfig());
    return config;
}

void TAircheckRecorderToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseToolWindowForm::SetConfig(iConfig);
    // A missing key keeps the current number, since that is the default passed in, and a stored
    // one goes through the same clamp as any other.
    SetInputNumber(iConfig->ReadInteger(cInputNumberKey, fInputNumber));
    fEncoderSettings->SetConfig(iConfig);
}

void TAircheckRecorderToolWindowForm::SetState(TAircheckState iState) {
    // The state is stored before the handler runs, so a handler that reads it sees the new value.
    // The buttons are not touched here; callers follow up with UpdateButtons.
    fState = iState;
    if (fOnStateChange)
        fOnStateChange(iState);
}

void TAircheckRecorderToolWindowForm::SetupMixerAndRecording(const QString& iFilename) {
    // With a file already open the request is dropped without a message; the current recording
    // goes on.
    if (fState != TAircheckState::asNotInitialized)
        return;
    OpenRecording(ExpandVariables(iFilename, fInstance, nullptr, QString(), fInstance->FakeNow(), 0,
                                  TExpansionTarget::etFileName));
}

// Builds the whole chain or nothing: on any failure it releases what exists and throws, and the
// state stays not initialised. Callers must have checked that no file is open and must pass a name
// whose variables are already expanded.
void TAircheckRecorderToolWindowForm::OpenRecording(const QString& iName) {
    const QString& name = iName;
    try {
        const QString folder = QFileInfo(name).absolutePath();
        // The folder is made before the devices are looked up, so it remains even if a later step
        // fails.
        if (!QDir().mkpath(folder))
            throw EMessage(Translate("Cannot create the folder %1").arg(folder));

        const QString slot = QStringLiteral("Aircheck_Input%1").arg(fInputNumber);
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        // No device configuration, an empty slot and a device of another kind all end as null and
        // give the same message. For input 3 the slot is Aircheck_Input3.
        fRecordDevice =
            devices ? std::dynamic_pointer_cast<IBassRecordDevice>(devices->GetRecordDevice(slot)) : nullptr;
        if (!fRecordDevice)
            throw EMessage(Translate("Record device %1 not found").arg(slot));
        const IBassManagerPtr manager = GetBassManager(fInstance);
        const IBassMixerPlaybackDevicePtr silent = manager ? manager->GetNoPlaybackDevice() : nullptr;
        fNoAudioMixer = silent ? silent->GetMixer(0) : nullptr;
        if (!fNoAudioMixer)
            throw EMessage(Translate("No audio output"));

        // Borrowed from the device: ReleaseChain has to return it with FreeClientStream.
        fRecordSource = fRecordDevice->CreateClientStream(0);
        // Takes over the device's own sample rate and channel count.
        fMixerChannel =
            TMixerStream::Create(fRecordDevice->GetSamplerate(), fRecordDevice->GetChannelCount(), mfNonStop);
        fMixerChannel->AddSource(fRecordSource, 0);
        fMixerInterface = CreateObject<TBassMixer>(fInstance, fMixerChannel, 1);

        fEncoder = CreateObject<TBassFileEncoder>(fInstance);
        QString file = name;
        // The encoder is attached before the stream is linked to the silent output, so no audio is
        // pulled without it. The variable passed in is afterwards kept as fCurrentFilename for the
        // error messages, while the requested name serves the display.
        fEncoderChannel = fEncoder->SetupEncoder(fEncoderSettings, fMixerChannel, file, 0, true);
        fEncoderBytesPerSecond = fEncoder->GetBytesPerSecond();
        // Pulled from now on; heard nowhere, the silent output only keeps it running.
        fMixerChannel->SetAttribute(TSoundAttribute::saVolume, 0.0f);
        fNoAudioMixer->GetChannel()->AddSource(fMixerChannel, 0);

        // A device that offers no level information gives null here, the same value ReleaseChain
        // sets when the meter has no source.
        fPeakmeter->SetLevelInfo(std::dynamic_pointer_cast<ILevelInfo>(fRecordDevice));
        fCurrentFilename = file;
        fCurrentFilenameOnly = name;
    } catch (...) {
        // The chain may be half built at this point, which ReleaseChain allows for by testing each
        // part. The exception goes on so that the button or command handler can report it.
        ReleaseChain();
        throw;
    }
    // Opening never starts the recording; the file waits for StartRecording.
    SetState(TAircheckState::asPaused);
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::SetupMixerAndRecordingInteractive() {
    if (fState != TAircheckState::asNotInitialized)
        return;
    const QString extension = fEncoderSettings->GetExtension();
    // An extension of "wav" gives the filter "WAV files (*.wav)|*.wav". With no extension the
    // dialog keeps the suffix and filters it had before.
    if (!extension.isEmpty()) {
        sdOutputFile->setDefaultSuffix(extension);
        sdOutputFile->setNameFilters(
            NameFiltersOf(Translate("%1 files (*.%2)|*.%3").arg(extension.toUpper(), extension, extension)));
    }
    sdOutputFile->selectFile(QString());
    if (sdOutputFile->exec() != QDialog::Accepted || sdOutputFile->selectedFiles().isEmpty())
        return;
    SetupMixerAndRecording(sdOutputFile->selectedFiles().first());
}

void TAircheckRecorderToolWindowForm::StartRecording() {
    // The check also guards the pointer below, since fEncoderChannel is null while no file is
    // open.
    if (fState != TAircheckState::asPaused)
        return;
    fEncoderChannel->SetPaused(false);
    fPeakmeter->SetMuted(false);
    SetState(TAircheckState::asActive);
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::PauseRecording() {
    if (fState != TAircheckState::asActive)
        return;
    // Only the encoder is paused. The chain stays linked to the silent output, so a later
    // StartRecording continues in the same file.
    fEncoderChannel->SetPaused(true);
    fPeakmeter->SetMuted(true);
    SetState(TAircheckState::asPaused);
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::CloseRecording() {
    CloseFile(true);
}

void TAircheckRecorderToolWindowForm::CloseFile(bool iReport) {
    // Turns active into paused and does nothing in the other states, so the next check only has to
    // rule out that no file is open. Closing an active recording therefore reports two state
    // changes, paused and then not initialised.
    PauseRecording();
    if (fState != TAircheckState::asPaused)
        return;
    const TEncoderSinkPtr encoder = fEncoderChannel;
    // Kept for the report at the end, because the member is cleared on the next line.
    const QString file = fCurrentFilename;
    fCurrentFilename.clear();
    fCurrentFilenameOnly.clear();
    // Stopped here rather than left to ReleaseChain, which ignores the result; the error text is
    // also read before the chain goes. ReleaseChain then calls Stop a second time on the same
    // encoder, so that call must remain repeatable.
    const bool complete = !encoder || encoder->Stop();
    const QString error = encoder ? encoder->Error() : QString();
    ReleaseChain();
    SetState(TAircheckState::asNotInitialized);
    UpdateButtons();
    // Reported last, when state and buttons already show the file as closed. TimerTick passes
    // false because it writes a message of its own.
    if (!complete && iReport)
        ReportError(Translate("Aircheck recording into %1 did not complete: %2").arg(file, error));
}

// Takes the chain apart and can be called at any stage, also twice, because each step first tests
// the parts it needs. It does not change the state; that is left to the caller.
void TAircheckRecorderToolWindowForm::ReleaseChain() {
    // The link to the silent output is cut first, so that nothing pulls audio through the chain
    // while it is dismantled.
    if (fNoAudioMixer && fMixerChannel)
        fNoAudioMixer->GetChannel()->RemoveSource(fMixerChannel);
    if (fEncoderChannel)
        fEncoderChannel->Stop();
    fEncoderChannel.reset();
    fEncoder.reset();
    // The mixer stream lets go of the client stream before the device frees it; the other way
    // round it would still hold a freed source.
    if (fMixerChannel && fRecordSource)
        fMixerChannel->RemoveSource(fRecordSource);
    if (fRecordDevice && fRecordSource)
        fRecordDevice->FreeClientStream(fRecordSource);
    fRecordSource.reset();
    fRecordDevice.reset();
    fMixerInterface.reset();
    fMixerChannel.reset();
    fNoAudioMixer.reset();
    fEncoderBytesPerSecond = 0;
    fPeakmeter->SetLevelInfo(nullptr);
}

void TAircheckRecorderToolWindowForm::ReportError(const QString& iText) {
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, iText);
}

void TAircheckRecorderToolWindowForm::ToolbarButtonClick(TAircheckRecorderToolbarButton iButton) {
    try {
        switch (iButton) {
        case TAircheckRecorderToolbarButton::artbRecord:
            StartRecording();
            break;
        case TAircheckRecorderToolbarButton::artbPause:
            PauseRecording();
            break;
        case TAircheckRecorderToolbarButton::artbOpen:
            SetupMixerAndRecordingInteractive();
            break;
        case TAircheckRecorderToolbarButton::artbClose:
            CloseRecording();
            break;
        }
    } catch (const std::exception& error) {
        // Done before the message so that the buttons match the state while it is shown, for
        // instance after a failed opening. The return below then skips the second update.
        UpdateButtons();
        MessageDlgEx(ExceptionMessage(error), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
        return;
    }
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::UpdateButtons() {
    using B = TAircheckRecorderToolbarButton;
    fToolbar->SetEnabled(B::artbRecord, fState == TAircheckState::asPaused);
    fToolbar->SetActive(B::artbRecord, fState == TAircheckState::asActive);
    fToolbar->SetEnabled(B::artbPause, fState == TAircheckState::asActive);
    // The pause button is lit as soon as a file is open but not recording, so also directly after
    // opening.
    fToolbar->SetActive(B::artbPause, fState == TAircheckState::asPaused);
    fToolbar->SetEnabled(B::artbOpen, fState == TAircheckState::asNotInitialized);
    fToolbar->SetActive(B::artbOpen, false);
    // The button closes only a paused recording, whereas the CLOSE command also ends an active
    // one, since CloseFile pauses it first.
    fToolbar->SetEnabled(B::artbClose, fState == TAircheckState::asPaused);
    fToolbar->SetActive(B::artbClose, false);
    pnlFilename->setText(GetFilenameLine());
}

std::uint64_t TAircheckRecorderToolWindowForm::GetRecordedBytes() const {
    return fEncoderChannel ? fEncoderChannel->BytesWritten() : 0;
}

QString TAircheckRecorderToolWindowForm::GetFilenameLine() const {
    if (fState == TAircheckState::asNotInitialized)
        return {};
    // Passing both texts in one arg call fills the two places in a single pass, so a "%1" inside a
    // file name is left as it is. The time is worked out from the bytes written and the encoder's
    // rate, not from a clock.
    return QStringLiteral("(%1) %2").arg(AircheckRecordedTime(GetRecordedBytes(), fEncoderBytesPerSecond),
                                         QFileInfo(fCurrentFilenameOnly).fileName());
}

void TAircheckRecorderToolWindowForm::TimerTick() {
    // A failed encoder is noticed here, so it can take about a second until the recording is
    // closed.
    if (fState != TAircheckState::asNotInitialized && fEncoderChannel && fEncoderChannel->Failed()) {
        // Name and error are copied first, because CloseFile clears the one and releases the
        // encoder that holds the other.
        const QString file = fCurrentFilename;
        const QString error = fEncoderChannel->Error();
        // The file holds what was written before the failure, complete as far as it goes.
        CloseFile(false);
        ReportError(Translate("Aircheck recording into %1 stopped: %2").arg(file, error));
        return;
    }
    pnlFilename->setText(GetFilenameLine());
}

// Carries out the remote commands ON, OFF, CLOSE and OPEN with a file name. Upper and lower case
// count, and other text is ignored. Commands that do not fit the state, such as ON without an open
// file, have no effect.
void TAircheckRecorderToolWindowForm::DoExecuteCommand(const QString& iCommand) {
    // At least one space must follow OPEN, so the bare word does not match. The rest of the line
    // is the name, and spaces within it are kept.
    static const QRegularExpression cOpen(QStringLiteral("^OPEN\\s+(.*)$"));
    try {
        if (iCommand == QLatin1String("ON")) {
            StartRecording();
        } else if (iCommand == QLatin1String("OFF")) {
            PauseRecording();
        } else if (iCommand == QLatin1String("CLOSE")) {
            CloseRecording();
        } else if (const QRegularExpressionMatch match = cOpen.match(iCommand); match.hasMatch()) {
            if (fState != TAircheckState::asNotInitialized)
                return;
            // A command names its file from afar: the expanded name must stay in the allowed
            // folders, and so must the folders made for it.
            const QString expanded =
                ExpandVariables(match.captured(1).trimmed(), fInstance, nullptr, QString(),
                                fInstance->FakeNow(), 0, TExpansionTarget::etFileName);
            const QString file = AircheckCommandFile(expanded, AircheckCommandFolders(fInstance));
            // Goes straight to OpenRecording, because SetupMixerAndRecording would expand the name
            // again and the file opened might not be the one that was checked.
            OpenRecording(file);
        }
    } catch (const std::exception& error) {
        // Failures go to the log together with the command text, not into a dialog as with the
        // toolbar, since nobody may be sitting at the window.
        ReportError(QStringLiteral("AIRCHECK %1: %2").arg(iCommand, ExceptionMessage(error)));
    }
    UpdateButtons();
}
