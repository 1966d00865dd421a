// Music blocks of the hour's music template, music fills and transition rules.
#include "DB/Generation/DBPlaylistGenerator.h"

#include "DB/Access/DBTools.h"
#include "DB/Generation/GenerationPlaceholders.h"
#include "DB/Generation/GenerationSelection.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

#include <algorithm>

namespace {

QString BlockUsedUpMessage(const IDBMusicTemplatePtr& iTemplate, int iBlock) {
    return Translate("Music template \"%1\", block %2, has no items left.")
        .arg(iTemplate->GetField(QStringLiteral("Name")).toString())
        .arg(iBlock);
}

// A null item, an item without an attribute list and an attribute with an empty value all give an
// empty string, so callers can't tell them apart.
QString AttributeOf(const IPlaylistItemPtr& iItem, const QString& iName) {
    const IStringsPtr attributes = iItem ? iItem->GetAttributes() : nullptr;
    return attributes ? attributes->GetValue(iName) : QString();
}

// A rule's condition on one side: a value asks for that value, an empty value for any.
bool SideMatches(const IDBTransitionRulePtr& iRule, const QString& iNameField, const QString& iValueField,
                 const IPlaylistItemPtr& iItem) {
    // A side without an attribute name sets no condition and matches even when the item is null.
    const QString name = iRule->GetField(iNameField).toString();
    if (name.isEmpty())
        return true;
    const QString wanted = iRule->GetField(iValueField).toString();
    const QString have = AttributeOf(iItem, name);
    // With the name "Mood" and no wanted value, an item with "calm" matches and one without a mood
    // does not. With the value "calm", only exactly "calm" matches, case included.
    return wanted.isEmpty() ? !have.isEmpty() : have == wanted;
}

} // namespace

void TDBPlaylistGenerator::LoadCurrentMusicTemplate(const QString& iID) {
    // The loaded template stays: until fCurrentMusicTemplate is cleared, a later call returns
    // here, even with another or an empty ID.
    if (fCurrentMusicTemplate)
        return;
    if (iID.isEmpty())
        throw Exception(Translate("No music template was specified"));
    fCurrentMusicTemplate = GetMusicTemplate(iID);
    for (int b = 1; b <= cMusicTemplateBlockCount; ++b) {
        TMusicTemplateBlockInfo& info = fCurrentMusicTemplateBlocks[std::size_t(b - 1)];
        info.Items = fCurrentMusicTemplate->GetBlockConfig(b);
        info.BlockSource = TDBMusicSource(info.Items->GetField(QStringLiteral("Source")).toInt());
        info.BlockMode = TDBMusicBlockMode(info.Items->GetField(QStringLiteral("Mode")).toInt());
        // Must follow the assignment of Items, as the number of flags is taken from its entry
        // count.
        info.ResetUsedItems();
    }
    // The imported playlists are keyed by block number alone, so content left from another
    // template would otherwise be served as this one's block.
    fImportedPlaylists.clear();
}

IPlaylistImporterPtr TDBPlaylistGenerator::GetPlaylistImporter(const QString& iFormat,
                                                               const QString& iFilename) {
    // One importer serves each pair of format and file name, so the blocks read from the same file
    // share it.
    const std::pair key(iFormat, iFilename);
    if (const auto found = fPlaylistImporterCache.find(key); found != fPlaylistImporterCache.end())
        return found->second;
    IPlaylistImporterPtr importer;
    try {
        // The format field holds the class ID. A class that exists but is no importer raises the
        // cast error, which is swallowed here so that it ends in the same "Unknown class" message
        // as a null result.
        importer = fInstance->GetFactory().CreateObjectByClassID<IPlaylistImporter>(iFormat);
    } catch (const EIntfCastError&) {
    }
    if (!importer)
        throw Exception(QStringLiteral("Unknown class: %1").arg(iFormat));
    fPlaylistImporterCache.emplace(key, importer);
    return importer;
}

IPlaylistPtr TDBPlaylistGenerator::ImportMusicBlock(int iBlock) {
    // Returns the cached playlist itself, not a fresh import. GetMusicBlockItem deletes the items
    // it takes from it, so the cache holds what is left of the block, and an emptied block stays
    // empty instead of being imported again.
    if (const auto found = fImportedPlaylists.find(iBlock); found != fImportedPlaylists.end())
        return found->second;
    const IDBMusicTemplatePtr& music = fCurrentMusicTemplate;
    const QString folder = music->GetField(QStringLiteral("SourceFolder")).toString();
    // The name depends on the current slot and the block, so it is expanded anew for each import
    // and checked before an importer is created for it.
    const QString filename =
        ExpandImportFilename(fInstance, folder, music->GetField(QStringLiteral("FilenameFormat")).toString(),
                             0, iBlock, fCurrentSlot);
    CheckImportFilename(folder, filename);
    const IPlaylistImporterPtr importer =
        GetPlaylistImporter(music->GetField(QStringLiteral("FileFormat")).toString(), filename);
    QDate date;
    QTime time;
    DecodeDateTime(fCurrentSlot, date, time);
    IPlaylistPtr content = importer->LoadPlaylistBlock(
        filename, time.hour(), iBlock,
        TPlaylistSplitMode(music->GetField(QStringLiteral("HourSplitMode")).toInt()),
        music->GetField(QStringLiteral("HourSplitParameter")).toString(),
        TPlaylistSplitMode(music->GetField(QStringLiteral("BlockSplitMode")).toInt()),
        music->GetField(QStringLiteral("BlockSplitParameter")).toString(), fDatabase, nullptr);
    // No content is stored as an empty playlist, so that callers need no null check and the import
    // is not repeated. An exception before this point leaves nothing in the cache, and the next
    // call tries again.
    if (!content)
        content = NewPlaylist();
    fImportedPlaylists.emplace(iBlock, content);
    return content;
}

// Takes the next item of a block, from the imported playlist or from the block's own entries.
// Returns false when nothing is left, or raises instead if iRaise is set. oIndex is the entry's
// position, or -1 for an imported item; oReset tells the caller that a new cycle began with this
// pick.
bool TDBPlaylistGenerator::GetMusicBlockItem(int iBlock, bool iSingle, bool iForFill, bool iRaise,
                                             IPlaylistItemPtr& oItem, IPlaylistItemPtr& oOpener,
                                             IPlaylistItemPtr& oCloser, int& oIndex, bool& oReset) {
    oItem.reset();
    oOpener.reset();
    oCloser.reset();
    oReset = false;
    if (iBlock < 1 || iBlock > cMusicTemplateBlockCount)
        throw Exception(QStringLiteral("Invalid block number: %1").arg(iBlock));
    TMusicTemplateBlockInfo& info = fCurrentMusicTemplateBlocks[std::size_t(iBlock - 1)];

    if (info.BlockSource == TDBMusicSource::dmsExternal || info.BlockSource == TDBMusicSource::dmsHybrid) {
        try {
            const IPlaylistPtr content = ImportMusicBlock(iBlock);
            if (content->GetCount() > 0) {
                oItem = content->GetItem(0);
                // Taking the item out of the cached playlist is what marks it as used; imported
                // blocks have no flags in UsedItems.
                content->Delete(0);
                oIndex = -1;
                return true;
            }
            if (iRaise)
                throw Exception(BlockUsedUpMessage(fCurrentMusicTemplate, iBlock));
            return false;
        } catch (const std::exception& e) {
            // For a hybrid source a failed import is only logged, and control goes on to the
            // block's own entries below. An external source has no such second choice, so its
            // error goes to the caller.
            if (info.BlockSource != TDBMusicSource::dmsHybrid)
                throw;
            Log(ExceptionMessage(e));
            Log(QStringLiteral("Fallback to internal scheduling"));
        }
    }

    if (!iSingle && info.BlockMode == TDBMusicBlockMode::mbmRandom)
        throw Exception(QStringLiteral(
            "Mode \"Random\" and \"Music block\" are not compatible. Use \"Fill with music\" instead."));
    // Only single picks start a new cycle, and only in the repeating modes and in random mode.
    // Without iSingle a used-up block stays used up, so a loop that takes the whole block comes to
    // an end.
    if (iSingle && info.IsUsedUp() &&
        (info.BlockMode == TDBMusicBlockMode::mbmRandom ||
         info.BlockMode == TDBMusicBlockMode::mbmExactRepeat ||
         info.BlockMode == TDBMusicBlockMode::mbmOrderRandomRepeat)) {
        oReset = true;
        info.ResetUsedItems();
    }
    // Tested again after the reset because a block without entries is still used up then; the
    // picks below would raise.
    if (info.IsUsedUp()) {
        if (iRaise)
            throw Exception(BlockUsedUpMessage(fCurrentMusicTemplate, iBlock));
        return false;
    }
    switch (info.BlockMode) {
    case TDBMusicBlockMode::mbmRandom:
        oIndex = info.GetRandomUnused(fRandom);
        break;
    case TDBMusicBlockMode::mbmExact:
    case TDBMusicBlockMode::mbmExactRepeat:
        oIndex = info.GetNextUnused();
        break;
    case TDBMusicBlockMode::mbmOrderRandom:
    case TDBMusicBlockMode::mbmOrderRandomRepeat:
        // A fill takes random entries and sorts them by index afterwards, which gives a random
        // subset in the block's order. Outside a fill nothing sorts the picks, so the entries are
        // taken in sequence.
        oIndex = iForFill ? info.GetRandomUnused(fRandom) : info.GetNextUnused();
        break;
    }
    const IDBMusicBlockConfigItemPtr entry = info.Items->GetItem(oIndex);
    bool ok = false;
    if (TDBMusicBlockConfigItemMode(entry->GetField(QStringLiteral("Mode")).toInt()) ==
        TDBMusicBlockConfigItemMode::bcimSpecificItem) {
        ok = fPlaylistItemCache->CreatePlaylistItemEx(entry->GetField(QStringLiteral("Item")).toString(),
                                                      oItem);
        // An entry whose item can't be created still yields an error item, so the problem shows up
        // in the playlist and the generation goes on.
        if (!oItem)
            oItem = CreateErrorItem(Translate("Invalid item."), QString());
    } else {
        ok = PickFromFolder(entry->GetField(QStringLiteral("Folder")).toString(),
                            entry->GetField(QStringLiteral("Recursive")).toBool(),
                            TPlaylistItemType(entry->GetField(QStringLiteral("ItemType")).toInt()),
                            entry->GetAttributes(), fCurrentSlot, oItem, oOpener, oCloser);
    }
    // An opener or closer named by the entry replaces the one that came with the folder; an empty
    // field leaves the folder's in place.
    if (ok) {
        const QString opener = entry->GetField(QStringLiteral("Opener")).toString();
        if (!opener.isEmpty())
            oOpener = fPlaylistItemCache->CreatePlaylistItem(opener);
        const QString closer = entry->GetField(QStringLiteral("Closer")).toString();
        if (!closer.isEmpty())
            oCloser = fPlaylistItemCache->CreatePlaylistItem(closer);
    }
    // Set even when the pick failed. Otherwise GetNextUnused would return the same entry on every
    // call and the block would never be used up.
    info.UsedItems[std::size_t(oIndex)] = true;
    return true;
}

// Adds picks until the selection reaches iTarget or the block runs out. The last pick may run past
// the target, as the duration is tested only before a pick. Positions are counted from 0, so the
// selection must be empty on entry.
void TDBPlaylistGenerator::FillWithMusic(TSelection& ioSelection, int iBlock, TTimeValue iTarget) {
    // The indexes picked in the current cycle, ascending; the pick at position p takes the three
    // places from base + 3 * p.
    std::vector<int> order;
    int base = 0;
    for (int picks = 0;;) {
        if (ioSelection.Playlist->GetEffectiveDuration() >= iTarget ||
            ioSelection.Playlist->GetEndTime() == -1)
            break;
        IPlaylistItemPtr item, opener, closer;
        int index = 0;
        bool reset = false;
        if (!GetMusicBlockItem(iBlock, true, true, false, item, opener, closer, index, reset))
            break;
        if (reset) {
            // A new cycle's picks stand after everything before them, in their own order.
            base = ioSelection.Count();
            order.clear();
        }
        // Picks 4, 1, 3 get the positions 0, 0, 1: the third goes between the others, at base + 3,
        // and the order becomes 1, 3, 4. Imported items all have index -1, and upper_bound puts
        // equal values last, so they keep the order they came in.
        const int pos = int(std::upper_bound(order.begin(), order.end(), index) - order.begin());
        order.insert(order.begin() + pos, index);
        // TSelection::Insert skips null, so a missing opener or closer needs a placeholder;
        // without it the places of later picks would be off.
        if (!opener)
            opener = CreateObject<TAutoRemovePlaylistItem>(fInstance);
        if (!closer)
            closer = CreateObject<TAutoRemovePlaylistItem>(fInstance);
        ioSelection.Insert(base + 3 * pos, opener);
        ioSelection.Insert(base + 3 * pos + 1, item);
        ioSelection.Insert(base + 3 * pos + 2, closer);
        // Ends a fill whose picks add too little duration to reach the target, which a repeating
        // block could otherwise continue forever.
        if (++picks >= cFillLimit) {
            ioSelection.Add(CreateErrorItem(QStringLiteral("Fill limit reached, giving up"), QString()));
            break;
        }
    }
    // Runs backwards, since a deletion moves only the items behind it, which have already been
    // seen.
    for (int i = ioSelection.Count() - 1; i >= 0; --i)
        if (std::dynamic_pointer_cast<IAutoRemovePlaylistItem>(ioSelection.Playlist->GetItem(i)))
            ioSelection.Playlist->Delete(i);
}

void TDBPlaylistGenerator::ApplyTransitionRules(TSelection& ioSelection) {
    if (!fCurrentMusicTemplate)
        return;
    const IDBTransitionRuleListPtr rules = fCurrentMusicTemplate->GetTransitionRules();
    // The number of music items in the current run before x. With a rule for 2 items and three
    // songs in a row, n is 0, 1 and 2 at the songs, so the rule first applies before the third.
    int n = 0;
    IPlaylistItemPtr previous;
    for (int i = 0; i < ioSelection.Count(); ++i) {
        const IPlaylistItemPtr x = ioSelection.Playlist->GetItem(i);
        if (x->GetItemType() == TPlaylistItemType::pitMusic) {
            IDBTransitionRulePtr applied;
            if (n >= 1 && rules)
                for (int r = 0; r < rules->GetCount(); ++r) {
                    const IDBTransitionRulePtr rule = rules->GetItem(r);
                    if (rule->GetField(QStringLiteral("MusicItemCount")).toInt() <= n &&
                        !rule->GetField(QStringLiteral("Folder")).toString().isEmpty() &&
                        SideMatches(rule, QStringLiteral("Item1AttributeName"),
                                    QStringLiteral("Item1AttributeValue"), previous) &&
                        SideMatches(rule, QStringLiteral("Item2AttributeName"),
                                    QStringLiteral("Item2AttributeValue"), x)) {
                        // The first matching rule wins, so the order of the list is the priority.
                        // A rule without a folder is passed over and doesn't block those after it.
                        applied = rule;
                        break;
                    }
                }
            if (applied) {
                IPlaylistItemPtr item, opener, closer;
                PickFromFolder(applied->GetField(QStringLiteral("Folder")).toString(),
                               applied->GetField(QStringLiteral("Recursive")).toBool(),
                               TPlaylistItemType::pitUnknown, nullptr, fCurrentSlot, item, opener, closer);
                // Each insertion pushes x back by one, and i follows it. The loop therefore goes
                // on behind x and never visits the inserted items, which neither break the run nor
                // trigger rules themselves.
                for (const IPlaylistItemPtr& inserted : {opener, item, closer})
                    if (inserted) {
                        ioSelection.Insert(i, inserted);
                        ++i;
                    }
            }
            // After an applied rule x is the first song of a new run, even if the folder gave
            // nothing to insert.
            n = applied ? 1 : n + 1;
            previous = x;
        } else if (!std::dynamic_pointer_cast<IErrorPlaylistItem>(x)) {
            // Any other item ends the run, but error items are passed over: two songs with only an
            // error item between them still count as neighbours.
            n = 0;
            previous.reset();
        }
    }
}
