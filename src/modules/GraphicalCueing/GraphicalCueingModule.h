#pragma once

#include "Classes/Interfaces/Modules/GraphicalCueingModuleInterface.h"

#include <QByteArray>

class ISQLConnection;

// Owns the persistent cache of waveform peaks, an SQLite file in the root folder (or where
// "Ondalis"/"Options"/"PeakdataFile" says), and contributes the editors' commands and the
// mix editor's pre-listen output. Every cache operation opens the file anew, so the file
// may be deleted at any time; the module's lock runs the operations one at a time.
class TGraphicalCueingModule : public TBaseModule, public virtual IGraphicalCueingModule {
    ONDALIS_OBJECT(TGraphicalCueingModule, TBaseModule)
public:
    explicit TGraphicalCueingModule(const IInstanceDataPtr& iInstance);

    // The translated "Graphical Cueing".
    QString GetDescription() override;
    IStringsPtr GetCommandList() override;
    void Initialize() override;

    double GetCacheThreshold() override;
    void SetCacheThreshold(double iValue);
    bool GetPeakData(const QString& iURL, int iLevel, TPeakData& oData, TDateTime iFileDate,
                     int iIndex) override;
    void SetPeakData(const QString& iURL, int iLevel, const TPeakData& iData, int iIndex) override;
    // Raises what the database raises.
    void DeletePeakData(const QString& iURL) override;
    void FillCache(const QString& iURL, const IPeakAnalyzerPtr& iAnalyzer, TDateTime iFileDate) override;

    // Rows not accessed for this many days go at the next hourly prune.
    void SetCacheLifetime(int iDays);
    // The cache file's path.
    QString PeakDatabasePath();
    // A connection to the cache file with its table in place.
    std::shared_ptr<ISQLConnection> OpenPeakDatabase();

private:
    double fCacheThreshold = 120.0;
    int fCacheLifetime = 14;
    TDateTime fLastPruneCheck = 0;
};

// The stored form of a block: 4096 little-endian 32-bit floats.
QByteArray PeakDataToBlob(const TPeakData& iData);
// Raises "Invalid peak data size: %d" for a blob of any other length than 16384 bytes.
void BlobToPeakData(const QByteArray& iBlob, TPeakData& oData);
