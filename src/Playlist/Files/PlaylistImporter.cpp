/*
 * Reads a playlist file as a whole, as one hour or as one block, leaving the parsing itself to
 * DoLoadPlaylist of the derived class. Each public load first settles the progress indicator and
 * the reference database, then lets PrepareImport refuse the call before any reading. An automatic
 * split goes to LoadPlaylistFiltered, while the other modes load the whole list, cut it up with
 * SplitPlaylist and answer from the parts kept in the object. As the loads change those parts and
 * names without a lock of their own, one object is not for use by several threads at once. The
 * rest turns file names into time slots and logs commands that arrive in files from outside the
 * root folder.
 */
#include "Playlist/Files/PlaylistImporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

QString TBasePlaylistImporter::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("Playlist import filter");
}

bool TBasePlaylistImporter::SupportsHourFilter(const TInstanceObjectClass& iClass) {
    return TBaseFileStorageAdapter::Declares(iClass, TClassAttributeKind::cakSupportsHourFilter);
}

bool TBasePlaylistImporter::SupportsBlockFilter(const TInstanceObjectClass& iClass) {
    return TBaseFileStorageAdapter::Declares(iClass, TClassAttributeKind::cakSupportsBlockFilter);
}

bool TBasePlaylistImporter::RequiresDatabase(const TInstanceObjectClass& iClass) {
    return TBaseFileStorageAdapter::Declares(iClass, TClassAttributeKind::cakRequiresDatabase);
}

IPlaylistPtr TBasePlaylistImporter::NewPlaylist() const {
    return CreateObject<TPlaylist>(fInstance, false);
}

// Callers can pass null for no progress display; importers then still get an object and need no
// null check of their own.
IProgressIndicatorPtr
TBasePlaylistImporter::ProgressOrDummy(const IProgressIndicatorPtr& iProgressIndicator) {
    return iProgressIndicator ? iProgressIndicator : std::make_shared<TDummyProgressIndicator>();
}

// The result is null when none was passed and the instance has no database list or an empty one;
// PrepareImport decides whether that matters.
IDatabasePtr TBasePlaylistImporter::ReferenceOrFirst(const IDatabasePtr& iReferenceDatabase) const {
    if (iReferenceDatabase)
        return iReferenceDatabase;
    const IDatabaseListPtr databases = fInstance->GetDatabases();
    if (!databases)
        return nullptr;
    // Count and first item are read under one lock, so the list cannot become empty between the
    // two.
    TUpdateObject::TReadLocker lock(*databases);
    return databases->GetCount() > 0 ? databases->GetItem(0) : nullptr;
}

// Expects the database that ReferenceOrFirst has settled, not the caller's raw argument; otherwise
// an importer that needs a database would be refused although the instance has one.
void TBasePlaylistImporter::PrepareImport(const QString& iFilename, const IDatabasePtr& iReferenceDatabase) {
    fCurrentFilename = iFilename;
    if (RequiresDatabase(GetClassType()) && !iReferenceDatabase)
        throw EMessage(Translate("This import filter needs a working database connection."));
}

// The hour and block loads come through here too, with indicator and database already settled; the
// two helpers hand back what they are given, so passing them twice changes nothing.
IPlaylistPtr TBasePlaylistImporter::LoadPlaylist(const QString& iFilename,
                                                 const IDatabasePtr& iReferenceDatabase,
                                                 const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress = ProgressOrDummy(iProgressIndicator);
    const IDatabasePtr database = ReferenceOrFirst(iReferenceDatabase);
    PrepareImport(iFilename, database);
    return DoLoadPlaylist(iFilename, database, progress);
}

// Reached when a class declares the hour or block filter without overriding this method. That is a
// mistake in the class and not in the file, hence the assertion instead of a message for the user.
IPlaylistPtr TBasePlaylistImporter::LoadPlaylistFiltered(const QString& iFilename, int, int,
                                                         const IDatabasePtr&, const IProgressIndicatorPtr&) {
    throw EAssertionFailed(
        QStringLiteral("%1 cannot pick parts of %2").arg(GetClassType().ClassName(), iFilename));
}

IPlaylistPtr TBasePlaylistImporter::LoadPlaylistHour(const QString& iFilename, int iHour,
                                                     TPlaylistSplitMode iHourSplitMode,
                                                     const QString& iHourSplitParameter,
                                                     const IDatabasePtr& iReferenceDatabase,
                                                     const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress = ProgressOrDummy(iProgressIndicator);
    const IDatabasePtr database = ReferenceOrFirst(iReferenceDatabase);
    PrepareImport(iFilename, database);
    // The automatic mode leaves the split to the importer, which picks the hour while reading. It
    // neither uses nor fills the kept parts, so each such call reads the file again.
    if (iHourSplitMode == TPlaylistSplitMode::smAutomatic) {
        if (!SupportsHourFilter(GetClassType()))
            throw EMessage(Translate("Automatic splitting of hours is not supported for this file type."));
        return LoadPlaylistFiltered(iFilename, iHour, -1, database, progress);
    }
    if (iFilename != fLastProcessedFilename) {
        // Split into a new set first: a failed load leaves the cache as it was.
        const IPlaylistPtr whole = LoadPlaylist(iFilename, database, progress);
        TPlaylistParts parts;
        // Hours count from 0: a file that splits into three parts has hours 0, 1 and 2, and asking
        // for hour 5 gives a new empty playlist, not an error.
        SplitPlaylist(fInstance, whole, iHourSplitMode, 0, parts, iHourSplitParameter);
        fLastHourParts = std::move(parts);
        fLastProcessedFilename = iFilename;
    }
    return PartOrEmpty(fLastHourParts, iHour);
}

IPlaylistPtr TBasePlaylistImporter::LoadPlaylistBlock(const QString& iFilename, int iHour, int iBlock,
                                                      TPlaylistSplitMode iHourSplitMode,
                                                      const QString& iHourSplitParameter,
                                                      TPlaylistSplitMode iBlockSplitMode,
                                                      const QString& iBlockSplitParameter,
                                                      const IDatabasePtr& iReferenceDatabase,
                                                      const IProgressIndicatorPtr& iProgressIndicator) {
    const IProgressIndicatorPtr progress = ProgressOrDummy(iProgressIndicator);
    const IDatabasePtr database = ReferenceOrFirst(iReferenceDatabase);
    PrepareImport(iFilename, database);
    // Only the block mode is tested here. The hour mode matters further down, when
    // LoadPlaylistHour fetches the hour to be cut into blocks.
    if (iBlockSplitMode == TPlaylistSplitMode::smAutomatic) {
        if (!SupportsBlockFilter(GetClassType()))
            throw EMessage(Translate("Automatic splitting of blocks is not supported for this file type."));
        return LoadPlaylistFiltered(iFilename, iHour, iBlock, database, progress);
    }
    // The kept blocks belong to one hour of one file, so a change of either means a new split.
    if (iFilename != fLastProcessedFilename || iHour != fLastProcessedHour) {
        IPlaylistPtr source;
        // An hour of -1 takes the whole file as the source of the blocks.
        if (iHour != -1) {
            // With a split mode that is not automatic, this call answers from the kept hour parts
            // where it can, so going on from hour 7 to hour 8 of the same file cuts new blocks
            // without reading the file again.
            source =
                LoadPlaylistHour(iFilename, iHour, iHourSplitMode, iHourSplitParameter, database, progress);
        } else {
            source = LoadPlaylist(iFilename, database, progress);
            fLastProcessedFilename = iFilename;
        }
        TPlaylistParts parts;
        // Blocks count from 1, unlike hours: the first block of the source is number 1, and number
        // 0 gives an empty playlist.
        SplitPlaylist(fInstance, source, iBlockSplitMode, 1, parts, iBlockSplitParameter);
        fLastBlockParts = std::move(parts);
        fLastProcessedHour = iHour;
    }
    return PartOrEmpty(fLastBlockParts, iBlock);
}

// Works in one pass over the items, raising the part number wherever the mode sees a border.
// Unusable parameters throw before any part is made; the fixed time mode ignores the parameter.
void TBasePlaylistImporter::SplitPlaylist(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iSource,
                                          TPlaylistSplitMode iMode, int iFirstPart, TPlaylistParts& oParts,
                                          const QString& iParameter) {
    Check(iMode != TPlaylistSplitMode::smAutomatic, "Automatic splitting is resolved before a split");
    // Unsplit, the list becomes the single part iFirstPart. It is a clone, so the part is a
    // playlist object separate from the source.
    if (iMode == TPlaylistSplitMode::smNone) {
        oParts[iFirstPart] = std::dynamic_pointer_cast<IPlaylist>(iSource->Clone());
        return;
    }
    TTimeValue duration = 0;
    if (iMode == TPlaylistSplitMode::smDuration) {
        // Zero is also the fallback passed for the conversion, so an unreadable text and a
        // duration of zero end in the same message.
        duration = StrToTimeValue(false, iParameter, 0);
        if (duration == 0)
            throw EMessage(Translate("When splitting by duration, a valid duration must be specified."));
    }
    // An empty text is contained in every title, so without this check smTitle would start a new
    // part at each item.
    if ((iMode == TPlaylistSplitMode::smTitle || iMode == TPlaylistSplitMode::smExactTitle) &&
        iParameter.isEmpty())
        throw EMessage(Translate("Title was not specified."));

    int part = iFirstPart;
    // Makes the current part on first use. Raising the number alone therefore creates nothing, and
    // a border after the last item leaves no empty part behind. The reference stays valid while
    // further parts are added, as a std::map does not move its elements.
    const auto partPlaylist = [&]() -> IPlaylistPtr& {
        IPlaylistPtr& result = oParts[part];
        if (!result)
            result = CreateObject<TPlaylist>(iInstance, false);
        return result;
    };
    TUpdateObject::TReadLocker lock(*iSource);
    for (int i = 0; i < iSource->GetCount(); ++i) {
        const IPlaylistItemPtr item = iSource->GetItem(i);
        switch (iMode) {
        case TPlaylistSplitMode::smFixedTime: {
            // A hard or soft timing opens a new part with that item. Timings of none, hard, none,
            // soft give three parts: the first item, the next two, and the last. The test for i >
            // 0 keeps a timed first item in iFirstPart, so the numbering has no gap.
            const TTiming timing = item->GetTiming();
            if ((timing == TTiming::timHard || timing == TTiming::timSoft) && i > 0)
                ++part;
            partPlaylist()->Add(item);
            break;
        }
        case TPlaylistSplitMode::smDuration: {
            // The item is added before the duration is measured, so the one that reaches the limit
            // still belongs to the part. With a limit of 60 minutes and a part growing to 25, 50
            // and 75, the third item stays in and the fourth opens the next part. An end time of
            // -1 closes the part as well, whatever its duration.
            const IPlaylistPtr& target = partPlaylist();
            target->Add(item);
            if (i > 0 && (target->GetEffectiveDuration() >= duration || target->GetEndTime() == -1))
                ++part;
            break;
        }
        case TPlaylistSplitMode::smTitle:
        case TPlaylistSplitMode::smExactTitle: {
            const QString title = item->GetTitle();
            // Both comparisons are case-sensitive. With the parameter "News", the title "News at
            // ten" starts a part under smTitle but not under smExactTitle.
            const bool starts =
                iMode == TPlaylistSplitMode::smTitle ? title.contains(iParameter) : title == iParameter;
            if (starts && i > 0)
                ++part;
            partPlaylist()->Add(item);
            break;
        }
        // Both modes are dealt with before the loop; the labels keep the switch complete.
        case TPlaylistSplitMode::smAutomatic:
        case TPlaylistSplitMode::smNone:
            break;
        }
    }
}

// Reads the slot from the base name of the file, with or without hyphens between the fields. As a
// block, "2024-03-15-07-3" gives 15 March 2024 at 7 o'clock and block 3. On false, oSlot and
// oBlock keep their former values.
bool TBasePlaylistImporter::FilenameToSlot(const QString& iFilename, TPlaylistImportStyle iStyle,
                                           TDateTime& oSlot, int& oBlock) {
    // Group 1 is the year as written, group 2 its optional "20" and group 3 the last two digits.
    // The later groups are month, day, hour and block, with the same numbers in all three
    // patterns, so the code below can read them without regard to the style.
    static const QRegularExpression cDay(QStringLiteral("^((20)?(\\d\\d))-?(\\d\\d)-?(\\d\\d)$"));
    static const QRegularExpression cHour(QStringLiteral("^((20)?(\\d\\d))-?(\\d\\d)-?(\\d\\d)-?(\\d\\d)$"));
    static const QRegularExpression cBlock(
        QStringLiteral("^((20)?(\\d\\d))-?(\\d\\d)-?(\\d\\d)-?(\\d\\d)-(\\d+)$"));
    const QRegularExpression& pattern = iStyle == TPlaylistImportStyle::isDay    ? cDay
                                        : iStyle == TPlaylistImportStyle::isHour ? cHour
                                                                                 : cBlock;
    const QRegularExpressionMatch match = pattern.match(ExtractFileBaseName(iFilename));
    if (!match.hasMatch())
        return false;
    // With the "20" present, group 1 is the full year; without it, "24" becomes 2000 + 24 = 2024.
    const int year =
        match.capturedLength(2) > 0 ? match.captured(1).toInt() : 2000 + match.captured(3).toInt();
    const QDate date(year, match.captured(4).toInt(), match.captured(5).toInt());
    const int hour = iStyle == TPlaylistImportStyle::isDay ? 0 : match.captured(6).toInt();
    // A name shaped like a date that names no day (month 13, hour 25) is no slot.
    if (!date.isValid() || hour > 23)
        return false;
    // A TDateTime counts in days, so the hour is added as a fraction: 6 o'clock is 0.25. The
    // division must be by 24.0, as a whole number division would give 0 for every hour.
    oSlot = EncodeDateTime(date) + hour / 24.0;
    oBlock = iStyle == TPlaylistImportStyle::isBlock ? match.captured(7).toInt() : 0;
    return true;
}

IPlaylistItemPtr TBasePlaylistImporter::ErrorDummy(const QString& iMessage) const {
    const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
    item->SetTitle(iMessage);
    item->SetArtist(Translate("Error"));
    return item;
}

IPlaylistPtr TBasePlaylistImporter::PartOrEmpty(const TPlaylistParts& iParts, int iNumber) const {
    const auto found = iParts.find(iNumber);
    return found != iParts.end() ? found->second : NewPlaylist();
}

// Compares canonical paths, so that symbolic links and ".." in a name do not hide where the file
// really lies. A path that does not exist has no canonical form and is compared in its absolute
// form instead.
bool TBasePlaylistImporter::IsForeignFile(const QString& iFilename) const {
    const QString root = fInstance->GetRootFolder();
    if (root.isEmpty())
        return true;
    const QFileInfo file(iFilename);
    const QString path =
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    const QFileInfo rootInfo(root);
    const QString rootPath =
        rootInfo.canonicalFilePath().isEmpty() ? rootInfo.absoluteFilePath() : rootInfo.canonicalFilePath();
    // The trailing delimiter makes the match end at a folder border: with the root /data/air, the
    // file /data/airport/a.m3u would otherwise count as inside.
    return !path.startsWith(IncludeTrailingDelimiter(rootPath));
}

// Does nothing when the instance has no logger. Both texts go into a single arg call, so a "%2"
// within the file name is not taken for a placeholder.
void TBasePlaylistImporter::LogForeignCommand(const QString& iFilename, const QString& iCommand) const {
    if (const ILoggerPtr logger = fInstance->GetLogger())
        logger->SystemLog(TLogCategory::lcWarning,
                          QStringLiteral("Playlist file %1 from outside the instance brings the command: %2")
                              .arg(iFilename, iCommand));
}

// Walks the finished playlist depth first, holding the read lock of each list while its items and
// the lists nested in them are visited. Its call depth grows with the nesting of the containers.
void TBasePlaylistImporter::LogForeignCommands(const QString& iFilename,
                                               const IPlaylistPtr& iPlaylist) const {
    if (!IsForeignFile(iFilename))
        return;
    // A std::function and not auto, because the lambda has to call itself by name.
    const std::function<void(const IPlaylistPtr&)> walk = [&](const IPlaylistPtr& iList) {
        TUpdateObject::TReadLocker lock(*iList);
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            if (const auto command = std::dynamic_pointer_cast<ICommandPlaylistItem>(item))
                LogForeignCommand(iFilename, command->GetCommand());
            else if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item))
                walk(container->GetPlaylist());
            else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item))
                for (int region = 1; region <= 255; ++region)
                    if (regions->HasContent(static_cast<std::uint8_t>(region)))
                        walk(regions->GetContent(static_cast<std::uint8_t>(region)));
        }
    };
    walk(iPlaylist);
}
