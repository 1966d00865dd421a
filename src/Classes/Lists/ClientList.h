#pragma once

#include "Classes/Object/Interface.h"

#include <vector>

// Where long-lived objects that serve the instance (the playback engine, open
// configuration windows) announce themselves, so that others find them by the interface
// they implement. A weak entry does not keep its client alive, and the client removes it
// before it goes; a strong entry does. The order is every weak entry, then every strong
// one. Not locked: the instance serialises its use.
class IClientList;
using IClientListPtr = std::shared_ptr<IClientList>;

class IClientList : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual void Add(const IInterfacePtr& iClient) = 0;
    virtual void AddStrong(const IInterfacePtr& iClient) = 0;
    // At iIndex among the weak entries.
    virtual void Insert(int iIndex, const IInterfacePtr& iClient) = 0;
    // The first weak entry of the client and its strong entry.
    virtual void Remove(const IInterfacePtr& iClient) = 0;
    // Empty for a weak client that is gone without removing itself.
    virtual IInterfacePtr GetItem(int iIndex) = 0;
    // The same entries, weak as weak and strong as strong.
    virtual IClientListPtr Clone() = 0;
    // Every client that is still there, held, in the list's order.
    virtual std::vector<IInterfacePtr> CloneStrong() = 0;

    // The first client that implements I; none when no client does.
    template <class I>
    std::shared_ptr<I> Find() {
        for (const IInterfacePtr& client : CloneStrong())
            if (auto result = std::dynamic_pointer_cast<I>(client))
                return result;
        return nullptr;
    }
};

class TClientList final : public IClientList {
public:
    int GetCount() override;
    void Add(const IInterfacePtr& iClient) override;
    void AddStrong(const IInterfacePtr& iClient) override;
    void Insert(int iIndex, const IInterfacePtr& iClient) override;
    void Remove(const IInterfacePtr& iClient) override;
    IInterfacePtr GetItem(int iIndex) override;
    IClientListPtr Clone() override;
    std::vector<IInterfacePtr> CloneStrong() override;

private:
    struct TWeakEntry {
        std::weak_ptr<IInterface> Client;
        // For removal: the entry is known by its client even once that is gone.
        const IInterface* Identity;
    };
    std::vector<TWeakEntry> fWeakList;
    std::vector<IInterfacePtr> fStrongList;
};
