// Picking one item of a folder under the separation rules.
#include "DB/Generation/DBPlaylistGenerator.h"

#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A last use of 0 marks an item without a recorded use; it is shown as a word because formatting
// it would print a meaningless date.
QString LastUseText(TDateTime iLastUse) {
    return iLastUse == 0 ? QStringLiteral("never") : FormatDateTime(QStringLiteral("ddddd tt"), iLastUse);
}

// Whole hours from iTime to iSlot, halves to the even neighbour.
qint32 HourDistance(TDateTime iSlot, TDateTime iTime) {
    // TDateTime counts days, so the factor 24 gives hours. The result is negative when iTime lies
    // after iSlot.
    const double hours = std::nearbyint((iSlot - iTime) * 24);
    // Written as a negated range test so that NaN, for which both comparisons are false, raises as
    // well. Converting a double outside the range of qint32 would be undefined.
    if (!(hours >= std::numeric_limits<qint32>::min() && hours <= std::numeric_limits<qint32>::max()))
        throw ERangeError();
    return qint32(hours);
}

// iPenalty × (iSeparation − iDistance), raising on overflow.
qint32 ShortfallPenalty(qint32 iPenalty, qint32 iSeparation, qint32 iDistance) {
    // A distance equal to the separation gives 0. With a penalty of 2 and a separation of 3, a
    // distance of 1 gives 2 × (3 − 1) = 4. A negative distance makes the shortfall larger than the
    // separation itself.
    qint32 shortfall = 0;
    qint32 result = 0;
    if (__builtin_sub_overflow(iSeparation, iDistance, &shortfall) ||
        __builtin_mul_overflow(iPenalty, shortfall, &result))
        throw EIntOverflow();
    return result;
}

// Raises instead of wrapping: a sum that wrapped to a negative number would win in PickFromFolder,
// which looks for the smallest penalty.
qint32 CheckedAdd(qint32 iA, qint32 iB) {
    qint32 result = 0;
    if (__builtin_add_overflow(iA, iB, &result))
        throw EIntOverflow();
    return result;
}

} // namespace

// Searches by ID and gives an empty name for a folder that is not in fAllFolders.
QString TDBPlaylistGenerator::FolderName(const QString& iFolder) const {
    for (const TFolderLine& line : fAllFolders)
        if (line.ID == iFolder)
            return line.Name;
    return QString();
}

// Loads a folder on its first use and answers later calls from fFolderCache. The recursion flag is
// part of the key, so the same folder with and without its subfolders makes two separate entries.
// The cache owns the entry; the caller only borrows the pointer.
TFolderCacheEntry* TDBPlaylistGenerator::DoLoadFolder(const QString& iFolder, bool iRecursive) {
    const TFolderKey key(iFolder, iRecursive);
    if (const auto found = fFolderCache.find(key); found != fFolderCache.end())
        return found->second.get();
    Log(QStringLiteral("Loading folder \"%1\" (%2), recursive=%3")
            .arg(FolderName(iFolder), iFolder,
                 iRecursive ? QStringLiteral("True") : QStringLiteral("False")));
    Log(QString());
    auto entry = std::make_unique<TFolderCacheEntry>(iFolder);
    LoadFolderItems(iFolder, *entry);
    if (iRecursive) {
        // Parents stand before their children in fAllFolders, so all descendants form one run
        // directly behind the folder, ending at the first line that is not deeper. With the depths
        // 1, 2, 3, 2, 1 and the first line as the folder, the next three are loaded and the last
        // is not. A folder that is not listed contributes just its own items.
        const auto listed = std::find_if(fAllFolders.begin(), fAllFolders.end(),
                                         [&](const TFolderLine& iLine) { return iLine.ID == iFolder; });
        if (listed != fAllFolders.end())
            for (auto child = listed + 1; child != fAllFolders.end() && child->Depth > listed->Depth; ++child)
                LoadFolderItems(child->ID, *entry);
    }
    // Opener and closer come from the requested folder alone, even with recursion. An answer that
    // is null or not an object leaves both unset.
    const IPersistentStoragePtr config = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/folders/%1/config/").arg(iFolder), nullptr, nullptr, nullptr);
    if (config && config->GetType() == TPersistentType::ptObject) {
        const IPersistentObjectPtr values = config->AsObject();
        const QString opener = values->FindString(QStringLiteral("Opener"), QString());
        if (!opener.isEmpty())
            entry->SetOpener(fPlaylistItemCache->CreatePlaylistItem(opener));
        const QString closer = values->FindString(QStringLiteral("Closer"), QString());
        if (!closer.isEmpty())
            entry->SetCloser(fPlaylistItemCache->CreatePlaylistItem(closer));
    }
    std::vector<TItemCacheEntry*>& items = entry->Items();
    const int count = int(items.size());
    // Shuffles before sorting: position i swaps with a random one of the entries from i on. The
    // sort below compares nothing but the last use, so without this step items with equal values,
    // such as those never used, would have no random order.
    for (int i = 0; i < count; ++i)
        std::swap(items[std::size_t(i)], items[std::size_t(i) + std::size_t(Random(count - i))]);
    // Never used items, with 0, come first. PickFromFolder depends on this ascending order both
    // for ending its search early and for preferring the front of the candidates.
    std::sort(items.begin(), items.end(),
              [](const TItemCacheEntry* iA, const TItemCacheEntry* iB) { return iA->LastUse < iB->LastUse; });
    if (Logging()) {
        Log(QStringLiteral("Items in this folder:"));
        Log(QString());
        for (const TItemCacheEntry* item : items)
            Log(QStringLiteral("%1  %2  Last use: %3")
                    .arg(item->ID.left(10), -10)
                    .arg(item->Title.left(40), -40)
                    .arg(LastUseText(item->LastUse)));
        Log(QString());
    }
    TFolderCacheEntry* result = entry.get();
    // The entry is cached only once it is complete, so after a request that raises, the next call
    // loads the folder again.
    fFolderCache.emplace(key, std::move(entry));
    return result;
}

// Appends to ioEntry without clearing it, since DoLoadFolder calls this for the folder and then
// for each descendant to collect them in one list. The item entries come from GetItemCacheEntry;
// the folder list holds plain pointers to them.
void TDBPlaylistGenerator::LoadFolderItems(const QString& iFolder, TFolderCacheEntry& ioEntry) {
    const IStringsPtr parameters = std::make_shared<TStringsAdapter>();
    parameters->AddValue(QStringLiteral("reference"), DateTimeToISO(true, fReferenceSlot));
    const IPersistentArrayPtr rows =
        fDatabase
            ->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/folders/%1/items/").arg(iFolder),
                             nullptr, parameters, nullptr)
            ->AsArray();
    for (int i = 0; i < rows->GetCount(); ++i) {
        const IPersistentStoragePtr row = rows->GetItem(i);
        if (!row || row->GetType() != TPersistentType::ptObject)
            continue;
        const IPersistentObjectPtr object = row->AsObject();
        TPlaylistItemType type = TPlaylistItemType::pitUnknown;
        // An item with an unknown type key stays in the list as pitUnknown. It can then be picked
        // when any type is accepted, but not when a certain type is wanted.
        if (!TEnum<TPlaylistItemType>::FromKey(object->FindString(QStringLiteral("Type"), QString()), type))
            type = TPlaylistItemType::pitUnknown;
        TItemCacheEntry* e =
            GetItemCacheEntry(object->FindString(QStringLiteral("_id"), QString()), type,
                              object->FindString(QStringLiteral("Title"), QString()),
                              object->FindString(QStringLiteral("Artist"), QString()),
                              ISOToDateTime(object->FindString(QStringLiteral("LastUse"), QString()), 0));
        IPersistentObjectPtr restrictions;
        if (object->FindObject(QStringLiteral("Restrictions"), restrictions) && restrictions) {
            TextToWeekHourGrid(restrictions->FindString(QStringLiteral("Hours"), QString()), true,
                               e->RestrictionHours);
            e->RestrictionNotBefore =
                ISOToDateTime(restrictions->FindString(QStringLiteral("NotBefore"), QString()), 0);
            e->RestrictionNotAfter =
                ISOToDateTime(restrictions->FindString(QStringLiteral("NotAfter"), QString()), cNoNotAfter);
        } else {
            // All three fields are written in this branch too, so an entry that was filled before
            // keeps no old limits. A NotBefore of 0 rejects nothing, because the check in
            // PickFromFolder runs only for slots above 0.
            TextToWeekHourGrid(QString(), true, e->RestrictionHours);
            e->RestrictionNotBefore = 0;
            e->RestrictionNotAfter = cNoNotAfter;
        }
        e->AddInFolder(&ioEntry);
        ioEntry.Items().push_back(e);
    }
}

// Adds up the shortfalls of the track, of each artist key and of the title. With the default
// settings and one artist key, an item whose track, artist and title were all last used one hour
// before gets 4 + 1 + 2 = 7, of which 4 is the track penalty. The track part is returned
// separately because it alone follows the order of the folder list. ArtistGroups must be filled
// beforehand; without it the artists are left out.
void TDBPlaylistGenerator::CalculatePenalty(const TItemCacheEntry& iEntry, TDateTime iSlot, qint32& oPenalty,
                                            qint32& oTrackPenalty) {
    oPenalty = 0;
    oTrackPenalty = 0;
    if (Logging())
        Log(QStringLiteral("Last use: %1").arg(LastUseText(iEntry.LastUse)));
    // For an item never used the distance counts from day 0, which for a present-day slot is far
    // beyond any usual separation.
    qint32 d = HourDistance(iSlot, iEntry.LastUse);
    if (Logging())
        Log(QStringLiteral("Track separation is %1").arg(d));
    if (d <= fTrackSeparation) {
        oTrackPenalty = ShortfallPenalty(fTrackSeparationPenalty, fTrackSeparation, d);
        oPenalty = CheckedAdd(oPenalty, oTrackPenalty);
    }
    // Each key counts on its own, so an item with two recently used artists is penalised twice. A
    // key without a recorded use is treated as last used at 0.
    if (iEntry.ArtistGroups)
        for (const QString& key : *iEntry.ArtistGroups) {
            const auto found = fArtistCache.find(key);
            d = HourDistance(iSlot, found == fArtistCache.end() ? 0 : found->second);
            if (Logging())
                Log(QStringLiteral("Artist separation for \"%1\" is %2").arg(key).arg(d));
            if (d <= fArtistSeparation)
                oPenalty =
                    CheckedAdd(oPenalty, ShortfallPenalty(fArtistSeparationPenalty, fArtistSeparation, d));
        }
    // Looked up by title text and not by item ID, so a different item with the same title counts
    // as well.
    const auto title = fTitleCache.find(iEntry.Title);
    d = HourDistance(iSlot, title == fTitleCache.end() ? 0 : title->second);
    if (Logging())
        Log(QStringLiteral("Title separation for \"%1\" is %2").arg(iEntry.Title).arg(d));
    if (d <= fTitleSeparation)
        oPenalty = CheckedAdd(oPenalty, ShortfallPenalty(fTitleSeparationPenalty, fTitleSeparation, d));
    if (Logging())
        Log(QStringLiteral("Overall penalty is %1").arg(oPenalty));
}

// True when every condition holds. A condition is a text to be equal to, "~" with a part to be
// contained, or either of these negated by a leading "!". Attribute names ignore case, values do
// not.
bool TDBPlaylistGenerator::AttributesMatch(TItemCacheEntry& ioEntry, const IStringsPtr& iAttributes,
                                           TDateTime iSlot) {
    EnsureAttributes(ioEntry);
    for (int i = 0; i < iAttributes->GetCount(); ++i) {
        const QString name = iAttributes->GetName(i);
        // Variables are expanded for the slot before the prefixes are examined, so a variable can
        // also supply the "!" or "~".
        QString wanted =
            ExpandVariables(iAttributes->GetValueFromIndex(i), fInstance, nullptr, QString(), iSlot, 0);
        // Stays empty when the item lacks the attribute, so an empty condition matches such an
        // item and a lone "!" demands a value.
        QString have;
        for (const auto& [attribute, value] : ioEntry.Attributes)
            if (attribute.compare(name, Qt::CaseInsensitive) == 0) {
                have = value;
                break;
            }
        // "!" is taken off before "~" is tested: "!~live" rejects values containing "live", while
        // "~!live" searches for the text "!live".
        const bool negated = wanted.startsWith(QLatin1Char('!'));
        if (negated)
            wanted.remove(0, 1);
        bool holds = false;
        if (wanted.startsWith(QLatin1Char('~'))) {
            const QString part = wanted.mid(1);
            // Every string contains the empty one, so without the first test a lone "~" would
            // match everything; here it matches nothing.
            holds = !part.isEmpty() && have.contains(part, Qt::CaseSensitive);
        } else {
            holds = have == wanted;
        }
        if (holds == negated)
            return false;
    }
    return true;
}

// Walks the folder's items from the least recently used on, keeps those that share the lowest
// penalty so far, and draws one of them with a preference for the front. An empty folder and a
// search without a match are raised as exceptions too, so that all failures end in the one handler
// below.
bool TDBPlaylistGenerator::PickFromFolder(const QString& iFolder, bool iRecursive,
                                          TPlaylistItemType iItemType, const IStringsPtr& iAttributes,
                                          TDateTime iSlot, IPlaylistItemPtr& oItem, IPlaylistItemPtr& oOpener,
                                          IPlaylistItemPtr& oCloser) {
    oItem.reset();
    oOpener.reset();
    oCloser.reset();
    try {
        TFolderCacheEntry* folder = DoLoadFolder(iFolder, iRecursive);
        const std::vector<TItemCacheEntry*>& items = folder->Items();
        const int n = int(items.size());
        // The number of penalty-free candidates that is enough to end the search: a quarter of the
        // items, at most 32, plus one. 3 items give 1, 40 give 11, 200 give 33.
        const int k = std::min(n / 4, 32) + 1;
        const QString folderName = FolderName(iFolder);
        Log(QStringLiteral("Pick random item from folder \"%1\" (%2), item count: %3, check count: %4")
                .arg(folderName, iFolder)
                .arg(n)
                .arg(k));
        if (n == 0)
            throw EMessage(Translate("Folder \"%1\" (%2) is empty.").arg(folderName, iFolder));

        QDate date;
        QTime time;
        DecodeDateTime(iSlot, date, time);
        // QDate numbers the days from 1 for Monday to 7 for Sunday and gives 0 for an invalid
        // date; the maximum keeps the index from going below 0.
        const std::size_t day = std::size_t(std::max(1, date.dayOfWeek()) - 1);
        const std::size_t hour = std::size_t(time.hour());
        const bool filterAttributes = iAttributes && iAttributes->GetCount() > 0;
        qint32 best = std::numeric_limits<qint32>::max();
        std::vector<TItemCacheEntry*> candidates;
        int i = 0;
        for (TItemCacheEntry* e : items) {
            ++i;
            if (Logging()) {
                Log(QString());
                Log(QStringLiteral("%1/%2: ID %3, artist \"%4\", title \"%5\"")
                        .arg(i)
                        .arg(n)
                        .arg(e->ID, e->Artist, e->Title));
            }
            if (iItemType != TPlaylistItemType::pitUnknown && e->ItemType != iItemType) {
                if (Logging())
                    Log(QStringLiteral("Item type does not match: %1 vs. %2")
                            .arg(TEnum<TPlaylistItemType>::ToCaption(iItemType),
                                 TEnum<TPlaylistItemType>::ToCaption(e->ItemType)));
                continue;
            }
            if (iSlot > 0) {
                if (!e->RestrictionHours[day][hour]) {
                    Log(QStringLiteral("Hour restrictions are not satisifed"));
                    continue;
                }
                // NotBefore is inclusive and NotAfter exclusive: a slot exactly at NotAfter is
                // already rejected.
                if (iSlot < e->RestrictionNotBefore || iSlot >= e->RestrictionNotAfter) {
                    Log(QStringLiteral("Before/after restrictions are not satisifed"));
                    continue;
                }
            }
            if (filterAttributes && !AttributesMatch(*e, iAttributes, iSlot)) {
                Log(QStringLiteral("Attributes do not match"));
                continue;
            }
            // Must come before CalculatePenalty, which reads the groups but does not load them.
            // Standing behind the filters, it runs just for items that could be picked.
            EnsureArtistGroups(*e);
            qint32 penalty = 0;
            qint32 trackPenalty = 0;
            CalculatePenalty(*e, iSlot, penalty, trackPenalty);
            // The list runs by last use: no later entry has a smaller track penalty.
            if (trackPenalty > best)
                break;
            // A lower penalty discards the candidates collected so far; the entry itself is then
            // added by the equality test below. Penalties of 4, 2, 2 leave the second and third
            // entry.
            if (penalty < best) {
                best = penalty;
                candidates.clear();
            }
            if (penalty == best)
                candidates.push_back(e);
            // Only a best of 0 allows this stop. Artist and title penalties do not follow the
            // order of the list, so with a higher best a later entry may still do better.
            if (best == 0 && int(candidates.size()) >= k) {
                Log(QString());
                Log(QStringLiteral("Check count reached"));
                break;
            }
        }
        Log(QString());
        Log(QStringLiteral("End of search, i=%1, Count=%2, minPenalty=%3, minPenaltyListCount=%4")
                .arg(i)
                .arg(n)
                .arg(best)
                .arg(candidates.size()));
        if (candidates.empty())
            throw EMessage(Translate("Did not find any item that matches all filters."));

        // Candidate j (j < m) with the chance 2^-(j+1), candidate m with 2^-m: the front
        // of the list, the least recently used, is preferred.
        const int m = std::min(int(candidates.size()) / 4, 32);
        // With 12 candidates m is 3 and the chances are 1/2, 1/4, 1/8 and 1/8. With fewer than
        // four, m is 0 and the first is taken without drawing a random number.
        int j = 0;
        while (j < m && Random(2) == 0)
            ++j;
        TItemCacheEntry* picked = candidates[std::size_t(j)];
        Log(QString());
        Log(QStringLiteral("picked: ID %1, artist \"%2\", title \"%3\"")
                .arg(picked->ID, picked->Artist, picked->Title));
        Log(QString());
        // Makes sure that the entry has its item before it is cloned; the cached item stays behind
        // for further picks.
        EnsureEntryItem(*picked);
        oItem = std::dynamic_pointer_cast<IPlaylistItem>(picked->Item->Clone());
        // Copies: one item object must not stand twice in a playlist.
        if (folder->Opener())
            oOpener = std::dynamic_pointer_cast<IPlaylistItem>(folder->Opener()->Clone());
        if (folder->Closer())
            oCloser = std::dynamic_pointer_cast<IPlaylistItem>(folder->Closer()->Clone());
        return true;
    } catch (const std::exception& e) {
        // The caller gets an item in this case too, one that carries the message. Opener and
        // closer are dropped because the exception may have come after they were set.
        oItem = CreateErrorItem(ExceptionMessage(e), QString());
        oOpener.reset();
        oCloser.reset();
        SaveBugReportInDebugMode(fInstance);
        return false;
    }
}
