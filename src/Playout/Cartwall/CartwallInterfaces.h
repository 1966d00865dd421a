#pragma once

#include "Classes/Interfaces/Cartwall/CartwallItemOption.h"
#include "Classes/Interfaces/Cartwall/CartwallNumbering.h"
#include "Classes/Interfaces/Cartwall/CartwallOnAirMode.h"
#include "Classes/Interfaces/Cartwall/CartwallOption.h"
#include "Classes/Interfaces/Cartwall/CartwallTriggerAction.h"
#include "Classes/Interfaces/Cartwall/CartwallTriggerCondition.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Interfaces/Playout/CartPlayerControlInterface.h"
#include "Classes/Lists/PersistentList.h"

#include <QPoint>

#include <vector>

// The cartwall: pages of carts on a grid of cells, each cart a playlist item with options and
// triggers, played by a cart player of its page. The cartwall control owns the list of pages
// and shares one lock with the list, the pages, their cart lists and their players; the carts
// and their trigger lists have locks of their own.

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;

// A rectangle of grid cells. GetRect and SetRect of a cart use it with Right and Bottom
// exclusive; PositionItem takes the last covered column and row.
struct TCartwallRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
    bool operator==(const TCartwallRect&) const = default;
};

// A cart's change bits besides the ones every object has.
inline constexpr std::uint32_t cdCIRect = 0x4;          // Left, Top, Width or Height
inline constexpr std::uint32_t cdCIIndex = 0x8;         // the number
inline constexpr std::uint32_t cdCIPlaylistItem = 0x10; // the held playlist item changed

// A page's change bits.
inline constexpr std::uint32_t cdCPItems = 0x1;  // carts added, removed, moved or cleared
inline constexpr std::uint32_t cdCPItem = 0x2;   // one of its carts changed
inline constexpr std::uint32_t cdCPPlayer = 0x4; // one of its cart players changed

// The cartwall control's change bits.
inline constexpr std::uint32_t cdCCOnAirMode = 0x1;
inline constexpr std::uint32_t cdCCNumbering = 0x2;
inline constexpr std::uint32_t cdCCOptions = 0x4;
inline constexpr std::uint32_t cdCCOther = 0x8;

// What a cart does to another cart of its page when its condition comes.
class ICartwallTrigger : public virtual IPersistentListItem {
public:
    virtual TCartwallTriggerCondition GetCondition() = 0;
    virtual void SetCondition(TCartwallTriggerCondition iValue) = 0;
    virtual TCartwallTriggerAction GetAction() = 0;
    virtual void SetAction(TCartwallTriggerAction iValue) = 0;
    // The "ID" of the other cart; empty when none is chosen.
    virtual QString GetOtherItem() = 0;
    virtual void SetOtherItem(const QString& iValue) = 0;
    // Created with the trigger and never replaced, only assigned into.
    virtual IActionListPtr GetAdditionalActions() = 0;
};
using ICartwallTriggerPtr = std::shared_ptr<ICartwallTrigger>;

class ICartwallTriggerList : public virtual IPersistentList {
public:
    virtual ICartwallTriggerPtr GetItem(int iIndex) = 0;
};
using ICartwallTriggerListPtr = std::shared_ptr<ICartwallTriggerList>;

// One cart: a rectangle of cells on its page, options and triggers.
class ICartwallItem : public virtual IPersistentListItem {
public:
    // The number the page's numbering gave; 0 = none.
    virtual qint32 GetIndex() = 0;
    virtual void SetIndex(qint32 iValue) = 0;
    virtual qint32 GetLeft() = 0;
    virtual void SetLeft(qint32 iValue) = 0;
    virtual qint32 GetTop() = 0;
    virtual void SetTop(qint32 iValue) = 0;
    virtual qint32 GetWidth() = 0;
    virtual void SetWidth(qint32 iValue) = 0;
    virtual qint32 GetHeight() = 0;
    virtual void SetHeight(qint32 iValue) = 0;
    // Right and bottom exclusive.
    virtual TCartwallRect GetRect() = 0;
    virtual void SetRect(const TCartwallRect& iValue) = 0;
    virtual TCartwallItemOptions GetOptions() = 0;
    virtual void SetOptions(TCartwallItemOptions iValue) = 0;
    // The cart's own list, not a copy.
    virtual ICartwallTriggerListPtr GetTriggers() = 0;
    virtual QString GetCaption() = 0;
};
using ICartwallItemPtr = std::shared_ptr<ICartwallItem>;

// A cart that plays a playlist item.
class IAudioCartwallItem : public virtual ICartwallItem {
public:
    virtual IPlaylistItemPtr GetPlaylistItem() = 0;
};
using IAudioCartwallItemPtr = std::shared_ptr<IAudioCartwallItem>;

class ICartwallItemList;
using ICartwallItemListPtr = std::shared_ptr<ICartwallItemList>;

// Carts in order; every operation reads under the list's lock.
class ICartwallItemList : public virtual IPersistentList {
public:
    virtual ICartwallItemPtr GetItem(int iIndex) = 0;
    // The first cart whose "ID" is exactly iID; -1 when none.
    virtual int IndexOfUniqueID(const QString& iID) = 0;
    virtual ICartwallItemPtr FindByUniqueID(const QString& iID) = 0;
    // The first cart with that number (0: the first without one).
    virtual ICartwallItemPtr FindByIndex(qint32 iIndex) = 0;
    // A new list, not owning its carts, of every cart but iItem, in order.
    virtual ICartwallItemListPtr GetOtherItems(const ICartwallItemPtr& iItem) = 0;
};

// What belongs to a cart's place on a page: its player.
class IActiveCartwallItemMetadata : public virtual IPersistentListItemMetadata {
public:
    // None for a cart that no player plays.
    virtual ICartPlayerControlPtr GetPlayerControl() = 0;
};
using IActiveCartwallItemMetadataPtr = std::shared_ptr<IActiveCartwallItemMetadata>;

// The cart list of a page.
class IActiveCartwallItemList : public virtual ICartwallItemList {
public:
    virtual IActiveCartwallItemMetadataPtr GetMetadata(int iIndex) = 0;
};
using IActiveCartwallItemListPtr = std::shared_ptr<IActiveCartwallItemList>;

class ICartwallControl;
using ICartwallControlPtr = std::shared_ptr<ICartwallControl>;

// One page of the cartwall: a grid of carts with a player each, a play sequence, and the
// page file it was loaded from.
class ICartwallPageControl : public virtual IPersistentListItem {
public:
    virtual ICartwallControlPtr GetCartwallControl() = 0;
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString& iValue) = 0;
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual bool GetModified() = 0;
    // False also takes the page as it is now as the unmodified state.
    virtual void SetModified(bool iValue) = 0;
    virtual ICartwallItemListPtr GetItems() = 0;
    // A copy of the cart IDs in play order.
    virtual IStringsPtr GetSequence() = 0;
    virtual void SetSequence(const IStringsPtr& iValue) = 0;
    virtual ICartPlayerControlPtr GetPlayerControl(int iIndex) = 0;
    virtual ICartPlayerControlPtr GetPlayerControlOfItem(const ICartwallItemPtr& iItem) = 0;
    // The playing cart that started last, as of the last update of the page.
    virtual ICartwallItemPtr GetCurrentItem() = 0;
    virtual void GetCurrentItemEx(ICartwallItemPtr& oItem, qint64& oStartTickCount) = 0;
    // iRect in inclusive cells; false when the cart is not on the page or would overlap
    // another cart.
    virtual bool PositionItem(const ICartwallItemPtr& iItem, const TCartwallRect& iRect) = 0;
    virtual ICartwallItemPtr GetItemAtPos(QPoint iCell) = 0;
    virtual bool GetFirstFreeSpot(QPoint iFrom, QPoint& oCell) = 0;
    // A cart for each item, at the free cells from iCell on; false when the page ran out of
    // cells or no cart was made.
    virtual bool AddPlaylistItems(const IPlaylistPtr& iPlaylist, QPoint iCell, bool iReplaceFirst) = 0;
    // Carts whose player is playing (not fading).
    virtual int GetActiveItemCount() = 0;
    virtual ICartwallItemPtr GetCurrentInSequence() = 0;
    virtual ICartwallItemPtr GetNextInSequence() = 0;
    virtual void StartNext() = 0;
    virtual void StopAll() = 0;
    virtual void FadeOutAll() = 0;
    virtual bool CanCloseItem(const ICartwallItemPtr& iItem) = 0;
    // A page file, or an older cart set file (".kxc").
    virtual void LoadFromFile(const QString& iFilename) = 0;
    virtual void LoadFromV4XML(const ISXMLNodePtr& iElement) = 0;
};
using ICartwallPageControlPtr = std::shared_ptr<ICartwallPageControl>;

// The open pages in tab order. A page with a playing cart cannot be removed.
class ICartwallPageControlList : public virtual IPersistentList {
public:
    virtual ICartwallPageControlPtr GetItem(int iIndex) = 0;
};
using ICartwallPageControlListPtr = std::shared_ptr<ICartwallPageControlList>;

// The player state of each cell of the active page: element 0 belongs to no cart, element n
// to cart number n.
using TPlayerStateArray = std::vector<TPlayerState>;

// The cartwall: its pages, grid, defaults, options, numbering and on-air mode, and the
// "CARTWALL" commands.
class ICartwallControl : public virtual IUpdateObject {
public:
    virtual ICartwallPageControlListPtr GetPages() = 0;
    virtual qint32 GetGridWidth() = 0;
    virtual qint32 GetGridHeight() = 0;
    virtual qint32 GetPlayerCount() = 0;
    virtual qint32 GetPadding() = 0;
    virtual void SetPadding(qint32 iValue) = 0;
    virtual qint32 GetDefaultWidth() = 0;
    virtual void SetDefaultWidth(qint32 iValue) = 0;
    virtual qint32 GetDefaultHeight() = 0;
    virtual void SetDefaultHeight(qint32 iValue) = 0;
    virtual TCartwallOptions GetOptions() = 0;
    virtual void SetOptions(TCartwallOptions iValue) = 0;
    virtual TCartwallNumbering GetNumbering() = 0;
    virtual void SetNumbering(TCartwallNumbering iValue) = 0;
    virtual TCartwallOnAirMode GetOnAirMode() = 0;
    // Refused while a lock option holds the current mode and a cart plays.
    virtual void SetOnAirMode(TCartwallOnAirMode iValue) = 0;
    virtual ICartwallPageControlPtr GetActivePage() = 0;
    virtual void SetActivePage(const ICartwallPageControlPtr& iValue) = 0;
    virtual void GetActivePagePlayerStates(TPlayerStateArray& oStates) = 0;
    // A new empty page on this control's lock, not yet in the list.
    virtual ICartwallPageControlPtr CreatePage() = 0;
    virtual void LoadPageListFromXML(const ISXMLNodePtr& iNode) = 0;
    virtual ISXMLNodePtr SavePageListAsXML(const ISXMLDocumentPtr& iDocument) = 0;
};
