#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <QString>

#include <memory>
#include <vector>

class IPlaylistItem;

// The fonts of a playlist row, one per kind of text.
ONDALIS_ENUM(TPlaylistFontCategory, "plfc",
             (plfcPlayerName, plfcBacktiming, plfcTitle, plfcArtist, plfcDuration, plfcRamp, plfcEnding,
              plfcAttribute, plfcComment, plfcWarning),
             ())

// What kind of item a row shows, as skins name it.
ONDALIS_ENUM(TPlaylistItemCategory, "pic",
             (picFile, picStream, picBreak, picCommand, picContainer, picDummy, picOther), ())

// The item's category by the first interface it has of file, stream, break, command,
// container-like and placeholder.
TPlaylistItemCategory GetItemCategory(const std::shared_ptr<IPlaylistItem>& iItem);

ONDALIS_ENUM(TSkinCriteria, "sc",
             (scAlternate, scPlayerState, scItemType, scItemCategory, scFontCategory, scLevel), ())
using TSkinCriteriaSet = TEnumSet<TSkinCriteria>;

// Which rows a skin rule applies to: only the criteria in Mask take part.
struct TSkinMask {
    TSkinCriteriaSet Mask;
    bool Alternate = false;
    TPlayerState PlayerState = TPlayerState::psEmpty;
    TPlaylistItemType ItemType = TPlaylistItemType::pitUnknown;
    TPlaylistItemCategory ItemCategory = TPlaylistItemCategory::picFile;
    TPlaylistFontCategory FontCategory = TPlaylistFontCategory::plfcPlayerName;
    int Level = 0;

    bool operator==(const TSkinMask&) const = default;
};

struct TIntTableEntry {
    TSkinMask Mask;
    int Value = 0;
};
struct TStringTableEntry {
    TSkinMask Mask;
    QString Value;
};

// A row as the rules see it.
struct TSkinRow {
    bool Alternate = false;
    TPlayerState State = TPlayerState::psEmpty;
    TPlaylistItemType ItemType = TPlaylistItemType::pitUnknown;
    TPlaylistItemCategory ItemCategory = TPlaylistItemCategory::picOther;
    int Level = 0;
};

// Reads, each optional and in this order: "Alternate", a player state key ("Playing"), an
// item type key ("Music"), an item category key ("File"), with iFontCategories a font
// category key ("Title"), and a number (the level). Of each enumeration the first value
// whose key begins the rest is taken, case-sensitively. False unless the whole text is used.
bool ParseSkinMask(const QString& iText, bool iFontCategories, TSkinMask& oMask);
bool SkinMaskMatches(const TSkinMask& iMask, const TSkinRow& iRow, TPlaylistFontCategory iCategory);

// The rules of a skin that override the defaults of matching rows.
class TPlaylistSkinTables {
public:
    std::vector<TIntTableEntry> RowColors;
    std::vector<TIntTableEntry> RowPaddings;
    std::vector<TIntTableEntry> FontColors;
    std::vector<TIntTableEntry> FontSizes;
    std::vector<TIntTableEntry> FontStyles;
    std::vector<TStringTableEntry> FontNames;

    // Appends the rule that the key names ("PlayingRowColor", "HistoryTitleFontColor",
    // "MusicRowPadding2"); false for any other key. A size or style that is no whole number
    // adds no rule.
    bool AddRule(const QString& iKey, const QString& iValue);
    void Clear();

    // The value of the last matching rule, or iDefault.
    static int Lookup(const std::vector<TIntTableEntry>& iTable, const TSkinRow& iRow,
                      TPlaylistFontCategory iCategory, int iDefault);
    static QString Lookup(const std::vector<TStringTableEntry>& iTable, const TSkinRow& iRow,
                          TPlaylistFontCategory iCategory, const QString& iDefault);
};
