#include "modules/GraphicalCueing/GraphicalCueingModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "GUI/Editors/GraphicalCueEditorForm.h"

#include <QDir>
#include <QtEndian>

#include <cstddef>
#include <cstring>

namespace {

constexpr int cBlobSize = cPeakDataCount * int(sizeof(float));
// One hour, in days.
constexpr double cPruneInterval = 1.0 / 24.0;

} // namespace

QByteArray PeakDataToBlob(const TPeakData& iData) {
    QByteArray blob(cBlobSize, Qt::Uninitialized);
    char* out = blob.data();
    for (int i = 0; i < cPeakDataCount; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &iData[size_t(i)], sizeof bits);
        qToLittleEndian(bits, out + std::ptrdiff_t(i) * 4);
    }
    return blob;
}

void BlobToPeakData(const QByteArray& iBlob, TPeakData& oData) {
    if (iBlob.size() != cBlobSize)
        throw Exception(QStringLiteral("Invalid peak data size: %1").arg(iBlob.size()));
    const char* in = iBlob.constData();
    for (int i = 0; i < cPeakDataCount; ++i) {
        const std::uint32_t bits = qFromLittleEndian<std::uint32_t>(in + std::ptrdiff_t(i) * 4);
        std::memcpy(&oData[size_t(i)], &bits, sizeof bits);
    }
}

TGraphicalCueingModule::TGraphicalCueingModule(const IInstanceDataPtr& iInstance) : TBaseModule(iInstance) {}

QString TGraphicalCueingModule::GetDescription() {
    return Translate("Graphical Cueing");
}

IStringsPtr TGraphicalCueingModule::GetCommandList() {
    auto result = std::make_shared<TStringsAdapter>();
    for (const char* command : {"CUEEDITOR ZOOM IN", "CUEEDITOR ZOOM OUT", "CUEEDITOR ZOOM OUT FULL",
                                "MIXEDITOR ZOOM IN", "MIXEDITOR ZOOM OUT", "MIXEDITOR ZOOM OUT FULL",
                                "MIXEDITOR PLAY", "MIXEDITOR PAUSE", "MIXEDITOR PREVIOUS", "MIXEDITOR NEXT",
                                "MIXEDITOR REDO", "MIXEDITOR UNDO", "MIXEDITOR CLOSE", "MIXEDITOR CANCEL"})
        result->Add(QString::fromLatin1(command));
    return result;
}

void TGraphicalCueingModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetDeviceConfig()->AddNode(
        TAudioDeviceType::adtPlayback, QStringLiteral("MixEditor"), QStringLiteral("DefaultPFL"),
        Translate("PFL") + QLatin1Char('\\') + Translate("Mix Editor"), InterfaceID<IPlaybackDevice>(), true);
    // Above the text editor's priority: hosts take the waveform editor while the module is there.
    fInstance->GetFactory().RegisterClass<ICueEditor>(TGraphicalCueEditorForm::FormClass().CreateAdapter(),
                                                      1);
}

double TGraphicalCueingModule::GetCacheThreshold() {
    return GetLocked(fCacheThreshold);
}

void TGraphicalCueingModule::SetCacheThreshold(double iValue) {
    SetLocked(fCacheThreshold, iValue);
}

void TGraphicalCueingModule::SetCacheLifetime(int iDays) {
    SetLocked(fCacheLifetime, iDays);
}

QString TGraphicalCueingModule::PeakDatabasePath() {
    return fInstance->GetConfig()->ReadString(
        cMainCategory, QStringLiteral("Options"), QStringLiteral("PeakdataFile"),
        QDir(fInstance->GetRootFolder()).filePath(QStringLiteral("peakdata.db")));
}

ISQLConnectionPtr TGraphicalCueingModule::OpenPeakDatabase() {
    QString path = PeakDatabasePath();
    // A configured path with ";" or a quote of its own must not end the value early.
    if (path.contains(QLatin1Char(';')) || path.contains(QLatin1Char('"')))
        path = QuoteConnectionStringValue(path);
    ISQLConnectionPtr connection =
        CreateSQLConnection(QStringLiteral("Database=") + path +
                            QStringLiteral(";Synchronous=off;SharedCache=False;LockingMode=Normal;"
                                           "DateTimeFormat=String;StringFormat=Unicode;DriverID=SQLite"));
    for (const char* statement :
         {"DROP TABLE IF EXISTS peakdata",
          "CREATE TABLE IF NOT EXISTS peakdata2 (url VARCHAR NOT NULL, level INT NOT NULL, idx INT NOT NULL, "
          "lastaccess TIMESTAMP NOT NULL, data BLOB, PRIMARY KEY (url,level,idx))",
          "CREATE INDEX IF NOT EXISTS peakdata2_lastaccess ON peakdata2(lastaccess)"})
        connection->PrepareStatement(QString::fromLatin1(statement))->ExecuteUpdatePrepared();
    return connection;
}

bool TGraphicalCueingModule::GetPeakData(const QString& iURL, int iLevel, TPeakData& oData,
                                         TDateTime iFileDate, int iIndex) {
    TUpdateLocker lock(*this);
    try {
        const ISQLConnectionPtr connection = OpenPeakDatabase();
        const ISQLPreparedStatementPtr select = connection->PrepareStatement(
            QStringLiteral("SELECT data, lastaccess FROM peakdata2 WHERE url=:url AND "
                           "level=:level AND idx=:idx AND lastaccess >= :lastaccess"));
        select->SetStringByName(QStringLiteral("url"), iURL);
        select->SetIntByName(QStringLiteral("level"), iLevel);
        select->SetIntByName(QStringLiteral("idx"), iIndex);
        select->SetTimestampByName(QStringLiteral("lastaccess"), iFileDate);
        const ISQLResultSetPtr rows = select->ExecuteQueryPrepared();
        if (!rows->Next())
            return false;
        BlobToPeakData(rows->GetBinaryStream(1), oData);
        // Only the rows written since the file last changed are refreshed: older ones are
        // stale and must age out rather than pass the date test again.
        const ISQLPreparedStatementPtr touch = connection->PrepareStatement(QStringLiteral(
            "UPDATE peakdata2 SET lastaccess=:lastaccess WHERE url=:url AND lastaccess >= :filedate"));
        touch->SetTimestampByName(QStringLiteral("lastaccess"), fInstance->FakeNow());
        touch->SetStringByName(QStringLiteral("url"), iURL);
        touch->SetTimestampByName(QStringLiteral("filedate"), iFileDate);
        touch->ExecuteUpdatePrepared();
        return true;
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Error reading peak data for %1: %2").arg(iURL, e.Message()));
        return false;
    }
}

void TGraphicalCueingModule::SetPeakData(const QString& iURL, int iLevel, const TPeakData& iData,
                                         int iIndex) {
    TUpdateLocker lock(*this);
    try {
        const QByteArray blob = PeakDataToBlob(iData);
        const ISQLConnectionPtr connection = OpenPeakDatabase();
        const TDateTime now = fInstance->FakeNow();
        const ISQLPreparedStatementPtr insert = connection->PrepareStatement(QStringLiteral(
            "INSERT OR REPLACE INTO peakdata2 (url,level,idx,lastaccess,data) VALUES (:url, :level, "
            ":idx, :lastaccess, :data)"));
        insert->SetStringByName(QStringLiteral("url"), iURL);
        insert->SetIntByName(QStringLiteral("level"), iLevel);
        insert->SetIntByName(QStringLiteral("idx"), iIndex);
        insert->SetTimestampByName(QStringLiteral("lastaccess"), now);
        insert->SetBinaryStreamByName(QStringLiteral("data"), blob);
        insert->ExecuteUpdatePrepared();
        if (now - fLastPruneCheck > cPruneInterval) {
            // The lifetime is the module's own integer, the one value not bound.
            connection
                ->PrepareStatement(
                    QStringLiteral("DELETE FROM peakdata2 WHERE lastaccess < date('now', '-%1 days')")
                        .arg(fCacheLifetime))
                ->ExecuteUpdatePrepared();
            fLastPruneCheck = now;
        }
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Error writing peak data for %1: %2").arg(iURL, e.Message()));
    }
}

void TGraphicalCueingModule::DeletePeakData(const QString& iURL) {
    TUpdateLocker lock(*this);
    const ISQLPreparedStatementPtr remove =
        OpenPeakDatabase()->PrepareStatement(QStringLiteral("DELETE FROM peakdata2 WHERE url=:url"));
    remove->SetStringByName(QStringLiteral("url"), iURL);
    remove->ExecuteUpdatePrepared();
}

void TGraphicalCueingModule::FillCache(const QString& iURL, const IPeakAnalyzerPtr& iAnalyzer,
                                       TDateTime iFileDate) {
    TUpdateLocker lock(*this);
    try {
        const ISQLPreparedStatementPtr select = OpenPeakDatabase()->PrepareStatement(QStringLiteral(
            "SELECT level, idx, data FROM peakdata2 WHERE url=:url AND lastaccess >= :lastaccess"));
        select->SetStringByName(QStringLiteral("url"), iURL);
        select->SetTimestampByName(QStringLiteral("lastaccess"), iFileDate);
        const ISQLResultSetPtr rows = select->ExecuteQueryPrepared();
        TPeakData data;
        while (rows->Next()) {
            BlobToPeakData(rows->GetBinaryStream(3), data);
            iAnalyzer->SetCacheData(rows->GetInt(1), rows->GetInt(2), data);
        }
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            QStringLiteral("Error reading peak data for %1: %2").arg(iURL, e.Message()));
    }
}
