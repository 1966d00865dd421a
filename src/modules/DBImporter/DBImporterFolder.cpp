/*
 * Holds the settings of one monitored folder and moves them to and from the configuration. The
 * simple values are read and written through GetLocked and SetLocked. The encoder settings are a
 * separate object, created once in the constructor and stored among the folder's own values under
 * a name prefix. Reading and writing a configuration let the base class handle the declared
 * persistent fields first and then add the encoder part.
 */
#include "modules/DBImporter/DBImporterFolder.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"

namespace {

// Writing and reading must use the same prefix. Changing it would leave encoder settings in
// existing configurations unread.
const QString cEncoderSettingsPrefix = QStringLiteral("EncoderSettings_");

} // namespace

TDBImporterFolder::TDBImporterFolder(const IInstanceDataPtr& iInstance) : TConfigObject(iInstance) {
    // An installation without an encoder still keeps and edits its folders; only
    // converting is impossible there.
    IFactory& factory = iInstance->GetFactory();
    // The factory is asked first, so that no object is requested when no class is registered. The
    // pointer then stays empty, and every use of it has to allow for that.
    if (!factory.GetClasses<IFileEncoderSettings>().empty())
        fEncoderSettings = factory.CreateObject<IFileEncoderSettings>(0);
}

QString TDBImporterFolder::GetFolder() {
    return GetLocked(fFolder);
}

void TDBImporterFolder::SetFolder(const QString& iValue) {
    SetLocked(fFolder, iValue);
}

QString TDBImporterFolder::GetDBStorage() {
    return GetLocked(fDBStorage);
}

void TDBImporterFolder::SetDBStorage(const QString& iValue) {
    SetLocked(fDBStorage, iValue);
}

QString TDBImporterFolder::GetStorageSubfolder() {
    return GetLocked(fStorageSubfolder);
}

void TDBImporterFolder::SetStorageSubfolder(const QString& iValue) {
    SetLocked(fStorageSubfolder, iValue);
}

QString TDBImporterFolder::GetDBFolder() {
    return GetLocked(fDBFolder);
}

void TDBImporterFolder::SetDBFolder(const QString& iValue) {
    SetLocked(fDBFolder, iValue);
}

TPlaylistItemType TDBImporterFolder::GetItemType() {
    return GetLocked(fItemType);
}

void TDBImporterFolder::SetItemType(TPlaylistItemType iValue) {
    SetLocked(fItemType, iValue);
}

bool TDBImporterFolder::GetConvert() {
    return GetLocked(fConvert);
}

void TDBImporterFolder::SetConvert(bool iValue) {
    SetLocked(fConvert, iValue);
}

// Returns the folder's own object, not a copy, so changes made through it act on the folder at
// once. No lock is taken here: the pointer is not replaced after construction.
IFileEncoderSettingsPtr TDBImporterFolder::GetEncoderSettings() {
    return fEncoderSettings;
}

TFileImportTasks TDBImporterFolder::GetImportTasks() {
    return GetLocked(fImportTasks);
}

void TDBImporterFolder::SetImportTasks(TFileImportTasks iValue) {
    SetLocked(fImportTasks, iValue);
}

TDBOverwritePolicy TDBImporterFolder::GetOverwritePolicy() {
    return GetLocked(fOverwritePolicy);
}

void TDBImporterFolder::SetOverwritePolicy(TDBOverwritePolicy iValue) {
    SetLocked(fOverwritePolicy, iValue);
}

QString TDBImporterFolder::DoGetCaption() {
    return GetFolder();
}

// The nested settings keep their own value names behind the prefix, which keeps them apart from
// the folder's fields.
void TDBImporterFolder::DoGetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoGetConfig(iValues);
    if (fEncoderSettings)
        iValues->WriteValues(cEncoderSettingsPrefix, fEncoderSettings->GetConfig());
}

void TDBImporterFolder::DoSetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoSetConfig(iValues);
    // A type this program does not know (a newer version's, a typing error) is no type.
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    // The key is parsed a second time only to learn whether it is valid; the parsed value itself
    // is not used, since the base class has already read the field.
    if (!TEnum<TPlaylistItemType>::FromKey(iValues->ReadString(QStringLiteral("ItemType"), QString()), type))
        fItemType = TPlaylistItemType::pitUnknown;
    if (fEncoderSettings)
        fEncoderSettings->SetConfig(iValues->ReadValues(cEncoderSettingsPrefix));
}
