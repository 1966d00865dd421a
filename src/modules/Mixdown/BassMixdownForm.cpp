/*
 * Runs a mixdown from a dialog: the settings are read when the window is built and written back
 * when it closes through reject. Start prepares the mix, the plug-ins and the encoder on the
 * window's side, then lets a thread pull the mix while a timer shows the position. At its end the
 * thread posts a message, and the window answers it with Stop, which joins the thread and takes
 * everything down in order. A non-null fMixdown is what marks a run, so the thread, the timer and
 * the message handling all depend on when it is set and cleared.
 */
#include "modules/Mixdown/BassMixdownForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/DSPPluginListInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Mixing/BassMixdown.h"
#include "modules/BassAudio/Sources/BassCallbacks.h"
#include "Playlist/Model/Playlist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("preferences");
const QString cSection = QStringLiteral("Mixdown");
const QString cDSPSectionPrefix = QStringLiteral("MixdownDSPPlugin");
constexpr int cSampleRate = 44100;
constexpr int cChannels = 2;
constexpr int cProgressMaximum = 10000;

// The same name with the extension iExtension in place of its own.
QString WithExtension(const QString& iFilename, const QString& iExtension) {
    // Just the last suffix goes, together with its dot: "mix.final.wav" with "mp3" keeps 13 - 3 -
    // 1 = 9 characters and becomes "mix.final.mp3". A name without a suffix, such as "mix", is
    // kept whole and becomes "mix.mp3".
    const QFileInfo info(iFilename);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? iFilename : iFilename.left(iFilename.size() - suffix.size() - 1);
    return stem + QLatin1Char('.') + iExtension;
}

// The row number is the member's number, so a list must be filled in the order of the values it
// stands for: rows 0 and 2 checked give the set {0, 2}. Rows from 256 on are left out, as the set
// has no place for them.
TByteSet CheckedRows(const QListWidget& iList) {
    TByteSet rows;
    for (int row = 0; row < iList.count() && row < 256; ++row)
        if (iList.item(row)->checkState() == Qt::Checked)
            rows.set(std::size_t(row));
    return rows;
}

} // namespace

TBassMixdownForm::TBassMixdownForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IPlaylistPtr iItems)
    : TBaseInstanceForm(iOwner, iInstance), fItems(std::move(iItems)) {
    setObjectName(QStringLiteral("BassMixdownForm"));
    setWindowTitle(Translate("Mixdown"));
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages);

    auto* tsOutput = new QWidget(pcPages);
    auto* output = new QGridLayout(tsOutput);
    output->addWidget(new QLabel(Translate("File:"), tsOutput), 0, 0);
    edFilename = new QLineEdit(tsOutput);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    output->addWidget(edFilename, 0, 1);
    btnSelectFile = new QPushButton(Translate("Select..."), tsOutput);
    btnSelectFile->setObjectName(QStringLiteral("btnSelectFile"));
    output->addWidget(btnSelectFile, 0, 2);
    output->addWidget(new QLabel(Translate("Format:"), tsOutput), 1, 0);
    lblFormatSummary = new QLabel(tsOutput);
    lblFormatSummary->setObjectName(QStringLiteral("lblFormatSummary"));
    output->addWidget(lblFormatSummary, 1, 1);
    btnChangeFormat = new QPushButton(Translate("Change..."), tsOutput);
    btnChangeFormat->setObjectName(QStringLiteral("btnChangeFormat"));
    output->addWidget(btnChangeFormat, 1, 2);
    output->setRowStretch(2, 1);
    output->setColumnStretch(1, 1);
    pcPages->addTab(tsOutput, Translate("Output File"));

    lbRegions = new QListWidget(pcPages);
    lbRegions->setObjectName(QStringLiteral("lbRegions"));
    pcPages->addTab(lbRegions, Translate("Regions"));

    auto* tsCueSheet = new QWidget(pcPages);
    auto* cueSheet = new QVBoxLayout(tsCueSheet);
    cbCueSheet =
        new QCheckBox(Translate("Create a cue sheet file including the following item types"), tsCueSheet);
    cbCueSheet->setObjectName(QStringLiteral("cbCueSheet"));
    cueSheet->addWidget(cbCueSheet);
    lbItemTypes = new QListWidget(tsCueSheet);
    lbItemTypes->setObjectName(QStringLiteral("lbItemTypes"));
    cueSheet->addWidget(lbItemTypes);
    pcPages->addTab(tsCueSheet, Translate("Cue Sheet"));

    auto* tsSound = new QWidget(pcPages);
    auto* sound = new QVBoxLayout(tsSound);
    sound->setContentsMargins(0, 0, 0, 0);
    fDSPPage = CreateInstanceForm<TBassDSPPluginsConfigPageForm>(tsSound, fInstance, true);
    // Turns the form into a plain child widget, so that it sits inside the tab instead of being a
    // window of its own.
    fDSPPage->setWindowFlags(Qt::Widget);
    sound->addWidget(fDSPPage);
    pcPages->addTab(tsSound, Translate("Sound Processing"));

    auto* gbProgress = new QGroupBox(Translate("Progress"), this);
    gbProgress->setObjectName(QStringLiteral("gbProgress"));
    auto* progress = new QGridLayout(gbProgress);
    lblItem = new QLabel(gbProgress);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    progress->addWidget(lblItem, 0, 0);
    lblPosition = new QLabel(gbProgress);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    lblPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress->addWidget(lblPosition, 0, 1);
    pbProgress = new QProgressBar(gbProgress);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, cProgressMaximum);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    progress->addWidget(pbProgress, 1, 0, 1, 2);
    progress->setColumnStretch(0, 1);
    layout->addWidget(gbProgress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnStart = new QPushButton(Translate("Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    buttons->addWidget(btnStart);
    btnClose = new QPushButton(Translate("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(520, 440);

    connect(btnStart, &QPushButton::clicked, this, [this] { StartClicked(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseClicked(); });
    connect(btnSelectFile, &QPushButton::clicked, this, [this] { SelectFileClicked(); });
    connect(btnChangeFormat, &QPushButton::clicked, this, [this] { ChangeFormatClicked(); });
    // Any change of a row makes the handler read the whole list again, so the set cannot drift
    // from the check marks.
    connect(lbRegions, &QListWidget::itemChanged, this, [this] { RegionsClicked(); });
    connect(lbItemTypes, &QListWidget::itemChanged, this, [this] { ItemTypesClicked(); });
    fProgressTimer.setInterval(100);
    connect(&fProgressTimer, &QTimer::timeout, this, [this] { UpdateProgress(); });

    // Comes last because it fills the lists, the labels and the plug-in page created above.
    ReadSettings();
}

TBassMixdownForm::~TBassMixdownForm() {
    // The queue's handler reads the run: it goes before the run does.
    FormDestroy();
    // A std::thread destroyed while still joinable ends the program, so a run has to be stopped
    // here and its thread joined.
    if (IsRunning())
        Stop();
    // The page is a child widget, which QWidget's destructor deletes after the members of this
    // class are gone. It therefore lets go of the plug-in list while that list still exists.
    if (fDSPPage)
        fDSPPage->SetList(nullptr);
}

void TBassMixdownForm::ReadSettings() {
    const IConfigurationPtr config = fInstance->GetConfig();
    const IConfigValuesPtr values = config->ReadSectionValues(cCategory, cSection);
    // The encoder's settings and the window's own values share one section, so the same values
    // object serves both.
    const auto settings = CreateObject<TBassFileEncoderSettings>(fInstance);
    settings->SetConfig(values);
    fSettings = settings;
    fIncludedRegions =
        TextToByteSet(values->ReadString(QStringLiteral("Regions"), QStringLiteral("0")), TByteSet().set());
    cbCueSheet->setChecked(values->ReadOnOff(QStringLiteral("CueSheet"), false));
    fCueSheetItemTypes = TPlaylistItemTypes::FromBits(RttiSetFromText(
        EnumType<TPlaylistItemType>(), values->ReadString(QStringLiteral("CueSheetItemTypes"), QString()),
        TPlaylistItemTypes::All().Bits()));

    // Without the blocker, the first change to a new row would call RegionsClicked, which rebuilds
    // fIncludedRegions from the half-filled list. With {0, 2} stored, the set would be emptied
    // before row 0 had its check mark, and both regions would be lost. The item types below need
    // the same protection.
    const QSignalBlocker regionsBlocker(lbRegions);
    lbRegions->clear();
    const IStringsPtr regions = fInstance->GetRegions();
    // The region's index is its row and also its number in the set, which ends at 255.
    for (int i = 0; i < regions->GetCount() && i < 256; ++i) {
        auto* row = new QListWidgetItem(regions->GetItem(i), lbRegions);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(fIncludedRegions.test(std::size_t(i)) ? Qt::Checked : Qt::Unchecked);
    }
    const QSignalBlocker typesBlocker(lbItemTypes);
    lbItemTypes->clear();
    for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i) {
        auto* row =
            new QListWidgetItem(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)), lbItemTypes);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(fCueSheetItemTypes.Contains(TPlaylistItemType(i)) ? Qt::Checked : Qt::Unchecked);
    }
    lblFormatSummary->setText(fSettings->GetSummary());

    const auto plugins = CreateObject<TBassStreamDSPPluginList>(fInstance);
    plugins->SetConfig(config->ReadMultiSectionValues(cCategory, cDSPSectionPrefix));
    fDSPPlugins = plugins;
    // The page edits the same list object that Start attaches and WriteSettings stores, so its
    // changes need no copying back.
    fDSPPage->SetList(fDSPPlugins);
}

void TBassMixdownForm::WriteSettings() {
    const IConfigurationPtr config = fInstance->GetConfig();
    // The window's values are added to the encoder's, so that one write of the section stores
    // both, matching the way ReadSettings reads them.
    const IConfigValuesPtr values = fSettings->GetEmbeddedConfig();
    values->WriteString(QStringLiteral("Regions"), ByteSetToText(fIncludedRegions));
    values->WriteOnOff(QStringLiteral("CueSheet"), cbCueSheet->isChecked());
    values->WriteString(QStringLiteral("CueSheetItemTypes"),
                        RttiSetToText(EnumType<TPlaylistItemType>(), fCueSheetItemTypes.Bits()));
    config->WriteSectionValues(cCategory, cSection, values);
    config->WriteMultiSectionValues(cCategory, cDSPSectionPrefix, fDSPPlugins->GetConfig());
}

void TBassMixdownForm::RegionsClicked() {
    fIncludedRegions = CheckedRows(*lbRegions);
}

void TBassMixdownForm::ItemTypesClicked() {
    // to_ullong holds 64 bits, so the numbers of the item types must stay below 64.
    fCueSheetItemTypes = TPlaylistItemTypes::FromBits(TSetBits(CheckedRows(*lbItemTypes).to_ullong()));
}

void TBassMixdownForm::ChangeFormatClicked() {
    // A false answer leaves the summary and the file name as they are.
    if (!ShowObjectConfigForm(fInstance, fSettings, nullptr))
        return;
    lblFormatSummary->setText(fSettings->GetSummary());
    // The file name follows the new format, so "show.wav" becomes "show.mp3" when the encoder's
    // extension is now "mp3". An empty field stays empty, as it would otherwise turn into a bare
    // ".mp3".
    if (!edFilename->text().isEmpty())
        edFilename->setText(WithExtension(edFilename->text(), fSettings->GetExtension()));
}

void TBassMixdownForm::SelectFileClicked() {
    const QString extension = fSettings->GetExtension();
    // The window is the dialog's parent and would keep it until it is destroyed itself; the
    // unique_ptr deletes it at the end of each call.
    std::unique_ptr<QFileDialog> dialog(NewFileDialog(this, "sdOutputFile", Translate("Select Output File")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog adds this suffix to a name typed without one.
    dialog->setDefaultSuffix(extension);
    dialog->setNameFilter(Translate("%1 files (*.%2)").arg(extension.toUpper(), extension));
    if (!edFilename->text().isEmpty())
        dialog->selectFile(edFilename->text());
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        edFilename->setText(dialog->selectedFiles().first());
}

void TBassMixdownForm::StartClicked() {
    // One button serves both ways: during a run it cancels, and the bar goes back to zero before
    // the notice appears.
    if (IsRunning()) {
        Stop();
        pbProgress->setValue(0);
        ShowInformation(Translate("Mixdown was canceled."));
        return;
    }
    if (edFilename->text().isEmpty()) {
        ShowInformation(Translate("Please select an output file first."));
        return;
    }
    try {
        Start();
    } catch (const std::exception& e) {
        // Start can still throw after it has set fMixdown, for instance when no thread can be
        // created. Clearing it keeps IsRunning from reporting a run that has no thread.
        fMixdown.reset();
        ShowErrorMessage(e);
    }
}

void TBassMixdownForm::Start() {
    auto callbacks = std::make_shared<TBassCallbackInfo>();
    callbacks->Instance = fInstance;
    // The multiplexer's syncs report to this window, which hands them back to it.
    callbacks->MessageHandle = GetMessageHandle();
    // Held in a local until the encoder runs, so that an exception on the way destroys the mix and
    // IsRunning stays false.
    auto mixdown = std::make_unique<TBassMixdown>(fInstance, fItems, fIncludedRegions, cSampleRate, cChannels,
                                                  callbacks);
    mixdown->GetMultiplexer().SetOnItemStarted(
        [this](const IPlaylistItemPtr& iItem, std::uint8_t, const QString&) {
            lblItem->setText(iItem ? iItem->GetTitle() : QString());
        });
    QString outputFilename = edFilename->text();
    if (cbCueSheet->isChecked())
        mixdown->WriteCueSheet(outputFilename, fCueSheetItemTypes);
    fDSPPlugins->Attach(mixdown->GetMixerStream());
    try {
        mixdown->StartEncoder(fSettings, outputFilename);
    } catch (...) {
        // The plug-ins hang on the mixer stream of this mix, which is destroyed as the exception
        // leaves, so they have to be detached first.
        fDSPPlugins->Detach();
        throw;
    }
    fTotalDuration = mixdown->GetDuration();
    fMixdown = std::move(mixdown);
    // The previous Stop left the flag true, and a new pull would end at once. Both this and
    // fMixdown must be set before the thread starts, since it reads them without a lock.
    fStopPull = false;
    const TMessageHandle handle = GetMessageHandle();
    fPullThread = std::thread([this, handle, instance = fInstance] {
        QString error;
        bool ended = false;
        try {
            ended = fMixdown->Pull([this] { return fStopPull.load(); });
        } catch (const std::exception& e) {
            error = ExceptionMessage(e);
            // A failed pull counts as ended too, so that the window is told and can show the
            // error.
            ended = true;
        }
        // A false result is taken as a stop on request. Stop is then already waiting in join and
        // finishes the run itself, so no message is due.
        if (!ended)
            return;
        try {
            // The thread cannot call Stop itself, because Stop joins it. It posts a message
            // instead, and DoProcessMessage ends the run.
            instance->GetMessageDispatcher().PostMessage(handle,
                                                         TBaseMessage::Create(0, cMixdownEnded, {error}));
        } catch (...) {
            // The window is going: it stops the run itself.
        }
    });
    btnStart->setText(Translate("Stop"));
    // The disabled button is also the sign by which reject and closeEvent refuse to close the
    // window.
    btnClose->setEnabled(false);
    fProgressTimer.start();
}

QString TBassMixdownForm::Stop() {
    fProgressTimer.stop();
    // Has to be set before the join, which would otherwise wait until the mix ended by itself.
    fStopPull = true;
    // A thread that has finished its work is still joinable and must be joined as well, since the
    // next Start assigns a new thread to the same member.
    if (fPullThread.joinable())
        fPullThread.join();
    QString error;
    try {
        // Nobody pulls the mix any more at this point. An exception is kept as text so that the
        // steps below still run and the window becomes usable again.
        fMixdown->StopEncoder();
    } catch (const std::exception& e) {
        error = ExceptionMessage(e);
    }
    // Detached before the reset, as the mixer stream they are attached to belongs to the mix.
    fDSPPlugins->Detach();
    fMixdown.reset();
    btnStart->setText(Translate("Start"));
    btnClose->setEnabled(true);
    btnClose->setDefault(true);
    btnClose->setFocus();
    return error;
}

void TBassMixdownForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    // Messages can arrive after their run is over, for example the end message posted just as the
    // user pressed "Stop". They are dropped, since there is no mix left to handle them.
    if (!IsRunning())
        return;
    if (iMessage->GetMessageType() == cMixdownEnded) {
        // The last chance to show the final position: Stop destroys the mix that knows it, and the
        // timer may be up to 100 ms behind.
        UpdateProgress();
        QString error = iMessage->GetData(0).toString();
        const QString stopError = Stop();
        // The error of the pull wins over that of the encoder's stop, so the user sees the one
        // that came first.
        if (error.isEmpty())
            error = stopError;
        if (error.isEmpty())
            ShowInformation(Translate("Mixdown completed successfully."));
        else
            MessageDlgEx(error, TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
        return;
    }
    // Whatever is not the end message goes back to the multiplexer whose syncs were sent here.
    fMixdown->GetMultiplexer().ProcessMessage(iMessage);
}

void TBassMixdownForm::UpdateProgress() {
    if (!IsRunning())
        return;
    const double position = fMixdown->GetPosition();
    // At 45 of 180 seconds the bar stands at 10000 * 45 / 180 = 2500. A position beyond the total
    // is held at 10000, and a total of zero shows an empty bar instead of dividing by it.
    pbProgress->setValue(fTotalDuration > 0 ? std::clamp(int(cProgressMaximum * position / fTotalDuration), 0,
                                                         cProgressMaximum)
                                            : 0);
    lblPosition->setText(FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, position));
}

void TBassMixdownForm::ShowInformation(const QString& iText) {
    MessageDlgEx(iText, TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
}

void TBassMixdownForm::CloseClicked() {
    reject();
}

void TBassMixdownForm::reject() {
    // QDialog also calls reject for the Escape key, so disabling the button alone would not keep
    // the window open during a run.
    if (!btnClose->isEnabled())
        return;
    if (IsRunning())
        Stop();
    // The settings are stored here and nowhere else, so changes last once the window is closed,
    // whether or not a mix was made.
    WriteSettings();
    TBaseInstanceForm::reject();
}

void TBassMixdownForm::closeEvent(QCloseEvent* iEvent) {
    // The dialog's own closing goes through reject, which refuses while the mix runs.
    if (!btnClose->isEnabled()) {
        iEvent->ignore();
        return;
    }
    TBaseInstanceForm::closeEvent(iEvent);
}
