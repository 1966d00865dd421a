#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ClientList.h"

#include <QLibrary>

#include <memory>

// A console maker's library loaded from the system by its name; it stays loaded while the
// instance holds it. Load fails when the library or one of the entry points is missing: a
// half-resolved library must never be called.
class TConsoleSharedLibrary {
protected:
    bool LoadLibrary(const QString& iName) {
        fLibrary.setFileName(iName);
        return fLibrary.load();
    }
    template <class F>
    bool Resolve(F& oFunction, const char* iName) {
        oFunction = reinterpret_cast<F>(fLibrary.resolve(iName));
        return oFunction != nullptr;
    }

private:
    QLibrary fLibrary;
};

// The instance's library of interface I: the first of its clients that is one (a substitute
// put there before), else a TShared that loads (Load()), which then joins the clients for the
// rest of the run, so that every remote of the kind shares it. None when it cannot be loaded.
template <class I, class TShared>
std::shared_ptr<I> LoadConsoleLibrary(const IInstanceDataPtr& iInstance) {
    std::shared_ptr<I> result;
    // Under the clients' lock: two remotes that start at once load it once.
    WithInstanceClients(iInstance, [&](IClientList& iClients) {
        result = iClients.Find<I>();
        if (result)
            return;
        auto library = std::make_shared<TShared>();
        if (!library->Load())
            return;
        result = library;
        iClients.AddStrong(result);
    });
    return result;
}
