/*
 * Connects the streams, the selection of those on air, the actions and the log. Initialize
 * registers the classes, loads streams and action lists and, in the playout, activates the
 * streams; from then on the work is driven by messages of the stream list. DoProcessMessage logs
 * state changes and answers the list's other messages with UpdateOnAir, which starts and stops
 * streams and runs an action list when the overall on-air state flips. Finalize takes the shared
 * pointers away under the lock first, so that later calls find nothing to work on.
 */
#include "modules/StreamMonitor/StreamMonitorModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "modules/StreamMonitor/MonitoredStreamConfigForm.h"
#include "modules/StreamMonitor/StreamMonitorConfigPageForm.h"
#include "modules/StreamMonitor/StreamMonitorScriptPlugin.h"
#include "modules/StreamMonitor/StreamMonitorToolWindowForm.h"
#include "Playlist/Actions/ActionList.h"

#include <QFileInfo>

#include <limits>
#include <optional>

namespace {

const QString cCategory = QStringLiteral("StreamMonitor");

} // namespace

TStreamMonitorModule::TStreamMonitorModule(IInstanceDataPtr iInstance)
    : TBaseModule(iInstance), fStreams(CreateObject<TMonitoredStreamList>(iInstance)) {}

QString TStreamMonitorModule::GetDescription() {
    return Translate("Stream Monitor");
}

void TStreamMonitorModule::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    // The constructor has already created fStreams, so the list can be observed before any stream
    // is loaded or activated.
    fMessageQueue->BeginObserve(fStreams);
}

QString TStreamMonitorModule::ActionListFilename(const IInstanceDataPtr& iInstance,
                                                 TStreamMonitorActionList iType) {
    // Nothing is put between the two parts, so the root folder has to end in a separator. For
    // smalOnAir the name ends in "config/StreamMonitorOnAirActions.kxa".
    return iInstance->GetRootFolder() + QStringLiteral("config/StreamMonitor") +
           TEnum<TStreamMonitorActionList>::ToKey(iType) + QStringLiteral("Actions.kxa");
}

QString TStreamMonitorModule::StreamName(const QString& iURL, const QString& iDescription) {
    // Both values go into one arg call, which replaces the markers in a single pass; a percent
    // sequence inside the description is therefore not taken for a marker.
    return iDescription.isEmpty() ? iURL : QStringLiteral("%1 (%2)").arg(iDescription, iURL);
}

void TStreamMonitorModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IMonitoredStream>(TMonitoredStream::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TStreamMonitorScriptPlugin::ClassType().CreateAdapter(), 0);
    // The configuration utility and the running program's settings window each list the page.
    RegisterConfigPage<TStreamMonitorConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TStreamMonitorConfigPageForm, IRuntimeConfigPage>(factory);
    factory.RegisterClass<IConfigFormAdapter>(TMonitoredStreamConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IToolWindow>(TStreamMonitorToolWindowForm::FormClass().CreateAdapter(), 0);
    // The slot has to exist before the streams are activated, since Connect looks its device up
    // under this name and leaves the stream offline without one.
    fInstance->GetDeviceConfig()->AddNode(TAudioDeviceType::adtPlayback, TMonitoredStream::cDeviceSlot,
                                          QStringLiteral("Default"), Translate("Stream Monitor"),
                                          InterfaceID<IPlaybackDevice>(), false);
    fStreams->SetConfig(
        fInstance->GetConfig()->ReadMultiSectionValues(cCategory, fStreams->GetSectionPrefix()));
    // Both lists are in place before the streams become active, so the first switch to on air
    // finds its actions.
    for (const TStreamMonitorActionList type :
         {TStreamMonitorActionList::smalOnAir, TStreamMonitorActionList::smalOffAir}) {
        IActionListPtr list = CreateObject<TActionList>(fInstance);
        const QString filename = ActionListFilename(fInstance, type);
        // A missing file is no error: the list stays empty and nothing is logged. A file that
        // fails to load costs a warning, and the module still starts.
        if (QFileInfo::exists(filename)) {
            try {
                list->LoadFromFile(filename);
            } catch (const std::exception& e) {
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcWarning,
                    Translate("Error loading %1: %2").arg(filename, ExceptionMessage(e)));
            }
        }
        // Only the hand-over needs the lock; the file is read before it is taken.
        TUpdateLocker lock(*this);
        fActionLists[std::size_t(type)] = std::move(list);
    }
    // In every other run mode the streams stay disabled: no thread, no connection.
    if (IsPlayoutInstance(fInstance))
        fStreams->SetActive(true);
}

void TStreamMonitorModule::Finalize() {
    // The streams, the action lists and the module's queue hold the instance: they go at the
    // module's end, before the base lets go of the instance.
    IMonitoredStreamListPtr streams;
    {
        TUpdateLocker lock(*this);
        // With fStreams empty, GetStreams returns null, and DoProcessMessage and UpdateOnAir
        // return early.
        streams = std::move(fStreams);
        for (IActionListPtr& list : fActionLists)
            list.reset();
    }
    // Observation ends before the deactivation below, so the changes to disabled no longer reach
    // this module.
    if (fMessageQueue && streams)
        fMessageQueue->EndObserve(streams);
    fMessageQueue.reset();
    // Runs without the module's lock, because deactivating a stream waits for its thread to end.
    if (streams)
        streams->SetActive(false);
    streams.reset();
    TBaseModule::Finalize();
}

IActionListPtr TStreamMonitorModule::GetActionList(TStreamMonitorActionList iType) {
    TReadLocker lock(*this);
    return fActionLists[std::size_t(iType)];
}

void TStreamMonitorModule::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseModule::DoProcessMessage(iMessage);
    if (!fStreams || iMessage->GetSender() != fStreams->GetObjectID())
        return;
    // A state change is only logged. Any other message from the list leads to a new selection of
    // the streams on air.
    if (iMessage->GetMessageType() != cMonitoredStreamsStreamStateChange) {
        UpdateOnAir();
        return;
    }
    // Index 0 holds the stream's ID, so the old and new state are at 1 and 2, URL and description
    // at 3 and 4.
    const auto old = TMonitoredStreamState(iMessage->GetData(1).toInt());
    const auto now = TMonitoredStreamState(iMessage->GetData(2).toInt());
    // Switching streams on or off as a whole is not logged: neither a change to disabled nor the
    // step from disabled to offline. A lost connection, available to offline, is.
    if (now == TMonitoredStreamState::mssDisabled ||
        (old == TMonitoredStreamState::mssDisabled && now == TMonitoredStreamState::mssOffline))
        return;
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcInfo,
        Translate("Stream Monitor: Stream %1 is now %2")
            .arg(StreamName(iMessage->GetData(3).toString(), iMessage->GetData(4).toString()),
                 Translate(TEnum<TMonitoredStreamState>::ToCaption(now))));
}

// The first pass finds the lowest priority value among the reachable streams, the second starts
// those that have it and stops the rest. With priorities 1, 2 and 2 and the first stream offline,
// best is 2 and both others play; once the first is available, best is 1, it starts and the other
// two stop. Repeating the run with unchanged states does nothing, as Start and Stop ignore streams
// already where they should be.
void TStreamMonitorModule::UpdateOnAir() {
    bool any = false;
    const IMonitoredStreamListPtr streams = GetStreams();
    if (!streams)
        return;
    {
        // Held over both passes, so that they see the same streams. A stream's own state may still
        // change in between; Start and Stop check it again.
        TReadLocker lock(*streams);
        const auto reachable = [](TMonitoredStreamState iState) {
            return iState == TMonitoredStreamState::mssAvailable || iState == TMonitoredStreamState::mssOnAir;
        };
        qint32 best = std::numeric_limits<qint32>::max();
        for (int i = 0; i < streams->GetCount(); ++i) {
            const auto stream = std::dynamic_pointer_cast<TMonitoredStream>(streams->GetItem(i));
            if (stream && reachable(stream->GetState())) {
                any = true;
                best = std::min(best, stream->GetPriority());
            }
        }
        for (int i = 0; i < streams->GetCount(); ++i) {
            const auto stream = std::dynamic_pointer_cast<TMonitoredStream>(streams->GetItem(i));
            if (!stream || !reachable(stream->GetState()))
                continue;
            if (stream->GetPriority() == best)
                stream->Start();
            else
                stream->Stop();
        }
    }
    IActionListPtr actions;
    {
        TUpdateLocker lock(*this);
        // Only the step between no reachable stream and at least one counts. A change from one
        // stream to another runs no actions, nor does a first run without any, as fOnAir begins as
        // false.
        if (any == fOnAir)
            return;
        fOnAir = any;
        // The pointer is copied under the lock and executed after its release, so the actions do
        // not run while the module is locked.
        actions = fActionLists[std::size_t(any ? TStreamMonitorActionList::smalOnAir
                                               : TStreamMonitorActionList::smalOffAir)];
    }
    if (!actions)
        return;
    try {
        actions->Execute(0, 0);
    } catch (const std::exception& e) {
        // fOnAir has already changed, so actions that failed are not repeated before the next
        // flip.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
    }
}
