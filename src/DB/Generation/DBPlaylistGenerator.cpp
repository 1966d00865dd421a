/*
 * Builds the playlist of one hour from a template. The constructor reads settings, artist groups
 * and last uses; GenerateSinglePlaylist then makes two passes for a slot. The first fills the
 * ordinary positions through FillPosition and leaves placeholders for the fills, the second
 * replaces these once the gaps can be measured. A position's items gather in a selection, which
 * FinishSelection completes before it moves into the hour. Templates, items and last uses stay
 * cached between hours, while sub-playlist contents are dropped at each start because they belong
 * to fCurrentSlot.
 */
#include "DB/Generation/DBPlaylistGenerator.h"

#include "DB/Generation/GenerationPlaceholders.h"
#include "DB/Generation/GenerationSelection.h"
#include "DB/Templates/AdvertisingDBTemplateItem.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/RegionContainerDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QDateTime>

#include <cmath>
#include <set>

namespace {

// Artist keys: a to z made upper case, every other character as it is.
QString AsciiUpper(const QString& iText) {
    // Other letters keep their case, so "Zoë" becomes "ZOë". Keys match only if both sides went
    // through this function.
    QString result = iText;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

qint32 ConfigInteger(const IDBConnectionPtr& iDatabase, const QString& iName, qint32 iDefault) {
    bool ok = false;
    // An absent, empty or non-numeric setting gives the default; spaces around a number are
    // accepted.
    const qint32 value = iDatabase->GetConfigValue(iName, QString()).trimmed().toInt(&ok);
    return ok ? value : iDefault;
}

IStringsPtr LastUseParameters(TDateTime iReferenceSlot) {
    IStringsPtr parameters = std::make_shared<TStringsAdapter>();
    parameters->AddValue(QStringLiteral("get"), QStringLiteral("lastuse"));
    parameters->AddValue(QStringLiteral("reference"), DateTimeToISO(true, iReferenceSlot));
    return parameters;
}

const QString cRule = QString(80, QLatin1Char('='));

// What the cache holds under iID, else what iLoad gives, kept; a load that fails keeps
// nothing.
template <class T, class F>
T CachedLoad(std::map<QString, T>& ioCache, const QString& iID, F&& iLoad) {
    // A cached value is returned even if it is null, so iLoad runs again for an ID only after it
    // has thrown.
    if (const auto found = ioCache.find(iID); found != ioCache.end())
        return found->second;
    T result = iLoad();
    ioCache.emplace(iID, result);
    return result;
}

} // namespace

TDBPlaylistGenerator::TDBPlaylistGenerator(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase,
                                           TDateTime iReferenceSlot, const QString& iLogFileName)
    : fInstance(std::move(iInstance)), fDatabase(std::move(iDatabase)), fReferenceSlot(iReferenceSlot),
      fRandom(quint32(QDateTime::currentMSecsSinceEpoch())) {
    if (!iLogFileName.isEmpty()) {
        fLogFile.emplace(iLogFileName);
        if (!fLogFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The error text belongs to the file object, so it is copied before the object goes.
            const QString error = fLogFile->errorString();
            fLogFile.reset();
            throw EOSError(0, QStringLiteral("Cannot create file \"%1\". %2").arg(iLogFileName, error));
        }
    }

    const IStringsPtr folders = fDatabase->GetFolders(true);
    for (int i = 0; i < folders->GetCount(); ++i)
        fAllFolders.push_back({folders->GetName(i), folders->GetValueFromIndex(i), int(folders->GetData(i))});

    // These settings are read once, so a change in the database takes effect with the next
    // generator.
    fArtistSeparation = ConfigInteger(fDatabase, QStringLiteral("ArtistSeparation"), 2);
    fArtistSeparationPenalty = ConfigInteger(fDatabase, QStringLiteral("ArtistSeparationPenalty"), 1);
    fTitleSeparation = ConfigInteger(fDatabase, QStringLiteral("TitleSeparation"), 3);
    fTitleSeparationPenalty = ConfigInteger(fDatabase, QStringLiteral("TitleSeparationPenalty"), 1);
    fTrackSeparation = ConfigInteger(fDatabase, QStringLiteral("TrackSeparation"), 3);
    fTrackSeparationPenalty = ConfigInteger(fDatabase, QStringLiteral("TrackSeparationPenalty"), 2);
    const QString artistGroups = fDatabase->GetConfigValue(QStringLiteral("ArtistGroups"), QString());

    // Splits at "/" and ";" anywhere, but at "&", "feat." and "and" only between spaces: "A & B
    // feat. C" gives three names, while "R&B" and "Band" stay whole. Must be set before the groups
    // and last uses are read, since both split artist names.
    fArtistSplitRegExpr.setPattern(QStringLiteral("\\s*(/|\\s+&\\s+|\\s+feat\\.\\s+|\\s+and\\s+|;)\\s*"));
    fArtistSplitRegExpr.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    const IStringsPtr subPlaylists = fDatabase->GetSubPlaylists();
    for (int i = 0; i < subPlaylists->GetCount(); ++i)
        fSubPlaylists << subPlaylists->GetItem(i);

    fAdScheduler = std::make_unique<TDBAdvertisingScheduler>(fInstance, fDatabase);
    // The scheduler's messages go into the same log as the generator's own.
    fAdScheduler->OnLog = [this](TDBAdvertisingScheduler&, const QString& iText) { Log(iText); };

    // The groups come before the last uses: ReadLastUses expands each artist through them, and
    // without them a use would count for the named artist alone.
    ReadArtistGroups(artistGroups);
    ReadLastUses(QStringLiteral("/artists/"), true);
    ReadLastUses(QStringLiteral("/titles/"), false);

    fPlaylistItemCache = std::make_unique<TDBItemCache>(fInstance, fDatabase);
    // An item that cannot be made becomes an error item, so the problem shows up in the playlist
    // and the log and the position is still filled.
    fPlaylistItemCache->OnInvalidItem = [this](TDBItemCache&, const QString&, const QString& iMessage,
                                               IPlaylistItemPtr& oItem) {
        oItem = CreateErrorItem(iMessage, QString());
    };
}

TDBPlaylistGenerator::~TDBPlaylistGenerator() = default;

// Once a seed is set, GenerateSinglePlaylist no longer seeds from the clock. The sequence runs on
// from one hour to the next, so the same results need the same hours in the same order.
void TDBPlaylistGenerator::SetRandomSeed(quint32 iSeed) {
    fRandom.seed(iSeed);
    fFixedSeed = true;
}

int TDBPlaylistGenerator::Random(int iRange) {
    // Gives 0 to iRange - 1. An empty range gives 0, so callers must check that there is something
    // to choose from before using the result as an index.
    return iRange <= 0 ? 0 : int(fRandom.bounded(iRange));
}

// Reads an array of arrays of names. Every name of a group points to one shared list of all its
// keys: [["A & B", "C"]] makes A, B and C each lead to the list A, B, C. Elements of other types
// are skipped.
void TDBPlaylistGenerator::ReadArtistGroups(const QString& iText) {
    const IPersistentArrayPtr groups = ParseJSONArray(iText);
    for (int g = 0; g < groups->GetCount(); ++g) {
        const IPersistentStoragePtr group = groups->GetItem(g);
        if (!group || group->GetType() != TPersistentType::ptArray)
            continue;
        const IPersistentArrayPtr texts = group->AsArray();
        QStringList names;
        for (int t = 0; t < texts->GetCount(); ++t)
            if (const IPersistentStoragePtr text = texts->GetItem(t);
                text && text->GetType() == TPersistentType::ptString)
                names << SplitArtist(text->AsString()->GetValue());
        // Shared by pointer, so names appended to the list later are seen through each name that
        // leads to it.
        const auto list = std::make_shared<QStringList>(names);
        // A list that already took this group's names does not take them again: a name
        // repeated inside one group, or two names of an earlier group in this one, would
        // otherwise double keys and penalties.
        std::set<const QStringList*> extended;
        for (const QString& name : names) {
            // A name new to the map gets this group's list. A name known from an earlier group
            // keeps its old list, which is extended by this group's names.
            const auto found = fArtistGroups.find(name);
            if (found == fArtistGroups.end()) {
                fArtistGroups.emplace(name, list);
                continue;
            }
            // The name occurs twice within this group, which is no conflict.
            if (found->second == list)
                continue;
            Log(QStringLiteral("Warning: Artist ") + name +
                QStringLiteral(" appears in multiple artist groups"));
            if (extended.insert(found->second.get()).second)
                found->second->append(names);
        }
    }
}

// Fills the artist or title cache with the last use before generation starts. Artists are stored
// under each key of their groups, titles under the text as it is, so titles differing in case
// count as different.
void TDBPlaylistGenerator::ReadLastUses(const QString& iPath, bool iArtists) {
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        QStringLiteral("GET"), iPath, nullptr, LastUseParameters(fReferenceSlot), nullptr);
    const IPersistentArrayPtr rows = answer->AsArray();
    for (int i = 0; i < rows->GetCount(); ++i) {
        const IPersistentStoragePtr row = rows->GetItem(i);
        if (!row || row->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr object = row->AsObject();
        // A missing "LastUse" becomes 0, earlier than any real use.
        const TDateTime lastUse = ISOToDateTime(object->FindString(QStringLiteral("LastUse"), QString()), 0);
        const QString name = object->FindString(QStringLiteral("Name"), QString());
        const auto keep = [lastUse](std::unordered_map<QString, TDateTime>& ioCache, const QString& iKey) {
            // Several rows can lead to one key, for example two artists of the same group; the
            // latest use wins, whatever the order of the rows.
            auto [position, inserted] = ioCache.emplace(iKey, lastUse);
            if (!inserted && position->second < lastUse)
                position->second = lastUse;
        };
        if (iArtists) {
            for (const QString& key : ExpandArtistGroups(SplitArtist(name)))
                keep(fArtistCache, key);
        } else {
            keep(fTitleCache, name);
        }
    }
}

// ---- shared services -------------------------------------------------------------------

void TDBPlaylistGenerator::Log(const QString& iText) {
    // Without a log file the texts are dropped, so callers log without asking.
    if (!fLogFile)
        return;
    const QByteArray line = iText.toUtf8() + "\r\n";
    // A short write counts as a failure and throws, for example when the disk is full.
    if (fLogFile->write(line) != line.size())
        throw EOSError(0, QStringLiteral("I/O error: %1").arg(fLogFile->errorString()));
}

IDBTemplatePtr TDBPlaylistGenerator::GetTemplate(const QString& iID) {
    return CachedLoad(fTemplateCache, iID, [&] { return fDatabase->LoadTemplate(iID); });
}

IDBMusicTemplatePtr TDBPlaylistGenerator::GetMusicTemplate(const QString& iID) {
    return CachedLoad(fMusicTemplateCache, iID, [&] { return fDatabase->LoadMusicTemplate(iID); });
}

TItemCacheEntry* TDBPlaylistGenerator::GetItemCacheEntry(const QString& iID, TPlaylistItemType iItemType,
                                                         const QString& iTitle, const QString& iArtist,
                                                         TDateTime iLastUse) {
    // The map holds pointers to the entries, so an entry's address stays the same as the map
    // grows; folders keep such addresses. For a known ID the other arguments are ignored, which
    // protects a LastUse that RecordUse has moved on.
    std::unique_ptr<TItemCacheEntry>& entry = fItemCache[iID];
    if (!entry) {
        entry = std::make_unique<TItemCacheEntry>();
        entry->ID = iID;
        entry->ItemType = iItemType;
        entry->Title = iTitle;
        entry->Artist = iArtist;
        entry->LastUse = iLastUse;
    }
    return entry.get();
}

// Makes the playlist item when it is first needed, so candidates that are looked at but not chosen
// cost no request.
void TDBPlaylistGenerator::EnsureEntryItem(TItemCacheEntry& ioEntry) {
    if (!ioEntry.Item)
        ioEntry.Item = fPlaylistItemCache->CreatePlaylistItem(ioEntry.ID);
}

void TDBPlaylistGenerator::EnsureArtistGroups(TItemCacheEntry& ioEntry) {
    if (ioEntry.ArtistGroups)
        return;
    // Entries with the same artist, apart from the case of a to z, share one key list, so the name
    // is split and expanded once.
    std::shared_ptr<const QStringList>& keys = fArtistGroupCache[AsciiUpper(ioEntry.Artist)];
    if (!keys)
        keys = std::make_shared<const QStringList>(ExpandArtistGroups(SplitArtist(ioEntry.Artist)));
    ioEntry.ArtistGroups = keys;
}

void TDBPlaylistGenerator::EnsureAttributes(TItemCacheEntry& ioEntry) {
    if (ioEntry.AttributesLoaded)
        return;
    const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/items/%1/attributes").arg(ioEntry.ID), nullptr, nullptr,
        nullptr);
    // Set after the request, so a request that throws is tried again next time, while an answer
    // that is no object counts as loaded with no attributes.
    ioEntry.AttributesLoaded = true;
    if (!answer || answer->GetType() != TPersistentType::ptObject)
        return;
    const IPersistentObjectPtr object = answer->AsObject();
    const IStringsPtr names = object->GetNames();
    for (int i = 0; i < names->GetCount(); ++i)
        ioEntry.Attributes.emplace_back(names->GetItem(i), object->FindString(names->GetItem(i), QString()));
}

// Gives the upper case keys of all artists in a text; an empty text, or an empty piece such as the
// one after the slash in "A/", adds none.
QStringList TDBPlaylistGenerator::SplitArtist(const QString& iArtist) const {
    QStringList result;
    if (iArtist.isEmpty())
        return result;
    const QStringList pieces = iArtist.split(fArtistSplitRegExpr);
    // No separator was found, which ends the recursion. Pieces are shorter than the text they came
    // from, so it does end.
    if (pieces.size() == 1) {
        result << AsciiUpper(pieces.front());
        return result;
    }
    for (const QString& piece : pieces)
        result << SplitArtist(piece);
    return result;
}

// Replaces each name by all keys of its group, or by itself if it has none. The result can hold a
// key twice when two names belong to the same group.
QStringList TDBPlaylistGenerator::ExpandArtistGroups(const QStringList& iNames) const {
    QStringList result;
    for (const QString& name : iNames) {
        const QString key = AsciiUpper(name);
        if (const auto found = fArtistGroups.find(key); found != fArtistGroups.end())
            result << *found->second;
        else if (!key.isEmpty())
            result << key;
    }
    return result;
}

IPlaylistItemPtr TDBPlaylistGenerator::CreateErrorItem(const QString& iMessage, const QString& iDetail) {
    // The detail is also kept as the item's comment, so it can be read in the playlist when no log
    // is written.
    Log(iDetail.isEmpty() ? QStringLiteral("Error: %1").arg(iMessage)
                          : QStringLiteral("Error: %1 - %2").arg(iMessage, iDetail));
    IPlaylistItemPtr item = TErrorPlaylistItem::CreateWithMessage(fInstance, iMessage);
    item->SetComment(iDetail);
    return item;
}

// Loads a sub-playlist for fCurrentSlot once and then hands out the same object. What one template
// position removes from it is therefore gone for the positions after it.
IPlaylistPtr TDBPlaylistGenerator::GetSubPlaylistContent(int iSubPlaylist) {
    if (const auto found = fSubPlaylistCache.find(iSubPlaylist); found != fSubPlaylistCache.end())
        return found->second;
    IPlaylistPtr content = fDatabase->GetPlaylistEx(fCurrentSlot, fDatabase->GetStation(), iSubPlaylist);
    fSubPlaylistCache.emplace(iSubPlaylist, content);
    return content;
}

IPlaylistPtr TDBPlaylistGenerator::NewPlaylist() {
    return CreateObject<TPlaylist>(fInstance);
}

// Marks the item, and the items inside it, as used in the current hour, so that later picks see
// it. Artists and titles count wherever an item comes from; the cache entry is updated only for
// items of this database.
void TDBPlaylistGenerator::RecordUse(const IPlaylistItemPtr& iItem) {
    const QString database = fDatabase->GetUniqueID();
    ForEachItemRecursive(iItem, [&](const IPlaylistItemPtr& iUsed) {
        const QString artist = iUsed->GetArtist();
        if (!artist.isEmpty())
            for (const QString& key : ExpandArtistGroups(SplitArtist(artist)))
                fArtistCache[key] = fCurrentSlot;
        const QString title = iUsed->GetTitle();
        if (!title.isEmpty())
            fTitleCache[title] = fCurrentSlot;
        if (iUsed->GetDatabase() != database)
            return;
        const auto found = fItemCache.find(iUsed->GetDatabaseID());
        if (found == fItemCache.end())
            return;
        TItemCacheEntry& entry = *found->second;
        entry.LastUse = fCurrentSlot;
        // An item can be in several folders, and its place has to change in each of them.
        for (TFolderCacheEntry* folder : entry.InFolders)
            folder->MoveToEnd(&entry);
    });
}

// ---- one hour --------------------------------------------------------------------------

IPlaylistPtr TDBPlaylistGenerator::GenerateSinglePlaylist(const QString& iTemplateID,
                                                          const QString& iMusicTemplateID, TDateTime iSlot,
                                                          TTimeValue iTargetDuration,
                                                          IStringsPtr& oWarnings) {
    // A fresh sequence for each hour unless SetRandomSeed fixed one.
    if (!fFixedSeed)
        fRandom.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    // Set before anything is loaded: sub-playlists, advertising blocks, fixed times and recorded
    // uses all depend on it.
    fCurrentSlot = iSlot;
    fCurrentMusicTemplate.reset();
    // The cache is keyed by number without the slot, so contents left from another hour would be
    // taken for this one's.
    fSubPlaylistCache.clear();
    fImportedPlaylists.clear();

    IPlaylistPtr result = NewPlaylist();
    oWarnings = std::make_shared<TStringsAdapter>();
    // Not owning: its items pass on to the hour, which owns them.
    TSelection selection(*this, CreateObject<TPlaylist>(fInstance, false));
    // Outside the try blocks below: a template that cannot be loaded ends the whole hour, while an
    // error in one position becomes an error item there.
    fCurrentTemplate = GetTemplate(iTemplateID);
    Log(cRule);
    Log(cRule);
    Log(QStringLiteral("Generating playlist for %1, template %2")
            .arg(FormatDateTime(QStringLiteral("ddddd t"), iSlot), fCurrentTemplate->GetName()));
    Log(QString());

    QDate date;
    QTime time;
    DecodeDateTime(iSlot, date, time);
    // Qt counts from Monday as 1; the grid starts at 0, so Sunday is 6.
    const int dayIndex = date.dayOfWeek() - 1;
    const int hour = time.hour();

    for (int p = 0; p < fCurrentTemplate->GetCount(); ++p) {
        const IDBTemplateItemPtr t = fCurrentTemplate->GetItem(p);
        Log(cRule);
        Log(QStringLiteral("Template position %1").arg(p + 1));
        Log(QString());
        selection.Playlist->Clear();
        bool later = false;
        try {
            TWeekHourGrid grid{};
            TextToWeekHourGrid(t->GetHourRestrictions(), true, grid);
            if (!grid[std::size_t(dayIndex)][std::size_t(hour)]) {
                Log(QStringLiteral("Item skipped due to weekday/hour restrictions"));
                continue;
            }
            if (std::dynamic_pointer_cast<IRandomFillDBTemplateItem>(t) ||
                std::dynamic_pointer_cast<IMusicFillDBTemplateItem>(t)) {
                // How much a fill needs depends on what follows it, which is not known yet. The
                // placeholder keeps the template item and its place in the order.
                result->Add(THandleLaterPlaylistItem::Create(fInstance, t));
                later = true;
            } else {
                FillPosition(selection, t, iMusicTemplateID);
            }
            if (!later)
                Log(QString());
        } catch (const std::exception& e) {
            // Items the position had gathered before the error stay, followed by the error item.
            selection.Add(CreateErrorItem(ExceptionMessage(e), QString()));
            SaveBugReportInDebugMode(fInstance);
        }
        if (later)
            continue;
        // A position that yielded nothing gets no opener or closer either, and FinishSelection
        // needs a first item to set times on.
        if (selection.Count() > 0) {
            FinishSelection(selection, t);
            selection.MoveInto(result, -1);
        }
    }

    // The fills, now that the fixed times around them stand.
    bool startMarker = false;
    if (result->GetCount() > 0) {
        const TTiming first = result->GetItem(0)->GetTiming();
        // If the hour does not open with a fixed time, a temporary item pins its start, so that
        // gaps can be measured from there. For a slot at 14:00 the fraction of the day is 14/24.
        if (first != TTiming::timHard && first != TTiming::timSoft) {
            auto marker = CreateObject<TDummyPlaylistItem>(fInstance);
            marker->SetTiming(TTiming::timHard);
            marker->SetFixTime(iSlot - std::floor(iSlot));
            result->Insert(0, marker);
            startMarker = true;
        }
    }
    IPlaylistItemPtr endMarker;
    // The index does not move after a fill: the items put in at q are no placeholders and are
    // stepped over next, and if none came, the following item now stands at q.
    for (int q = 0; q < result->GetCount();) {
        const auto placeholder = std::dynamic_pointer_cast<IHandleLaterPlaylistItem>(result->GetItem(q));
        if (!placeholder) {
            ++q;
            continue;
        }
        const IDBTemplateItemPtr t = placeholder->GetTemplateItem();
        endMarker.reset();
        // A fill at the very end has no item after it to measure against, so a temporary one is
        // set to the start of the next hour, 15:00 for a slot at 14:00.
        if (q == result->GetCount() - 1) {
            auto marker = CreateObject<TDummyPlaylistItem>(fInstance);
            marker->SetTiming(TTiming::timHard);
            const TDateTime next = iSlot + 1.0 / 24;
            marker->SetFixTime(next - std::floor(next));
            result->Add(marker);
            endMarker = marker;
        }
        // Removed before measuring, so that index q means the item after the gap.
        result->Delete(q);
        TTimeValue target = t->GetDuration();
        // An open-ended fill takes the time missing before item q plus its extra duration: with 10
        // minutes missing and 1 minute extra the target is 11. Fills are handled from front to
        // back, so the items of earlier ones are already counted.
        if (t->GetInfinite())
            target = result->GetMetadata(q)->GetCalculatedDuration(TCalculatedDurationType::cdtUnderrun) +
                     t->GetField(QStringLiteral("ExtraDuration")).toDouble();
        selection.Playlist->Clear();
        try {
            if (const auto random = std::dynamic_pointer_cast<IRandomFillDBTemplateItem>(t)) {
                for (int picks = 0;;) {
                    // Tested before each pick, so a target of 0 picks nothing and the last item
                    // may run over: with items of 4 minutes and a target of 10, the sums 0, 4 and
                    // 8 lead to a third pick and a total of 12.
                    if (selection.Playlist->GetEffectiveDuration() >= target ||
                        selection.Playlist->GetEndTime() == -1)
                        break;
                    IPlaylistItemPtr item, opener, closer;
                    const bool picked = PickFromFolder(
                        random->GetFolder(), random->GetField(QStringLiteral("Recursive")).toBool(),
                        random->GetItemType(), random->GetAttributes(), iSlot, item, opener, closer);
                    selection.Add(opener);
                    selection.Add(item);
                    selection.Add(closer);
                    // A pick that failed fails the same way each time (an empty folder, nothing
                    // allowed this hour): one error item saying why stands for the position,
                    // not a column of them up to the fill limit.
                    if (!picked)
                        break;
                    // Ends the loop when the picks add too little time to reach the target, such
                    // as items of zero length.
                    if (++picks >= cFillLimit) {
                        selection.Add(
                            CreateErrorItem(QStringLiteral("Fill limit reached, giving up"), QString()));
                        break;
                    }
                }
            } else {
                LoadCurrentMusicTemplate(iMusicTemplateID);
                bool ok = false;
                // A block that is not a number counts as block 0.
                const int block = t->GetField(QStringLiteral("Block")).toString().toInt(&ok);
                FillWithMusic(selection, ok ? block : 0, target);
                ApplyTransitionRules(selection);
            }
        } catch (const std::exception& e) {
            selection.Add(CreateErrorItem(ExceptionMessage(e), QString()));
            SaveBugReportInDebugMode(fInstance);
        }
        if (selection.Count() > 0) {
            FinishSelection(selection, t);
            // Goes in where the placeholder stood, before the item that closes the gap.
            selection.MoveInto(result, q);
        }
    }
    // Each fill went in behind the start marker and before the end marker, so these are still
    // first and last and can be removed by position.
    if (startMarker)
        result->Delete(0);
    if (endMarker)
        result->Delete(result->GetCount() - 1);
    return result;
}

// Turns one template item into playlist items, chosen by the interface it supports. Problems are
// thrown, and the caller makes error items of them. Openers and closers found here belong to
// single picked items; those of the template position itself are added by FinishSelection.
void TDBPlaylistGenerator::FillPosition(TSelection& ioSelection, const IDBTemplateItemPtr& iItem,
                                        const QString& iMusicTemplateID) {
    IPlaylistItemPtr item, opener, closer;
    const auto addThree = [&] {
        ioSelection.Add(opener);
        ioSelection.Add(item);
        ioSelection.Add(closer);
    };
    IFactory& factory = fInstance->GetFactory();
    if (const auto random = std::dynamic_pointer_cast<IRandomDBTemplateItem>(iItem)) {
        PickFromFolder(random->GetFolder(), random->GetField(QStringLiteral("Recursive")).toBool(),
                       random->GetItemType(), random->GetAttributes(), fCurrentSlot, item, opener, closer);
        addThree();
    } else if (const auto specific = std::dynamic_pointer_cast<ISpecificDBTemplateItem>(iItem)) {
        ioSelection.Add(fPlaylistItemCache->CreatePlaylistItem(specific->GetItem()));
    } else if (const auto container = std::dynamic_pointer_cast<ISubPlaylistContainerDBTemplateItem>(iItem)) {
        const int n = container->GetSubPlaylist();
        const IPlaylistPtr content = GetSubPlaylistContent(n);
        const auto wrapper = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(
            factory.CreateObjectByClassID<IPlaylistItem>(QStringLiteral("Container")));
        if (!wrapper)
            throw EIntfCastError();
        // The wrapper gets copies, and the shared content is emptied further down. A later
        // position in this hour that asks for the same sub-playlist finds it empty.
        wrapper->GetPlaylist()->AssignCopy(content);
        // The template's own title wins, then the name of the sub-playlist. A number outside the
        // list of names gives an empty title instead of a read past its end.
        if (!container->GetTitle().isEmpty())
            wrapper->SetTitle(container->GetTitle());
        else if (n >= 0 && n < fSubPlaylists.size())
            wrapper->SetTitle(fSubPlaylists[n]);
        else
            wrapper->SetTitle(QString());
        wrapper->SetArtist(container->GetArtist());
        if (container->GetItemType() != TPlaylistItemType::pitUnknown)
            wrapper->SetItemType(container->GetItemType());
        content->Clear();
        ioSelection.Add(wrapper);
    } else if (const auto next = std::dynamic_pointer_cast<INextFromSubPlaylistDBTemplateItem>(iItem)) {
        const IPlaylistPtr content = GetSubPlaylistContent(next->GetSubPlaylist());
        if (content->GetCount() == 0)
            throw Exception(QStringLiteral("Sub-playlist %1 is empty.").arg(next->GetSubPlaylist()));
        // Held before it is deleted from the list, so the item survives. Two such positions for
        // one sub-playlist get its first and its second item.
        const IPlaylistItemPtr first = content->GetItem(0);
        content->Delete(0);
        ioSelection.Add(first);
    } else if (const auto all = std::dynamic_pointer_cast<IAllFromSubPlaylistDBTemplateItem>(iItem)) {
        const IPlaylistPtr copy = NewPlaylist();
        copy->AssignCopy(GetSubPlaylistContent(all->GetSubPlaylist()));
        ioSelection.AddPlaylist(copy);
    } else if (std::dynamic_pointer_cast<IBaseDummyDBTemplateItem>(iItem)) {
        const IPlaylistItemPtr dummy = CreateObject<TDummyPlaylistItem>(fInstance);
        dummy->SetTitle(iItem->GetField(QStringLiteral("ItemTitle")).toString());
        dummy->SetArtist(iItem->GetField(QStringLiteral("ItemArtist")).toString());
        dummy->SetItemType(TPlaylistItemType(iItem->GetField(QStringLiteral("ItemType")).toInt()));
        dummy->SetColor(TColor(iItem->GetField(QStringLiteral("ItemColor")).toUInt()));
        dummy->SetDuration(iItem->GetDuration());
        ioSelection.Add(dummy);
    } else if (std::dynamic_pointer_cast<IMusicOneSongDBTemplateItem>(iItem)) {
        LoadCurrentMusicTemplate(iMusicTemplateID);
        int index = 0;
        bool reset = false;
        GetMusicBlockItem(iItem->GetField(QStringLiteral("Block")).toInt(), true, false, true, item, opener,
                          closer, index, reset);
        addThree();
    } else if (std::dynamic_pointer_cast<IMusicBlockDBTemplateItem>(iItem)) {
        LoadCurrentMusicTemplate(iMusicTemplateID);
        // Both variables live outside the loop, so what one call leaves in them is there for the
        // next.
        int index = 0;
        bool reset = false;
        const int block = iItem->GetField(QStringLiteral("Block")).toInt();
        while (GetMusicBlockItem(block, false, false, false, item, opener, closer, index, reset))
            addThree();
        // Applied once the block is complete, as the rules concern neighbouring items.
        ApplyTransitionRules(ioSelection);
    } else if (const auto regional = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(iItem)) {
        ioSelection.Add(BuildRegionContainer(*regional));
    } else if (std::dynamic_pointer_cast<IAdvertisingDBTemplateItem>(iItem)) {
        ioSelection.AddPlaylist(
            fAdScheduler->GetAdBlock(iItem->GetField(QStringLiteral("Block")).toInt(), fCurrentSlot));
    } else {
        const auto object = std::dynamic_pointer_cast<TInstanceObject>(iItem);
        throw Exception(QStringLiteral("Invalid template item type: %1")
                            .arg(object ? object->GetObjectClassID() : QString()));
    }
}

// Makes one container with a separate content for each region, taken from the sub-playlist that
// the template assigns to it.
IPlaylistItemPtr TDBPlaylistGenerator::BuildRegionContainer(IRegionContainerDBTemplateItem& iItem) {
    const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
        fInstance->GetFactory().CreateObjectByClassID<IPlaylistItem>(QStringLiteral("RegionContainer")));
    if (!container)
        throw EIntfCastError();
    // Entry 0 of the instance's list is the common programme.
    const int regions = std::min(fInstance->GetRegions()->GetCount() - 1, 255);
    for (int region = 1; region <= regions; ++region) {
        const auto number = std::uint8_t(region);
        // Copies: two regions mapped to one sub-playlist must not share item objects, each of
        // which plays on one output only.
        container->GetContent(number)->AssignCopy(GetSubPlaylistContent(iItem.GetSubPlaylist(number)));
    }
    // An empty title leaves the container with the one it was created with, whereas the artist is
    // set even if empty.
    if (!iItem.GetTitle().isEmpty())
        container->SetTitle(iItem.GetTitle());
    container->SetArtist(iItem.GetArtist());
    if (iItem.GetItemType() != TPlaylistItemType::pitUnknown)
        container->SetItemType(iItem.GetItemType());
    container->SetAutoFillMethod(iItem.GetAutoFillMethod());
    return container;
}

// Adds what belongs to the position as a whole, and requires at least one item. The order matters:
// opener and closer come first so that they count and lie inside a container, and the timing comes
// last so that it reaches the item that ends up in front.
void TDBPlaylistGenerator::FinishSelection(TSelection& ioSelection, const IDBTemplateItemPtr& iItem) {
    if (IsTemplateItemIDSet(iItem->GetOpener()))
        ioSelection.Insert(0, fPlaylistItemCache->CreatePlaylistItem(iItem->GetOpener()));
    if (IsTemplateItemIDSet(iItem->GetCloser()))
        ioSelection.Add(fPlaylistItemCache->CreatePlaylistItem(iItem->GetCloser()));
    const TDBTemplateItemOptions options = iItem->GetOptions();
    // A single song with an opener already makes two items, so "if many" wraps it.
    if (options.Contains(TDBTemplateItemOption::tioContainerAlways) ||
        (options.Contains(TDBTemplateItemOption::tioContainerIfMany) && ioSelection.Count() >= 2)) {
        const auto wrapper = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(
            fInstance->GetFactory().CreateObjectByClassID<IPlaylistItem>(QStringLiteral("Container")));
        if (!wrapper)
            throw EIntfCastError();
        wrapper->GetPlaylist()->Append(ioSelection.Playlist, true);
        ioSelection.Playlist->Clear();
        ioSelection.Playlist->Add(wrapper);
    }
    const TTiming timing = iItem->GetTiming();
    if (timing == TTiming::timHard || timing == TTiming::timSoft) {
        // One fixed time is enough, as the other items follow the first. This is the container if
        // one was made, else the opener if there is one.
        const IPlaylistItemPtr first = ioSelection.Playlist->GetItem(0);
        first->SetTiming(timing);
        // The template's time is an offset from the slot: half an hour at 14:00 gives 14:30.
        // Dropping the whole days leaves the time of day, so 90 minutes at 23:00 gives 0:30.
        const TDateTime fixed = iItem->GetFixTime() + fCurrentSlot;
        first->SetFixTime(fixed - std::floor(fixed));
        first->SetFixTimeFrame(iItem->GetFixTimeFrame());
    } else if (timing == TTiming::timBacktimed || timing == TTiming::timExcluded) {
        // These timings hold for each item separately, so they are set on all of them.
        for (int i = 0; i < ioSelection.Count(); ++i)
            ioSelection.Playlist->GetItem(i)->SetTiming(timing);
    }
}
