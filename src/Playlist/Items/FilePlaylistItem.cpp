/*
 * Opens the file or address that a playlist item names and looks after the data that goes with it.
 * For playing, GetExpandedFilenames supplies the names, and OpenWithBackup tries the main one and
 * then the backup, with BuildSourceFor or OpenFileData doing the opening. The file type handler is
 * chosen by score and kept until the name changes or it is released. LoadKMD fills the item's
 * fields from a sidecar file while keeping its name, and UpdateTilde reads cue positions out of
 * the name itself.
 */
#include "Playlist/Items/FilePlaylistItem.h"

#include "Classes/Audio/BaseFileTypeHandler.h"
#include "Classes/FileData/FileManager.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Database/DBClientDatabaseInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QFileInfo>

namespace {

const QString cKMDExtension = QStringLiteral(".kmd");

// An error text as the log may show it: the name without its user information.
QString ShownError(const std::exception& iError, const QString& iFilename) {
    return ExceptionMessage(iError).replace(iFilename, NameWithoutUserInfo(iFilename));
}

} // namespace

// The extension is added to the full name, so song.wav gets song.wav.kmd. With a folder given,
// only the last part of the name is kept: D:/Music/song.wav and the folder E:/KMD give
// E:/KMD/song.wav.kmd.
QString TFilePlaylistItem::KMDFilename(const QString& iKMDFolder, const QString& iFilename) {
    if (iKMDFolder.isEmpty())
        return iFilename + cKMDExtension;
    return IncludeTrailingDelimiter(iKMDFolder) + QFileInfo(iFilename).fileName() + cKMDExtension;
}

QString TFilePlaylistItem::GetSummary() {
    return NameWithoutUserInfo(GetFilename());
}

// Relies on shared_from_this, so it works only once a shared pointer owns the item, not in a
// constructor.
IFilePlaylistItemPtr TFilePlaylistItem::AsFile() {
    return std::dynamic_pointer_cast<IFilePlaylistItem>(shared_from_this());
}

void TFilePlaylistItem::SetFilename(const QString& iValue) {
    TUpdateLocker lock(*this);
    if (fFilename == iValue)
        return;
    fFilename = iValue;
    // The handler was chosen for the old name; dropping it makes the next GetFileTypeHandler
    // choose again. Setting an equal name returns earlier and keeps the handler.
    fFileTypeHandler.reset();
    fChanged |= cdPIItemData;
}

void TFilePlaylistItem::DoConsistencyCheck(const IStringsPtr& ioProblems) {
    TCueablePlaylistItem::DoConsistencyCheck(ioProblems);
    if (fFilename.isEmpty())
        ioProblems->Add(Translate("Filename/URL must not be empty."));
}

// ---- file type handler ---------------------------------------------------------------------

IFileTypeHandlerPtr TFilePlaylistItem::GetFileTypeHandler() {
    // An update lock, not a read lock, because the choice is stored in the item.
    TUpdateLocker lock(*this);
    if (fFileTypeHandler)
        return fFileTypeHandler;
    const IFilePlaylistItemPtr self = AsFile();
    // The highest score wins, the class registered first a tie; no score of 0 or less wins.
    IFactoryClassPtr winner;
    int best = 0;
    for (const IFactoryClassPtr& handlerClass : fInstance->GetFactory().GetClasses<IFileTypeHandler>()) {
        // A class that cannot score items counts as 0 and so cannot win.
        const auto scored = std::dynamic_pointer_cast<IFileTypeHandlerClass>(handlerClass);
        const int score = scored ? scored->SupportsItem(self) : 0;
        // Scores of 0, 5, 5 and 3 pick the second class, since a later one has to beat the 5, not
        // equal it.
        if (score > best) {
            best = score;
            winner = handlerClass;
        }
    }
    if (winner) {
        if (auto handler = std::dynamic_pointer_cast<IFileTypeHandler>(winner->CreateInstance(fInstance))) {
            // Stored before SetItem, so a call back into GetFileTypeHandler from there finds this
            // handler and starts no second choice.
            fFileTypeHandler = handler;
            handler->SetItem(self);
            return handler;
        }
    }
    // Reached when no class scores above 0 or the winner makes no handler. The fallback is not
    // stored, so the next call goes through the registered classes again.
    return CreateObject<TBaseFileTypeHandler>(fInstance);
}

void TFilePlaylistItem::ReleaseFileTypeHandler() {
    TUpdateLocker lock(*this);
    fFileTypeHandler.reset();
}

QString TFilePlaylistItem::GetFileTagData(const QString& iTag) {
    const IFileTypeHandlerPtr handler = GetFileTypeHandler();
    if (!handler->GetCapabilities().Contains(TFileTypeHandlerCapability::fthcGetTagData))
        return QString();
    return handler->GetTagData(iTag);
}

// ---- sidecar and file name ------------------------------------------------------------------

bool TFilePlaylistItem::LoadKMD() {
    TUpdateLocker lock(*this);
    // Names of other kinds, such as URLs or data in memory, have no sidecar.
    if (GetLocationKind(fFilename) != TLocationKind::lkLocalFile)
        return false;
    IFactory& factory = fInstance->GetFactory();
    const QString folder = factory.GetKMDFolder();
    QString sidecar;
    // The configured folder is asked first; a sidecar beside the file counts only when that folder
    // is unset or holds none for it.
    if (!folder.isEmpty() && QFileInfo::exists(KMDFilename(folder, fFilename)))
        sidecar = KMDFilename(folder, fFilename);
    else if (QFileInfo::exists(fFilename + cKMDExtension))
        sidecar = fFilename + cKMDExtension;
    else
        return false;

    // The sidecar describes this file, whatever name it may hold.
    const QString filename = fFilename;
    // Loading may overwrite fFilename, so the saved name is put back on both ways out. A sidecar
    // that cannot be read is logged and answered with false; the error does not reach the caller.
    try {
        const ISXMLDocumentPtr document = factory.CreateXMLDocument();
        document->LoadFromFile(sidecar);
        const ISXMLNodePtr root = document->GetDocumentElement();
        if (!root)
            throw EMessage(QStringLiteral("The file holds no element"));
        LoadFromXML(root);
    } catch (const std::exception& error) {
        fFilename = filename;
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            Translate("Error loading KMD file %1: %2").arg(sidecar, ExceptionMessage(error)));
        return false;
    }
    fFilename = filename;
    return true;
}

void TFilePlaylistItem::SaveKMD() {
    TReadLocker lock(*this);
    if (GetLocationKind(fFilename) != TLocationKind::lkLocalFile)
        return;
    IFactory& factory = fInstance->GetFactory();
    const ISXMLDocumentPtr document = factory.CreateXMLDocument();
    document->SetDocumentElement(SaveAsXML(document, pidFilename | pidDatabaseLink));
    // With no folder configured the sidecar goes beside the file, which is the second place
    // LoadKMD looks.
    document->SaveToFile(KMDFilename(factory.GetKMDFolder(), fFilename), true);
}

TCuePositionTypes TFilePlaylistItem::UpdateTilde() {
    // The number must end the base name: "Song~12.5.mp3" gives 12.5, while "Song~12 live.mp3" does
    // not match. completeBaseName cuts only at the last dot, which keeps the decimals.
    static const QRegularExpression cTilde = CompileRegExpr(QStringLiteral("~(\\d+(\\.(\\d+))?)$"));
    TUpdateLocker lock(*this);
    const QRegularExpressionMatch match = cTilde.match(QFileInfo(fFilename).completeBaseName());
    if (!match.hasMatch())
        return {};
    bool ok = false;
    // "." whatever the locale.
    const double seconds = match.captured(1).toDouble(&ok);
    if (!ok)
        return {};
    const TFileImportOptions options = fInstance->GetFactory().GetFileImportOptions();
    const struct {
        TFileImportOption Option;
        TCuePositionType Position;
    } cTargets[] = {{TFileImportOption::fioTildeAsStartNext, TCuePositionType::ptStartNext},
                    {TFileImportOption::fioTildeAsOutro, TCuePositionType::ptOutro},
                    {TFileImportOption::fioTildeAsFadeOut, TCuePositionType::ptFadeOut}};
    TCuePositionTypes result;
    for (const auto& target : cTargets)
        if (options.Contains(target.Option)) {
            // The number counts back from the end: with a duration of 200, 12.5 puts the position
            // at 187.5. Each enabled option gets this same value, and the result tells the caller
            // which positions were set.
            SetCuePosition(target.Position, fDuration - seconds);
            result.Include(target.Position);
        }
    return result;
}

// ---- playing ---------------------------------------------------------------------------------

void TFilePlaylistItem::GetExpandedFilenames(QString& oFilename, QString& oBackupFilename) {
    TReadLocker lock(*this);
    oFilename = fFilename;
    oBackupFilename = fBackupFilename;
    if (!fOptions.Contains(TPlaylistItemOption::pioExpandVariables))
        return;
    const IPlaylistItemPtr self = SelfItem();
    // One moment serves both names, so a time variable cannot come out differently in the backup's
    // name.
    const TDateTime now = fInstance->FakeNow();
    // Values from outside cannot turn the name into another path or address.
    const auto expand = [&](const QString& iName) {
        // The kind is judged on the name before expansion, so an inserted value has no say in
        // which target is used.
        const TExpansionTarget target = GetLocationKind(iName) == TLocationKind::lkURL
                                            ? TExpansionTarget::etURL
                                            : TExpansionTarget::etFileName;
        return ExpandVariables(iName, fInstance, self, QString(), now, 0, target);
    };
    oFilename = expand(oFilename);
    oBackupFilename = expand(oBackupFilename);
}

// Runs iOpen on the main name and, when that throws an Exception, on the backup. Taking the
// opening step as a parameter lets BuildSource and CreateFileData share the fallback although they
// return different types. Their lambdas capture by reference, which holds because iOpen is called
// only before this returns.
template <class TOpen>
auto TFilePlaylistItem::OpenWithBackup(TOpen iOpen) -> decltype(iOpen(QString())) {
    QString filename, backup;
    GetExpandedFilenames(filename, backup);
    try {
        return iOpen(filename);
    } catch (const Exception& error) {
        // Without a backup the first error is final. Otherwise it is only logged, and if the
        // backup fails too, the caller gets the backup's error.
        if (backup.isEmpty())
            RaiseWithoutUserInfo(error, filename);
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          Translate("Error opening %1: %2. Trying backup file: %3")
                                              .arg(NameWithoutUserInfo(filename), ShownError(error, filename),
                                                   NameWithoutUserInfo(backup)));
    }
    try {
        return iOpen(backup);
    } catch (const Exception& error) {
        RaiseWithoutUserInfo(error, backup);
    }
}

IAudioSourcePtr TFilePlaylistItem::BuildSource(const IPlaybackDevicePtr& iDevice,
                                               const IPlaybackDeviceListPtr&) {
    IPlaybackDevice& device = TargetDevice(iDevice);
    return OpenWithBackup([&](const QString& iFilename) { return BuildSourceFor(device, iFilename); });
}

IFileDataPtr TFilePlaylistItem::CreateFileData() {
    return OpenWithBackup([&](const QString& iFilename) { return OpenFileData(iFilename); });
}

IAudioSourcePtr TFilePlaylistItem::BuildSourceFor(IPlaybackDevice& iDevice, const QString& iFilename) {
    const IPlaylistItemPtr self = SelfItem();
    const IFileManagerPtr fileManager = fInstance->GetFileManager();
    // Direct opening is chosen by the item's option or when the file manager is missing or
    // switched off.
    const bool direct = GetOptions().Contains(TPlaylistItemOption::pioNoFileManager) || !fileManager ||
                        !fileManager->GetEnabled();
    // Only a local file can be given to the device by name. Other kinds go through OpenFileData
    // even when direct opening is chosen, and a missing file manager is then an error.
    if (GetLocationKind(iFilename) == TLocationKind::lkLocalFile && direct)
        return iDevice.BuildFileSource(self, iFilename);
    return iDevice.BuildFileDataSource(self, OpenFileData(iFilename));
}

IFileDataPtr TFilePlaylistItem::OpenFileData(const QString& iFilename) {
    {
        TReadLocker lock(*this);
        // Data in memory needs no file manager; a memory name without data is an error, not an
        // empty result.
        if (GetLocationKind(fFilename) == TLocationKind::lkRAM) {
            if (!fRAMFileData)
                throw EMessage(QStringLiteral("No data in memory for %1").arg(fFilename));
            return fRAMFileData;
        }
    }
    // Not under the item's lock: a download may take long, and it must not hold the item.
    const IFileManagerPtr fileManager = fInstance->GetFileManager();
    if (!fileManager)
        throw EMessage(QStringLiteral("No file manager"));
    IFileDataPtr data = fileManager->CreateFileDataForFile(iFilename);
    std::int64_t arrived = data->GetDownloadPosition();
    // The timeout limits the silence, not the whole download: after each wait that ends
    // incomplete, the position must have moved since the last one. Positions of 0, 4000 and 9000
    // keep the loop going; a second 9000 throws.
    while (!data->WaitForCompletion(cStallTimeout)) {
        const std::int64_t now = data->GetDownloadPosition();
        if (now == arrived)
            throw EMessage(QStringLiteral("No data arrived for %1 in %2 seconds")
                               .arg(NameWithoutUserInfo(iFilename))
                               .arg(cStallTimeout.count()));
        arrived = now;
    }
    return data;
}

bool TFilePlaylistItem::GetFileDate(TDateTime& oDate) {
    QString filename, backup;
    GetExpandedFilenames(filename, backup);
    const auto dateOf = [&](const QString& iFilename) {
        switch (GetLocationKind(iFilename)) {
        case TLocationKind::lkLocalFile: {
            // Of the target, when the name is a link.
            const QFileInfo info(iFilename);
            if (!info.exists())
                return false;
            oDate = QDateTimeToDateTime(info.lastModified());
            return true;
        }
        case TLocationKind::lkDBServer: {
            const IDatabaseListPtr databases = fInstance->GetDatabases();
            if (!databases)
                return false;
            // The list stays locked for the whole walk, so that the count and the indexes hold
            // while the databases are asked in turn. Entries that are not client databases are
            // skipped, and the first one that knows the file settles the date.
            TReadLocker lock(*databases);
            for (int i = 0; i < databases->GetCount(); ++i)
                if (const auto client = std::dynamic_pointer_cast<IDBClientDatabase>(databases->GetItem(i)))
                    if (client->GetFileDate(iFilename, oDate))
                        return true;
            return false;
        }
        // URLs and data in memory yield no date here.
        default:
            return false;
        }
    };
    // The backup is looked at only when the main name gives no date, so an existing main file
    // decides even if the backup is newer.
    return dateOf(filename) || dateOf(backup);
}

void TFilePlaylistItem::AutoSearchPosition(TCuePositionType iType) {
    const std::vector<IFactoryClassPtr> engines = fInstance->GetFactory().GetClasses<IAutoCueEngine>();
    if (engines.empty())
        throw EMessage(Translate("Auto Cue is not available."));
    // The first engine class in the factory's list does the search, with a new engine for each
    // call and for the one requested cue type only.
    const auto engine = std::dynamic_pointer_cast<IAutoCueEngine>(engines.front()->CreateInstance(fInstance));
    Check(engine != nullptr, "The automatic cue class makes no automatic cue engine");
    engine->PerformAutoCueSelective(AsFile(), TCuePositionTypes{iType});
}

// ---- persistence -----------------------------------------------------------------------------

void TFilePlaylistItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TCueablePlaylistItem::LoadXMLFields(iNode);
    // Older files name the file in a "URL" element.
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    // Runs after the base class has read its fields, so a "URL" element overrides a name read
    // there, and the last of several wins.
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() == QStringLiteral("URL"))
            fFilename = child->GetNodeText();
    }
}

void TFilePlaylistItem::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TCueablePlaylistItem::AssignFields(iSource, iCopy);
    // A source of another item class has no memory data to give, and fRAMFileData then stays as it
    // is.
    if (auto* source = dynamic_cast<TFilePlaylistItem*>(&iSource))
        fRAMFileData = source->GetRAMFileData();
}
