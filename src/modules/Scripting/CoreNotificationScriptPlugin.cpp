/*
 * Turns the system's messages into calls of a script's event procedures and gives the script a
 * timer. At compile time the timer procedures are registered; afterwards the script's procedures
 * are looked up and those with fitting parameters are kept in fProcs, indexed by TEvent. From then
 * on DoProcessMessage picks the event by message type, converts the message's data with the small
 * helpers and hands them to Call, which skips events without a procedure. The timer runs through
 * the same path: each tick is a delayed message to the script's own queue, and a serial number
 * tells the current tick from outdated ones.
 */
#include "modules/Scripting/CoreNotificationScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Scripting/ScriptObjects.h"

namespace {

using TEvent = TCoreNotificationScriptPlugin::TEvent;

struct TEventProc {
    const char* fName;
    // The parameter types that the procedure must declare, as TScriptProcMethod compares them.
    QStringList fParameters;
};

const QString I = QStringLiteral("Integer");
const QString S = QStringLiteral("string");
const QString D = QStringLiteral("Double");
const QString Item = QStringLiteral("IPlaylistItem");
const QString Cart = QStringLiteral("IAudioCartwallItem");

// Indexed by TEvent, so the rows must stand in the order of the enum: evPlayerStart is 7 and finds
// "ONPLAYERSTART" as the eighth row. A surplus row does not compile, but a forgotten one does, and
// leaves the last entry with a null name.
const std::array<TEventProc, std::size_t(TEvent::evCount)>& EventProcs() {
    static const std::array<TEventProc, std::size_t(TEvent::evCount)> procs{{
        {"ONTIMER", {}},
        {"ONSTARTUP", {}},
        {"ONSHUTDOWN", {}},
        {"ONONAIR", {}},
        {"ONOFFAIR", {}},
        {"ONAUTOMATIONON", {I}},
        {"ONAUTOMATIONOFF", {I}},
        {"ONPLAYERSTART", {I, I, Item}},
        {"ONPLAYERSTOP", {I, I, D, Item}},
        {"ONPLAYEREOFWARNING", {I, I}},
        {"ONPLAYERSTATECHANGE", {I, I, I, I}},
        {"ONPLAYERPFLON", {I, I, I}},
        {"ONPLAYERPFLOFF", {I, I, I}},
        {"ONCARTWALLPLAYERSTATECHANGE", {I, I, I, Cart, Item, I}},
        {"ONCARTWALLONAIRMODECHANGE", {I, I}},
        {"ONITEMSTART", {Item, I, S}},
        {"ONITEMSTOP", {Item, I, S, D}},
        {"ONPLAYLISTCHANGE", {I}},
        {"ONPFLON", {Item, I}},
        {"ONPFLOFF", {Item, I}},
        {"ONEXTPFLON", {Item, I}},
        {"ONEXTPFLOFF", {Item, I}},
        {"ONPLAYLISTEMPTY", {I}},
        {"ONEXECUTECOMMAND", {S}},
        {"ONRUNTIMEDATACHANGE", {S, S}},
        {"ONAFTEREDITPLAYLISTITEM", {Item}},
    }};
    return procs;
}

// PostTimer sends this type and DoProcessMessage matches it.
const QString cTimer = QStringLiteral("TIMER");

// A value that the message does not carry becomes 0, so a short message still yields the full
// number of arguments. FloatOf and StringOf do the same with 0 and an empty string.
TScriptValue IntOf(const IBaseMessagePtr& iMessage, int iIndex) {
    return TScriptValue::Int(iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex).toLongLong() : 0);
}

TScriptValue FloatOf(const IBaseMessagePtr& iMessage, int iIndex) {
    return TScriptValue::Float(iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex).toDouble() : 0);
}

TScriptValue StringOf(const IBaseMessagePtr& iMessage, int iIndex) {
    return TScriptValue::String(iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex).toString()
                                                                  : QString());
}

TScriptValue ItemOf(const IBaseMessagePtr& iMessage, int iIndex) {
    if (iIndex >= iMessage->GetDataCount())
        return {};
    // A value that holds no playlist item comes out of the variant as a null pointer.
    return TScriptValue::Object(ToScript(iMessage->GetData(iIndex).value<IPlaylistItemPtr>()));
}

// A player's messages name their player type first; only ordinary players (0) are events.
bool FromOrdinaryPlayer(const IBaseMessagePtr& iMessage) {
    // The count is tested first because a missing player type must not pass for type 0.
    return iMessage->GetDataCount() > 0 && iMessage->GetData(0).toInt() == 0;
}

} // namespace

TCoreNotificationScriptPlugin::TCoreNotificationScriptPlugin(IInstanceDataPtr iInstance,
                                                             TMessageHandle iMessageHandle)
    : TInstanceObject(std::move(iInstance)), fMessageHandle(iMessageHandle) {}

void TCoreNotificationScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    // Needs an object that a shared pointer already owns, so this cannot run from the constructor.
    const IInterfacePtr self = std::dynamic_pointer_cast<IInterface>(shared_from_this());
    iScript->AddMethod(
        self,
        [](const IInterfacePtr& iSelf, TScriptCall& ioCall) {
            // The lambdas capture nothing; they get the plugin back from the interface that was
            // registered with them.
            auto& plugin = dynamic_cast<TCoreNotificationScriptPlugin&>(*iSelf);
            plugin.fTimerEnabled = true;
            plugin.fTimerInterval = static_cast<qint32>(ioCall.Int(0));
            // Calling EnableTimer while a tick is pending restarts the timer: the new serial
            // outdates the pending tick, so two chains never run side by side.
            plugin.PostTimer();
        },
        "procedure EnableTimer(iInterval: integer);");
    iScript->AddMethod(
        self,
        [](const IInterfacePtr& iSelf, TScriptCall&) {
            auto& plugin = dynamic_cast<TCoreNotificationScriptPlugin&>(*iSelf);
            // Both steps are needed. The flag keeps a tick handler that calls DisableTimer from
            // being followed by another tick; the new serial voids a tick that is already in the
            // queue.
            plugin.fTimerEnabled = false;
            ++plugin.fTimerSerial;
        },
        "procedure DisableTimer;");
}

void TCoreNotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    const auto& procs = EventProcs();
    for (std::size_t i = 0; i < procs.size(); ++i) {
        TScriptProcMethod proc = iScript->GetProcMethod(procs[i].fName);
        // Each entry is written, bound or not, so that no procedure of an earlier compilation
        // stays behind.
        fProcs[i] = proc.IsBound() && proc.Accepts(procs[i].fParameters) ? proc : TScriptProcMethod();
    }
}

void TCoreNotificationScriptPlugin::ProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::ProcessMessage(iMessage);
}

void TCoreNotificationScriptPlugin::PostTimer() {
    // Raised before posting, so that the message carries the new number. With tick 4 pending, this
    // posts tick 5, and 4 is dropped when it arrives.
    ++fTimerSerial;
    // A negative interval counts as 0, which posts the tick without delay but still through the
    // queue.
    fInstance->GetMessageDispatcher().PostMessageDelayed(fMessageHandle, std::max(0, fTimerInterval),
                                                         TBaseMessage::Create(0, cTimer, {fTimerSerial}));
}

// The arguments must match the event's row in EventProcs in number, order and type: the script's
// declaration was checked against that row, not against the values passed here. Exceptions from
// the procedure pass through.
bool TCoreNotificationScriptPlugin::Call(TEvent iEvent, std::vector<TScriptValue> iArgs) {
    const TScriptProcMethod& proc = fProcs[std::size_t(iEvent)];
    if (!proc.IsBound())
        return false;
    proc.Call(std::move(iArgs));
    return true;
}

void TCoreNotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    const IBaseMessagePtr& m = iMessage;
    if (type == QLatin1String("INSTANCE_ONAIRCHANGE")) {
        // A message without data counts as off air.
        Call(m->GetDataCount() > 0 && m->GetData(0).toBool() ? TEvent::evOnAir : TEvent::evOffAir, {});
    } else if (type == QLatin1String("PLAYBACKCONTROL_AUTOMATIONON")) {
        Call(TEvent::evAutomationOn, {IntOf(m, 0)});
    } else if (type == QLatin1String("PLAYBACKCONTROL_AUTOMATIONOFF")) {
        Call(TEvent::evAutomationOff, {IntOf(m, 0)});
    } else if (type == QLatin1String("PLAYERCONTROL_START")) {
        // Value 0 is the player type, used up by the filter, so the script's arguments start at
        // value 1.
        if (FromOrdinaryPlayer(m))
            Call(TEvent::evPlayerStart, {IntOf(m, 1), IntOf(m, 2), ItemOf(m, 3)});
    } else if (type == QLatin1String("PLAYERCONTROL_STOP")) {
        if (FromOrdinaryPlayer(m))
            Call(TEvent::evPlayerStop, {IntOf(m, 1), IntOf(m, 2), FloatOf(m, 3), ItemOf(m, 4)});
    } else if (type == QLatin1String("PLAYERCONTROL_EOFWARNING")) {
        if (FromOrdinaryPlayer(m))
            Call(TEvent::evPlayerEOFWarning, {IntOf(m, 1), IntOf(m, 2)});
    } else if (type == QLatin1String("PLAYERCONTROL_STATECHANGE")) {
        if (FromOrdinaryPlayer(m))
            Call(TEvent::evPlayerStateChange, {IntOf(m, 1), IntOf(m, 2), IntOf(m, 3), IntOf(m, 4)});
    } else if (type == QLatin1String("PLAYERCONTROL_PFLON") ||
               type == QLatin1String("PLAYERCONTROL_PFLOFF")) {
        // The last argument does not come from the message: it is the count at the time of
        // handling, which may have changed since the message was sent.
        if (FromOrdinaryPlayer(m))
            Call(type.endsWith(QLatin1String("ON")) ? TEvent::evPlayerPFLOn : TEvent::evPlayerPFLOff,
                 {IntOf(m, 1), IntOf(m, 2),
                  TScriptValue::Int(fInstance->GetRemoteController()->GetPFLCount())});
    } else if (type == QLatin1String("CARTWALLCONTROL_ONAIRMODECHANGE")) {
        Call(TEvent::evCartwallOnAirModeChange, {IntOf(m, 0), IntOf(m, 1)});
    } else if (type == QLatin1String("CARTWALL_PLAYERSTATECHANGE")) {
        // The message names the cart and its item by object ID only: the script gets nil.
        Call(TEvent::evCartwallPlayerStateChange,
             {IntOf(m, 0), IntOf(m, 1), IntOf(m, 2), TScriptValue(), TScriptValue(), IntOf(m, 5)});
    } else if (type == QLatin1String("ITEM_START")) {
        Call(TEvent::evItemStart, {ItemOf(m, 0), IntOf(m, 1), StringOf(m, 2)});
    } else if (type == QLatin1String("ITEM_STOP")) {
        Call(TEvent::evItemStop, {ItemOf(m, 0), IntOf(m, 1), StringOf(m, 2), FloatOf(m, 3)});
    } else if (type == QLatin1String("PFLSOURCECONTROL_START")) {
        Call(TEvent::evPFLOn, {ItemOf(m, 0), IntOf(m, 1)});
    } else if (type == QLatin1String("PFLSOURCECONTROL_STOP")) {
        Call(TEvent::evPFLOff, {ItemOf(m, 0), IntOf(m, 1)});
    } else if (type == QLatin1String("EXTPFLSOURCECONTROL_START")) {
        Call(TEvent::evExtPFLOn, {ItemOf(m, 0), IntOf(m, 1)});
    } else if (type == QLatin1String("EXTPFLSOURCECONTROL_STOP")) {
        Call(TEvent::evExtPFLOff, {ItemOf(m, 0), IntOf(m, 1)});
    } else if (type == QLatin1String("PLAYBACKCONTROL_PLAYLISTEMPTY")) {
        Call(TEvent::evPlaylistEmpty, {IntOf(m, 0)});
    } else if (type == QLatin1String("EXECUTE")) {
        Call(TEvent::evExecuteCommand, {StringOf(m, 0)});
    } else if (type == QLatin1String("PLAYLIST_CHANGE")) {
        // An odd first value is ignored: 3 ends here, 2 goes on, and a missing value counts as 0
        // and goes on too. Testing the binding here spares the search below when the script has no
        // such procedure.
        if ((IntOf(m, 0).fInt & 1) != 0 || !fProcs[std::size_t(TEvent::evPlaylistChange)].IsBound())
            return;
        const IEnginePtr engine = fInstance->GetEngine();
        if (!engine)
            return;
        // The script knows playlists by their position, the message only by its sender's object
        // ID. The search translates one into the other: a message from the third playback control
        // calls the procedure with 2. A sender that is none of them causes no call.
        for (int i = 0; i < engine->GetPlaybackControlCount(); ++i) {
            const auto control = std::dynamic_pointer_cast<IObservable>(engine->GetPlaybackControl(i));
            if (control && control->GetObjectID() == m->GetSender()) {
                Call(TEvent::evPlaylistChange, {TScriptValue::Int(i)});
                return;
            }
        }
    } else if (type == cTimer) {
        // Drops ticks posted before the latest EnableTimer or DisableTimer.
        if (IntOf(m, 0).fInt != fTimerSerial)
            return;
        // The handler may change the timer itself. If it calls EnableTimer, that tick is posted
        // first and then outdated by the PostTimer below, so a single chain goes on with the new
        // interval. Without a bound procedure the ticks continue all the same.
        Call(TEvent::evTimer, {});
        // The next tick counts from the end of this one; a failing handler ends the chain.
        if (fTimerEnabled)
            PostTimer();
    } else if (type == QLatin1String("RUNTIMEDATA_CHANGE")) {
        Call(TEvent::evRuntimeDataChange, {StringOf(m, 0), StringOf(m, 1)});
    } else if (type == QLatin1String("AFTEREDITPLAYLISTITEM")) {
        Call(TEvent::evAfterEditPlaylistItem, {ItemOf(m, 0)});
    }
}
