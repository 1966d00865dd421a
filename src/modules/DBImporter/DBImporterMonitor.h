#pragma once

#include "modules/DBImporter/DBImporterFolderList.h"
#include "modules/DBImporter/ImportInfo.h"

#include "DB/Access/DBConnection.h"

#include "Classes/Messaging/SimpleThread.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Watches the enabled folders of a folder list and imports every audio or playlist file
// that arrives in one and then keeps its size for cStableMs: the file is copied into the
// folder's storage (converted first when the folder says so), entered in its database
// folder, and deleted from the monitored folder together with its ".kmd" sidecar.
//
// The passes run in the thread "DBImporter MonitorThread" (Start), every cPassIntervalMs;
// tests may run them one at a time with RunPass and a tick source of their own. The
// status list, newest first, is guarded by one mutex that the monitor never holds while
// it makes items, converts or uploads. Log lines and refreshes go to the callbacks, from
// the monitor's thread; the window hands them to the GUI thread and waits.
//
// A failed file stays where it is, in state isError, and is tried again only when its
// size or last-write time changes. Paths are compared exactly: on this system "A.mp3"
// and "a.mp3" are two files.
class TDBImporterMonitor {
public:
    static constexpr std::uint64_t cStableMs = 10000;
    static constexpr std::uint32_t cPassIntervalMs = 5000;
    // Finished entries beyond these are dropped at each refresh; entries still on their
    // way stay, so that a large drop of files is imported whatever its size.
    static constexpr int cMaxStatusEntries = 200;

    struct TCallbacks {
        std::function<void(const QString&)> Log;
        std::function<void()> Refresh;
    };
    using TTickSource = std::function<std::uint64_t()>;

    // iTempFolder receives the conversions' temporary folders (the system's when empty);
    // iTicks gives monotonic milliseconds (the system's when empty).
    TDBImporterMonitor(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection,
                       IDBImporterFolderListPtr iFolders, TCallbacks iCallbacks, QString iTempFolder = {},
                       TTickSource iTicks = {});
    // The wait between the thread's passes (cPassIntervalMs unless set before Start).
    void SetPassInterval(std::uint32_t iMs) { fPassInterval = iMs; }
    ~TDBImporterMonitor();
    TDBImporterMonitor(const TDBImporterMonitor&) = delete;
    TDBImporterMonitor& operator=(const TDBImporterMonitor&) = delete;

    // Starts the thread; its first pass begins at once.
    void Start();
    // Tells the thread to stop and waits until it has finished the pass in progress,
    // including the imports that were ready. iWhileWaiting (may be empty) runs between
    // short waits, for a caller whose thread must keep serving the callbacks.
    void Stop(const std::function<void()>& iWhileWaiting = {});
    bool IsRunning();

    // One pass: scan the folders, then import every ready file.
    void RunPass();

    // A copy of the entries, newest first.
    std::vector<TImportInfo> GetEntries();
    int GetCount();
    // Empty when there is no such entry.
    TImportInfo GetEntry(int iIndex);
    // The text of the status column: the state's caption with the ID or the error.
    static QString StatusText(const TImportInfo& iInfo);

private:
    using TEntryPtr = std::shared_ptr<TImportInfo>;

    void Log(const QString& iText);
    void Refresh();
    void ScanFolder(const IDBImporterFolderPtr& iFolder);
    void Import(const TEntryPtr& iEntry);
    // The database ID of the new item.
    QString ImportFile(const TEntryPtr& iEntry, const QString& iFilename,
                       const IDBImporterFolderPtr& iFolder);
    TEntryPtr NextReady();
    void SetState(const TEntryPtr& iEntry, TImportState iState);

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fConnection;
    IDBImporterFolderListPtr fFolders;
    TCallbacks fCallbacks;
    QString fTempFolder;
    TTickSource fTicks;
    std::uint32_t fPassInterval = cPassIntervalMs;

    std::mutex fLock;
    std::vector<TEntryPtr> fEntries;

    std::unique_ptr<TSimpleThread> fThread;
    std::mutex fThreadLock;
    bool fFinished = true;
    std::condition_variable fFinishedChanged;
};
