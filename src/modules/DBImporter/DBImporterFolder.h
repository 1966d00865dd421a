/*
 * Defines what the importer needs to know about a monitored folder, as an interface and as the
 * class that stores it. The interface is what the list, the tree view and the dialog work with.
 * The class names its fields once for the persistence macros, which give each its key in the
 * configuration, and keeps the encoder settings outside that list because they are an object with
 * values of their own.
 */
#pragma once

#include "DB/Access/DBSaveOption.h"

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Storage/ConfigObject.h"

// One folder that the automatic importer watches, with what becomes of the files that
// arrive in it: where in the database they go, whether they are converted first, and
// which file import tasks make their items.
class IDBImporterFolder : public virtual IConfigObject {
public:
    // The path of the watched directory, which also serves as the object's caption.
    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    // The name of the storage, not its location; the dialog asks the connection for the location
    // by this name. The dialog saves an empty name when no storage is selected.
    virtual QString GetDBStorage() = 0;
    virtual void SetDBStorage(const QString& iValue) = 0;
    // Below the storage's location; may hold %-variables of the item.
    virtual QString GetStorageSubfolder() = 0;
    virtual void SetStorageSubfolder(const QString& iValue) = 0;
    // The database folder that receives the items, as the value kept behind the dialog's folder
    // box entry and not as the text shown there.
    virtual QString GetDBFolder() = 0;
    virtual void SetDBFolder(const QString& iValue) = 0;
    // pitUnknown leaves the type the file import found.
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    // Only a wish to convert: it can be true while GetEncoderSettings is empty, so check both
    // before converting.
    virtual bool GetConvert() = 0;
    virtual void SetConvert(bool iValue) = 0;
    // The folder's own settings object (empty when no encoder is installed).
    virtual IFileEncoderSettingsPtr GetEncoderSettings() = 0;
    virtual TFileImportTasks GetImportTasks() = 0;
    virtual void SetImportTasks(TFileImportTasks iValue) = 0;
    // What happens when the target file already exists: rename the new file, replace the old one,
    // or skip.
    virtual TDBOverwritePolicy GetOverwritePolicy() = 0;
    virtual void SetOverwritePolicy(TDBOverwritePolicy iValue) = 0;
};
using IDBImporterFolderPtr = std::shared_ptr<IDBImporterFolder>;

// The persistent field list gives the stored key and, for the enum, switch and task fields, the
// default of each. A new simple setting needs an entry there, a member, and an accessor pair in
// the interface.
class TDBImporterFolder : public TConfigObject, public virtual IDBImporterFolder {
    ONDALIS_OBJECT(TDBImporterFolder, TConfigObject, ClassIDAttribute("Folder"),
                   ClassDescriptionAttribute("Monitored Folder"),
                   PersistentXMLNodeNameAttribute("DBImporterFolder"))
    ONDALIS_PERSISTENT_FIELDS(TDBImporterFolder, PersistentString(&TDBImporterFolder::fFolder, "Folder"),
                              PersistentString(&TDBImporterFolder::fDBStorage, "DBStorage"),
                              PersistentString(&TDBImporterFolder::fStorageSubfolder, "StorageSubfolder"),
                              PersistentString(&TDBImporterFolder::fDBFolder, "DBFolder"),
                              PersistentEnum(&TDBImporterFolder::fItemType, "ItemType", "Unknown"),
                              PersistentOnOff(&TDBImporterFolder::fConvert, "Convert", false),
                              PersistentEnumSetList(&TDBImporterFolder::fImportTasks, "ImportTasks", "All"),
                              PersistentEnum(&TDBImporterFolder::fOverwritePolicy, "OverwritePolicy",
                                             "Rename"))
public:
    explicit TDBImporterFolder(const IInstanceDataPtr& iInstance);

    QString GetFolder() override;
    void SetFolder(const QString& iValue) override;
    QString GetDBStorage() override;
    void SetDBStorage(const QString& iValue) override;
    QString GetStorageSubfolder() override;
    void SetStorageSubfolder(const QString& iValue) override;
    QString GetDBFolder() override;
    void SetDBFolder(const QString& iValue) override;
    TPlaylistItemType GetItemType() override;
    void SetItemType(TPlaylistItemType iValue) override;
    bool GetConvert() override;
    void SetConvert(bool iValue) override;
    IFileEncoderSettingsPtr GetEncoderSettings() override;
    TFileImportTasks GetImportTasks() override;
    void SetImportTasks(TFileImportTasks iValue) override;
    TDBOverwritePolicy GetOverwritePolicy() override;
    void SetOverwritePolicy(TDBOverwritePolicy iValue) override;

protected:
    // The path of the folder.
    QString DoGetCaption() override;
    // Adds the prefixed encoder values, which the persistent field list does not cover.
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

    QString fFolder;
    QString fDBStorage;
    QString fStorageSubfolder;
    QString fDBFolder;
    // The initial values from here on repeat the defaults in the persistent field list ("Unknown",
    // false, "All", "Rename"). Change both together, or a new folder will differ from one loaded
    // without these keys.
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
    bool fConvert = false;
    TFileImportTasks fImportTasks = TFileImportTasks::All();
    TDBOverwritePolicy fOverwritePolicy = TDBOverwritePolicy::opRename;

private:
    // Set in the constructor only; loading a configuration changes the object's values and keeps
    // the object.
    IFileEncoderSettingsPtr fEncoderSettings;
};
