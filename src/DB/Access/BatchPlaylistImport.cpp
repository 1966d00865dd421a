/*
 * Cuts input playlists into new playlists on hourly slots. The split function walks the inputs in
 * order and decides where an output begins, while the splitter class holds the growing outputs,
 * the next slot and the length of the output being filled. That state outlives each input, so
 * except in smNone an output may hold items of several inputs.
 */
#include "DB/Access/BatchPlaylistImport.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

namespace {

constexpr double cHour = 1.0 / 24.0;

template <class T>
std::shared_ptr<T> CloneOf(const std::shared_ptr<T>& iObject) {
    return iObject ? std::dynamic_pointer_cast<T>(iObject->Clone()) : nullptr;
}

int HourOf(TDateTime iDateTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iDateTime, date, time);
    return time.hour();
}

// fSlot is the slot the next output will get, not that of the one being filled: StartOutput hands
// it out and then moves it on by an hour.
class TSplitter {
public:
    TSplitter(const IInstanceDataPtr& iInstance, TDateTime iFirstSlot)
        : fInstance(iInstance), fSlot(iFirstSlot) {}

    void StartOutput() {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        playlist->SetBaseTime(fSlot);
        fOutputs.push_back({fSlot, playlist});
        fSlot += cHour;
        fOutputDuration = 0;
    }
    void Append(const IPlaylistItemPtr& iItem, const IPlaylistItemMetadataPtr& iMetadata) {
        // Items may arrive before any cut was made, as in fixed-time mode when the first item has
        // no full-hour time.
        if (fOutputs.empty())
            StartOutput();
        fOutputs.back().Playlist->AddWithMetadata(iItem, iMetadata);
        fOutputDuration += iItem->GetDuration();
    }
    // Moves the running slot forward, at most a day, to the next slot of that hour.
    void AdvanceToHour(int iHour) {
        // No step is taken when the slot is already at that hour. With the next slot at 10:00,
        // hour 14 takes 4 steps and hour 9 takes 23, landing on the next day.
        for (int i = 0; i < 24 && HourOf(fSlot) != iHour; ++i)
            fSlot += cHour;
    }
    bool Empty() const { return fOutputs.empty(); }
    double OutputDuration() const { return fOutputDuration; }
    std::vector<TOutputPlaylistInfo> Take() { return std::move(fOutputs); }

private:
    IInstanceDataPtr fInstance;
    TDateTime fSlot;
    double fOutputDuration = 0;
    std::vector<TOutputPlaylistInfo> fOutputs;
};

// Only hard and soft timings count, and the date part is ignored: 14:00:00 qualifies, 14:00:30
// does not.
bool IsFixedOnTheHour(const IPlaylistItemPtr& iItem) {
    const TTiming timing = iItem->GetTiming();
    if (timing != TTiming::timHard && timing != TTiming::timSoft)
        return false;
    QDate date;
    QTime time;
    DecodeDateTime(iItem->GetFixTime(), date, time);
    return time.minute() == 0 && time.second() == 0;
}

} // namespace

std::vector<TOutputPlaylistInfo> SplitBatchPlaylists(const IInstanceDataPtr& iInstance,
                                                     const std::vector<IPlaylistPtr>& iInputs,
                                                     TDateTime iFirstSlot,
                                                     const TBatchPlaylistSplit& iSplit) {
    const bool byTitle =
        iSplit.Mode == TPlaylistSplitMode::smTitle || iSplit.Mode == TPlaylistSplitMode::smExactTitle;
    if (byTitle && iSplit.SplitText.isEmpty())
        throw EMessage(Translate("Please enter some text to be used for splitting."));
    TSplitter splitter(iInstance, iFirstSlot);
    // Set when the hour being filled is full; an hour that starts is empty again.
    bool split = true;
    const QString lowerText = iSplit.SplitText.toLower();
    for (const IPlaylistPtr& input : iInputs) {
        // Held until this input is finished, so its count, items and metadata are read under one
        // lock.
        TUpdateObject::TReadLocker lock(*input);
        if (iSplit.Mode == TPlaylistSplitMode::smNone) {
            splitter.StartOutput();
            for (int i = 0; i < input->GetCount(); ++i)
                splitter.Append(CloneOf(input->GetItem(i)), CloneOf(input->GetMetadata(i)));
            continue;
        }
        for (int i = 0; i < input->GetCount(); ++i) {
            const IPlaylistItemPtr item = CloneOf(input->GetItem(i));
            switch (iSplit.Mode) {
            case TPlaylistSplitMode::smDuration:
                if (split) {
                    splitter.StartOutput();
                    split = false;
                }
                splitter.Append(item, nullptr);
                // Tested after adding, so the item that reaches the limit stays in: with 3600,
                // items of 3000 and 700 seconds share an output of 3700, and the next item opens a
                // new one.
                split = splitter.OutputDuration() >= iSplit.SplitDuration;
                break;
            case TPlaylistSplitMode::smFixedTime:
                if (IsFixedOnTheHour(item)) {
                    // The hour has to be read before the fixed time is cleared below, and the slot
                    // moved before StartOutput takes it.
                    splitter.AdvanceToHour(HourOf(item->GetFixTime()));
                    splitter.StartOutput();
                    item->SetTiming(TTiming::timNormal);
                    item->SetFixTime(0);
                }
                splitter.Append(item, CloneOf(input->GetMetadata(i)));
                break;
            case TPlaylistSplitMode::smTitle:
            case TPlaylistSplitMode::smExactTitle: {
                const QString title = item->GetTitle();
                const bool starts = iSplit.Mode == TPlaylistSplitMode::smTitle
                                        ? title.toLower().contains(lowerText)
                                        : title == iSplit.SplitText;
                // Items ahead of the first matching title get an output of their own.
                if (starts || splitter.Empty())
                    splitter.StartOutput();
                splitter.Append(item, nullptr);
                break;
            }
            default:
                // "Automatic" cuts nothing here: the importer's own hour split does.
                break;
            }
        }
    }
    return splitter.Take();
}
