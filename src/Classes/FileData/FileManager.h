#pragma once

#include "Classes/FileData/DBUrlResolver.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/UpdateObject.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

ONDALIS_ENUM(TFileManagementOption, "fmo", (fmoCacheNetworkFiles, fmoCacheAllFiles, fmoLockFiles),
             ("Cache network files", "Cache all files", "Write-protect files during playback"))
using TFileManagementOptions = TEnumSet<TFileManagementOption>;

// The one place that turns a file name or URL into file data for the decoders.
class IFileManager : public virtual IUpdateObject {
public:
    // Whether callers send local files through the file manager at all; it does not
    // consult this itself.
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
    virtual TFileManagementOptions GetOptions() = 0;
    virtual void SetOptions(TFileManagementOptions iValue) = 0;
    // Local files of at most this many KB are copied into memory; 0 switches that off.
    virtual int GetMemoryFileLimit() = 0;
    virtual void SetMemoryFileLimit(int iValue) = 0;
    // File data for a local file, an "http:", "https:" or "ftp:" URL or a "dbserver:" name.
    // While the first file data of a name lives, every request for the name gets its
    // data: one download or cache for all readers.
    virtual IFileDataPtr CreateFileDataForFile(const QString& iFilename) = 0;
};
using IFileManagerPtr = std::shared_ptr<IFileManager>;

class TFileManagerRegistry;

// The file data of a registered name: forwards to the data it was made for and keeps the
// name registered for as long as it lives.
class TFileManagerFileData final : public IFileData {
public:
    TFileManagerFileData(std::shared_ptr<TFileManagerRegistry> iRegistry, QString iURL, IFileDataPtr iChildFileData);
    ~TFileManagerFileData() override;
    TFileManagerFileData(const TFileManagerFileData&) = delete;
    TFileManagerFileData& operator=(const TFileManagerFileData&) = delete;

    std::int64_t GetSize() override { return fChildFileData->GetSize(); }
    std::int64_t GetDownloadPosition() override { return fChildFileData->GetDownloadPosition(); }
    void WaitForPosition(std::int64_t iPosition) override { fChildFileData->WaitForPosition(iPosition); }
    int Read(std::int64_t iOffset, void* iBuffer, int iCount) override {
        return fChildFileData->Read(iOffset, iBuffer, iCount);
    }
    bool IsIncomplete() override { return fChildFileData->IsIncomplete(); }
    bool WaitForCompletion(std::chrono::milliseconds iTimeout) override {
        return fChildFileData->WaitForCompletion(iTimeout);
    }

    const IFileDataPtr& GetChildFileData() const { return fChildFileData; }

private:
    std::shared_ptr<TFileManagerRegistry> fRegistry;
    QString fURL;
    IFileDataPtr fChildFileData;
};

// The names whose file data is alive, and the names whose file data is being made. A
// download or a file open never runs under the registry's lock: a second request for a
// name that is being made waits for it without holding up requests for other names.
class TFileManagerRegistry {
public:
    // The child of the live file data of the name. Otherwise the name is marked as being
    // made by the caller, who must then Register or Abandon it; returns empty then.
    IFileDataPtr FindOrReserve(const QString& iURL);
    void Register(const QString& iURL, const TFileManagerFileData* iOwner, const IFileDataPtr& iChild);
    void Abandon(const QString& iURL);
    void Unregister(const QString& iURL, const TFileManagerFileData* iOwner);

private:
    struct TEntry {
        const TFileManagerFileData* Owner = nullptr; // null while the data is being made
        IFileDataPtr Child;
    };
    std::mutex fLock;
    std::condition_variable fChanged;
    std::map<QString, TEntry> fEntries;
};

// Settings from "Ondalis"/"FileManagement", read once at creation; the setters do not
// write them back.
class TFileManager final : public TUpdateObject, public IFileManager {
    ONDALIS_OBJECT(TFileManager, TUpdateObject)
public:
    // Whether a local path lies on a network file system.
    using TNetworkPathCheck = std::function<bool(const QString& iPath)>;

    // iResolver resolves "dbserver:" names (the instance's database list); without one no
    // such name resolves. iIsNetworkPath tells files on network file systems, which
    // "CacheNetworkFiles" copies; IsUNCPath when empty.
    explicit TFileManager(IInstanceDataPtr iInstance, IDBUrlResolverPtr iResolver = nullptr,
                          TNetworkPathCheck iIsNetworkPath = {});

    bool GetEnabled() override;
    void SetEnabled(bool iValue) override;
    TFileManagementOptions GetOptions() override;
    void SetOptions(TFileManagementOptions iValue) override;
    int GetMemoryFileLimit() override;
    void SetMemoryFileLimit(int iValue) override;
    IFileDataPtr CreateFileDataForFile(const QString& iFilename) override;

    // True when iURL is an http or https address of the server at iServerURL (same scheme,
    // host and port): a database server may only point its clients at itself.
    static bool IsAddressOfServer(const QString& iURL, const QString& iServerURL);

private:
    // One file data per name while it lives; iCAFile as for CreateNetworkFileData.
    IFileDataPtr CreateSharedFileData(const QString& iFilename, const QString& iCAFile);
    IFileDataPtr CreateChildFileData(const QString& iFilename, const QString& iCAFile);
    // iCAFile: the certificate that HTTPS trusts besides the system's store (a database
    // server's own), or empty.
    IFileDataPtr CreateNetworkFileData(const QString& iFilename, const QString& iCAFile);
    IFileDataPtr CreateLocalFileData(const QString& iFilename);

    bool fEnabled = true;
    TFileManagementOptions fOptions;
    int fMemoryFileLimit = 0;
    IDBUrlResolverPtr fResolver;
    TNetworkPathCheck fIsNetworkPath;
    std::shared_ptr<TFileManagerRegistry> fRegistry = std::make_shared<TFileManagerRegistry>();
};
