/*
 * Keeps one stream connected from a thread of its own and lets callers switch the open source on
 * and off air. DoActivate starts MonitorLoop, which prepares a playlist item under the object's
 * lock, has Connect open it without the lock, then sleeps until the check interval passes or
 * DoProcessMessage wakes it. Source and state change under the lock that Start and Stop take too.
 * DoDeactivate joins the thread before it drops the source.
 */
#include "modules/StreamMonitor/MonitoredStream.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"
#include "Playout/SourceControls/OnAirSourceControl.h"

#include <algorithm>

const QString TMonitoredStream::cDeviceSlot = QStringLiteral("StreamMonitor");

namespace {

// How long the thread waits for the lock before it looks whether it is to end.
constexpr std::uint32_t cLockPoll = 100;
// Seconds without data after which the stream counts as ended: at once.
constexpr int cStreamTimeout = -1;

} // namespace

TMonitoredStream::TMonitoredStream(IInstanceDataPtr iInstance) : TConfigObject(std::move(iInstance)) {}

TMonitoredStream::~TMonitoredStream() = default;

void TMonitoredStream::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

// Setting the present state again sends nothing and marks no change, so observers see real
// transitions only.
void TMonitoredStream::SetState(TMonitoredStreamState iValue) {
    if (iValue == fState)
        return;
    const TMonitoredStreamState old = fState;
    fState = iValue;
    SendMessageWithData(cMonitoredStreamStateChange, {int(old), int(iValue), fURL, fDescription});
    fChanged |= cdMSState;
}

void TMonitoredStream::DoActivate() {
    TConfigObject::DoActivate();
    SetState(TMonitoredStreamState::mssOffline);
    // The thread object is stored before it is started, because MonitorLoop dereferences
    // fMonitorThread as its first step.
    fMonitorThread = std::make_shared<TSimpleThread>(
        true, [this] { MonitorLoop(); }, QStringLiteral("MonitorThread %1").arg(fURL));
    fMonitorThread->Start();
}

void TMonitoredStream::DoDeactivate() {
    TConfigObject::DoDeactivate();
    // The thread reads the pointer until it ends: it goes only after the join.
    if (fMonitorThread)
        fMonitorThread->TerminateAndWait();
    fMonitorThread.reset();
    if (fSourceControl && fMessageQueue)
        fMessageQueue->EndObserve(fSourceControl);
    fSourceControl.reset();
    // Set after the join, so that the loop can no longer overwrite it with offline or available.
    SetState(TMonitoredStreamState::mssDisabled);
}

// Waiting in slices of cLockPoll lets the thread notice its termination while DoDeactivate holds
// the lock; one unlimited wait would leave the two waiting for each other. After true the caller
// holds the update and has to call EndUpdate.
bool TMonitoredStream::LockUnlessTerminated(TSimpleThread& iThread) {
    while (!iThread.Terminated())
        if (BeginUpdateWithTimeout(cLockPoll))
            return true;
    return false;
}

void TMonitoredStream::MonitorLoop() {
    TSimpleThread& thread = *fMonitorThread;
    while (!thread.Terminated()) {
        if (!LockUnlessTerminated(thread))
            return;
        IPlaylistItemPtr item;
        ISourceControlPtr ended;
        qint32 interval = 1;
        try {
            bool rebuild = !fSourceControl;
            if (fSourceControl && fSourceControl->GetState() == TSourceControlState::scsEOF) {
                // Moving the ended source out empties fSourceControl, and the same round builds a
                // new item instead of waiting an interval first.
                ended = std::move(fSourceControl);
                if (fMessageQueue)
                    fMessageQueue->EndObserve(ended);
                SetState(TMonitoredStreamState::mssOffline);
                rebuild = true;
            }
            if (rebuild) {
                auto stream = CreateObject<TInfiniteStreamPlaylistItem>(fInstance);
                stream->SetTitle(fDescription);
                stream->SetURL(fURL);
                stream->SetTimeout(cStreamTimeout);
                item = stream;
            }
            // A stored 0 gives max(1, 0) = 1 and so a wait of 1000 ms; a round that throws before
            // this line also waits one second.
            interval = std::max<qint32>(1, fCheckInterval);
        } catch (const std::exception&) {
            // A round that fails leaves the stream as it is; the next one tries again.
            item.reset();
        }
        EndUpdate();
        // The ended source goes outside the lock: its end may wait for its output.
        ended.reset();
        if (item)
            Connect(thread, item);
        thread.WaitForEvent(std::uint32_t(interval) * 1000);
    }
}

void TMonitoredStream::Connect(TSimpleThread& iThread, const IPlaylistItemPtr& iItem) {
    ISourceControlPtr control;
    try {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        if (!devices)
            return;
        const IPlaybackDevicePtr device = devices->GetPlaybackDevice(cDeviceSlot);
        if (!device)
            return;
        // Held in a local until the lock is taken: if the thread is told to end meanwhile,
        // fSourceControl stays untouched and the new source goes with this call.
        control = CreateObject<TOnAirSourceControl>(fInstance, iItem, device,
                                                    devices->GetRegionDevices(cDeviceSlot));
    } catch (const std::exception&) {
        // Offline it stays, and the next round tries again.
        return;
    }
    if (!LockUnlessTerminated(iThread))
        return;
    try {
        fSourceControl = control;
        fSourceControl->SetOptions(fSourceControl->GetOptions() |
                                   TSourceControlOptions{TSourceControlOption::scoLogging});
        if (fMessageQueue)
            fMessageQueue->BeginObserve(fSourceControl);
        SetState(TMonitoredStreamState::mssAvailable);
    } catch (const std::exception&) {
        // Undoes a half-finished takeover; with fSourceControl empty, the next round builds a new
        // source.
        if (fSourceControl && fMessageQueue)
            fMessageQueue->EndObserve(fSourceControl);
        fSourceControl.reset();
    }
    EndUpdate();
}

void TMonitoredStream::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TConfigObject::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() != cSourceControlEOF || !fSourceControl || !fMonitorThread)
        return;
    // The sender is compared with the current source, so a late end message from a replaced one
    // wakes nothing. The thread is only woken here; MonitorLoop does the reconnecting.
    if (const auto sender = std::dynamic_pointer_cast<IObservable>(fSourceControl);
        sender && sender->GetObjectID() == iMessage->GetSender())
        fMonitorThread->SignalEvent();
}

void TMonitoredStream::Start() {
    TUpdateLocker lock(*this);
    if (fState != TMonitoredStreamState::mssAvailable || !fSourceControl)
        return;
    fSourceControl->Play();
    SetState(TMonitoredStreamState::mssOnAir);
}

// The source is kept, so the stream returns to available without passing through Connect again.
void TMonitoredStream::Stop() {
    TUpdateLocker lock(*this);
    if (fState != TMonitoredStreamState::mssOnAir || !fSourceControl)
        return;
    fSourceControl->Stop();
    SetState(TMonitoredStreamState::mssAvailable);
}
