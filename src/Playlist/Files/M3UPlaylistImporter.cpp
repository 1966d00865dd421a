/*
 * Turns M3U lines, with their "#Ondalis" directives, into playlist items. Both entry points set up
 * a TContext and call LoadData, which takes lines off the front of a list and gives each to
 * HandleLine. Containers and regions start a deeper LoadData on the same list, which returns once
 * it has taken the closing line. Directives such as COLOR and FIXTIME fill a TPending that
 * AddWithPending applies to a following item. Files named in the list go through FileItem, and
 * included playlists through LoadNested, which carries the chain of open files along.
 */
#include "Playlist/Files/M3UPlaylistImporter.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Files/PlaylistStorage.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QRegularExpression Pattern(const char* iPattern) {
    return QRegularExpression(QString::fromLatin1(iPattern));
}

// In these patterns an optional part has an outer group that includes its leading blanks and an
// inner one for the text, so the code reads the inner number. "#Ondalis BEGINCONTAINER Morning
// show" gives "Morning show" in group 2.
const QRegularExpression cEndContainer = Pattern("^#Ondalis\\s+ENDCONTAINER");
const QRegularExpression cBeginContainer = Pattern("^#Ondalis\\s+BEGINCONTAINER(\\s+(.*))?");
const QRegularExpression cEndRegionContainer = Pattern("^#Ondalis\\s+ENDREGIONCONTAINER$");
const QRegularExpression cEndRegion = Pattern("^#Ondalis\\s+ENDREGION$");
const QRegularExpression cBeginRegionContainer = Pattern("^#Ondalis\\s+BEGINREGIONCONTAINER(\\s+(.*))?");
// Group 2 is the duration and group 4 the title: "#Ondalis DUMMY 30 News at six" gives "30" and
// "News at six". A single word is taken as the duration.
const QRegularExpression cDummy = Pattern("^#Ondalis\\s+DUMMY(\\s+(\\S+)(\\s+(\\S+.*))?)?");
const QRegularExpression cSilence = Pattern("^#Ondalis\\s+SILENCE(\\s+(\\S+)(\\s+(\\S+.*))?)?");
const QRegularExpression cBreak = Pattern("^#Ondalis\\s+BREAK(\\s+(\\S+.*))?");
const QRegularExpression cCommand = Pattern("^#Ondalis\\s+COMMAND\\s+(\\[(.*)\\]\\s+)?(.*)");
// Group 1 is the duration, or "-" for none, group 3 the title in brackets and group 4 the URL.
const QRegularExpression cStream = Pattern("^#Ondalis\\s+STREAM\\s+(\\S+)\\s+(\\[(.*)\\]\\s+)?(.*)");
const QRegularExpression cID = Pattern("^#Ondalis\\s+ID\\s+(\\S+)(\\s+(.*))?");
const QRegularExpression cInclude = Pattern("^#Ondalis\\s+INCLUDE\\s+(.*)");
const QRegularExpression cFixTime = Pattern("^#Ondalis\\s+FIXTIME\\s+(\\d\\d):(\\d\\d):(\\d\\d)(\\s+(.*))?");
const QRegularExpression cColor = Pattern("^#Ondalis\\s+COLOR\\s+(#([0-9a-fA-F]){6})$");
const QRegularExpression cType = Pattern("^#Ondalis\\s+TYPE\\s+(\\S+)");
// Matches only the SPL form. An ordinary "#EXTINF:215,..." line matches no pattern and is skipped
// like a comment.
const QRegularExpression cSPL = Pattern("^#EXTINF:SPL:(.*)");
const QRegularExpression cBeginRegion = Pattern("^#Ondalis BEGINREGION (\\d+)");

// The first line of the list, taken off it.
QString TakeFirst(const IStringsPtr& iLines) {
    // The list must not be empty; both callers check its count first.
    QString line = iLines->GetItem(0);
    iLines->Delete(0);
    return line;
}

IStringsPtr FileLines(const QString& iFilename) {
    IStringsPtr lines = std::make_shared<TStringsAdapter>();
    for (const QString& line : ReadTextFileLines(iFilename))
        lines->Add(line);
    return lines;
}

// Milliseconds as seconds; 0 for what is no number or negative.
TTimeValue Milliseconds(const QString& iText) {
    bool ok = false;
    const qlonglong value = iText.trimmed().toLongLong(&ok);
    // Dividing by 1000.0 keeps the fraction: "1500" gives 1.5 seconds.
    return ok && value > 0 ? value / 1000.0 : 0;
}

} // namespace

// Where the lines come from: the folder that relative names resolve against, the chain of
// playlist files being loaded (canonical paths), and whether the file lies outside the
// instance's folder.
struct TM3UPlaylistImporter::TContext {
    QString BaseFolder;
    // Outermost file first; empty when the lines did not come from a file.
    QStringList Chain;
    QString Filename;
    bool Foreign = false;
    // Containers around the lines being read.
    int Depth = 0;
};

namespace {

// Ends the whole import: a file nested this deep is no playlist to read in part.
class ENestedTooDeep : public EMessage {
public:
    using EMessage::EMessage;
};

} // namespace

// The context for one level further down. It is a copy, so containers side by side start from the
// same depth and only real nesting adds up.
TM3UPlaylistImporter::TContext TM3UPlaylistImporter::Inner(const TContext& iContext) {
    if (iContext.Depth >= cMaxContainerDepth)
        throw ENestedTooDeep(
            QStringLiteral("Containers are nested more than %1 levels deep").arg(cMaxContainerDepth));
    TContext inner = iContext;
    ++inner.Depth;
    return inner;
}

// Attributes for the next item.
struct TM3UPlaylistImporter::TPending {
    // A flag of its own, because no value of Color, 0 included, could stand for "not set".
    bool HasColor = false;
    TColor Color = 0;
    TPlaylistItemType Type = TPlaylistItemType::pitUnknown;
    // A fraction of a day. Negative means none, since 0 is midnight.
    TDateTime FixTime = -1;
    QString SPL;
    // Turned off by an SPL line, so that FileItem leaves out the automatic cue detection.
    bool PlainFile = true;
};

IPlaylistPtr TM3UPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
                                                  const IDatabasePtr& iReferenceDatabase,
                                                  const IProgressIndicatorPtr&) {
    IPlaylistPtr result = NewPlaylist();
    try {
        const QFileInfo file(iFilename);
        TContext context;
        context.BaseFolder = file.absolutePath();
        context.Filename = iFilename;
        // The canonical path resolves links, so a file reached by two names is recognised as the
        // same one. Qt returns it empty for a file that does not exist; the absolute path then
        // serves instead.
        context.Chain.append(file.canonicalFilePath().isEmpty() ? file.absoluteFilePath()
                                                                : file.canonicalFilePath());
        context.Foreign = IsForeignFile(iFilename);
        TUpdateObject::TUpdateLocker lock(*result);
        LoadData(result, FileLines(iFilename), iReferenceDatabase, context);
    } catch (const ENestedTooDeep& e) {
        // This error keeps its reason in the message; the handler below reports only the file
        // name.
        throw EMessage(QStringLiteral("Error loading %1: %2").arg(iFilename, e.Message()));
    } catch (const std::exception&) {
        throw EMessage(QStringLiteral("Error loading ") + iFilename);
    }
    return result;
}

// Reads lines that the caller already holds. They are taken off iLines as they are read, so the
// caller must not expect to find them there afterwards.
void TM3UPlaylistImporter::LoadFromM3UData(const IPlaylistPtr& iResult, const IStringsPtr& iLines,
                                           const IDatabasePtr& iReferenceDatabase,
                                           const QString& iBaseFolder) {
    TContext context;
    context.BaseFolder = iBaseFolder.isEmpty() ? QDir::currentPath() : iBaseFolder;
    // Lines of unknown origin are treated as foreign.
    context.Foreign = true;
    LoadData(iResult, iLines, iReferenceDatabase, context);
}

// Reads items into iResult until a closing directive or the end of the list, which therefore also
// closes containers left open.
void TM3UPlaylistImporter::LoadData(const IPlaylistPtr& iResult, const IStringsPtr& iLines,
                                    const IDatabasePtr& iReferenceDatabase, const TContext& iContext) {
    // One set per level: attributes given before a container wait in the outer call and are not
    // used up by the items inside it.
    TPending pending;
    while (iLines->GetCount() > 0) {
        const QString line = TakeFirst(iLines);
        if (line.trimmed().isEmpty())
            continue;
        bool end = false;
        try {
            HandleLine(line, iResult, iLines, iReferenceDatabase, iContext, pending, end);
        } catch (const ENestedTooDeep&) {
            // Passed on through every level, as the handler below would turn it into an error item
            // and let the import go on.
            throw;
        } catch (const std::exception& e) {
            // The failed line leaves a visible item in its place. It also takes the waiting
            // attributes, so they do not slip to the item after it.
            const auto error = CreateObject<TDummyPlaylistItem>(fInstance);
            error->SetTitle(QStringLiteral("M3U IMPORT ERROR: ") + line);
            error->GetAttributes()->Add(QStringLiteral("Error Message=") + ExceptionMessage(e));
            AddWithPending(iResult, error, pending);
        }
        if (end)
            return;
    }
}

void TM3UPlaylistImporter::HandleLine(const QString& iLine, const IPlaylistPtr& iResult,
                                      const IStringsPtr& iLines, const IDatabasePtr& iReferenceDatabase,
                                      const TContext& iContext, TPending& ioPending, bool& oEnd) {
    const QString line = iLine.trimmed();
    QRegularExpressionMatch m;
    // Leaves the last attempt in m, so within each branch the captured groups belong to the
    // pattern that matched.
    const auto matches = [&](const QRegularExpression& iPattern) {
        return (m = iPattern.match(line)).hasMatch();
    };

    // The directives begin with different words, so the order of the tests does not matter.
    if (matches(cEndContainer) || matches(cEndRegionContainer) || matches(cEndRegion)) {
        // The line is already off the list, so the outer call continues with the one after it.
        oEnd = true;
    } else if (matches(cBeginContainer)) {
        const IContainerPlaylistItemPtr container = fInstance->GetFactory().CreateContainerPlaylistItem();
        container->SetTitle(m.captured(2));
        // The content is read before the container is added, and the inner call takes all lines up
        // to the closing one from the shared list.
        LoadData(container->GetPlaylist(), iLines, iReferenceDatabase, Inner(iContext));
        AddWithPending(iResult, container, ioPending);
    } else if (matches(cBeginRegionContainer)) {
        const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
            fInstance->GetFactory().CreateObjectByClassID(InterfaceID<IPlaylistItem>(),
                                                          QStringLiteral("RegionContainer")));
        if (!container)
            throw EIntfCastError();
        container->SetTitle(m.captured(2));
        LoadRegions(container, iLines, iReferenceDatabase, Inner(iContext));
        // Not the next item the directives before it mean: they stay for the one after it.
        iResult->Add(container);
    } else if (matches(cDummy) || matches(cSilence)) {
        // m holds the match of whichever of the two patterns succeeded.
        const bool dummy = m.regularExpression() == cDummy;
        IPlaylistItemPtr item;
        if (dummy)
            item = CreateObject<TDummyPlaylistItem>(fInstance);
        else
            item = CreateObject<TSilencePlaylistItem>(fInstance);
        if (m.capturedLength(2) > 0)
            item->SetDuration(StrToDuration(m.captured(2)));
        // What was written without a title comes back without one.
        item->SetTitle(m.captured(4));
        AddWithPending(iResult, item, ioPending);
    } else if (matches(cBreak)) {
        const auto item = CreateObject<TBreakPlaylistItem>(fInstance);
        if (m.capturedLength(2) > 0)
            item->SetTitle(m.captured(2));
        AddWithPending(iResult, item, ioPending);
    } else if (matches(cCommand)) {
        const auto item = CreateObject<TCommandPlaylistItem>(fInstance);
        item->SetCommand(m.captured(3));
        if (!m.captured(2).isEmpty())
            item->SetTitle(m.captured(2));
        // The command is kept as it is; a foreign source only causes a log entry.
        if (iContext.Foreign)
            LogForeignCommand(iContext.Filename.isEmpty() ? QStringLiteral("(data)") : iContext.Filename,
                              item->GetCommand());
        AddWithPending(iResult, item, ioPending);
    } else if (matches(cStream)) {
        const auto item = CreateObject<TStreamPlaylistItem>(fInstance);
        if (m.captured(1) != QStringLiteral("-"))
            item->SetDuration(StrToDuration(m.captured(1)));
        // Without a title in brackets the URL serves as the title.
        item->SetTitle(m.captured(3).isEmpty() ? m.captured(4) : m.captured(3));
        item->SetURL(m.captured(4));
        AddWithPending(iResult, item, ioPending);
    } else if (matches(cID)) {
        // Must start as true, since DatabaseItem only ever sets it to false.
        bool withPending = true;
        const IPlaylistItemPtr item =
            DatabaseItem(m.captured(1), m.captured(3), iReferenceDatabase, withPending);
        if (withPending)
            AddWithPending(iResult, item, ioPending);
        else
            iResult->Add(item);
    } else if (matches(cInclude)) {
        // Relative names resolve against the folder of the playlist and absolute ones stay. With
        // the base "/lists/day", "../jingles.m3u" becomes "/lists/jingles.m3u"; cleanPath removes
        // the "..".
        const QString name =
            QDir::cleanPath(QDir(iContext.BaseFolder).absoluteFilePath(m.captured(1).trimmed()));
        // The included items join this list directly. Waiting attributes are not applied to them
        // and stay for the next item of this file.
        iResult->Append(LoadNested(name, iReferenceDatabase, iContext), true);
    } else if (matches(cFixTime)) {
        const int hours = m.captured(1).toInt(), minutes = m.captured(2).toInt(),
                  seconds = m.captured(3).toInt();
        // The pattern only ensures two digits each, so "25:00:00" gets this far and is refused
        // here.
        if (hours > 23 || minutes > 59 || seconds > 59)
            throw EConvertError(QStringLiteral("'%1:%2:%3' is not a valid time")
                                    .arg(m.captured(1), m.captured(2), m.captured(3)));
        // 06:30:00 gives 23400 / 86400, about 0.27 of a day.
        ioPending.FixTime = (hours * 3600 + minutes * 60 + seconds) / 86400.0;
    } else if (matches(cColor)) {
        ioPending.HasColor = true;
        ioPending.Color = HTMLColorToColor(m.captured(1), 0xFFFFFF);
    } else if (matches(cType)) {
        // An unknown name resets the type to pitUnknown, which AddWithPending treats as not set; a
        // TYPE line before it is dropped as well.
        if (!TEnum<TPlaylistItemType>::FromKey(m.captured(1), ioPending.Type))
            ioPending.Type = TPlaylistItemType::pitUnknown;
    } else if (matches(cSPL)) {
        ioPending.SPL = m.captured(1);
        ioPending.PlainFile = false;
    } else if (!iLine.startsWith(QLatin1Char('#'))) {
        QString name = line;
        // Only local names are made absolute; treating any other location as a path would spoil
        // it.
        if (GetLocationKind(name) == TLocationKind::lkLocalFile)
            name = QDir::cleanPath(QDir(iContext.BaseFolder).absoluteFilePath(name));
        AddWithPending(iResult, FileItem(name, ioPending.PlainFile, iReferenceDatabase, iContext), ioPending);
    }
}

// Reads the part between BEGINREGIONCONTAINER and its end. LoadData takes each region's lines
// including ENDREGION, so this loop sees only what stands between regions. The caller has already
// checked that the object is a region container.
void TM3UPlaylistImporter::LoadRegions(const IInterfacePtr& iContainer, const IStringsPtr& iLines,
                                       const IDatabasePtr& iReferenceDatabase, const TContext& iContext) {
    const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iContainer);
    while (iLines->GetCount() > 0) {
        const QString line = TakeFirst(iLines);
        if (line == QStringLiteral("#Ondalis ENDREGIONCONTAINER"))
            return;
        const QRegularExpressionMatch match = cBeginRegion.match(line);
        // Lines between regions that open none are skipped without an error item.
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const uint region = match.captured(1).toUInt(&ok);
        // Checked before the cast to 8 bits, which would turn 256 into region 0. toUInt also fails
        // for numbers too large for it.
        if (!ok || region > 255)
            throw ERangeError();
        LoadData(container->GetContent(static_cast<std::uint8_t>(region)), iLines, iReferenceDatabase,
                 iContext);
    }
}

// Creates the item with an ID from the named database, or without a name from the reference
// database or else the first one. Failures do not throw but give an error item.
IPlaylistItemPtr TM3UPlaylistImporter::DatabaseItem(const QString& iID, const QString& iDatabaseID,
                                                    const IDatabasePtr& iReferenceDatabase,
                                                    bool& oAddWithPending) {
    IDatabasePtr database;
    if (!iDatabaseID.isEmpty()) {
        if (const IDatabaseListPtr databases = fInstance->GetDatabases()) {
            // The lock covers only the search in the list; the shared pointer keeps the database
            // alive after it.
            TUpdateObject::TReadLocker lock(*databases);
            database = databases->FindByUniqueID(iDatabaseID);
        }
    } else {
        database = ReferenceOrFirst(iReferenceDatabase);
    }
    const auto errorItem = [&](const QString& iTitle) {
        // An error item is added without the waiting attributes, which stay for the next real
        // item.
        oAddWithPending = false;
        return ErrorDummy(iTitle);
    };
    if (!database)
        return errorItem(Translate("Invalid database"));
    try {
        return database->CreatePlaylistItem(iID);
    } catch (const std::exception& e) {
        return errorItem(ExceptionMessage(e));
    }
}

// Loads a playlist file named by another one. An exception from here reaches the LoadData that
// reads the naming line and becomes an error item there, except for too deep nesting, which ends
// the import.
IPlaylistPtr TM3UPlaylistImporter::LoadNested(const QString& iFilename,
                                              const IDatabasePtr& iReferenceDatabase,
                                              const TContext& iContext) {
    const QFileInfo file(iFilename);
    const QString canonical =
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    // If A includes B and B includes A, the chain is A, B when A comes up again, and the second A
    // is refused.
    if (iContext.Chain.contains(canonical))
        throw EMessage(QStringLiteral("The playlist %1 includes itself").arg(iFilename));
    if (iContext.Chain.size() >= cMaxIncludeDepth)
        throw EMessage(QStringLiteral("Playlists are included more than %1 deep").arg(cMaxIncludeDepth));
    const IFileStorageClassPtr storageClass =
        FindPlaylistStorageClass(fInstance, InterfaceID<IPlaylistImporter>(), iFilename, QString());
    // Another M3U file goes on with the chain; other formats include no further files.
    if (storageClass->GetInstanceClass().InheritsFrom(ClassType())) {
        IPlaylistPtr result = NewPlaylist();
        // An included file counts as a level of nesting too, so containers and includes share one
        // depth limit.
        TContext nested = Inner(iContext);
        // Names inside the nested file are relative to its own folder, not to that of the file
        // naming it.
        nested.BaseFolder = file.absolutePath();
        nested.Chain.append(canonical);
        nested.Filename = iFilename;
        TUpdateObject::TUpdateLocker lock(*result);
        LoadData(result, FileLines(iFilename), iReferenceDatabase, nested);
        return result;
    }
    return CreatePlaylistFromFile(fInstance, iFilename);
}

IPlaylistItemPtr TM3UPlaylistImporter::FileItem(const QString& iFilename, bool iPlainFile,
                                                const IDatabasePtr& iReferenceDatabase,
                                                const TContext& iContext) {
    // A database that can look up files by name comes first: its item is used in place of one made
    // from the file, for playlist files too.
    if (iReferenceDatabase &&
        iReferenceDatabase->GetCapabilities().Contains(TDatabaseCapability::dcReverseLookup))
        if (IPlaylistItemPtr found = iReferenceDatabase->ReverseLookup(iFilename))
            return found;
    TFileImportTasks tasks = TFileImportTasks::All();
    // SPL data brings the cue positions.
    if (!iPlainFile)
        tasks.Exclude(TFileImportTask::fitAutoCue);
    IFactory& factory = fInstance->GetFactory();
    // A TXT file is handled as an ordinary file even if the factory counts it among the playlist
    // files.
    if (factory.IsPlaylistFile(iFilename) &&
        QFileInfo(iFilename).suffix().toUpper() != QStringLiteral("TXT")) {
        // The embedded playlist of a playlist file, loaded with the include chain so that a
        // file naming itself ends.
        const auto item = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(
            factory.CreateObjectByClassID(InterfaceID<IPlaylistItem>(), QStringLiteral("EmbeddedPlaylist")));
        if (!item)
            throw EIntfCastError();
        item->SetTitle(ExtractFileBaseName(iFilename));
        // If loading fails, the exception leaves before the item is returned, so no half-filled
        // embedded playlist is added.
        item->GetPlaylist()->Assign(LoadNested(iFilename, iReferenceDatabase, iContext));
        return item;
    }
    return CreatePlaylistItemFromFile(fInstance, iFilename, tasks, nullptr);
}

// Adds the item and applies the attributes collected for it. Every item added this way uses them
// up, so they affect one item only.
void TM3UPlaylistImporter::AddWithPending(const IPlaylistPtr& iResult, const IPlaylistItemPtr& iItem,
                                          TPending& ioPending) {
    if (ioPending.HasColor)
        iItem->SetColor(ioPending.Color);
    if (ioPending.Type != TPlaylistItemType::pitUnknown)
        iItem->SetItemType(ioPending.Type);
    iResult->Add(iItem);
    if (ioPending.FixTime >= 0) {
        iItem->SetTiming(TTiming::timHard);
        iItem->SetFixTime(ioPending.FixTime);
    }
    if (!ioPending.SPL.isEmpty()) {
        const QStringList fields = ioPending.SPL.split(QLatin1Char('|'));
        // The fields used go up to index 6, so shorter data is ignored as a whole.
        if (fields.size() > 6) {
            iItem->SetArtist(fields[0]);
            iItem->SetTitle(fields[1]);
            // Keeps the item's own duration when the field holds no number.
            iItem->SetDuration(StrToFloatAnySeparatorDef(fields[2], iItem->GetDuration()));
            if (iItem->IsCueable()) {
                // Fields 4 to 6 are milliseconds: "500", "12000" and "175000" set the cue-in to
                // 0.5, the ramp to 12 and the fade-out to 175 seconds.
                iItem->SetCuePosition(TCuePositionType::ptCueIn, Milliseconds(fields[4]));
                iItem->SetCuePosition(TCuePositionType::ptRamp1, Milliseconds(fields[5]));
                iItem->SetCuePosition(TCuePositionType::ptFadeOut, Milliseconds(fields[6]));
            }
        }
    }
    // Also sets PlainFile back to true, so the next file gets all import tasks again.
    ioPending = TPending();
}
