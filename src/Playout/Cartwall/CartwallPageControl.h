#pragma once

#include "Playout/Cartwall/ActiveCartwallItemList.h"
#include "Playout/Cartwall/CartPlayerFactory.h"

// One page of the cartwall, on the cartwall's lock. After every change of the page, of a
// cart or of a player it works out the playing cart that started last, the sequence's
// current and next carts, the carts' numbers and whether the page differs from its file;
// it runs the carts' triggers when their players report them.
class TCartwallPageControl : public TPersistentListItem, public virtual ICartwallPageControl {
    ONDALIS_OBJECT(TCartwallPageControl, TPersistentListItem, PersistentXMLNodeNameAttribute("CartwallPage"))
    ONDALIS_PERSISTENT_FIELDS(TCartwallPageControl,
                              PersistentString(&TCartwallPageControl::fCaption, "Caption"),
                              PersistentSerializable(&TCartwallPageControl::fItems, "CartwallItems", 0,
                                                     0xFFFFFFFF, true),
                              PersistentStrings(&TCartwallPageControl::fSequence, "Sequence", "Item"))
public:
    // A page belongs to a cartwall: "Default constructor cannot be used".
    explicit TCartwallPageControl(IInstanceDataPtr iInstance);
    TCartwallPageControl(IInstanceDataPtr iInstance, const IMutexPtr& iLock,
                         const ICartwallControlPtr& iCartwallControl, TCartPlayerFactory iPlayerFactory = {});

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    ICartwallControlPtr GetCartwallControl() override { return fCartwallControl.lock(); }
    QString GetCaption() override { return GetLocked(fCaption); }
    void SetCaption(const QString& iValue) override { SetLocked(fCaption, iValue); }
    QString GetFilename() override { return GetLocked(fFilename); }
    void SetFilename(const QString& iValue) override { SetLocked(fFilename, iValue); }
    bool GetModified() override { return GetLocked(fModified); }
    void SetModified(bool iValue) override;
    ICartwallItemListPtr GetItems() override { return fItems; }
    IStringsPtr GetSequence() override;
    void SetSequence(const IStringsPtr& iValue) override;
    ICartPlayerControlPtr GetPlayerControl(int iIndex) override;
    ICartPlayerControlPtr GetPlayerControlOfItem(const ICartwallItemPtr& iItem) override;
    ICartwallItemPtr GetCurrentItem() override { return GetLocked(fCurrentItem); }
    void GetCurrentItemEx(ICartwallItemPtr& oItem, qint64& oStartTickCount) override;
    bool PositionItem(const ICartwallItemPtr& iItem, const TCartwallRect& iRect) override;
    ICartwallItemPtr GetItemAtPos(QPoint iCell) override;
    bool GetFirstFreeSpot(QPoint iFrom, QPoint& oCell) override;
    bool AddPlaylistItems(const IPlaylistPtr& iPlaylist, QPoint iCell, bool iReplaceFirst) override;
    int GetActiveItemCount() override;
    ICartwallItemPtr GetCurrentInSequence() override { return GetLocked(fCurrentInSequence); }
    ICartwallItemPtr GetNextInSequence() override { return GetLocked(fNextInSequence); }
    void StartNext() override;
    void StopAll() override;
    void FadeOutAll() override;
    bool CanCloseItem(const ICartwallItemPtr& iItem) override;
    void LoadFromFile(const QString& iFilename) override;
    void LoadFromV4XML(const ISXMLNodePtr& iElement) override;

    // For the cart list: the player of a cart that comes in, which the page observes.
    ICartPlayerControlPtr CreatePlayer(const IAudioCartwallItemPtr& iItem);
    void StopObservingPlayer(const ICartPlayerControlPtr& iPlayer);

protected:
    void AfterConstruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void HasChanges(bool& oFlag) override;
    // The update pass.
    void IncUpdateState() override;
    void AfterLoad() override;

private:
    // The digest of what a page file keeps of the page: its stored form, and the playlist
    // item of every audio cart, whose edits must make the page modified too.
    QString StoredDigest();
    void TakeUnmodifiedState();
    void UpdateCurrentItem();
    void UpdateSequence();
    void UpdateNumbers();
    void ExecuteTriggers(TObjectID iItem, TCartwallTriggerCondition iCondition);
    // Each player of the page, with the index of its cart.
    template <class F>
    void ForEachPlayer(F&& iCall);

    QString fCaption;
    std::shared_ptr<TActiveCartwallItemList> fItems;
    IStringsPtr fSequence;
    QString fFilename;
    bool fModified = false;
    QString fHashBeforeModified;
    std::weak_ptr<ICartwallControl> fCartwallControl;
    bool fCartwallControlChanged = false;
    ICartwallItemPtr fCurrentItem;
    qint64 fCurrentItemStartTickCount = 0;
    ICartwallItemPtr fCurrentInSequence;
    ICartwallItemPtr fNextInSequence;
    TCartPlayerFactory fPlayerFactory;
};
