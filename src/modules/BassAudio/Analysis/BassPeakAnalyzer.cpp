/*
 * Computes and serves a file's waveform at many zoom levels. GetData runs on the caller's thread:
 * it picks a level, answers from the chunks in memory and leaves flags for the missing ones, then
 * wakes the worker. The worker takes one flagged chunk at a time, from the module's cache or else
 * by decoding the file, and stores it in the table. fLock guards what both sides share and is
 * released during decoding and calls to the module. Initialize has to come first, since it names
 * the item and starts the worker.
 */
#include "modules/BassAudio/Analysis/BassPeakAnalyzer.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Analysis/PeakAccumulator.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "Platform/Sound/Decode/FFmpegDecoder.h"

#include <algorithm>
#include <cmath>

namespace {

// 64 bits wide so that shifts by the level and peak positions are also computed in 64 bits.
constexpr std::int64_t cChunk = cPeakDataCount;

} // namespace

TBassPeakAnalyzer::TBassPeakAnalyzer(const IInstanceDataPtr& iInstance)
    : TUpdateObject(iInstance), fModule(FindModule<IGraphicalCueingModule>(iInstance)) {
    const int priority = iInstance->GetConfig()->ReadInteger(
        QStringLiteral("bass"), QStringLiteral("General"), QStringLiteral("PeakAnalyzerPriority"), 2);
    fPriority = TThreadPriority(std::clamp(priority, 0, 6));
}

// The worker uses this object's members, so it must have ended before they are destroyed.
TBassPeakAnalyzer::~TBassPeakAnalyzer() {
    if (fWorkerThread)
        fWorkerThread->TerminateAndWait();
}

void TBassPeakAnalyzer::Initialize(const IPlaylistItemPtr& iItem) {
    const IFilePlaylistItemPtr file = iItem ? iItem->AsFile() : nullptr;
    if (!file)
        throw Exception(QStringLiteral("BassPeakAnalyzer: Invalid item class: %1")
                            .arg(iItem ? iItem->GetObjectClassID() : QString()));
    QString url = file->GetFilename();
    if (file->GetOptions().Contains(TPlaylistItemOption::pioExpandVariables))
        url = ExpandVariables(url, fInstance, iItem, QString(), fInstance->FakeNow(), file->GetDuration(),
                              TExpansionTarget::etFileName);
    QString cacheURL;
    TDateTime fileDate = 0;
    // For other kinds of location cacheURL stays empty, which switches off every use of the
    // module's cache for this item.
    switch (GetLocationKind(url)) {
    case TLocationKind::lkLocalFile:
        cacheURL = QStringLiteral("file://") + url;
        if (!file->GetFileDate(fileDate))
            fileDate = 0;
        break;
    case TLocationKind::lkURL:
    case TLocationKind::lkDBServer:
        cacheURL = url;
        break;
    default:
        break;
    }
    {
        std::lock_guard lock(fLock);
        fState = TPeakAnalyzerState::pasUninitialized;
        fItem = file;
        fStreamURL = url;
        fCacheURL = cacheURL;
        fFileDate = fileDate;
    }
    // Called without fLock: the module receives this analyzer, and SetCacheData takes the same
    // non-recursive mutex.
    if (fModule && !cacheURL.isEmpty())
        fModule->FillCache(cacheURL, std::dynamic_pointer_cast<IPeakAnalyzer>(shared_from_this()), fileDate);
    // A later Initialize keeps the running worker; the state reset above makes it open the new
    // file when a chunk next needs decoding.
    if (!fWorkerThread) {
        fWorkerThread = std::make_unique<TSimpleThread>(
            true,
            [this] {
                while (!fWorkerThread->Terminated()) {
                    WorkerPass();
                    fWorkerThread->WaitForEvent(cWorkerWaitMs);
                }
            },
            QStringLiteral("PeakAnalyzerWorkerThread %1").arg(url), fPriority);
        // Started only after the assignment, because the thread's function reads fWorkerThread.
        fWorkerThread->Start();
    }
}

TPeakAnalyzerState TBassPeakAnalyzer::GetState() {
    std::lock_guard lock(fLock);
    return fState;
}

// Gives 0 once the item is gone, as only a weak reference is held; GetData then returns without
// touching its output.
TTimeValue TBassPeakAnalyzer::Duration() {
    const IFilePlaylistItemPtr item = fItem.lock();
    return item ? item->GetDuration() : 0;
}

void TBassPeakAnalyzer::SetCacheData(int iLevel, int iIndex, const TPeakData& iData) {
    // The limit of 30 keeps 1 << iLevel within an int.
    if (iLevel < 0 || iLevel > 30 || iIndex < 0 || iIndex >= (1 << iLevel))
        return;
    auto chunk = std::make_shared<const TPeakData>(iData);
    std::lock_guard lock(fLock);
    // EnsureLevels also cuts the table, so it is called only to grow it here; otherwise storing a
    // coarse chunk could drop finer ones.
    if (int(fChunks.size()) <= iLevel)
        EnsureLevels(iLevel);
    fChunks[size_t(iLevel)][size_t(iIndex)] = std::move(chunk);
}

void TBassPeakAnalyzer::ClearCache() {
    QString url;
    {
        std::lock_guard lock(fLock);
        url = fCacheURL;
    }
    if (fModule && !url.isEmpty())
        fModule->DeletePeakData(url);
}

void TBassPeakAnalyzer::EnsureLevels(int iLevel) {
    // One level finer than the wanted one may stay, because ExactValue can average it. For iLevel
    // 2, a table of 6 levels is cut to 4, one of 4 stays, and one of 1 grows to 3.
    const auto wanted = size_t(std::max(std::min(int(fChunks.size()), iLevel + 2), iLevel + 1));
    if (fChunks.size() > wanted) {
        fChunks.resize(wanted);
        return;
    }
    // A new level's number is the table size before the insertion, so level 3 gets 8 empty chunks.
    while (fChunks.size() < wanted)
        fChunks.emplace_back(size_t(1) << fChunks.size());
}

// Peak 5000 of level 1 is entry 904 of chunk 1. If that chunk is missing, the mean of peaks 10000
// and 10001 of level 2 takes its place, and so on down to the finest level in the table.
bool TBassPeakAnalyzer::ExactValue(int iLevel, std::int64_t iPosition, float& oValue) const {
    if (iLevel >= int(fChunks.size()))
        return false;
    const std::vector<TChunkPtr>& level = fChunks[size_t(iLevel)];
    const auto index = size_t(iPosition / cChunk);
    if (index < level.size() && level[index]) {
        oValue = (*level[index])[size_t(iPosition % cChunk)];
        return true;
    }
    float first = 0;
    float second = 0;
    if (iLevel + 1 < int(fChunks.size()) && ExactValue(iLevel + 1, 2 * iPosition, first) &&
        ExactValue(iLevel + 1, 2 * iPosition + 1, second)) {
        oValue = (first + second) / 2;
        return true;
    }
    return false;
}

bool TBassPeakAnalyzer::ChunkValues(int iLevel, std::int64_t iIndex, TPeakData& oData) {
    std::lock_guard lock(fLock);
    EnsureLevels(iLevel);
    bool exact = true;
    for (std::int64_t j = 0; j < cChunk; ++j) {
        const std::int64_t p = iIndex * cChunk + j;
        float value = 0;
        if (!ExactValue(iLevel, p, value)) {
            exact = false;
            value = 0;
            // The nearest coarser level that has the chunk wins: peak 5000 of level 3 is estimated
            // by peak 1250 of level 1. With none available the value stays 0.
            for (int coarser = iLevel - 1; coarser >= 0; --coarser) {
                const std::int64_t position = p >> (iLevel - coarser);
                const std::vector<TChunkPtr>& level = fChunks[size_t(coarser)];
                const auto index = size_t(position / cChunk);
                if (index < level.size() && level[index]) {
                    value = (*level[index])[size_t(position % cChunk)];
                    break;
                }
            }
        }
        oData[size_t(j)] = value;
    }
    return exact;
}

// Fills as many points as oData has room for. With 200 seconds at 100 points per second, count is
// 20000; level 3 is the first with enough peaks (32768), and each point averages a group of 2.
bool TBassPeakAnalyzer::GetData(TTimeValue iOffset, double iResolution, std::vector<float>& oData) {
    const auto count = std::int64_t(std::ceil(Duration() * iResolution));
    const auto start = std::max<std::int64_t>(0, std::int64_t(iOffset * iResolution));
    if (count <= 0)
        return true;
    int level = 0;
    while (cChunk << level < count)
        ++level;
    const std::int64_t peaks = cChunk << level;
    const std::int64_t group = (peaks + count - 1) / count;
    bool exact = true;
    std::vector<bool> needed(size_t(1) << level, false);
    TPeakData chunk{};
    std::int64_t current = -1;
    // Keeps the last chunk fetched, since ChunkValues takes the lock and works out all its peaks,
    // while the loop below moves through them nearly in order.
    auto peak = [&](std::int64_t iPeak) {
        const std::int64_t index = iPeak / cChunk;
        if (index != current) {
            current = index;
            if (!ChunkValues(level, index, chunk)) {
                needed[size_t(index)] = true;
                exact = false;
            }
        }
        return chunk[size_t(iPeak % cChunk)];
    };
    for (size_t k = 0; k < oData.size(); ++k) {
        const std::int64_t m = start + std::int64_t(k);
        const auto first = std::max<std::int64_t>(0, std::int64_t(double(m) / double(count) * double(peaks)));
        // For points past the end of the file, first is at least peaks, so the sum is empty and
        // they become 0.
        const std::int64_t last = std::min(first + group - 1, peaks - 1);
        double sum = 0;
        for (std::int64_t p = first; p <= last; ++p)
            sum += peak(p);
        oData[k] = float(sum / double(group));
    }
    if (!exact) {
        {
            std::lock_guard lock(fLock);
            // Level and flags are replaced together, because the flags are indexed by the chunks
            // of that level. Chunks of an older request that are still missing are dropped.
            fCurrentLevel = level;
            fChunksNeeded = std::move(needed);
        }
        if (fWorkerThread)
            fWorkerThread->SignalEvent();
    }
    return exact;
}

// Looks up the request again before each chunk, so a newer one takes over once the chunk in hand
// is done.
void TBassPeakAnalyzer::WorkerPass() {
    bool computed = false;
    while (!fWorkerThread->Terminated()) {
        int level = 0;
        std::int64_t index = -1;
        {
            std::lock_guard lock(fLock);
            // The table may have been cut for another request; this makes indexing it with level
            // valid again.
            EnsureLevels(fCurrentLevel);
            level = fCurrentLevel;
            for (size_t i = 0; i < fChunksNeeded.size(); ++i) {
                if (!fChunksNeeded[i])
                    continue;
                // The chunk may have arrived by SetCacheData since it was asked for.
                if (fChunks[size_t(level)][i]) {
                    fChunksNeeded[i] = false;
                    continue;
                }
                index = std::int64_t(i);
                break;
            }
        }
        if (index < 0)
            break;
        ComputeChunk(level, index);
        computed = true;
        // If no chunk was stored, or its level has been cut away again, the flag is cleared here
        // so that the loop cannot retry it endlessly.
        std::lock_guard lock(fLock);
        // A newer request may have asked for another level meanwhile.
        if (fCurrentLevel == level && size_t(index) < fChunksNeeded.size() &&
            (int(fChunks.size()) <= level || !fChunks[size_t(level)][size_t(index)]))
            fChunksNeeded[size_t(index)] = false;
    }
    if (computed && !fWorkerThread->Terminated())
        SendMessage(QStringLiteral("DATA_READY"));
}

// A failure ends in pasError instead of leaving the worker thread as an exception. ComputeChunk
// opens the file only in the uninitialized state, so it is not tried again until Initialize.
void TBassPeakAnalyzer::OpenFile() {
    const IFilePlaylistItemPtr item = fItem.lock();
    try {
        if (!item)
            throw Exception(QStringLiteral("The item is gone"));
        auto decoder = std::make_unique<TFFmpegDecoder>();
        try {
            decoder->OpenProcs(StreamFileProcs(std::make_shared<TFileDataStream>(item->CreateFileData())),
                               item->GetFilename());
        } catch (const ESoundError& error) {
            throw Exception(Translate("BASS_StreamCreateFile: Error %1").arg(error.Message()));
        }
        if (decoder->Info().Channels <= 0)
            throw Exception(Translate("BASS_ChannelGetInfo: Error %1").arg(item->GetFilename()));
        // A negative length means the decoder does not know it yet; the chunk positions depend on
        // it.
        if (decoder->Length() < 0)
            decoder->Scan();
        fChannels = decoder->Info().Channels;
        const std::int64_t frames = std::max<std::int64_t>(0, decoder->Length());
        const double seconds = double(frames) / decoder->Info().SampleRate;
        // The decoder and channel count are in place before the state becomes pasReady, on which
        // ComputeChunk relies.
        fDecoder = std::move(decoder);
        {
            std::lock_guard lock(fLock);
            fSampleCount = frames;
            fState = TPeakAnalyzerState::pasReady;
        }
        if (!item->GetOptions().Contains(TPlaylistItemOption::pioDontUpdateDuration))
            item->SetDuration(seconds);
    } catch (const std::exception&) {
        std::lock_guard lock(fLock);
        fState = TPeakAnalyzerState::pasError;
    }
}

// Tries the table, then the module's cache, then the file; a cache hit avoids opening the file at
// all.
void TBassPeakAnalyzer::ComputeChunk(int iLevel, std::int64_t iIndex) {
    QString cacheURL;
    TDateTime fileDate = 0;
    TPeakAnalyzerState state = TPeakAnalyzerState::pasUninitialized;
    {
        std::lock_guard lock(fLock);
        if (iLevel < int(fChunks.size()) && fChunks[size_t(iLevel)][size_t(iIndex)])
            return;
        cacheURL = fCacheURL;
        fileDate = fFileDate;
        state = fState;
    }
    auto data = std::make_shared<TPeakData>();
    bool fromCache = false;
    if (fModule && !cacheURL.isEmpty())
        fromCache = fModule->GetPeakData(cacheURL, iLevel, *data, fileDate, int(iIndex));
    if (!fromCache) {
        if (state == TPeakAnalyzerState::pasUninitialized)
            OpenFile();
        std::int64_t frames = 0;
        {
            std::lock_guard lock(fLock);
            state = fState;
            frames = fSampleCount;
        }
        if (state != TPeakAnalyzerState::pasReady) {
            // An unreadable file shows as full-scale peaks. They go into the table but not into
            // the cache, which requires pasReady.
            data->fill(1.0f);
        } else {
            data->fill(0.0f);
            // In bytes of float samples, as the chunk's share of the file; seeks go to a whole frame.
            const double bytes = double(frames) * fChannels * 4;
            // For 1000000 stereo frames (8000000 bytes) at level 2, a chunk covers 2000000 bytes
            // or 500000 floats, about 122 per peak, and chunk 1 starts at frame 250000.
            const double perChunk = bytes / double(std::int64_t(1) << iLevel);
            const std::int64_t floatsPerChunk = std::int64_t(perChunk) / 4;
            const double perPeak = double(floatsPerChunk) / cChunk;
            const auto frameBytes = std::int64_t(fChannels) * 4;
            const std::int64_t seekFrame = std::int64_t(double(iIndex) * perChunk) / frameBytes;
            std::vector<float> block(size_t(cReadBytes / 4));
            const size_t blockFrames = std::max<size_t>(1, block.size() / size_t(fChannels));
            TPeakAccumulator peaks(perPeak, data->data(), int(cChunk));
            try {
                fDecoder->Seek(std::uint64_t(seekFrame));
                size_t got = 0;
                // A perPeak of 0, as for an empty file, skips decoding and leaves silence.
                while (!fWorkerThread->Terminated() && !peaks.IsFull() && perPeak > 0 &&
                       (got = fDecoder->Decode(block.data(), blockFrames)) > 0)
                    peaks.Add(block.data(), got * size_t(fChannels));
            } catch (const std::exception&) {
                // A failed seek or read ends the reading with what was found.
            }
            peaks.Finish();
        }
    }
    // The worker was stopped, so the chunk may be incomplete and must reach neither the table nor
    // the cache.
    if (fWorkerThread->Terminated())
        return;
    {
        std::lock_guard lock(fLock);
        // Repeated because the table may have been cut during decoding.
        EnsureLevels(iLevel);
        fChunks[size_t(iLevel)][size_t(iIndex)] = data;
    }
    // Fine levels are left out of the cache: at level 3 of a 600-second file a chunk lasts 75
    // seconds, and it is stored only if that reaches the module's threshold. Level 0 is exempt
    // from this test.
    if (!fromCache && state == TPeakAnalyzerState::pasReady && fModule && !cacheURL.isEmpty() &&
        (iLevel == 0 || Duration() / double(std::int64_t(1) << iLevel) >= fModule->GetCacheThreshold()))
        fModule->SetPeakData(cacheURL, iLevel, *data, int(iIndex));
}
