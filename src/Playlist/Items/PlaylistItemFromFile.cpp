/*
 * Turns a file into a playlist entry. Text files become dummy items, playlist files become
 * embedded playlists, and the rest become file items, unless a database already knows the file.
 * For a file item the name is parsed first; then its own metadata file, or else tags, duration,
 * native tags, cue numbers and a cue sheet fill in the rest. Each source of cue points found on
 * the way shrinks the set that the auto cue engine still has to search. Failures while reading
 * metadata are swallowed, so a damaged file still gives an item with at least its file name and
 * title.
 */
#include "Playlist/Items/PlaylistItemFromFile.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Audio/FileTypeHandlerInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/FileRoutines.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Files/FileStorage.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

using T = TCuePositionType;

// The points that auto cue searches when neither markers nor the file name supply them.
const TCuePositionTypes cDefaultAutoCuePoints{T::ptCueIn, T::ptFadeOut, T::ptCueOut};

// Errors of reading a file's tags and audio leave the item as far as it got.
template <class F>
void Tolerant(F&& iStep) {
    // An exception skips only the rest of this one step; what the step did before it stays, and
    // the caller goes on.
    try {
        iStep();
    } catch (const std::exception&) {
    }
}

// The first three numbers are tenths. With 5, 120, 35 and 2 and a duration of 200, cue-in is 0.5,
// the first ramp 12.0, and the fade-out 200 - 3.5 = 196.5. The fourth number picks the point that
// the third one sets: 0 for start-next, 1 to 9 for fade-out, 10 for cue-out; others set nothing.
void ApplyCueNumbers(IFilePlaylistItem& iItem, const qint64 (&iNumbers)[4]) {
    iItem.SetCuePosition(T::ptCueIn, iNumbers[0] / 10.0);
    iItem.SetCuePosition(T::ptRamp1, iNumbers[1] / 10.0);
    const TTimeValue duration = iItem.GetDuration();
    // The third number counts back from the end, so it is useless without a known duration. Cue-in
    // and ramp are already set by then.
    if (duration <= 0 || iNumbers[2] <= 0)
        return;
    // A distance longer than the file is held at the start.
    const TTimeValue position = std::max<TTimeValue>(0, duration - iNumbers[2] / 10.0);
    const qint64 kind = iNumbers[3];
    if (kind >= 1 && kind <= 9)
        iItem.SetCuePosition(T::ptFadeOut, position);
    else if (kind == 0)
        iItem.SetCuePosition(T::ptStartNext, position);
    else if (kind == 10)
        iItem.SetCuePosition(T::ptCueOut, position);
}

// The steps build on each other, so their order matters: the duration must be known before the cue
// numbers are applied, and the engine comes last because it needs to know which points are still
// open.
void ReadMetadata(const IInstanceDataPtr& iInstance, const IFilePlaylistItemPtr& iItem,
                  TFileImportTasks iTasks, const TFilenameConvention& iConvention) {
    IFactory& factory = iInstance->GetFactory();
    const IFileTypeHandlerPtr handler = iItem->GetFileTypeHandler();
    // Without a handler the set is empty, so each test below also keeps a null handler from being
    // called.
    const TFileTypeHandlerCapabilities capabilities =
        handler ? handler->GetCapabilities() : TFileTypeHandlerCapabilities{};
    // Tags that were read successfully are taken as complete: default type, duration, file name
    // cues, normalization and auto cue are all skipped.
    if (iTasks.Contains(TFileImportTask::fitTags) &&
        capabilities.Contains(TFileTypeHandlerCapability::fthcReadTags) && handler->ReadTags())
        return;
    iItem->SetItemType(factory.GetDefaultItemType());
    if (iTasks.Contains(TFileImportTask::fitDuration) &&
        capabilities.Contains(TFileTypeHandlerCapability::fthcReadDuration))
        handler->ReadDuration();
    TCuePositionTypes autoCuePoints = cDefaultAutoCuePoints;
    bool amplificationFound = false;
    if (iTasks.Contains(TFileImportTask::fitNativeTags) &&
        capabilities.Contains(TFileTypeHandlerCapability::fthcReadNativeTags)) {
        bool cueMarkersFound = false;
        handler->ReadNativeTagsEx(cueMarkersFound, amplificationFound);
        // Markers in the file replace the automatic search altogether, even if they cover only
        // some of the points.
        if (cueMarkersFound)
            autoCuePoints = {};
    }
    // Takes out just the points that UpdateTilde reports. If it reports only the cue-out, cue-in
    // and fade-out are still searched.
    if (iTasks.Contains(TFileImportTask::fitTilde))
        autoCuePoints = TCuePositionTypes::FromBits(autoCuePoints.Bits() & ~iItem->UpdateTilde().Bits());
    // Comes after the native tags, so numbers in the file name overwrite a cue-in or ramp read
    // from them.
    if (iConvention.HasCueNumbers) {
        ApplyCueNumbers(*iItem, iConvention.CueNumbers);
        autoCuePoints = {};
    }
    const bool normalize = iTasks.Contains(TFileImportTask::fitNormalize);
    const bool autoCue = iTasks.Contains(TFileImportTask::fitAutoCue);
    if (!normalize && !autoCue)
        return;
    // Only the first registered engine is used. Without one, normalization and auto cue are
    // silently left out.
    const std::vector<IFactoryClassPtr> engines = factory.GetClasses<IAutoCueEngine>();
    if (engines.empty())
        return;
    const auto engine = std::dynamic_pointer_cast<IAutoCueEngine>(engines.front()->CreateInstance(iInstance));
    if (!engine)
        return;
    // The task alone is not enough: the import option must be on as well, and a gain found in the
    // native tags is left as it is.
    if (normalize && factory.GetFileImportOptions().Contains(TFileImportOption::fioNormalize) &&
        !amplificationFound) {
        const double peak =
            engine->GetPeakLevel(iItem->CreateFileData(), std::make_shared<TDummyProgressIndicator>());
        // A silent file has no peak to raise to the target: +999 dB would turn its samples
        // into infinities.
        if (peak > IAutoCueEngine::cPeakLevelSilent) {
            const double target = iInstance->GetConfig()->ReadFloat(
                cMainCategory, QStringLiteral("Normalization"), QStringLiteral("PeakTargetLevel"), 0);
            // The gain is the distance to the target: a peak of -4 dB and a target of -1 dB give
            // +3 dB.
            iItem->SetAmplification(target - peak);
        }
    }
    // An empty set means that every point was already supplied, so the engine is not started.
    if (autoCue && iItem->GetCapabilities().Contains(TPlaylistItemCapability::picAutoCue) &&
        !autoCuePoints.IsEmpty())
        engine->PerformAutoCueSelective(iItem, autoCuePoints);
}

} // namespace

// Cuts the name from the outside in. With ID extraction and artist/title parsing on, "Abba -
// Waterloo [5-120-35-2]##X7" first loses the external ID "X7", then the four cue numbers, and
// leaves artist "Abba" and title "Waterloo". The ID must go first, because the cue number pattern
// is tied to the end of the name.
TFilenameConvention ParseFilenameConvention(const QString& iBaseName, bool iFilenameAsExternalID,
                                            bool iExtractExternalID, bool iArtistTitleFromFilename) {
    // The first group is greedy, so the last "##" splits: "a##b##c" gives title "a##b" and ID "c".
    static const QRegularExpression cExternalID(QStringLiteral("(.*)##(.*)"));
    static const QRegularExpression cCueNumbers(QStringLiteral("(.*)\\s+\\[(\\d+)-(\\d+)-(\\d+)-(\\d+)\\]$"));
    // Tried before the plain double dash, which would keep the tilde and the text after it in the
    // title.
    static const QRegularExpression cDoubleDashTilde(QStringLiteral("(.*)\\s+--\\s+(.*)~.*"));
    static const QRegularExpression cDoubleDash(QStringLiteral("(.*)\\s+--\\s+(.*)"));
    // Tried before the plain dash, whose greedy first group would otherwise swallow
    // "Title - 1999" and leave the year as the title.
    static const QRegularExpression cDashYear(QStringLiteral("^(.*)\\s+-\\s+(.*)\\s+-\\s+(\\d\\d\\d\\d)$"));
    // Splits at the last dash: "A - B - C" gives artist "A - B" and title "C".
    static const QRegularExpression cDash(QStringLiteral("(.*)\\s+-\\s+(.*)"));
    // Numbers before the artist and before the title are dropped: "01 (Artist) 12 Title" gives
    // "Artist" and "Title".
    static const QRegularExpression cParenthesised(
        QStringLiteral("^(\\d+\\s+)?\\((.*)\\)\\s+(\\d\\d?\\s+)?(.*)"));

    TFilenameConvention result;
    QString title = iBaseName;
    // The whole name becomes the ID and also stays the title, and "##" is then not split.
    if (iFilenameAsExternalID) {
        result.ExternalID = title;
    } else if (iExtractExternalID) {
        if (const auto match = cExternalID.match(title); match.hasMatch()) {
            title = match.captured(1);
            result.ExternalID = match.captured(2);
        }
    }
    if (iArtistTitleFromFilename) {
        if (const auto match = cCueNumbers.match(title); match.hasMatch()) {
            title = match.captured(1);
            result.HasCueNumbers = true;
            // Digits too many for 64 bits are read as 0.
            for (int i = 0; i < 4; ++i)
                result.CueNumbers[i] = match.captured(2 + i).toLongLong();
        }
        QRegularExpressionMatch match;
        // The first pattern that fits decides, from the most specific to the loosest. If none
        // fits, the name stays the title and the artist is empty.
        if ((match = cDoubleDashTilde.match(title)).hasMatch() ||
            (match = cDoubleDash.match(title)).hasMatch()) {
            result.Artist = match.captured(1);
            title = match.captured(2);
        } else if ((match = cDashYear.match(title)).hasMatch()) {
            result.Artist = match.captured(1);
            title = match.captured(2);
            result.Year = match.captured(3);
        } else if ((match = cDash.match(title)).hasMatch()) {
            result.Artist = match.captured(1);
            title = match.captured(2);
        } else if ((match = cParenthesised.match(title)).hasMatch()) {
            result.Artist = match.captured(2);
            title = match.captured(4);
        }
    }
    result.Title = title;
    return result;
}

// Lines starting with a known keyword set a field, and a repeated keyword overwrites the earlier
// value. All other lines, blank ones included, form the comment, each ended with CR LF: "#TITLE
// News" and "Hello" give the title "News" and the comment "Hello" plus a line end.
IPlaylistItemPtr CreateTextPlaylistItem(const IInstanceDataPtr& iInstance, const QString& iFilename) {
    // The keywords are case-sensitive and need white space after them; "#title News" goes into the
    // comment.
    static const QRegularExpression cTitle(QStringLiteral("^#TITLE\\s+(.*)"));
    static const QRegularExpression cArtist(QStringLiteral("^#ARTIST\\s+(.*)"));
    static const QRegularExpression cDuration(QStringLiteral("^#DURATION\\s+(.*)"));
    const QStringList lines = ReadTextFileLines(iFilename);
    const auto item = CreateObject<TDummyPlaylistItem>(iInstance);
    TUpdateObject::TUpdateLocker lock(*item);
    // Stands unless a #TITLE line follows.
    item->SetTitle(ExtractFileBaseName(QFileInfo(iFilename).filePath()));
    QString comment;
    for (const QString& line : lines) {
        QRegularExpressionMatch match;
        if ((match = cTitle.match(line)).hasMatch())
            item->SetTitle(match.captured(1));
        else if ((match = cArtist.match(line)).hasMatch())
            item->SetArtist(match.captured(1));
        else if ((match = cDuration.match(line)).hasMatch())
            item->SetDuration(StrToDuration(match.captured(1)));
        else
            comment += line + QStringLiteral("\r\n");
    }
    item->SetComment(comment);
    return item;
}

IFilePlaylistItemPtr CreateFilePlaylistItem(const IInstanceDataPtr& iInstance, const QString& iFilename,
                                            TFileImportTasks iTasks) {
    QString filename = iFilename;
    // The shortcut is resolved before anything else, so that the database lookup, the parsed name
    // and the cue sheet path all use the target file.
    if (QFileInfo(filename).suffix().toUpper() == QStringLiteral("LNK"))
        filename = ResolveShellLink(filename);

    if (iTasks.Contains(TFileImportTask::fitDatabaseLookup)) {
        const IDatabaseListPtr databases = iInstance->GetDatabases();
        // The list is copied under its read lock and searched after the lock is released, so a
        // slow lookup does not block it. The shared pointers keep the databases alive meanwhile.
        std::vector<IDatabasePtr> candidates;
        if (databases) {
            TUpdateObject::TReadLocker lock(*databases);
            for (int i = 0; i < databases->GetCount(); ++i)
                candidates.push_back(databases->GetItem(i));
        }
        // The first database that returns a file item wins. That item is returned as it is,
        // without reading the file's metadata.
        for (const IDatabasePtr& database : candidates)
            if (database && database->GetCapabilities().Contains(TDatabaseCapability::dcReverseLookup))
                if (const auto found =
                        std::dynamic_pointer_cast<IFilePlaylistItem>(database->ReverseLookup(filename)))
                    return found;
    }

    IFactory& factory = iInstance->GetFactory();
    const TFileImportOptions options = factory.GetFileImportOptions();
    const auto item = CreateObject<TFilePlaylistItem>(iInstance);
    // Held until the item is returned, so all the changes below belong to one update.
    TUpdateObject::TUpdateLocker lock(*item);
    item->SetFilename(filename);
    const TFilenameConvention convention = ParseFilenameConvention(
        ExtractFileBaseName(filename), options.Contains(TFileImportOption::fioFilenameAsExternalID),
        options.Contains(TFileImportOption::fioExtractExternalID),
        options.Contains(TFileImportOption::fioArtistTitleFromFilename));
    if (!convention.ExternalID.isEmpty())
        item->SetExternalID(convention.ExternalID);
    item->SetTitle(convention.Title);
    // An empty artist or year means that the name held none, so nothing is written for it.
    if (!convention.Artist.isEmpty())
        item->SetArtist(convention.Artist);
    if (!convention.Year.isEmpty())
        item->GetAttributes()->SetValue(Translate("Year"), convention.Year);

    // LoadKMD runs only when its task is asked for. When it succeeds, neither the file's tags nor
    // a cue sheet is read.
    if (!(iTasks.Contains(TFileImportTask::fitKMD) && item->LoadKMD())) {
        Tolerant([&] { ReadMetadata(iInstance, item, iTasks, convention); });
        // The ending is added to the full name: "song.wav" looks for "song.wav.cue". The sheet is
        // loaded in a step of its own after the metadata, so it is still read when the metadata
        // failed.
        const QString cueSheet = filename + QStringLiteral(".cue");
        if (QFileInfo::exists(cueSheet))
            Tolerant([&] { item->GetCueData()->LoadFromCueSheet(cueSheet); });
    }
    return item;
}

// iTasks matters only for file items and iReferenceDatabase only for playlists.
IPlaylistItemPtr CreatePlaylistItemFromFile(const IInstanceDataPtr& iInstance, const QString& iFilename,
                                            TFileImportTasks iTasks, const IDatabasePtr& iReferenceDatabase) {
    if (QFileInfo(iFilename).suffix().toUpper() == QStringLiteral("TXT"))
        return CreateTextPlaylistItem(iInstance, iFilename);
    IFactory& factory = iInstance->GetFactory();
    if (factory.IsPlaylistFile(iFilename)) {
        const auto item = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(
            factory.CreateObjectByClassID(InterfaceID<IPlaylistItem>(), QStringLiteral("EmbeddedPlaylist")));
        // The cast gives null both when no object was made and when it is not a container.
        if (!item)
            throw EIntfCastError();
        item->SetTitle(ExtractFileBaseName(iFilename));
        // Not wrapped in Tolerant: a playlist that cannot be loaded raises to the caller instead
        // of giving an empty item.
        item->GetPlaylist()->LoadFromFileEx(iFilename, QString(), iReferenceDatabase, nullptr);
        return item;
    }
    return CreateFilePlaylistItem(iInstance, iFilename, iTasks);
}
