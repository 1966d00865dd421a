/*
 * Runs commands on events that WheatNet devices report over TCP. The base class subscribes on
 * connecting, keeps the connection alive and cuts the received bytes into messages in angle
 * brackets; the mixer and blade classes supply the subscription text and interpret the messages.
 * Commands exist twice: as editable fields and as the immutable snapshot fPublished, which
 * DoPublishSettings replaces and the message handlers read. Subscriptions and handlers must agree
 * on the events, since the subscriptions name just those that have a command.
 */
#include "modules/Wheatstone/WheatNetRemotes.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Storage/ConfigValues.h"

#include <QRegularExpression>

namespace {

// Intervals between two keep-alive requests, passed to the base class by the constructors.
constexpr std::chrono::milliseconds cMixerKeepAlive{10000};
constexpr std::chrono::milliseconds cBladeKeepAlive{30000};
// A pass of the connect thread that comes a little early still counts.
constexpr std::chrono::milliseconds cKeepAliveSlack{100};

// Builds the storage key from indices that count from 0, while the key counts from 1: input 0
// gives "Input1" followed by the event's key. DoGetConfig and DoSetConfig share it, so a change
// here loses sight of commands already stored.
QString InputKey(int iInput, int iEvent) {
    return QStringLiteral("Input%1%2")
        .arg(iInput + 1)
        .arg(TEnum<TWheatstoneInputCommand>::ToKey(TWheatstoneInputCommand(iEvent)));
}

// SLIO 4 with state 1 gives "SLIO5On", and with state 0 "SLIO5Off".
QString SLIOKey(int iSLIO, int iState) {
    return QStringLiteral("SLIO%1%2")
        .arg(iSLIO + 1)
        .arg(iState == 1 ? QStringLiteral("On") : QStringLiteral("Off"));
}

} // namespace

TBaseWheatNetRemote::TBaseWheatNetRemote(const IInstanceDataPtr& iInstance, qint32 iDefaultPort,
                                         std::chrono::milliseconds iKeepAlive)
    : TBaseTCPRemote(iInstance, iDefaultPort), fKeepAlive(iKeepAlive) {}

// Sends nothing when no command is set. The flag chooses between the published snapshot and the
// current fields.
void TBaseWheatNetRemote::Subscribe(bool iPublished) {
    const QByteArray subscriptions = Subscriptions(iPublished);
    if (!subscriptions.isEmpty())
        SendString(subscriptions);
}

void TBaseWheatNetRemote::AfterConnect() {
    TBaseTCPRemote::AfterConnect();
    // Starts the interval anew, so the first keep-alive is due a full interval after connecting
    // rather than at once.
    fLastKeepAlive = std::chrono::steady_clock::now();
    Subscribe(true);
}

// Meant to be called over and over while connected; most of the work is deciding that nothing is
// due yet.
void TBaseWheatNetRemote::WhileConnected() {
    const auto now = std::chrono::steady_clock::now();
    // For the mixer the request is due after 10000 - 100 = 9900 ms. Without the slack, a pass at
    // 9950 ms would do nothing and leave it to the following pass.
    if (now - fLastKeepAlive < fKeepAlive - cKeepAliveSlack)
        return;
    // Set before sending, so that a failed send is not repeated on each pass but waits for the
    // next interval.
    fLastKeepAlive = now;
    // A failure is logged and goes no further, so it does not disturb the caller's loop.
    try {
        SendString(QByteArrayLiteral("<SYS?MODEL>"));
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            QStringLiteral("%1: %2").arg(GetObjectClassDescription(), ExceptionMessage(e)));
    }
}

void TBaseWheatNetRemote::DoActivate() {
    // Without a connection there is nothing more to do, as AfterConnect subscribes later.
    TBaseTCPRemote::DoActivate();
    // A restart after changed commands keeps the connection: the device learns what is
    // wanted now.
    if (!IsConnected())
        return;
    try {
        // Takes the current fields, not the snapshot, so that the device gets the changed
        // commands. A failed send is logged and does not make the activation fail.
        Subscribe(false);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcError,
            QStringLiteral("%1: %2").arg(GetObjectClassDescription(), ExceptionMessage(e)));
    }
}

// Handles all complete messages and keeps an unfinished one for the next call. From "ab<X>c<Y" it
// handles "X", drops "ab" and "c", and leaves "<Y" in the buffer.
void TBaseWheatNetRemote::ProcessInBuffer() {
    for (;;) {
        const qsizetype start = fInBuffer.indexOf('<');
        if (start < 0) {
            // Text outside a message is never evaluated.
            fInBuffer.clear();
            return;
        }
        const qsizetype end = fInBuffer.indexOf('>', start + 1);
        if (end < 0) {
            // Drops the text before the bracket but keeps the bracket itself, so that the rest of
            // the message can complete it later.
            fInBuffer.remove(0, start);
            return;
        }
        // Takes the text between the brackets: in "x<AB>" start is 1 and end is 4, so 2 bytes from
        // position 2 give "AB".
        const QString message = AnsiToString(fInBuffer.mid(start + 1, end - start - 1));
        // Removed before it is handled, so a message whose handling raises is not met again on the
        // next call.
        fInBuffer.remove(0, end + 1);
        fInstance->GetLogger()->SystemLog(TLogCategory::lcDebug, message);
        HandleMessage(message);
    }
}

TWheatNetMixerRemote::TWheatNetMixerRemote(const IInstanceDataPtr& iInstance)
    : TBaseWheatNetRemote(iInstance, 55777, cMixerKeepAlive) {}

TWheatstoneInputCommands TWheatNetMixerRemote::GetInputCommands() {
    return GetLocked(fInputCommands);
}

void TWheatNetMixerRemote::SetInputComands(const TWheatstoneInputCommands& iValue) {
    SetLocked(fInputCommands, iValue);
}

// Puts a fresh copy in place instead of changing the old one. A reader that has already taken the
// pointer goes on with an unchanging table.
void TWheatNetMixerRemote::DoPublishSettings() {
    TBaseWheatNetRemote::DoPublishSettings();
    fPublished = std::make_shared<const TWheatstoneInputCommands>(fInputCommands);
}

// Stores only commands that are set; DoSetConfig reads a missing key as empty, so the two match.
void TWheatNetMixerRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseWheatNetRemote::DoGetConfig(iValues);
    for (int input = 0; input < cWheatNetInputCount; ++input)
        for (int event = 0; event < 4; ++event)
            if (const QString& command = fInputCommands[std::size_t(input)][std::size_t(event)];
                !command.isEmpty())
                iValues->WriteString(InputKey(input, event), command);
}

// Assigns all entries, those without a stored key included, so no command from an earlier
// configuration remains.
void TWheatNetMixerRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseWheatNetRemote::DoSetConfig(iValues);
    for (int input = 0; input < cWheatNetInputCount; ++input)
        for (int event = 0; event < 4; ++event)
            fInputCommands[std::size_t(input)][std::size_t(event)] =
                iValues->ReadString(InputKey(input, event), QString());
}

// Lists the events to ask the device for. A single command is enough for a subscription, as one
// subscription covers on and off: input 3 with just a cue-off command gives
// "<INPUTSUBSCRIBE:3|CUE:1>".
QByteArray TWheatNetMixerRemote::Subscriptions(bool iPublished) {
    std::shared_ptr<const TWheatstoneInputCommands> commands;
    if (iPublished) {
        // The lock is held only while the pointer is copied; the table behind it does not change.
        std::lock_guard lock(fSettingsLock);
        commands = fPublished;
    } else {
        commands = std::make_shared<const TWheatstoneInputCommands>(fInputCommands);
    }
    QByteArray result;
    for (int input = 0; input < cWheatNetInputCount; ++input) {
        const TWheatstoneInputCommandConfig& c = (*commands)[std::size_t(input)];
        if (!c[int(TWheatstoneInputCommand::icChannelOn)].isEmpty() ||
            !c[int(TWheatstoneInputCommand::icChannelOff)].isEmpty())
            result += QStringLiteral("<INPUTSUBSCRIBE:%1|ON:1>").arg(input + 1).toLatin1();
        if (!c[int(TWheatstoneInputCommand::icCueOn)].isEmpty() ||
            !c[int(TWheatstoneInputCommand::icCueOff)].isEmpty())
            result += QStringLiteral("<INPUTSUBSCRIBE:%1|CUE:1>").arg(input + 1).toLatin1();
    }
    return result;
}

// Turns an event into the command set for it: "INPUT_EVENT:3|ON:1" runs the channel-on command at
// index 2. Messages of another form, such as answers to the keep-alive, are ignored.
void TWheatNetMixerRemote::HandleMessage(const QString& iMessage) {
    static const QRegularExpression cEvent(QStringLiteral("^INPUT_EVENT:(\\d+)\\|(\\S+):(\\d)$"));
    const QRegularExpressionMatch match = cEvent.match(iMessage);
    if (!match.hasMatch())
        return;
    bool ok = false;
    // The conversion fails when the digits exceed an int, so the flag is checked along with the
    // range. This protects the table access below.
    const int input = match.captured(1).toInt(&ok);
    if (!ok || input < 1 || input > cWheatNetInputCount)
        return;
    const int level = match.captured(3).toInt();
    const QString kind = match.captured(2);
    TWheatstoneInputCommand event;
    // The pattern lets through any kind and any digit; a level from 2 to 9 or an unknown kind is
    // dropped here.
    if (kind == QStringLiteral("ON") && (level == 0 || level == 1))
        event = level == 1 ? TWheatstoneInputCommand::icChannelOn : TWheatstoneInputCommand::icChannelOff;
    else if (kind == QStringLiteral("CUE") && (level == 0 || level == 1))
        event = level == 1 ? TWheatstoneInputCommand::icCueOn : TWheatstoneInputCommand::icCueOff;
    else
        return;
    std::shared_ptr<const TWheatstoneInputCommands> commands;
    {
        // Released before the command runs, so the command does not execute under the settings
        // lock.
        std::lock_guard lock(fSettingsLock);
        commands = fPublished;
    }
    // The reference points into the snapshot, which the local pointer keeps alive even if new
    // settings are published meanwhile. Settings must have been published before messages arrive.
    const QString& command = (*commands)[std::size_t(input - 1)][std::size_t(event)];
    if (!command.isEmpty())
        fInstance->GetRemoteController()->ExecuteCommand(command);
}

TWheatNetBladeRemote::TWheatNetBladeRemote(const IInstanceDataPtr& iInstance)
    : TBaseWheatNetRemote(iInstance, 55776, cBladeKeepAlive) {}

// Guards the public accessors, whose index counts from 1; 0 would otherwise become -1 and reach
// outside the table.
void TWheatNetBladeRemote::CheckIndex(qint32 iIndex) {
    if (iIndex < 1 || iIndex > cWheatNetSLIOCount)
        throw ERangeError(
            QStringLiteral("WheatNet: SLIO %1 is outside 1 to %2").arg(iIndex).arg(cWheatNetSLIOCount));
}

QString TWheatNetBladeRemote::GetSLIOCommand(qint32 iIndex, bool iState) {
    CheckIndex(iIndex);
    // The second index is 1 for on and 0 for off, as SLIOKey expects it: signal 5 with state on is
    // entry [4][1].
    return GetLocked(fSLIOCommands[std::size_t(iIndex - 1)][iState ? 1 : 0]);
}

void TWheatNetBladeRemote::SetSLIOCommand(qint32 iIndex, bool iState, const QString& iValue) {
    CheckIndex(iIndex);
    SetLocked(fSLIOCommands[std::size_t(iIndex - 1)][iState ? 1 : 0], iValue);
}

// Replaces the snapshot as a whole, as the mixer does, so that handlers need the lock only to
// fetch the pointer.
void TWheatNetBladeRemote::DoPublishSettings() {
    TBaseWheatNetRemote::DoPublishSettings();
    fPublished = std::make_shared<const TWheatstoneSLIOCommands>(fSLIOCommands);
}

void TWheatNetBladeRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseWheatNetRemote::DoGetConfig(iValues);
    for (int slio = 0; slio < cWheatNetSLIOCount; ++slio)
        for (int state = 0; state < 2; ++state)
            if (const QString& command = fSLIOCommands[std::size_t(slio)][std::size_t(state)];
                !command.isEmpty())
                iValues->WriteString(SLIOKey(slio, state), command);
}

// A missing key empties its entry, which undoes whatever command was there before.
void TWheatNetBladeRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseWheatNetRemote::DoSetConfig(iValues);
    for (int slio = 0; slio < cWheatNetSLIOCount; ++slio)
        for (int state = 0; state < 2; ++state)
            fSLIOCommands[std::size_t(slio)][std::size_t(state)] =
                iValues->ReadString(SLIOKey(slio, state), QString());
}

// One subscription per signal that has an on or an off command: signal 7 gives "<SLIOSUB:7|LVL:1>"
// even if just one of them is set.
QByteArray TWheatNetBladeRemote::Subscriptions(bool iPublished) {
    std::shared_ptr<const TWheatstoneSLIOCommands> commands;
    if (iPublished) {
        std::lock_guard lock(fSettingsLock);
        commands = fPublished;
    } else {
        commands = std::make_shared<const TWheatstoneSLIOCommands>(fSLIOCommands);
    }
    QByteArray result;
    for (int slio = 0; slio < cWheatNetSLIOCount; ++slio)
        if (!(*commands)[std::size_t(slio)][0].isEmpty() || !(*commands)[std::size_t(slio)][1].isEmpty())
            result += QStringLiteral("<SLIOSUB:%1|LVL:1>").arg(slio + 1).toLatin1();
    return result;
}

// "SLIOEVENT:12|LVL:1" runs entry [11][1]. Messages that do not fit the pattern and signals
// outside the range are ignored.
void TWheatNetBladeRemote::HandleMessage(const QString& iMessage) {
    static const QRegularExpression cEvent(QStringLiteral("^SLIOEVENT:(\\d+)\\|LVL:(\\d)$"));
    const QRegularExpressionMatch match = cEvent.match(iMessage);
    if (!match.hasMatch())
        return;
    bool ok = false;
    const int slio = match.captured(1).toInt(&ok);
    if (!ok || slio < 1 || slio > cWheatNetSLIOCount)
        return;
    std::shared_ptr<const TWheatstoneSLIOCommands> commands;
    {
        std::lock_guard lock(fSettingsLock);
        commands = fPublished;
    }
    // Level 1 selects the on command, and any other digit the off command.
    ExecuteCommand((*commands)[std::size_t(slio - 1)][match.captured(2) == QStringLiteral("1") ? 1 : 0]);
}
