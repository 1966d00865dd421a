#pragma once

#include "Classes/Config/FileImportOption.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Object/InterfaceID.h"
#include "Classes/Object/Mutex.h"
#include "Classes/Object/SemiInterfacedObject.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"

#include <unordered_map>
#include <vector>

class IContainerPlaylistItem;
using IContainerPlaylistItemPtr = std::shared_ptr<IContainerPlaylistItem>;

// The instance's registry of creatable classes. Modules register, per interface, the
// classes that implement it; lists and dialogs ask for the classes of an interface and
// create objects by class ID. Every operation runs under the factory's (re-entrant) lock,
// so a constructor may call the factory again.
class IFactory : public virtual IInterface {
public:
    virtual IStringsPtr CreateStrings() = 0;
    // A new container item: the playlist item class "Container"; fails as
    // CreateObjectByClassID does while no module has registered it.
    virtual IContainerPlaylistItemPtr CreateContainerPlaylistItem() = 0;

    virtual IPersistentNullPtr CreatePersistentNull() = 0;
    virtual IPersistentNumberPtr CreatePersistentNumber(double iValue) = 0;
    virtual IPersistentStringPtr CreatePersistentString(const QString& iValue) = 0;
    virtual IPersistentBooleanPtr CreatePersistentBoolean(bool iValue) = 0;
    virtual IPersistentObjectPtr CreatePersistentObject() = 0;
    virtual IPersistentArrayPtr CreatePersistentArray() = 0;

    // The classes registered for the interface, in registry order; empty when none.
    virtual std::vector<IFactoryClassPtr> GetClasses(const TInterfaceID& iInterface) = 0;
    // "Don't have any classes of this kind" when none is registered; ERangeError for a
    // bad index.
    virtual IInterfacePtr CreateObject(const TInterfaceID& iInterface, int iIndex) = 0;
    // The first class whose class ID equals iClassID exactly; "Invalid class ID: %s" when
    // none does.
    virtual IInterfacePtr CreateObjectByClassID(const TInterfaceID& iInterface, const QString& iClassID) = 0;
    // Like CreateObject, but empty when nothing is registered for the interface.
    virtual IInterfacePtr TryCreateObject(const TInterfaceID& iInterface, int iIndex) = 0;

    virtual ISXMLDocumentPtr CreateXMLDocument() = 0;
    virtual ISXMLDocumentPtr CreateXMLDocumentFromString(const QString& iString) = 0;

    // A higher priority comes first; equal priorities keep their registration order, and
    // priority 0 always goes to the end.
    virtual void RegisterClass(const TInterfaceID& iInterface, const IFactoryClassPtr& iClass,
                               qint32 iPriority) = 0;

    virtual TFileImportOptions GetFileImportOptions() = 0;
    virtual void SetFileImportOptions(TFileImportOptions iValue) = 0;
    virtual TPlaylistItemType GetDefaultItemType() = 0;
    virtual void SetDefaultItemType(TPlaylistItemType iValue) = 0;
    virtual QString GetKMDFolder() = 0;
    virtual void SetKMDFolder(const QString& iValue) = 0;

    // Without a leading ".", lower case; a duplicate is ignored.
    virtual void RegisterAudioFileExtension(const QString& iExtension) = 0;
    // A copy.
    virtual IStringsPtr GetAudioFileExtensions() = 0;
    virtual bool IsAudioFile(const QString& iFilename) = 0;
    virtual bool IsPlaylistFile(const QString& iFilename) = 0;

    // The same by interface type: Factory.GetClasses<IPlaylistItem>().
    template <class I>
    std::vector<IFactoryClassPtr> GetClasses() {
        return GetClasses(InterfaceID<I>());
    }
    // The object as I; EIntfCastError when the class made something else.
    template <class I>
    std::shared_ptr<I> CreateObjectByClassID(const QString& iClassID) {
        return As<I>(CreateObjectByClassID(InterfaceID<I>(), iClassID));
    }
    template <class I>
    std::shared_ptr<I> CreateObject(int iIndex) {
        return As<I>(CreateObject(InterfaceID<I>(), iIndex));
    }
    template <class I>
    std::shared_ptr<I> TryCreateObject(int iIndex) {
        IInterfacePtr object = TryCreateObject(InterfaceID<I>(), iIndex);
        return object ? As<I>(object) : nullptr;
    }
    template <class I>
    void RegisterClass(const IFactoryClassPtr& iClass, qint32 iPriority) {
        RegisterClass(InterfaceID<I>(), iClass, iPriority);
    }

private:
    template <class I>
    static std::shared_ptr<I> As(const IInterfacePtr& iObject) {
        auto result = std::dynamic_pointer_cast<I>(iObject);
        if (!result)
            throw EIntfCastError();
        return result;
    }
};

// A registered class and the priority it was registered with.
struct TClassInfo {
    IFactoryClassPtr TheClass;
    qint32 Priority = 0;
};

class TFactory : public TSemiInterfacedObject, public IFactory {
public:
    // Reads the file-import settings from the instance's configuration. The factory
    // belongs to the instance, so it holds it weakly.
    explicit TFactory(std::weak_ptr<IInstanceData> iInstance);

    IStringsPtr CreateStrings() override;
    IContainerPlaylistItemPtr CreateContainerPlaylistItem() override;
    IPersistentNullPtr CreatePersistentNull() override;
    IPersistentNumberPtr CreatePersistentNumber(double iValue) override;
    IPersistentStringPtr CreatePersistentString(const QString& iValue) override;
    IPersistentBooleanPtr CreatePersistentBoolean(bool iValue) override;
    IPersistentObjectPtr CreatePersistentObject() override;
    IPersistentArrayPtr CreatePersistentArray() override;

    std::vector<IFactoryClassPtr> GetClasses(const TInterfaceID& iInterface) override;
    IInterfacePtr CreateObject(const TInterfaceID& iInterface, int iIndex) override;
    IInterfacePtr CreateObjectByClassID(const TInterfaceID& iInterface, const QString& iClassID) override;
    IInterfacePtr TryCreateObject(const TInterfaceID& iInterface, int iIndex) override;
    ISXMLDocumentPtr CreateXMLDocument() override;
    ISXMLDocumentPtr CreateXMLDocumentFromString(const QString& iString) override;
    void RegisterClass(const TInterfaceID& iInterface, const IFactoryClassPtr& iClass, qint32 iPriority) override;

    TFileImportOptions GetFileImportOptions() override;
    void SetFileImportOptions(TFileImportOptions iValue) override;
    TPlaylistItemType GetDefaultItemType() override;
    void SetDefaultItemType(TPlaylistItemType iValue) override;
    QString GetKMDFolder() override;
    void SetKMDFolder(const QString& iValue) override;

    void RegisterAudioFileExtension(const QString& iExtension) override;
    IStringsPtr GetAudioFileExtensions() override;
    bool IsAudioFile(const QString& iFilename) override;
    bool IsPlaylistFile(const QString& iFilename) override;

    using IFactory::CreateObject;
    using IFactory::CreateObjectByClassID;
    using IFactory::GetClasses;
    using IFactory::RegisterClass;
    using IFactory::TryCreateObject;

protected:
    // Runs under the lock after a class was registered: a playlist importer's extensions
    // join the list of playlist files.
    virtual void ClassRegistered(const TInterfaceID& iInterface, const IFactoryClassPtr& iClass);
    void AddPlaylistFileExtensions(const IStringsPtr& iExtensions);

    IInstanceDataPtr Instance() const;

    IMutexPtr fMutex;

private:
    static bool HasExtension(const IStringsPtr& iList, const QString& iFilename);
    IInterfacePtr Create(const IFactoryClassPtr& iClass);

    std::unordered_map<std::type_index, std::vector<TClassInfo>> fClasses;
    std::weak_ptr<IInstanceData> fInstance;
    TFileImportOptions fFileImportOptions;
    TPlaylistItemType fDefaultItemType = TPlaylistItemType::pitUnknown;
    QString fKMDFolder;
    IStringsPtr fPlaylistFileExtensions;
    IStringsPtr fAudioFileExtensions;
};
