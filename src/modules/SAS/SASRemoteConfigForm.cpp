/*
 * Builds the settings dialog of a console remote and moves the values both ways between the
 * widgets and ISASRemote. DoLoad copies the remote's settings into the widgets and into
 * fPlayerConfig; edits to a player stay in that copy until DoSave writes them to the remote. The
 * base constructor builds the pages that the serial and TCP forms share, and each derived
 * constructor then puts its line's controls on the communication page. Loading also starts
 * observing the remote, so that its traffic messages reach DoProcessMessage and show up in the
 * monitor.
 */
#include "modules/SAS/SASRemoteConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/MonitorMemo.h"
#include "GUI/Settings/Remotes/OptionCheckList.h"
#include "GUI/Settings/Remotes/PlayerTabs.h"
#include "GUI/Settings/Remotes/SerialPortChoice.h"
#include "GUI/Settings/Remotes/TCPPeerGroup.h"
#include "modules/SAS/IPSASRemote.h"
#include "modules/SAS/SASRemoteCore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The limit of a source name on the console, as ISASRemote states it; the edits made by SourceEdit
// accept no more characters than this.
constexpr int cSourceNameLength = 8;

// Turns the dialog's object into the remote the form works on. A null object fails the cast like
// one of another type, so past the constructor fRemote is never null.
ISASRemotePtr RemoteOf(const IInterfacePtr& iObject) {
    auto remote = std::dynamic_pointer_cast<ISASRemote>(iObject);
    if (!remote)
        throw EIntfCastError();
    return remote;
}

QLineEdit* SourceEdit(const char* iName, QWidget* iParent) {
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromLatin1(iName));
    edit->setMaxLength(cSourceNameLength);
    return edit;
}

// The group "Assignment" of a source with its note.
QGroupBox* AssignmentGroup(QLineEdit* iEdit, QWidget* iParent) {
    auto* group = new QGroupBox(Translate("Assignment"), iParent);
    auto* layout = new QFormLayout(group);
    // The edit was created with the page as its parent; the group takes it over here, so that it
    // is shown and destroyed with the group.
    iEdit->setParent(group);
    layout->addRow(Translate("Source name:"), iEdit);
    layout->addRow(QString(), new QLabel(Translate("Leave empty to disable."), group));
    return group;
}

QWidget* AddPage(QTabWidget* iPages, const QString& iCaption, const char* iName) {
    auto* page = new QWidget(iPages);
    page->setObjectName(QString::fromLatin1(iName));
    iPages->addTab(page, iCaption);
    return page;
}

} // namespace

// fRemote is made from the base's fObject because iObject has already been moved away. fCore is a
// plain pointer into the object that fRemote keeps alive, and is null when the remote is not built
// on TSASRemoteCore; loading and saving the cartwall source allow for that.
TBaseSASRemoteConfigForm::TBaseSASRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)), fRemote(RemoteOf(fObject)),
      fCore(dynamic_cast<TSASRemoteCore*>(fRemote.get())), fCommandList(fInstance->GetCommandList()) {
    setWindowTitle(Translate("SAS Configuration"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    tsCommunication = AddPage(pcMain, Translate("Communication"), "tsCommunication");
    // Left empty for the derived constructors, which fetch this layout from the page and cast it
    // statically to QVBoxLayout; another layout type here would break those casts.
    new QVBoxLayout(tsCommunication);

    QWidget* tsPlayers = AddPage(pcMain, Translate("Players"), "tsPlayers");
    auto* players = new QVBoxLayout(tsPlayers);
    fPlayerTabs = new TPlayerTabs(tsPlayers);
    players->addWidget(fPlayerTabs);
    pnlPlayer = new QWidget(tsPlayers);
    auto* player = new QVBoxLayout(pnlPlayer);
    player->setContentsMargins(0, 0, 0, 0);
    edPlayerSourceName = SourceEdit("edPlayerSourceName", pnlPlayer);
    player->addWidget(AssignmentGroup(edPlayerSourceName, pnlPlayer));
    clbPlayerOptions = AddOptionsGroup<TSASPlayerOption>(player, pnlPlayer);
    player->addStretch(1);
    players->addWidget(pnlPlayer);
    // One panel serves all players: a change of selection refills it from the copy in
    // fPlayerConfig, and the two handlers below write edits back to the selected copy.
    fPlayerTabs->SetOnSelect([this] { ShowPlayer(); });
    // textEdited fires for typing only and not for setText, so filling the edit in ShowPlayer does
    // not write back into the copy.
    connect(edPlayerSourceName, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (TPlayerCopy* copy = fPlayerTabs->Selected(fPlayerConfig))
            copy->SourceName = iText;
    });
    clbPlayerOptions->SetOnChange([this](TSetBits iChecked) {
        // Selected gives null when no player is chosen, and the change is then ignored. The
        // decltype keeps the conversion in step with the type of the Options field.
        if (auto* copy = fPlayerTabs->Selected(fPlayerConfig))
            copy->Options = decltype(copy->Options)::FromBits(iChecked);
    });

    QWidget* tsCartwall = AddPage(pcMain, Translate("Cartwall"), "tsCartwall");
    auto* cartwall = new QVBoxLayout(tsCartwall);
    edCartwallSource = SourceEdit("edCartwallSource", tsCartwall);
    cartwall->addWidget(AssignmentGroup(edCartwallSource, tsCartwall));
    cartwall->addStretch(1);

    QWidget* tsVT = AddPage(pcMain, Translate("Voice Tracking"), "tsVoiceTracking");
    auto* vt = new QFormLayout(tsVT);
    edVTPlayerASource = SourceEdit("edVTPlayerASource", tsVT);
    edVTPlayerBSource = SourceEdit("edVTPlayerBSource", tsVT);
    edVTMicSource = SourceEdit("edVTMicSource", tsVT);
    vt->addRow(Translate("Source for Player A:"), edVTPlayerASource);
    vt->addRow(Translate("Source for Player B:"), edVTPlayerBSource);
    vt->addRow(Translate("Source for Microphone:"), edVTMicSource);

    QWidget* tsOther = AddPage(pcMain, Translate("Other Sources"), "tsOtherSources");
    auto* other = new QVBoxLayout(tsOther);
    auto* note =
        new QLabel(Translate("Enter the names of other mixer sources (not bound to a player) that you "
                             "want to use in actions or scripting. Enter one mixer source name per line."),
                   tsOther);
    note->setWordWrap(true);
    other->addWidget(note);
    memOtherSources = new QPlainTextEdit(tsOther);
    memOtherSources->setObjectName(QStringLiteral("memOtherSources"));
    other->addWidget(memOtherSources);

    QWidget* tsGPI = AddPage(pcMain, Translate("GPI"), "tsGPI");
    tvGPI = TCommandGridView::FillPage(tsGPI, Translate("GPI#"), SAS_MAX_GPI, 1, fCommandList, "tvGPI");

    QWidget* tsMonitor = AddPage(pcMain, Translate("Monitor"), "tsMonitor");
    auto* monitor = new QVBoxLayout(tsMonitor);
    memMonitor = new TMonitorMemo(tsMonitor);
    monitor->addWidget(memMonitor);
    resize(720, 480);
}

// Undoes the BeginObserve of DoLoad, so that the queue delivers no more of the remote's messages
// to a form that is gone. Without a message queue there is nothing to end.
TBaseSASRemoteConfigForm::~TBaseSASRemoteConfigForm() {
    FormDestroy();
    if (fMessageQueue)
        fMessageQueue->EndObserve(fRemote);
}

void TBaseSASRemoteConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    // The remote numbers GPIs from 1 and the grid model its rows from 0: GPI 1 is row 0 and GPI 64
    // is row 63. DoSave uses the same shift.
    for (int i = 1; i <= SAS_MAX_GPI; ++i)
        tvGPI->GetModel()->SetCommands(i - 1, fRemote->GetGPIOnCommand(i), fRemote->GetGPIOffCommand(i));
    const IEngineInfoPtr engine = fInstance->GetEngineInfo();
    // Cleared first, so that loading again replaces the copies instead of adding to them. The
    // outer index is the playlist and the inner one the player, both from 0 as the remote counts
    // them.
    fPlayerConfig.clear();
    for (int i = 0; i < engine->GetPlaybackControlCount(); ++i) {
        std::vector<TPlayerCopy>& players = fPlayerConfig.emplace_back();
        for (int j = 0; j < engine->GetPlayerCount(i); ++j)
            players.push_back({fRemote->GetPlayerSourceName(i, j), fRemote->GetPlayerOptions(i, j)});
    }
    memOtherSources->setPlainText(fRemote->GetOtherSources().join(QLatin1Char('\n')));
    // The cartwall source is not part of ISASRemote, so it is reached through fCore; without a
    // core the field stays empty and DoSave skips it.
    edCartwallSource->setText(fCore ? fCore->GetCartwallSource() : QString());
    edVTPlayerASource->setText(fRemote->GetVTPlayerASource());
    edVTPlayerBSource->setText(fRemote->GetVTPlayerBSource());
    edVTMicSource->setText(fRemote->GetVTMicSource());
    // Comes after the copies are read, because selecting a player runs ShowPlayer, which looks the
    // player up in fPlayerConfig.
    fPlayerTabs->Fill(*engine);
    fMessageQueue->BeginObserve(fRemote);
}

// Writes the widgets and the player copies back to the remote one setter at a time. The derived
// forms call this first and then save the settings of their own line.
void TBaseSASRemoteConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // An edit still open in the grid has to end before the model is read below.
    tvGPI->EndEdit();
    for (int i = 1; i <= SAS_MAX_GPI; ++i) {
        fRemote->SetGPIOnCommand(i, tvGPI->GetModel()->GetOn(i - 1));
        fRemote->SetGPIOffCommand(i, tvGPI->GetModel()->GetOff(i - 1));
    }
    // Walks the copies and not the engine's counts, so each value returns to the playlist and
    // player it was loaded from, including players whose tab was never opened.
    for (std::size_t i = 0; i < fPlayerConfig.size(); ++i)
        for (std::size_t j = 0; j < fPlayerConfig[i].size(); ++j) {
            fRemote->SetPlayerSourceName(int(i), int(j), fPlayerConfig[i][j].SourceName);
            fRemote->SetPlayerOptions(int(i), int(j), fPlayerConfig[i][j].Options);
        }
    // An empty line is no source: the console would be asked for eight blanks.
    QStringList others;
    // Keeps the order of the lines and trims each one: the lines "CD1", a blank one and " MIC "
    // give the two sources "CD1" and "MIC".
    for (const QString& line : memOtherSources->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            others << line.trimmed();
    fRemote->SetOtherSources(others);
    if (fCore)
        fCore->SetCartwallSource(edCartwallSource->text());
    fRemote->SetVTPlayerASource(edVTPlayerASource->text());
    fRemote->SetVTPlayerBSource(edVTPlayerBSource->text());
    fRemote->SetVTMicSource(edVTMicSource->text());
}

// Feeds the monitor page from the remote's two traffic messages. Each carries the command number
// as item 0 and the data as a string in item 1.
void TBaseSASRemoteConfigForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    const bool received = type == QStringLiteral("SAS_COMMAND");
    // Other message types and those with fewer than two items are ignored. Past this test, a
    // message that is not received is one that was sent.
    if ((!received && type != QStringLiteral("SAS_SEND")) || iMessage->GetDataCount() < 2)
        return;
    // Two hex digits with a leading zero, in capitals: command 10 is shown as 0A.
    const QString command =
        QStringLiteral("%1").arg(iMessage->GetData(0).toInt(), 2, 16, QLatin1Char('0')).toUpper();
    // The data travels in the message as text, so it is turned back into ANSI bytes before these
    // are written as hex.
    const QString data = AnsiToHex(StringToAnsi(iMessage->GetData(1).toString()));
    memMonitor->AddLine(
        (received ? Translate("Receive: %1 %2") : Translate("Send: %1 %2")).arg(command, data));
}

// Shows the selected player's copy, with any edits not yet saved, and not the remote's current
// values. With no player selected the panel is hidden and its old contents stay unread.
void TBaseSASRemoteConfigForm::ShowPlayer() {
    const TPlayerCopy* copy = fPlayerTabs->Selected(fPlayerConfig);
    pnlPlayer->setVisible(copy != nullptr);
    if (!copy)
        return;
    edPlayerSourceName->setText(copy->SourceName);
    clbPlayerOptions->Show(copy->Options.Bits());
}

TSerialSASRemoteConfigForm::TSerialSASRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       void* iData, IInterfacePtr iObject)
    : TBaseSASRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QWidget* page = GetCommunicationPage();
    auto* group = new QGroupBox(Translate("Serial Port Setup"), page);
    auto* settings = new QFormLayout(group);
    cbPort = new QComboBox(group);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    settings->addRow(Translate("COM Port:"), cbPort);
    // The base constructor has finished by now, so the page and its layout exist. The stretch goes
    // in last to keep the group at the top of the page.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(group);
    layout->addStretch(1);
}

// Accepts objects that implement ISerialSASRemote; a null object or a remote on another line
// yields 0. The other methods depend on this, as they use the result of the same cast without
// testing it.
int TSerialSASRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ISerialSASRemote>(iObject) ? 2 : 0;
}

void TSerialSASRemoteConfigForm::FormCreate() {
    // The list needs its ports before DoLoad selects one in it, so it is filled ahead of the
    // base's own creation step.
    FillSerialPorts(cbPort, fInstance);
    TBaseSASRemoteConfigForm::FormCreate();
}

void TSerialSASRemoteConfigForm::DoLoad() {
    TBaseSASRemoteConfigForm::DoLoad();
    SelectSerialPort(cbPort, std::dynamic_pointer_cast<ISerialSASRemote>(fRemote)->GetPort());
}

void TSerialSASRemoteConfigForm::DoSave() {
    TBaseSASRemoteConfigForm::DoSave();
    std::dynamic_pointer_cast<ISerialSASRemote>(fRemote)->SetPort(cbPort->currentText());
}

TIPSASRemoteConfigForm::TIPSASRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               void* iData, IInterfacePtr iObject)
    : TBaseSASRemoteConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QWidget* page = GetCommunicationPage();
    fPeer = new TTCPPeerGroup(page);
    auto* group = fPeer;
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(group);
    layout->addStretch(1);
}

QLineEdit* TIPSASRemoteConfigForm::GetHostEdit() const {
    return fPeer->GetHostEdit();
}

QLineEdit* TIPSASRemoteConfigForm::GetPortEdit() const {
    return fPeer->GetPortEdit();
}

// The counterpart of the serial form's test: the line's interface decides, so of the two forms
// just the one for the remote's own line answers 2.
int TIPSASRemoteConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IIPSASRemote>(iObject) ? 2 : 0;
}

void TIPSASRemoteConfigForm::DoLoad() {
    TBaseSASRemoteConfigForm::DoLoad();
    fPeer->Load(*std::dynamic_pointer_cast<IIPSASRemote>(fRemote));
}

void TIPSASRemoteConfigForm::DoSave() {
    TBaseSASRemoteConfigForm::DoSave();
    // The peer group is a shared control that is not tied to this protocol, so the default port is
    // passed in from the remote's class.
    fPeer->Save(*std::dynamic_pointer_cast<IIPSASRemote>(fRemote), TIPSASRemote::cDefaultPort);
}
