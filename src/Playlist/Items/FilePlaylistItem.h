#pragma once

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

#include <chrono>

// The factory record of a file item class: asks the class which extensions it plays.
class TFilePlaylistItemClassAdapter final : public TFactoryClassAdapter,
                                            public virtual IFilePlaylistItemClass {
public:
    using TSupportsExtension = bool (*)(const QString& iExtension);
    TFilePlaylistItemClassAdapter(const TInstanceObjectClass& iClass, TSupportsExtension iSupportsExtension)
        : TFactoryClassAdapter(iClass), fSupportsExtension(iSupportsExtension) {}

    bool SupportsExtension(const QString& iExtension) override { return fSupportsExtension(iExtension); }

private:
    TSupportsExtension fSupportsExtension;
};

// The item of one audio file: a local path (played directly or through the file
// manager), an "http:", "https:" or "ftp:" address, a "dbserver:" name or a "ram:" name
// whose data the item holds. A backup file plays when the main file cannot be opened.
// The item's metadata may be kept beside the file in a sidecar (".kmd"): the item's own
// element without the file names and the database link.
class TFilePlaylistItem : public TCueablePlaylistItem, public virtual IFilePlaylistItem {
    ONDALIS_OBJECT(TFilePlaylistItem, TCueablePlaylistItem, ClassIDAttribute("File"),
                   ClassDescriptionAttribute("File"))
    ONDALIS_PERSISTENT_FIELDS(TFilePlaylistItem,
                              PersistentString(&TFilePlaylistItem::fFilename, "Filename", "", pidFilename,
                                               cdPIItemData),
                              PersistentString(&TFilePlaylistItem::fBackupFilename, "BackupFilename", "",
                                               pidFilename, cdPIItemData))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;

    // How long an opening waits for file data that is still arriving while nothing more
    // arrives.
    static constexpr std::chrono::seconds cStallTimeout{30};

    // The file item plays files of every extension. A descendant that plays fewer
    // declares its own, and a ClassCreateAdapter that hands it to the adapter.
    static bool ClassSupportsExtension(const QString&) { return true; }
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFilePlaylistItemClassAdapter>(iClass, &ClassSupportsExtension);
    }

    TPlaylistItemCapabilities GetCapabilities() override {
        return TCueablePlaylistItem::GetCapabilities() |
               TPlaylistItemCapabilities{TPlaylistItemCapability::picEditDuration,
                                         TPlaylistItemCapability::picAutoCue};
    }
    // The file name, without the user information that an address may carry.
    QString GetSummary() override;
    IFilePlaylistItemPtr AsFile() override;
    // The main file, else the backup file, with one warning line for the fall-back.
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override;
    // Through the first automatic cue engine of the factory; "Auto Cue is not available."
    // without one.
    void AutoSearchPosition(TCuePositionType iType) override;

    QString GetFilename() override { return GetLocked(fFilename); }
    void SetFilename(const QString& iValue) override;
    QString GetBackupFilename() override { return GetLocked(fBackupFilename); }
    void SetBackupFilename(const QString& iValue) override {
        SetLockedWithDetails(fBackupFilename, iValue, cdPIItemData);
    }
    IFileDataPtr GetRAMFileData() override { return GetLocked(fRAMFileData); }
    void SetRAMFileData(const IFileDataPtr& iValue) override {
        SetLockedWithDetails(fRAMFileData, iValue, cdPIItemData);
    }
    QString GetFileTagData(const QString& iTag) override;
    bool LoadKMD() override;
    void SaveKMD() override;
    TCuePositionTypes UpdateTilde() override;
    IFileTypeHandlerPtr GetFileTypeHandler() override;
    void ReleaseFileTypeHandler() override;
    IFileDataPtr CreateFileData() override;
    bool GetFileDate(TDateTime& oDate) override;

    // Where the sidecar of iFilename lies: in iKMDFolder when one is set (the file's name
    // with its extension, and ".kmd"), else beside the file.
    static QString KMDFilename(const QString& iKMDFolder, const QString& iFilename);

protected:
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;
    void DoConsistencyCheck(const IStringsPtr& ioProblems) override;

    QString fFilename;
    QString fBackupFilename;
    IFileTypeHandlerPtr fFileTypeHandler;
    IFileDataPtr fRAMFileData;

private:
    // The main and the backup name, with their variables expanded when the options say so.
    void GetExpandedFilenames(QString& oFilename, QString& oBackupFilename);
    // iOpen for the main name, then, if it fails and there is a backup name, for that.
    template <class TOpen>
    auto OpenWithBackup(TOpen iOpen) -> decltype(iOpen(QString()));
    IAudioSourcePtr BuildSourceFor(IPlaybackDevice& iDevice, const QString& iFilename);
    // The RAM data of a "ram:" item whatever iFilename is; otherwise the file manager's
    // data of iFilename once it has all arrived.
    IFileDataPtr OpenFileData(const QString& iFilename);
};
