#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/TextRoutines.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TFolderCacheEntry;

// The largest date-time: the "not after" of an item that may be scheduled at any time.
inline constexpr TDateTime cNoNotAfter = 2958465.99999999;

// The generator's record of one database item, shared by every loaded folder that holds it.
struct TItemCacheEntry {
    QString ID;
    TPlaylistItemType ItemType = TPlaylistItemType::pitUnknown;
    QString Artist;
    QString Title;
    // The artist group keys, computed on first need; shared by every entry of the same
    // artist text.
    std::shared_ptr<const QStringList> ArtistGroups;
    // Name and value, in the order the database gave them; loaded on first need.
    std::vector<std::pair<QString, QString>> Attributes;
    bool AttributesLoaded = false;
    // 0: never used.
    TDateTime LastUse = 0;
    IPlaylistItemPtr Item;
    // [day of the week, Monday first][hour]
    TWeekHourGrid RestrictionHours{};
    TDateTime RestrictionNotBefore = 0;
    TDateTime RestrictionNotAfter = cNoNotAfter;
    // Not owned: the folder entries whose item list holds this entry.
    std::vector<TFolderCacheEntry*> InFolders;

    void AddInFolder(TFolderCacheEntry* iFolder);
};

// One loaded folder (with or without its subfolders). Its items stay in ascending order of
// their last use: a used item moves to the end, and the slots of one run ascend.
class TFolderCacheEntry {
public:
    explicit TFolderCacheEntry(QString iID) : fID(std::move(iID)) {}

    const QString& GetID() const { return fID; }
    std::vector<TItemCacheEntry*>& Items() { return fItems; }
    const IPlaylistItemPtr& Opener() const { return fOpener; }
    const IPlaylistItemPtr& Closer() const { return fCloser; }
    void SetOpener(IPlaylistItemPtr iValue) { fOpener = std::move(iValue); }
    void SetCloser(IPlaylistItemPtr iValue) { fCloser = std::move(iValue); }
    // Moves the entry behind every other, when the list holds it.
    void MoveToEnd(TItemCacheEntry* iEntry);

private:
    QString fID;
    std::vector<TItemCacheEntry*> fItems;
    IPlaylistItemPtr fOpener;
    IPlaylistItemPtr fCloser;
};
