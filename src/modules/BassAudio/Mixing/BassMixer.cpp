/*
 * Keeps the list of sources sounding in a mixer and tells listeners when it goes from empty to
 * used and back. SourceAdded and SourceRemoved change the list under the update lock and queue a
 * message, which DoEndUpdate sends. A mixer with a parent passes the same two transitions on to
 * it.
 */
#include "modules/BassAudio/Mixing/BassMixer.h"

#include "Classes/Object/Exceptions.h"

#include <algorithm>
#include <utility>

namespace {

// Returns its argument so that the check can stand in an initializer list, ahead of the first use
// of the pointer there.
template <class T>
const std::shared_ptr<T>& Checked(const std::shared_ptr<T>& iObject) {
    Check(iObject != nullptr, "Assertion failure");
    return iObject;
}

} // namespace

TBassMixer::TBassMixer(IInstanceDataPtr iInstance, const TMixerStreamPtr& iChannel, int iRegionCount)
    : TUpdateObject(std::move(iInstance)), fChannel(Checked(iChannel)), fRegionCount(iRegionCount),
      fInfo(iChannel->Info()) {}

void TBassMixer::SourceAdded(TSoundHandle iHandle) {
    TUpdateLocker lock(*this);
    fActiveSources.push_back(iHandle);
    // Only the step from 0 to 1 activates; a second source makes the size 2 and tells nothing.
    if (fActiveSources.size() == 1)
        MixerActivated();
}

void TBassMixer::SourceRemoved(TSoundHandle iHandle) {
    TUpdateLocker lock(*this);
    const auto it = std::find(fActiveSources.begin(), fActiveSources.end(), iHandle);
    // Removing a handle that is not listed is an error of the caller: adds and removes must pair
    // up.
    Check(it != fActiveSources.end(), "Assertion failure");
    fActiveSources.erase(it);
    if (fActiveSources.empty())
        MixerDeactivated();
}

void TBassMixer::MixerActivated() {
    fPendingMessages.push_back(QStringLiteral("MIXER_ACTIVE"));
}

void TBassMixer::MixerDeactivated() {
    fPendingMessages.push_back(QStringLiteral("MIXER_INACTIVE"));
}

void TBassMixer::DoEndUpdate() {
    TUpdateObject::DoEndUpdate();
    // The queue is emptied before sending, so an update begun by a receiver does not send these
    // messages again.
    const std::vector<QString> pending = std::exchange(fPendingMessages, {});
    for (const QString& type : pending)
        SendMessage(type);
}

TBassMixerWithParent::TBassMixerWithParent(IInstanceDataPtr iInstance, IBassMixerPtr iParentMixer,
                                           const TMixerStreamPtr& iChannel, int iRegionCount)
    : TBassMixer(std::move(iInstance), iChannel, iRegionCount), fParentMixer(std::move(iParentMixer)) {
    Check(fParentMixer != nullptr, "Assertion failure");
}

void TBassMixerWithParent::MixerActivated() {
    TBassMixer::MixerActivated();
    fParentMixer->SourceAdded(fChannel->Handle());
}

void TBassMixerWithParent::MixerDeactivated() {
    TBassMixer::MixerDeactivated();
    fParentMixer->SourceRemoved(fChannel->Handle());
}

void TBassMixerWithParent::BeforeDestruction() {
    // With an empty list the parent's entry was already taken back by MixerDeactivated.
    if (!fActiveSources.empty()) {
        try {
            fParentMixer->SourceRemoved(fChannel->Handle());
        } catch (const std::exception&) {
            // The parent's count is already out of balance: nothing left to take back.
        }
    }
    TBassMixer::BeforeDestruction();
}

// The view reports under the parent's own stream handle, so two active views make two equal
// entries there, and one going idle removes just one.
TBassSlaveMixer::TBassSlaveMixer(IInstanceDataPtr iInstance, const IBassMixerPtr& iParentMixer,
                                 IInterfacePtr iLocker)
    : TBassMixerWithParent(std::move(iInstance), iParentMixer, Checked(iParentMixer)->GetChannel(),
                           Checked(iParentMixer)->GetRegionCount()),
      fLocker(std::move(iLocker)) {}
