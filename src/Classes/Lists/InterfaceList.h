#pragma once

#include "Classes/Object/Interface.h"

#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

// A list of interface references that the system hands to scripts and other callers (the
// classes of a factory interface, the active players...). Every operation takes the list's
// own lock; Lock and Unlock hold it across several.
class IInterfaceList : public virtual IInterface {
public:
    virtual IInterfacePtr Get(int iIndex) = 0;
    virtual int GetCapacity() = 0;
    virtual int GetCount() = 0;
    virtual void Put(int iIndex, const IInterfacePtr& iItem) = 0;
    virtual void SetCapacity(int iNewCapacity) = 0;
    virtual void SetCount(int iNewCount) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Exchange(int iIndex1, int iIndex2) = 0;
    virtual IInterfacePtr First() = 0;
    virtual int IndexOf(const IInterfacePtr& iItem) = 0;
    virtual int Add(const IInterfacePtr& iItem) = 0;
    virtual void Insert(int iIndex, const IInterfacePtr& iItem) = 0;
    virtual IInterfacePtr Last() = 0;
    virtual int Remove(const IInterfacePtr& iItem) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
using IInterfaceListPtr = std::shared_ptr<IInterfaceList>;

class TInterfaceList : public IInterfaceList {
public:
    // Longest list that SetCount and SetCapacity make: beyond it they raise.
    static constexpr int cMaxCount = 1 << 24;

    IInterfacePtr Get(int iIndex) override;
    int GetCapacity() override;
    int GetCount() override;
    void Put(int iIndex, const IInterfacePtr& iItem) override;
    void SetCapacity(int iNewCapacity) override;
    void SetCount(int iNewCount) override;
    void Clear() override;
    void Delete(int iIndex) override;
    void Exchange(int iIndex1, int iIndex2) override;
    IInterfacePtr First() override;
    int IndexOf(const IInterfacePtr& iItem) override;
    int Add(const IInterfacePtr& iItem) override;
    void Insert(int iIndex, const IInterfacePtr& iItem) override;
    IInterfacePtr Last() override;
    int Remove(const IInterfacePtr& iItem) override;
    void Lock() override;
    // Raises, instead of releasing, when this thread holds no Lock of the list.
    void Unlock() override;

private:
    void Check(int iIndex, int iCount) const;

    std::recursive_mutex fLock;
    int fHeld = 0; // Lock calls not yet undone, under fLock
    std::vector<IInterfacePtr> fItems;
};
