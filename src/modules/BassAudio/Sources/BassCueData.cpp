/*
 * Turns the markers of a cue list into position syncs on a sound channel. The setters only store,
 * under the update lock, what the next syncs will be made from; the syncs themselves are made in
 * IncUpdateState, which compares each marker with the position kept in its metadata. The sync id
 * kept there lets FindItem lead from a fired sync back to its marker, and lets DoAfterDelete take
 * the sync away with it.
 */
#include "modules/BassAudio/Sources/BassCueData.h"

void TBassCueData::SetChannel(const TSoundChannelPtr& iValue) {
    TUpdateLocker lock(*this);
    fChannel = iValue;
}

void TBassCueData::SetExtraFlags(std::uint32_t iValue) {
    TUpdateLocker lock(*this);
    fExtraFlags = iValue;
}

void TBassCueData::SetCallbackInfo(const TBassCallbackInfoPtr& iValue) {
    TUpdateLocker lock(*this);
    fCallbackInfo = iValue;
}

void TBassCueData::SetStartPos(double iValue) {
    TUpdateLocker lock(*this);
    if (iValue == fStartPos)
        return;
    fStartPos = iValue;
    fChanged |= cdBLContent;
}

// A marker without a sync holds the id 0, so iSync should be a real, non-zero id.
ICueDataItemPtr TBassCueData::FindItem(TSyncId iSync) {
    TReadLocker lock(*this);
    for (const TEntry& entry : Entries())
        if (const auto metadata = std::dynamic_pointer_cast<IBassCueDataItemMetadata>(entry.Metadata))
            if (metadata->GetSync() == iSync)
                return std::dynamic_pointer_cast<ICueDataItem>(entry.Item);
    return nullptr;
}

IInterfacePtr TBassCueData::CreateItemMetadata(const IInterfacePtr&) {
    return CreateObject<TBassCueDataItemMetadata>(fInstance, this);
}

void TBassCueData::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                 bool iClearing) {
    if (const auto metadata = std::dynamic_pointer_cast<IBassCueDataItemMetadata>(iMetadata))
        if (const TSyncId sync = metadata->GetSync(); sync != 0 && fChannel)
            fChannel->RemoveSync(sync);
    TCueData::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
}

void TBassCueData::IncUpdateState() {
    TCueData::IncUpdateState();
    for (const TEntry& entry : Entries()) {
        const auto item = std::dynamic_pointer_cast<ICueDataItem>(entry.Item);
        const auto metadata = std::dynamic_pointer_cast<IBassCueDataItemMetadata>(entry.Metadata);
        if (!item || !metadata)
            continue;
        const double position = item->GetPosition();
        // A changed start position shifts every marker's frame, so it re-makes syncs even for
        // markers that did not move.
        if (metadata->GetPosition() == position && fStartPos == fLastStartPos)
            continue;
        if (const TSyncId old = metadata->GetSync(); old != 0 && fChannel)
            fChannel->RemoveSync(old);
        metadata->SetPosition(position);
        TSyncId sync = 0;
        // With a start position of 10, a marker at 12.5 gets its sync at 2.5 s; one at 8 gives -2
        // and has none.
        const double at = position - fStartPos;
        if (fChannel && at >= 0) {
            try {
                sync = fChannel->SetSync(TSyncType::stPosition, fChannel->SecondsToFrames(at), fExtraFlags,
                                         CueSyncProc(fCallbackInfo));
            } catch (const ESoundError&) {
                // A channel with as many syncs as it takes: this marker stays silent.
            }
        }
        metadata->SetSync(sync);
        fChanged |= cdBLContent;
    }
    // Only after the loop, so that every entry is compared with the same old start.
    fLastStartPos = fStartPos;
}
