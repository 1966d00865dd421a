#include "Classes/Object/Factory.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Lists/StringsAdapter.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString cFileImportSection = QStringLiteral("FileImport");

IStringsPtr NewExtensionList() {
    auto list = std::make_shared<TStringsAdapter>();
    list->SetSorted(true);
    return list;
}

Exception NoClasses() {
    return Exception(QStringLiteral("Don't have any classes of this kind"));
}

} // namespace

TFactory::TFactory(std::weak_ptr<IInstanceData> iInstance)
    : fMutex(TMutex::New()), fInstance(std::move(iInstance)), fPlaylistFileExtensions(NewExtensionList()),
      fAudioFileExtensions(NewExtensionList()) {
    const IConfigurationPtr config = Instance()->GetConfig();
    fFileImportOptions = ReadOnOffSet(*config, cMainCategory, cFileImportSection, DefaultFileImportOptions());
    const QString itemType =
        config->ReadString(cMainCategory, cFileImportSection, QStringLiteral("DefaultItemType"), QString());
    if (!TEnum<TPlaylistItemType>::FromKey(itemType, fDefaultItemType))
        fDefaultItemType = TPlaylistItemType::pitUnknown;
    fKMDFolder = config->ReadString(cMainCategory, QStringLiteral("Options"), QStringLiteral("KMDFolder"), QString());
}

IInstanceDataPtr TFactory::Instance() const {
    IInstanceDataPtr instance = fInstance.lock();
    Check(instance != nullptr, "The factory's instance is gone");
    return instance;
}

// ---- standard objects --------------------------------------------------------------------

IStringsPtr TFactory::CreateStrings() {
    return std::make_shared<TStringsAdapter>();
}

IContainerPlaylistItemPtr TFactory::CreateContainerPlaylistItem() {
    auto item = std::dynamic_pointer_cast<IContainerPlaylistItem>(
        CreateObjectByClassID(InterfaceID<IPlaylistItem>(), QStringLiteral("Container")));
    if (!item)
        throw EIntfCastError();
    return item;
}

IPersistentNullPtr TFactory::CreatePersistentNull() {
    return std::make_shared<TPersistentNull>();
}

IPersistentNumberPtr TFactory::CreatePersistentNumber(double iValue) {
    return std::make_shared<TPersistentNumber>(iValue);
}

IPersistentStringPtr TFactory::CreatePersistentString(const QString& iValue) {
    return std::make_shared<TPersistentString>(iValue);
}

IPersistentBooleanPtr TFactory::CreatePersistentBoolean(bool iValue) {
    return std::make_shared<TPersistentBoolean>(iValue);
}

IPersistentObjectPtr TFactory::CreatePersistentObject() {
    return std::make_shared<TPersistentObject>();
}

IPersistentArrayPtr TFactory::CreatePersistentArray() {
    return std::make_shared<TPersistentArray>();
}

ISXMLDocumentPtr TFactory::CreateXMLDocument() {
    return CreateXMLDoc();
}

ISXMLDocumentPtr TFactory::CreateXMLDocumentFromString(const QString& iString) {
    return CreateXMLDocFromXML(iString);
}

// ---- the registry ------------------------------------------------------------------------

void TFactory::RegisterClass(const TInterfaceID& iInterface, const IFactoryClassPtr& iClass, qint32 iPriority) {
    Check(iClass != nullptr, "No class to register");
    TMutexLocker lock(*fMutex);
    iClass->InitializeClass(Instance());
    std::vector<TClassInfo>& classes = fClasses[iInterface.Type()];
    auto position = classes.end();
    if (iPriority != 0)
        position = std::find_if(classes.begin(), classes.end(),
                                [&](const TClassInfo& iInfo) { return iInfo.Priority < iPriority; });
    classes.insert(position, TClassInfo{iClass, iPriority});
    ClassRegistered(iInterface, iClass);
}

std::vector<IFactoryClassPtr> TFactory::GetClasses(const TInterfaceID& iInterface) {
    TMutexLocker lock(*fMutex);
    std::vector<IFactoryClassPtr> result;
    if (const auto found = fClasses.find(iInterface.Type()); found != fClasses.end())
        for (const TClassInfo& info : found->second)
            result.push_back(info.TheClass);
    return result;
}

IInterfacePtr TFactory::Create(const IFactoryClassPtr& iClass) {
    return iClass->CreateInstance(Instance());
}

IInterfacePtr TFactory::CreateObject(const TInterfaceID& iInterface, int iIndex) {
    TMutexLocker lock(*fMutex);
    const auto found = fClasses.find(iInterface.Type());
    if (found == fClasses.end())
        throw NoClasses();
    if (iIndex < 0 || std::size_t(iIndex) >= found->second.size())
        throw ERangeError();
    return Create(found->second[std::size_t(iIndex)].TheClass);
}

IInterfacePtr TFactory::CreateObjectByClassID(const TInterfaceID& iInterface, const QString& iClassID) {
    TMutexLocker lock(*fMutex);
    const auto found = fClasses.find(iInterface.Type());
    if (found == fClasses.end())
        throw NoClasses();
    for (const TClassInfo& info : found->second)
        if (info.TheClass->GetClassID() == iClassID)
            return Create(info.TheClass);
    throw Exception(QStringLiteral("Invalid class ID: %1").arg(iClassID));
}

IInterfacePtr TFactory::TryCreateObject(const TInterfaceID& iInterface, int iIndex) {
    TMutexLocker lock(*fMutex);
    if (!fClasses.contains(iInterface.Type()))
        return nullptr;
    return CreateObject(iInterface, iIndex);
}

// ---- settings ----------------------------------------------------------------------------

TFileImportOptions TFactory::GetFileImportOptions() {
    TMutexLocker lock(*fMutex);
    return fFileImportOptions;
}

void TFactory::SetFileImportOptions(TFileImportOptions iValue) {
    TMutexLocker lock(*fMutex);
    fFileImportOptions = iValue;
}

TPlaylistItemType TFactory::GetDefaultItemType() {
    TMutexLocker lock(*fMutex);
    return fDefaultItemType;
}

void TFactory::SetDefaultItemType(TPlaylistItemType iValue) {
    TMutexLocker lock(*fMutex);
    fDefaultItemType = iValue;
}

QString TFactory::GetKMDFolder() {
    TMutexLocker lock(*fMutex);
    return fKMDFolder;
}

void TFactory::SetKMDFolder(const QString& iValue) {
    TMutexLocker lock(*fMutex);
    fKMDFolder = iValue;
}

// ---- file extensions ---------------------------------------------------------------------

void TFactory::RegisterAudioFileExtension(const QString& iExtension) {
    TMutexLocker lock(*fMutex);
    QString extension = iExtension.startsWith(QLatin1Char('.')) ? iExtension.mid(1) : iExtension;
    fAudioFileExtensions->Add(QLocale::system().toLower(extension));
}

void TFactory::ClassRegistered(const TInterfaceID& iInterface, const IFactoryClassPtr& iClass) {
    if (iInterface == InterfaceID<IPlaylistImporter>())
        if (const auto storage = std::dynamic_pointer_cast<IFileStorageClass>(iClass))
            AddPlaylistFileExtensions(storage->GetExtensions());
}

void TFactory::AddPlaylistFileExtensions(const IStringsPtr& iExtensions) {
    TMutexLocker lock(*fMutex);
    if (iExtensions)
        fPlaylistFileExtensions->AddStrings(iExtensions);
}

IStringsPtr TFactory::GetAudioFileExtensions() {
    TMutexLocker lock(*fMutex);
    return fAudioFileExtensions->Clone();
}

bool TFactory::HasExtension(const IStringsPtr& iList, const QString& iFilename) {
    // The extension runs from the last "." of the name's last path component.
    const qsizetype nameStart = std::max(iFilename.lastIndexOf(QLatin1Char('/')),
                                         iFilename.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = iFilename.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return false;
    const QString extension = QLocale::system().toLower(iFilename.mid(dot + 1));
    return !extension.isEmpty() && iList->IndexOf(extension) >= 0;
}

bool TFactory::IsAudioFile(const QString& iFilename) {
    TMutexLocker lock(*fMutex);
    return HasExtension(fAudioFileExtensions, iFilename);
}

bool TFactory::IsPlaylistFile(const QString& iFilename) {
    TMutexLocker lock(*fMutex);
    return HasExtension(fPlaylistFileExtensions, iFilename);
}
