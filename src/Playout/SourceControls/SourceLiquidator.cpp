/*
 * Holds controls that still sound until they report their end. AddSourceControl observes a control
 * and lists it; HandleMessage takes it off the list when its end message arrives, and ReleaseAll
 * empties the list at once. References are dropped after fLock is released, because destroying a
 * control takes the control's own lock, while AddSourceControl takes fLock inside that lock.
 */
#include "Playout/SourceControls/SourceLiquidator.h"

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/MessageQueue.h"

#include <algorithm>

TSourceLiquidator::TSourceLiquidator(IInstanceDataPtr iInstance)
    : fInstance(std::move(iInstance)),
      fMessageQueue(std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TSourceLiquidator"))) {
    // Set in the body, when the lock and the list that the handler uses exist.
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { HandleMessage(iMessage); });
}

TSourceLiquidator::~TSourceLiquidator() {
    ReleaseAll();
    // Waits for a handler that still runs; it finds the list empty.
    fMessageQueue.reset();
}

void TSourceLiquidator::AddSourceControl(const ISourceControlPtr& iSourceControl) {
    if (!iSourceControl)
        return;
    // Held to the end, so the control cannot handle its own end between the check and its entry in
    // the list, which would leave it held for good.
    TUpdateObject::TUpdateLocker lock(*iSourceControl);
    if (!iSourceControl->IsPlaying())
        return;
    fMessageQueue->BeginObserve(iSourceControl);
    {
        std::lock_guard listLock(fLock);
        fSourceControls.push_back(iSourceControl);
    }
    TSourceControlOptions options = iSourceControl->GetOptions();
    options.Exclude(TSourceControlOption::scoLoop);
    iSourceControl->SetOptions(options);
}

void TSourceLiquidator::SucceedPlayerControl(const IPlayerControlPtr& iPlayerControl) {
    if (iPlayerControl)
        AddSourceControl(iPlayerControl->GetOnAirSourceControl());
}

void TSourceLiquidator::FadeOutAll(bool iForce) {
    // Walks a copy, so fLock is free while the controls are called. A control that is not playing
    // ignores FadeOut.
    for (const ISourceControlPtr& control : GetSourceControls()) {
        if (!iForce) {
            const TPlaylistItemOptions options = control->GetItem()->GetOptions();
            if (options.Contains(TPlaylistItemOption::pioNoFadeOut))
                continue;
            if (control->IsAfterStartNext() &&
                options.Contains(TPlaylistItemOption::pioNoFadeOutAfterStartNext))
                continue;
        }
        control->FadeOut();
    }
}

void TSourceLiquidator::ReleaseAll() {
    std::vector<ISourceControlPtr> released;
    {
        std::lock_guard lock(fLock);
        // Once swapped out, a late end message finds no entry and is ignored.
        released.swap(fSourceControls);
    }
    for (const ISourceControlPtr& control : released)
        fMessageQueue->EndObserve(control);
    // The last references go here, outside the list's lock.
}

std::vector<ISourceControlPtr> TSourceLiquidator::GetSourceControls() {
    std::lock_guard lock(fLock);
    return fSourceControls;
}

void TSourceLiquidator::HandleMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() != cSourceControlEOF)
        return;
    // Declared outside the locked block to keep the control alive past the erase and until
    // EndObserve is done.
    ISourceControlPtr released;
    {
        std::lock_guard lock(fLock);
        const auto found = std::find_if(fSourceControls.begin(), fSourceControls.end(),
                                        [&](const ISourceControlPtr& iControl) {
                                            return iControl->GetObjectID() == iMessage->GetSender();
                                        });
        if (found == fSourceControls.end())
            return;
        released = *found;
        fSourceControls.erase(found);
    }
    fMessageQueue->EndObserve(released);
}
