#pragma once

#include "Classes/Interfaces/Audio/PeakAnalyzerInterface.h"
#include "Classes/Interfaces/Modules/GraphicalCueingModuleInterface.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/UpdateObject.h"

#include <memory>
#include <mutex>
#include <vector>

class TFFmpegDecoder;
class IFilePlaylistItem;
using IFilePlaylistItemPtr = std::shared_ptr<IFilePlaylistItem>;

// The waveform of a file item as a pyramid of zoom levels: level L holds 2^L chunks of 4096
// peaks. Display requests are answered from memory at once (finer or coarser levels stand
// in for missing chunks); a worker thread decodes the missing chunks of the level asked for
// last, takes coarse ones from and gives them to the cue editors' cache, and announces
// "DATA_READY" after each pass that computed something.
class TBassPeakAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
    ONDALIS_OBJECT(TBassPeakAnalyzer, TUpdateObject)
public:
    explicit TBassPeakAnalyzer(const IInstanceDataPtr& iInstance);
    ~TBassPeakAnalyzer() override;

    void Initialize(const IPlaylistItemPtr& iItem) override;
    TPeakAnalyzerState GetState() override;
    bool GetData(TTimeValue iOffset, double iResolution, std::vector<float>& oData) override;
    void SetCacheData(int iLevel, int iIndex, const TPeakData& iData) override;
    void ClearCache() override;

    // Bytes read from the decoder at a time.
    static constexpr int cReadBytes = 40960;
    // The worker looks for work at least this often.
    static constexpr std::uint32_t cWorkerWaitMs = 30000;

private:
    using TChunkPtr = std::shared_ptr<const TPeakData>;

    // Grows the table to iLevel + 1 levels or cuts it to iLevel + 2. Under fLock.
    void EnsureLevels(int iLevel);
    // The exact value of peak iPosition of level iLevel; false when neither it nor the finer
    // level below can tell. Under fLock.
    bool ExactValue(int iLevel, std::int64_t iPosition, float& oValue) const;
    // The 4096 values of chunk iIndex of level iLevel, estimated where not exact; false then.
    bool ChunkValues(int iLevel, std::int64_t iIndex, TPeakData& oData);
    void WorkerPass();
    void ComputeChunk(int iLevel, std::int64_t iIndex);
    // Opens the decoder at the first chunk that needs the file. Worker thread only.
    void OpenFile();
    TTimeValue Duration();

    mutable std::mutex fLock; // the table, the needed flags, the state
    TPeakAnalyzerState fState = TPeakAnalyzerState::pasUninitialized;
    std::vector<std::vector<TChunkPtr>> fChunks;
    int fCurrentLevel = 0;
    std::vector<bool> fChunksNeeded;
    std::weak_ptr<IFilePlaylistItem> fItem;
    QString fStreamURL;
    QString fCacheURL;
    TDateTime fFileDate = 0;
    std::int64_t fSampleCount = 0; // frames of the file
    IGraphicalCueingModulePtr fModule;
    // The worker's own: the file's decoder and its format.
    std::unique_ptr<TFFmpegDecoder> fDecoder;
    int fChannels = 0;
    std::unique_ptr<TSimpleThread> fWorkerThread;
    TThreadPriority fPriority = TThreadPriority::tpLower;
};
