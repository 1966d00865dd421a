/*
 * Connects a console that exchanges binary frames with the playout: received frames update a table
 * of faders and start commands, and playout messages are turned into frames. Received bytes go
 * through ProcessReceivedData and the parser to HandleCommand, which changes the fader state under
 * fStateLock and queues announcements and commands with Later. Locked runs these queued effects
 * once its outermost call ends. A source has to be selected and confirmed with a fader number
 * before it can be addressed by name. After activation, delayed messages wait for the engine, and
 * only then are players and cartwall observed.
 */
#include "modules/SAS/SASRemoteCore.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Cartwall/CartwallOnAirMode.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"
#include "GUI/VoiceTracking/VTModuleInterface.h"
#include "Playout/Cartwall/CartwallInterfaces.h"

namespace {

const QString cWaitForEngine = QStringLiteral("WAIT_FOR_ENGINE");
const QString cPollVTLevels = QStringLiteral("SAS_POLL_VT_LEVELS");
constexpr int cEngineWait = 100;
// Source names have a fixed width of eight bytes in the frames, both when a source is selected and
// when the console confirms it.
constexpr qsizetype cNameSize = 8;

// Each value is cut to its low eight bits, so signed levels go out in two's complement: -10
// becomes 246, which the receiving side turns back with a cast to qint8.
QByteArray Bytes(std::initializer_list<int> iValues) {
    QByteArray result;
    for (int value : iValues)
        result.append(char(quint8(value)));
    return result;
}

QByteArray SourceNameBytes(const QString& iName) {
    // The name is cut twice because a character can take more than one byte in some ANSI code
    // pages; the second cut keeps the size within eight, so the padding below never gets a
    // negative count. "MIC" becomes "MIC" and five spaces.
    QByteArray bytes = StringToAnsi(iName.left(int(cNameSize))).left(cNameSize);
    bytes.append(QByteArray(cNameSize - bytes.size(), ' '));
    return bytes;
}

} // namespace

// Runs the work under fStateLock and its queued effects afterwards. The order of the declarations
// matters, since destruction is in reverse: first TLeave collects the effects while the lock is
// held, then the lock is released, then TRunEffects runs them. Calls may nest, so the lock must be
// recursive. A caller that holds fStateLock through its own lock_guard still holds it while the
// effects run.
void TSASRemoteCore::Locked(const std::function<void()>& iWork) {
    std::vector<TEffect> effects;
    // What the frames before a failure caused still happens.
    struct TRunEffects {
        TSASRemoteCore& Core;
        std::vector<TEffect>& Effects;
        ~TRunEffects() {
            for (const TEffect& effect : Effects) {
                // Each effect is caught by itself, so that one failure does not cancel those after
                // it. An exception must not leave this destructor either: it would end the
                // program, even more so while iWork's own exception is unwinding.
                try {
                    effect();
                } catch (const std::exception& e) {
                    Core.SASInstance()->GetLogger()->SystemLog(
                        TLogCategory::lcError, QStringLiteral("SAS: %1").arg(ExceptionMessage(e)));
                }
            }
        }
    } run{*this, effects};
    std::lock_guard lock(fStateLock);
    struct TLeave {
        TSASRemoteCore& Core;
        std::vector<TEffect>& Effects;
        ~TLeave() {
            // Only the outermost call takes the effects. A nested call leaves them in fEffects and
            // its own list stays empty, so nothing runs in the middle of the outer work.
            if (--Core.fLockDepth == 0)
                Effects.swap(Core.fEffects);
        }
    } leave{*this, effects};
    ++fLockDepth;
    iWork();
}

void TSASRemoteCore::RunCommandLater(const QString& iCommand) {
    // The queued effect holds only a weak reference, so it does not keep the instance alive; if
    // the instance is gone by then, the command is dropped.
    const std::weak_ptr<IInstanceData> instance = SASInstance();
    Later([instance, iCommand] {
        if (const auto strong = instance.lock())
            strong->GetRemoteController()->ExecuteCommand(iCommand);
    });
}

// --- settings

QString TSASRemoteCore::GetPlayerSourceName(int iPlaylist, int iPlayer) {
    // The getters read through ReadSASSettings, while the handling of frames uses the copy in
    // fLive, which PublishSASSettings replaces.
    return ReadSASSettings().Player(iPlaylist, iPlayer).SourceName;
}

void TSASRemoteCore::SetPlayerSourceName(int iPlaylist, int iPlayer, const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.Player(iPlaylist, iPlayer).SourceName = iValue; });
}

TSASPlayerOptions TSASRemoteCore::GetPlayerOptions(int iPlaylist, int iPlayer) {
    return ReadSASSettings().Player(iPlaylist, iPlayer).Options;
}

void TSASRemoteCore::SetPlayerOptions(int iPlaylist, int iPlayer, TSASPlayerOptions iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.Player(iPlaylist, iPlayer).Options = iValue; });
}

QString TSASRemoteCore::GetGPIOnCommand(int iIndex) {
    // The flag picks the command for on or for off. The index counts from 1, as in SetGPI and in
    // the handling of GPI events.
    return ReadSASSettings().GPICommand(true, iIndex);
}

void TSASRemoteCore::SetGPIOnCommand(int iIndex, const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.GPICommand(true, iIndex) = iValue; });
}

QString TSASRemoteCore::GetGPIOffCommand(int iIndex) {
    return ReadSASSettings().GPICommand(false, iIndex);
}

void TSASRemoteCore::SetGPIOffCommand(int iIndex, const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.GPICommand(false, iIndex) = iValue; });
}

QStringList TSASRemoteCore::GetOtherSources() {
    return ReadSASSettings().OtherSources;
}

void TSASRemoteCore::SetOtherSources(const QStringList& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.OtherSources = iValue; });
}

QString TSASRemoteCore::GetVTPlayerASource() {
    return ReadSASSettings().VTPlayerASource;
}

void TSASRemoteCore::SetVTPlayerASource(const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.VTPlayerASource = iValue; });
}

QString TSASRemoteCore::GetVTPlayerBSource() {
    return ReadSASSettings().VTPlayerBSource;
}

void TSASRemoteCore::SetVTPlayerBSource(const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.VTPlayerBSource = iValue; });
}

QString TSASRemoteCore::GetVTMicSource() {
    return ReadSASSettings().VTMicSource;
}

void TSASRemoteCore::SetVTMicSource(const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.VTMicSource = iValue; });
}

QStringList TSASRemoteCore::GetAllSources() {
    return ReadSASSettings().AllSources();
}

QString TSASRemoteCore::GetCartwallSource() {
    return ReadSASSettings().CartwallSource;
}

void TSASRemoteCore::SetCartwallSource(const QString& iValue) {
    ChangeSASSettings([&](TSASSettings& s) { s.CartwallSource = iValue; });
}

void TSASRemoteCore::PublishSASSettings(const TSASSettings& iSettings) {
    // The frames are handled under the same lock, so a frame sees either the old settings or the
    // new ones, never a mixture.
    std::lock_guard lock(fStateLock);
    fLive = iSettings;
}

// --- frames to the console

void TSASRemoteCore::SendFrame(quint8 iCommand, const QByteArray& iData) {
    const QByteArray frame = SASFrame(iCommand, iData);
    Locked([&] {
        // The announcement is queued before the data is sent, so it still goes out when SendData
        // throws. Its text is the payload alone, without what SASFrame adds.
        Later([this, iCommand, iData] {
            Announce(QStringLiteral("SAS_SEND"), {int(iCommand), AnsiToString(iData)});
        });
        // Sending under the lock keeps the frames of several threads from mixing and holds them in
        // the order of the calls.
        SendData(frame);
    });
}

void TSASRemoteCore::SendCommand(quint8 iCommand, const QByteArray& iData) {
    SendFrame(iCommand, iData);
}

// Gives the fader the console has assigned to the source and throws if there is none. The result
// is never 0, because a confirmation with fader 0 is not entered in fActiveSources.
quint8 TSASRemoteCore::RequireFader(const QString& iSourceName) {
    std::lock_guard lock(fStateLock);
    const auto found = fActiveSources.constFind(iSourceName);
    if (found == fActiveSources.constEnd())
        throw EMessage(QStringLiteral("SAS: Unknown source: \"%1\"").arg(iSourceName));
    return found.value();
}

quint8 TSASRemoteCore::GetFader(const QString& iSourceName) {
    std::lock_guard lock(fStateLock);
    // Unlike RequireFader this does not throw: 0 means that the source has no fader at present.
    return fActiveSources.value(iSourceName, 0);
}

void TSASRemoteCore::SetFaderInputGain(const QString& iSourceName, qint8 iLevel) {
    // The lock is held over the lookup and both frames, so that a deselection handled on another
    // thread cannot take the fader away in between. RequireFader and SendFrame lock again on the
    // same thread.
    std::lock_guard lock(fStateLock);
    const quint8 fader = RequireFader(iSourceName);
    SendFrame(SAS_SET_FADER_INPUT_GAIN, Bytes({fader, iLevel}));
    // Setting does not touch the local table. The value is asked for again, and InputGain changes
    // when the console's answer is handled.
    SendFrame(SAS_GET_FADER_INPUT_GAIN, Bytes({fader}));
}

void TSASRemoteCore::SetFaderLevel(const QString& iSourceName, qint8 iLevel, quint16 iFadeTime) {
    std::lock_guard lock(fStateLock);
    const quint8 fader = RequireFader(iSourceName);
    // The fade time goes out as two bytes, the high one first: 1000 is sent as 3 and 232, since 3
    // * 256 + 232 = 1000.
    SendFrame(SAS_SET_FADER_LEVEL, Bytes({fader, iLevel, iFadeTime >> 8, iFadeTime & 0xFF}));
    SendFrame(SAS_GET_FADER_LEVEL, Bytes({fader}));
}

void TSASRemoteCore::SetPrelisten1On(const QString& iSourceName) {
    SendFrame(SAS_SET_PRELISTEN1_ON, Bytes({RequireFader(iSourceName)}));
}

void TSASRemoteCore::SetPrelisten1Off(const QString& iSourceName) {
    SendFrame(SAS_SET_PRELISTEN1_OFF, Bytes({RequireFader(iSourceName)}));
}

void TSASRemoteCore::SetGPI(int iNumber, quint8 iValue) {
    if (iNumber < 1 || iNumber > SAS_MAX_GPI)
        throw ERangeError(QStringLiteral("SAS: No GPI %1 (1 to %2)").arg(iNumber).arg(SAS_MAX_GPI));
    // GPIs count from 1 here and from 0 in the frame, so GPI 1 is sent as 0. HandleCommand adds
    // the 1 back for events.
    SendFrame(SAS_SET_GPI, Bytes({iNumber - 1, iValue}));
}

void TSASRemoteCore::SetFaderStart(const QString& iSourceName, quint8 iStatus) {
    SendFrame(SAS_SET_FADER_START, Bytes({RequireFader(iSourceName), iStatus}));
}

void TSASRemoteCore::FetchFaderStatus(const QString& iSourceName) {
    // This only asks. The answer comes later as a SAS_FADERSTATUS frame, and until then
    // GetFaderStatus returns the last status stored.
    SendFrame(SAS_GET_FADERSTATUS, Bytes({RequireFader(iSourceName)}));
}

quint8 TSASRemoteCore::GetFaderStatus(const QString& iSourceName) {
    std::lock_guard lock(fStateLock);
    return fFaders[RequireFader(iSourceName)].Status;
}

void TSASRemoteCore::FetchFaderLevel(const QString& iSourceName) {
    SendFrame(SAS_GET_FADER_LEVEL, Bytes({RequireFader(iSourceName)}));
}

qint8 TSASRemoteCore::GetFaderLevel(const QString& iSourceName) {
    std::lock_guard lock(fStateLock);
    // Gives the last level reported, without the manual level; the sum of both is kept in
    // LevelSum.
    return fFaders[RequireFader(iSourceName)].Level;
}

void TSASRemoteCore::ResetFader(quint8 iFader) {
    // The caller must hold fStateLock. The entry in fActiveSources is not removed here, so it has
    // to be taken out first, while the name is still known.
    fFaders[iFader] = TSASFaderInfo();
}

void TSASRemoteCore::ResetFaders() {
    std::lock_guard lock(fStateLock);
    fActiveSources.clear();
    fFaders.fill(TSASFaderInfo());
}

// Starts the assignment afresh. The faders become known again only as the console confirms each
// source with SAS_SOURCE_SELECTED.
void TSASRemoteCore::SelectAllSources() {
    Locked([&] {
        SendReset();
        // The table is emptied before the first selection goes out. The lock around it all also
        // keeps confirmations waiting until every source has been requested, so no new assignment
        // is wiped.
        ResetFaders();
        for (const QString& source : fLive.AllSources())
            SendFrame(SAS_SELECT_SOURCE, SourceNameBytes(source));
    });
}

// --- frames from the console

void TSASRemoteCore::ProcessReceivedData(const QByteArray& iData) {
    Locked([&] {
        // Bytes of an unfinished frame must not be joined to new input after a clear was
        // requested. The exchange reads and resets the flag in one step, so a request takes effect
        // once, and the parser is cleared under the lock that also covers its use.
        if (fClearInput.exchange(false))
            fParser.Clear();
        fParser.Process(
            iData, [this](const QByteArray& iReply) { SendData(iReply); },
            [this](quint8 iCommand, const QByteArray& iFrameData) {
                // A frame the system cannot act on is logged; the frames behind it in the
                // same chunk are still handled rather than left waiting for more bytes.
                try {
                    HandleCommand(iCommand, iFrameData);
                } catch (const std::exception& e) {
                    SASInstance()->GetLogger()->SystemLog(
                        TLogCategory::lcError, Translate("SAS Receive: %1").arg(ExceptionMessage(e)));
                }
            });
    });
}

void TSASRemoteCore::HandleCommand(quint8 iCommand, const QByteArray& iData) {
    // Queued first, so that SAS_COMMAND is announced before anything the frame causes. Unknown
    // commands and frames of the wrong length are announced too, though nothing else is done with
    // them.
    Later([this, iCommand, iData] {
        Announce(QStringLiteral("SAS_COMMAND"), {int(iCommand), AnsiToString(iData)});
    });
    // Reads a payload byte without checking the size, so each case below tests the exact length
    // before using it.
    const auto byte = [&](int iIndex) { return quint8(iData.at(iIndex)); };
    switch (iCommand) {
    case SAS_GET_DEVSTATUS:
        SendFrame(SAS_DEVSTATUS, Bytes({cSASDeviceStatus}));
        break;
    case SAS_FADERSTATUS:
        if (iData.size() == 2)
            HandleFaderStatus(byte(0), byte(1));
        break;
    case SAS_SOURCE_SELECTED:
        // The payload is the eight bytes of the name, padded with spaces, and one byte for the
        // fader. The spaces are trimmed so that the name matches the settings.
        if (iData.size() == 9) {
            const QString name = AnsiToString(iData.left(cNameSize)).trimmed();
            const quint8 fader = byte(8);
            const ILoggerPtr logger = SASInstance()->GetLogger();
            // Fader 0 means that the console did not select the source. It must not be stored,
            // because 0 stands for "no fader" in the lookups.
            if (fader == 0) {
                logger->SystemLog(TLogCategory::lcError,
                                  QStringLiteral("SAS: Error selecting \"%1\"").arg(name));
                break;
            }
            // The two tables are kept as counterparts: fActiveSources leads from name to fader for
            // sending, and SourceName leads from fader to name for receiving.
            fActiveSources.insert(name, fader);
            fFaders[fader].SourceName = name;
            logger->SystemLog(TLogCategory::lcDebug,
                              QStringLiteral("SAS: Source \"%1\" assigned to fader %2").arg(name).arg(fader));
            // The new entry knows no levels yet, so they are requested at once.
            SendFrame(SAS_GET_FADER_LEVEL, Bytes({fader}));
            SendFrame(SAS_GET_FADER_INPUT_GAIN, Bytes({fader}));
        }
        break;
    case SAS_SOURCE_DESELECTED:
        if (iData.size() == 1 && byte(0) > 0) {
            // The name is read from the fader's entry, so this must come before ResetFader clears
            // it.
            fActiveSources.remove(fFaders[byte(0)].SourceName);
            ResetFader(byte(0));
        }
        break;
    case SAS_SET_PRELISTEN1_ON:
    case SAS_SET_PRELISTEN1_OFF:
        if (iData.size() == 1)
            HandlePrelisten(byte(0), iCommand == SAS_SET_PRELISTEN1_ON);
        break;
    case SAS_FADER_LEVEL:
        if (iData.size() == 2) {
            // The byte is signed: 246 is a level of -10. It indexes the table unchecked, so
            // fFaders needs an entry for each value from 0 to 255.
            fFaders[byte(0)].Level = qint8(byte(1));
            UpdateLevelSum(byte(0));
        }
        break;
    case SAS_FADER_LEVEL_MANUAL:
        if (iData.size() == 2) {
            fFaders[byte(0)].ManualLevel = qint8(byte(1));
            UpdateLevelSum(byte(0));
        }
        break;
    case SAS_FADER_INPUT_GAIN:
        if (iData.size() == 2)
            fFaders[byte(0)].InputGain = qint8(byte(1));
        break;
    case SAS_GPI_EVENT:
        if (iData.size() == 2) {
            const int number = byte(0) + 1;
            // The exception ends only this frame; ProcessReceivedData logs it and goes on with the
            // next one.
            if (number > SAS_MAX_GPI)
                throw ERangeError(QStringLiteral("SAS: No GPI %1 (1 to %2)").arg(number).arg(SAS_MAX_GPI));
            // Only the value 1 counts as on; any other value runs the command for off.
            const bool on = byte(1) == 1;
            // The command is copied while the lock is held, because the settings may have been
            // replaced by the time the effect runs.
            const QString command = fLive.GPICommand(on, number);
            const QString type = on ? QStringLiteral("SAS_GPI_ON") : QStringLiteral("SAS_GPI_OFF");
            Later([this, type, number, command] {
                Announce(type, {number});
                if (!command.isEmpty())
                    PostCommand(command);
            });
        }
        break;
    default:
        break;
    }
}

// Acts on the change between the stored status and the new one. A source is matched first against
// the voice-track sources, then the cartwall, then the players, and the first match ends the
// search. The caller must hold fStateLock.
void TSASRemoteCore::HandleFaderStatus(quint8 iFader, quint8 iStatus) {
    if (iFader == 0 || iStatus == 255)
        return;
    // The old status has to be saved before it is overwritten, since opening and closing are found
    // by comparing the two. It is stored even for a fader without a name.
    const quint8 old = fFaders[iFader].Status;
    fFaders[iFader].Status = iStatus;
    const QString name = fFaders[iFader].SourceName;
    if (name.isEmpty())
        return;
    Later([this, name, iStatus] { Announce(QStringLiteral("SAS_FADERSTATUS"), {name, int(iStatus)}); });
    // A change between two statuses that are both not open is neither an opening nor a closing,
    // and neither is a repeated report of open.
    const bool opened = old != cSASFaderOpen && iStatus == cSASFaderOpen;
    const bool closed = old == cSASFaderOpen && iStatus != cSASFaderOpen;
    // The voice-track sources have their own commands only while voice tracking runs; else
    // their faders follow the rules below.
    if (VTStarted()) {
        // The pairs refer to the names in fLive without copying them, which holds because the lock
        // is kept throughout.
        const std::pair<const QString&, const char*> vtSources[] = {{fLive.VTPlayerASource, "VT PLAYER A"},
                                                                    {fLive.VTPlayerBSource, "VT PLAYER B"},
                                                                    {fLive.VTMicSource, "VT RECORD"}};
        for (const auto& [source, command] : vtSources)
            if (name == source) {
                if (opened || closed)
                    RunCommandLater(QString::fromLatin1(command) +
                                    (opened ? QStringLiteral(" START") : QStringLiteral(" STOP")));
                // Returns even without a change, so that a voice-track source that is also set for
                // the cartwall or a player does not act there as well.
                return;
            }
    }
    if (name == fLive.CartwallSource) {
        // The cartwall follows each report, not just changes: a second "open" sends the ON AIR
        // command again.
        RunCommandLater(iStatus == cSASFaderOpen ? QStringLiteral("CARTWALL MODE ON AIR")
                                                 : QStringLiteral("CARTWALL MODE OFF AIR"));
        return;
    }
    if (!opened && !closed)
        return;
    for (std::size_t i = 0; i < fLive.Players.size(); ++i)
        for (std::size_t j = 0; j < fLive.Players[i].size(); ++j) {
            const TSASPlayerConfig& player = fLive.Players[i][j];
            if (player.SourceName != name)
                continue;
            // Opening starts the player. Closing stops it, or uses pcPauseStop where spoUsePause
            // is set for it.
            const TPlayerCommand command = opened ? TPlayerCommand::pcStart
                                           : player.Options.Contains(TSASPlayerOption::spoUsePause)
                                               ? TPlayerCommand::pcPauseStop
                                               : TPlayerCommand::pcStop;
            const std::weak_ptr<IInstanceData> instance = SASInstance();
            // Only the indexes are captured; the player is looked up when the effect runs. The
            // settings may name more playlists than the engine has, so the index is checked
            // against its count.
            Later([instance, i, j, command] {
                const auto strong = instance.lock();
                const IEnginePtr engine = strong ? strong->GetEngine() : nullptr;
                if (!engine || int(i) >= engine->GetPlaybackControlCount())
                    return;
                const IPlaybackControlPtr playlist = engine->GetPlaybackControl(int(i));
                if (const IPlayerControlPtr target = playlist ? playlist->GetPlayer(int(j)) : nullptr)
                    target->ExecutePlayerCommand(command);
            });
            // Only the first player with this source name is controlled.
            return;
        }
}

void TSASRemoteCore::HandlePrelisten(quint8 iFader, bool iOn) {
    const QString name = fFaders[iFader].SourceName;
    if (name.isEmpty())
        return;
    if (name == fLive.CartwallSource) {
        RunCommandLater(iOn ? QStringLiteral("CARTWALL MODE PFL IF OFF AIR")
                            : QStringLiteral("CARTWALL MODE OFF AIR IF PFL"));
        return;
    }
    int playlistIndex = -1;
    int playerIndex = -1;
    // The inner break leaves just one playlist. If its first player with this name lacks spoPFL,
    // the search goes on in the next playlist, unlike the one for the fader status, which ends at
    // the first match.
    for (std::size_t i = 0; i < fLive.Players.size() && playlistIndex < 0; ++i)
        for (std::size_t j = 0; j < fLive.Players[i].size(); ++j)
            if (fLive.Players[i][j].SourceName == name) {
                if (fLive.Players[i][j].Options.Contains(TSASPlayerOption::spoPFL)) {
                    playlistIndex = int(i);
                    playerIndex = int(j);
                }
                break;
            }
    const std::weak_ptr<IInstanceData> instance = SASInstance();
    Later([this, instance, playlistIndex, playerIndex, iOn, name] {
        if (playlistIndex >= 0) {
            const auto strong = instance.lock();
            const IEnginePtr engine = strong ? strong->GetEngine() : nullptr;
            const IPlaybackControlPtr playlist = engine && playlistIndex < engine->GetPlaybackControlCount()
                                                     ? engine->GetPlaybackControl(playlistIndex)
                                                     : nullptr;
            if (const IPlayerControlPtr target = playlist ? playlist->GetPlayer(playerIndex) : nullptr)
                target->SetPFL(iOn);
        }
        // Announced even if no player was found, so that other sources can use the prelisten
        // button too. The cartwall has returned above and is not announced.
        Announce(iOn ? QStringLiteral("SAS_PRELISTEN1_ON") : QStringLiteral("SAS_PRELISTEN1_OFF"), {name});
    });
}

void TSASRemoteCore::UpdateLevelSum(quint8 iFader) {
    TSASFaderInfo& fader = fFaders[iFader];
    // The sum is formed as int, because two signed bytes can go beyond their own range: -100 and
    // -100 give -200. A level of -10 with a manual level of -5 gives -15.
    const int sum = fader.Level + fader.ManualLevel;
    // The polling brings the same levels again and again; without this test each answer would send
    // another volume command.
    if (sum == fader.LevelSum)
        return;
    fader.LevelSum = sum;
    if (fader.SourceName.isEmpty())
        return;
    if (fader.SourceName == fLive.VTPlayerASource)
        RunCommandLater(QStringLiteral("VT PLAYER A VOLUME %1").arg(sum));
    if (fader.SourceName == fLive.VTPlayerBSource)
        RunCommandLater(QStringLiteral("VT PLAYER B VOLUME %1").arg(sum));
}

// The module is held weakly, so one that no longer exists counts as not started.
bool TSASRemoteCore::VTStarted() {
    const std::shared_ptr<IVTModule> module = fVTModule.lock();
    return module && module->IsStarted();
}

void TSASRemoteCore::PollVTLevels() {
    // The next poll first: a console that cannot be reached now may be back by then.
    SASInstance()->GetMessageDispatcher().PostMessageDelayed(SASMessageHandle(), cEngineWait,
                                                             TBaseMessage::Create(0, cPollVTLevels));
    {
        std::lock_guard lock(fStateLock);
        for (const QString& source : {fLive.VTPlayerASource, fLive.VTPlayerBSource}) {
            // An unset or unassigned source gives 0 and is skipped, so no exception is raised as
            // RequireFader would do.
            const quint8 fader = source.isEmpty() ? 0 : fActiveSources.value(source, 0);
            if (fader == 0)
                continue;
            // Both parts are requested, since the volume is their sum. The answers reach
            // UpdateLevelSum through HandleCommand.
            SendFrame(SAS_GET_FADER_LEVEL, Bytes({fader}));
            SendFrame(SAS_GET_FADER_LEVEL_MANUAL, Bytes({fader}));
        }
    }
}

// --- the playout to the console

void TSASRemoteCore::SASActivate() {
    // The engine may not exist yet, so binding is left to SASProcessMessage, which repeats the
    // delayed message until it does.
    fWaitingForEngine = true;
    SASInstance()->GetMessageDispatcher().PostMessageDelayed(SASMessageHandle(), cEngineWait,
                                                             TBaseMessage::Create(0, cWaitForEngine));
}

void TSASRemoteCore::SASDeactivate() {
    // A wait message that is still under way is ignored once this is false. The cartwall stays
    // observed, while the players are released here and bound again at the next activation.
    fWaitingForEngine = false;
    for (const IPlayerControlPtr& player : fObservedPlayers)
        Observe(player, false);
    fObservedPlayers.clear();
}

// Needs an existing engine, which the caller has checked. It observes just the players that have a
// source name.
void TSASRemoteCore::BindPlayers() {
    const IEnginePtr engine = SASInstance()->GetEngine();
    TSASSettings settings;
    {
        std::lock_guard lock(fStateLock);
        // Working on a copy lets the lock go before the engine and the players are called.
        settings = fLive;
    }
    for (std::size_t i = 0; i < settings.Players.size() && int(i) < engine->GetPlaybackControlCount(); ++i) {
        const IPlaybackControlPtr playlist = engine->GetPlaybackControl(int(i));
        for (std::size_t j = 0; playlist && j < settings.Players[i].size(); ++j)
            if (!settings.Players[i][j].SourceName.isEmpty())
                if (const IPlayerControlPtr player = playlist->GetPlayer(int(j))) {
                    Observe(player, true);
                    fObservedPlayers.push_back(player);
                }
    }
    // Observed once for the remote's life: a restart must not make it send every frame twice.
    if (!fObservedCartwall)
        if (const ICartwallControlPtr cartwall = engine->GetCartwallControl()) {
            fObservedCartwall = cartwall;
            Observe(cartwall, true);
        }
}

void TSASRemoteCore::SendPlayerPFL(const IBaseMessagePtr& iMessage, bool iOn) {
    // The message must carry three values: the first has to be 0, the second is the playlist and
    // the third the player. Anything else is ignored.
    if (iMessage->GetDataCount() < 3 || iMessage->GetData(0).toInt() != 0)
        return;
    const int playlist = iMessage->GetData(1).toInt();
    const int player = iMessage->GetData(2).toInt();
    std::lock_guard lock(fStateLock);
    // The indexes come from a message and may lie outside the configured players. The negative
    // ones are tested before the conversion to an unsigned type, which would turn them into huge
    // numbers.
    if (playlist < 0 || std::size_t(playlist) >= fLive.Players.size() || player < 0 ||
        std::size_t(player) >= fLive.Players[std::size_t(playlist)].size())
        return;
    const TSASPlayerConfig& config = fLive.Players[std::size_t(playlist)][std::size_t(player)];
    const quint8 fader = fActiveSources.value(config.SourceName, 0);
    // The option works in both directions: without spoPFL neither the console switches the
    // player's PFL nor the player the console's prelisten.
    if (fader != 0 && config.Options.Contains(TSASPlayerOption::spoPFL))
        SendFrame(iOn ? SAS_SET_PRELISTEN1_ON : SAS_SET_PRELISTEN1_OFF, Bytes({fader}));
}

void TSASRemoteCore::CartwallModeChanged(int iOld, int iNew) {
    std::lock_guard lock(fStateLock);
    const quint8 fader = fLive.CartwallSource.isEmpty() ? 0 : fActiveSources.value(fLive.CartwallSource, 0);
    if (fader == 0)
        return;
    // The old mode is ended before the new one begins. Going from PFL to on air sends prelisten
    // off and then fader start 1; modes other than these two send nothing.
    if (iOld == int(TCartwallOnAirMode::oamPFL))
        SendFrame(SAS_SET_PRELISTEN1_OFF, Bytes({fader}));
    else if (iOld == int(TCartwallOnAirMode::oamOnAir))
        SendFrame(SAS_SET_FADER_START, Bytes({fader, 0}));
    if (iNew == int(TCartwallOnAirMode::oamPFL))
        SendFrame(SAS_SET_PRELISTEN1_ON, Bytes({fader}));
    else if (iNew == int(TCartwallOnAirMode::oamOnAir))
        SendFrame(SAS_SET_FADER_START, Bytes({fader, 1}));
}

void TSASRemoteCore::SASProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == cPlayerControlPFLOn || type == cPlayerControlPFLOff) {
        SendPlayerPFL(iMessage, type == cPlayerControlPFLOn);
    } else if (type == QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE")) {
        if (iMessage->GetDataCount() >= 2)
            CartwallModeChanged(iMessage->GetData(0).toInt(), iMessage->GetData(1).toInt());
    } else if ((type == QStringLiteral("VT_START") || type == cPollVTLevels) && VTStarted()) {
        PollVTLevels();
    } else if (type == cWaitForEngine && fWaitingForEngine) {
        if (!SASInstance()->GetEngine()) {
            SASInstance()->GetMessageDispatcher().PostMessageDelayed(SASMessageHandle(), cEngineWait,
                                                                     TBaseMessage::Create(0, cWaitForEngine));
            return;
        }
        // Cleared before binding, so that another wait message still in the queue cannot bind the
        // players a second time.
        fWaitingForEngine = false;
        BindPlayers();
    }
}
