/*
 * Gives the list tests items with distinguishable changes, a list that logs its hook calls, and an
 * observer that turns delivered messages into text lines. Changes travel from an item to the list
 * and from there to the observer's queue, whose handler stores them in a recorder. Delivery is
 * asynchronous, so tests read the record through Settle, which first waits for the queues.
 * Expected results can then be written as plain string lists.
 */
#pragma once

#include "Classes/Lists/ObservableList.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

#include <QSet>

#include <optional>

// An interface that only some list items implement.
class ITagged : public virtual IInterface {
public:
    virtual QString GetTag() const = 0;
};

// A named observable item; its setters raise the change bits 8 and $400.
class TNamedItem : public TUpdateObject {
    ONDALIS_OBJECT(TNamedItem, TUpdateObject)
public:
    // The change message is the type under which the item announces itself. Items keep CHANGE,
    // while objects made as list metadata pass METADATA_CHANGE, so a list can tell the two kinds
    // apart. The field is inherited, hence the assignment in the body.
    TNamedItem(const IInstanceDataPtr& iInstance, QString iName, QString iChangeMessage = QStringLiteral("CHANGE"))
        : TUpdateObject(iInstance), fName(std::move(iName)) {
        fChangeMessage = std::move(iChangeMessage);
    }
    void SetTitle(const QString& iValue) { SetLockedWithDetails(fTitle, iValue, 0x8); }
    void SetCount(int iValue) { SetLockedWithDetails(fCount, iValue, 0x400); }

    QString fName;
    QString fTitle;
    int fCount = 0;
};

class TTaggedItem : public TNamedItem, public ITagged {
    ONDALIS_OBJECT(TTaggedItem, TNamedItem)
public:
    using TNamedItem::TNamedItem;
    QString GetTag() const override { return fName; }
};

// A null pointer and an object of another class both give "-", because dynamic_cast yields null
// for either.
inline QString NameOf(const IInterfacePtr& iItem) {
    auto* item = dynamic_cast<TNamedItem*>(iItem.get());
    return item ? item->fName : QStringLiteral("-");
}

// An observable list that records every hook call, refuses to let go of the items named
// in fVetoed, and gives each entry a metadata object (a copy of the caller's name, or
// "m" + the item's name) when fWithMetadata is set.
class THookedList : public TObservableList {
    ONDALIS_OBJECT(THookedList, TObservableList)
public:
    using TObservableList::TObservableList;

    QStringList fCalls;
    QSet<QString> fVetoed;
    bool fWithMetadata = false;
    void SetObserveMetadata(bool iValue) { fObserveMetadata = iValue; }

    QStringList Names() {
        QStringList names;
        for (int i = 0; i < GetCount(); ++i)
            names.append(NameOf(GetListItem(i)));
        return names;
    }

protected:
    // Builds lines such as "BeforeMove A 0 2". The second index appears only for moves; the other
    // hooks leave iOther empty.
    void Record(const char* iHook, const IInterfacePtr& iItem, int iIndex, std::optional<int> iOther = {}) {
        QString call = QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(iHook), NameOf(iItem)).arg(iIndex);
        if (iOther)
            call += QStringLiteral(" %1").arg(*iOther);
        fCalls.append(call);
    }
    void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr&, int iIndex) override {
        Record("BeforeInsert", iItem, iIndex);
    }
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override {
        // The inherited hook runs before the call is recorded, so the log shows the insertion
        // after the base class has handled it.
        TObservableList::DoAfterInsert(iItem, iMetadata, iIndex);
        Record("AfterInsert", iItem, iIndex);
    }
    void DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr&, int iIndex, bool iClearing,
                     bool& oCanDelete) override {
        // Recorded before the veto is looked up, so refused deletions show in the log as well.
        // Without a veto oCanDelete keeps the value the caller gave it.
        Record(iClearing ? "CanClear" : "CanDelete", iItem, iIndex);
        if (fVetoed.contains(NameOf(iItem)))
            oCanDelete = false;
    }
    void DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr&, int iIndex, bool) override {
        Record("BeforeDelete", iItem, iIndex);
    }
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override {
        TObservableList::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
        Record("AfterDelete", iItem, iIndex);
    }
    void DoBeforeMove(const IInterfacePtr& iItem, const IInterfacePtr&, int iOldIndex, int iNewIndex) override {
        Record("BeforeMove", iItem, iOldIndex, iNewIndex);
    }
    void DoAfterMove(const IInterfacePtr& iItem, const IInterfacePtr&, int iOldIndex, int iNewIndex) override {
        Record("AfterMove", iItem, iOldIndex, iNewIndex);
    }
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override {
        // The flag is read at each call, so set it before adding the entries that need metadata.
        if (!fWithMetadata)
            return nullptr;
        return CreateObject<TNamedItem>(fInstance, QStringLiteral("m") + NameOf(iItem),
                                        QStringLiteral("METADATA_CHANGE"));
    }
    void AssignItemMetadata(const IInterfacePtr& iSource, const IInterfacePtr& iTarget) override {
        // Copies the name into the existing target object instead of replacing it. If either side
        // is null nothing happens.
        if (iSource && iTarget)
            std::dynamic_pointer_cast<TNamedItem>(iTarget)->fName = NameOf(iSource);
    }
};

// Records what the observers of an object receive.
class TListObserver {
public:
    // The handler captures this, so the observer must stay at the address where it was
    // constructed.
    explicit TListObserver(const IInstanceDataPtr& iInstance) : fInstance(iInstance), fQueue(iInstance, QStringLiteral("TObserver")) {
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) { fReceived.Record(m); });
    }
    void Watch(IObservable& iObject) { iObject.AddObserver(fQueue.GetHandle()); }

    // Every message that reached the observer by the time a probe went through.
    std::vector<IBaseMessagePtr> Settle() {
        // A failed wait marks the test as failed but still returns what has arrived. Nothing is
        // cleared here, so messages from before an earlier Settle are returned again.
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fReceived.Messages();
    }
    // One line per message: its type and data.
    QStringList Lines(const std::vector<IBaseMessagePtr>& iMessages) const {
        QStringList lines;
        for (const auto& m : iMessages) {
            QString line = m->GetMessageType();
            // An item change with bits $408 becomes "LIST_ITEMCHANGE A $408".
            for (int i = 0; i < m->GetDataCount(); ++i)
                line += QLatin1Char(' ') + NameOfID(m->GetData(i));
            lines.append(line);
        }
        return lines;
    }
    QStringList SettledLines() { return Lines(Settle()); }
    // Object IDs are shown by the names given here.
    void Name(TObjectID iID, const QString& iName) { fNames.insert(iID, iName); }

    // Declared before fQueue and therefore destroyed after it, so the queue's handler has a
    // recorder for as long as the queue exists.
    TMessageRecorder fReceived;

private:
    QString NameOfID(const QVariant& iValue) const {
        // Only a signed 64-bit value is looked up as an object ID. Change bits are sent as 32-bit
        // unsigned values, so they print as hex even if their number equals an ID. IDs without a
        // name print as hex too.
        if (iValue.typeId() == QMetaType::LongLong && fNames.contains(iValue.toLongLong()))
            return fNames.value(iValue.toLongLong());
        return QStringLiteral("$%1").arg(iValue.toULongLong(), 0, 16);
    }
    IInstanceDataPtr fInstance;
    TDefaultMessageQueue fQueue;
    QHash<TObjectID, QString> fNames;
};
