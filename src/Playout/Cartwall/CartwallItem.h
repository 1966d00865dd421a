/*
 * Holds a cart's place, options and triggers as persistent fields behind accessors that use the
 * cart's lock. Setters for one value pass the change bit of that field, so an observer can tell a
 * move from a new number.
 */
#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

// The base of carts: where a cart stands on its page, its options and its triggers. The
// trigger list shares the cart's lock; any change of it is a change of the whole cart.
class TBaseCartwallItem : public TPersistentListItem, public virtual ICartwallItem {
    // Binds members to their names in the saved form. fIndex is not among them: the number comes
    // from the page's numbering and is not stored with the cart. The four rectangle fields carry
    // the same cdCIRect bit as their setters.
    ONDALIS_OBJECT(TBaseCartwallItem, TPersistentListItem, PersistentXMLNodeNameAttribute("CartwallItem"))
    ONDALIS_PERSISTENT_FIELDS(
        TBaseCartwallItem, PersistentString(&TBaseCartwallItem::fID, "ID").AsXMLAttribute(),
        PersistentInteger(&TBaseCartwallItem::fLeft, "Left", 0, 0, cdCIRect).AsXMLAttribute(),
        PersistentInteger(&TBaseCartwallItem::fTop, "Top", 0, 0, cdCIRect).AsXMLAttribute(),
        PersistentInteger(&TBaseCartwallItem::fWidth, "Width", 1, 0, cdCIRect).AsXMLAttribute(),
        PersistentInteger(&TBaseCartwallItem::fHeight, "Height", 1, 0, cdCIRect).AsXMLAttribute(),
        PersistentEnumSet(&TBaseCartwallItem::fOptions, "Options", "Option"),
        PersistentSerializable(&TBaseCartwallItem::fTriggers, "Triggers", 0, 0xFFFFFFFF, true))
public:
    explicit TBaseCartwallItem(IInstanceDataPtr iInstance);

    qint32 GetIndex() override { return GetLocked(fIndex); }
    void SetIndex(qint32 iValue) override { SetLockedWithDetails(fIndex, iValue, cdCIIndex); }
    qint32 GetLeft() override { return GetLocked(fLeft); }
    void SetLeft(qint32 iValue) override { SetLockedWithDetails(fLeft, iValue, cdCIRect); }
    qint32 GetTop() override { return GetLocked(fTop); }
    void SetTop(qint32 iValue) override { SetLockedWithDetails(fTop, iValue, cdCIRect); }
    qint32 GetWidth() override { return GetLocked(fWidth); }
    void SetWidth(qint32 iValue) override { SetLockedWithDetails(fWidth, iValue, cdCIRect); }
    qint32 GetHeight() override { return GetLocked(fHeight); }
    void SetHeight(qint32 iValue) override { SetLockedWithDetails(fHeight, iValue, cdCIRect); }
    TCartwallRect GetRect() override;
    void SetRect(const TCartwallRect& iValue) override;
    TCartwallItemOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TCartwallItemOptions iValue) override;
    // Needs no lock, because the pointer stays the same for the life of the cart.
    ICartwallTriggerListPtr GetTriggers() override { return fTriggers; }
    // Stands in for a cart type that does not override it.
    QString GetCaption() override { return QStringLiteral("?"); }

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    // SetOptions calls this under the lock, and only for a value that differs. fOptions is
    // private, so an override has to call this version to store the value.
    virtual void DoSetOptions(TCartwallItemOptions iValue) { fOptions = iValue; }

private:
    // Has no accessor in this class; CartwallItemID reads it through the field name "ID".
    QString fID;
    // 0 until a number is set.
    qint32 fIndex = 0;
    qint32 fLeft = 0;
    qint32 fTop = 0;
    // A new cart covers a single cell.
    qint32 fWidth = 1;
    qint32 fHeight = 1;
    TCartwallItemOptions fOptions;
    ICartwallTriggerListPtr fTriggers; // created with the cart, never replaced
};
