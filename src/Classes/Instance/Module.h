#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/InterfaceID.h"
#include "Classes/Object/UpdateObject.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// A unit of extension: once added to the instance it registers its classes in the factory
// and may contribute text commands.
class IModule : public virtual IUpdateObject {
public:
    // The class name without the leading "T" and the trailing "Module".
    virtual QString GetID() = 0;
    virtual QString GetDescription() = 0;
    virtual QString GetAuthor() = 0;
    virtual QString GetVersion() = 0;
    // A new list of the module's own commands.
    virtual IStringsPtr GetCommandList() = 0;
    virtual void Initialize() = 0;
    virtual void Finalize() = 0;
};
using IModulePtr = std::shared_ptr<IModule>;

// Markers that let other code test whether a module is loaded.
class IAdvancedCoreModule : public virtual IModule {};
class IPlayoutModule : public virtual IModule {};
class ILayoutSkinModule : public virtual IModule {};
class IEventsModule : public virtual IModule {};
class IMixEditorModule : public virtual IModule {};

class IPlaylist;

// Renders playlists into audio files as the automation plays them.
class IMixdownModule : public virtual IModule {
public:
    // Asks about the items that cannot be mixed down, then opens the mixdown dialog with the
    // others; says so and opens nothing when none is left.
    virtual void MixdownPlaylistInteractive(const std::shared_ptr<IPlaylist>& iItems) = 0;
};
class IDBLiteModule : public virtual IModule {};

class ICartwallControl;

// Registers the cartwall's device slots, trigger class and dialogs.
class ICartwallModule : public virtual IModule {
public:
    // The module's own cartwall control, which decides the numbered device slots; the
    // playout's cartwall is the engine's.
    virtual std::shared_ptr<ICartwallControl> GetCartwallControl() = 0;
};

class TBaseModule : public TUpdateObject, public virtual IModule {
    ONDALIS_OBJECT(TBaseModule, TUpdateObject)
public:
    explicit TBaseModule(const IInstanceDataPtr& iInstance);

    // "Cannot determine module ID: %s" for a class name that does not follow the pattern.
    QString GetID() override;
    // The class's description, else its name.
    QString GetDescription() override;
    QString GetAuthor() override;
    // The translated "built-in".
    QString GetVersion() override;
    IStringsPtr GetCommandList() override;
    // Overrides register their classes and call the base first.
    void Initialize() override {}
    // Lets the instance go.
    void Finalize() override;
};

// The loaded modules in the order they were added; safe to read from any thread.
class IModuleList : public virtual IInterface {
public:
    virtual void Add(const IModulePtr& iModule) = 0;
    virtual int GetCount() = 0;
    virtual IModulePtr GetItem(int iIndex) = 0;
};
using IModuleListPtr = std::shared_ptr<IModuleList>;

class TModuleList : public IModuleList {
public:
    void Add(const IModulePtr& iModule) override;
    int GetCount() override;
    // ERangeError for a bad index.
    IModulePtr GetItem(int iIndex) override;

private:
    std::mutex fLock;
    std::vector<IModulePtr> fModules;
};

// The first module in list order that implements iInterface; empty, or "Module not found"
// when iRaise is set, when none does.
IModulePtr FindModule(const IModuleListPtr& iModules, const TInterfaceID& iInterface, bool iRaise = false);

// The same as interface I.
template <class I>
std::shared_ptr<I> FindModule(const IModuleListPtr& iModules, bool iRaise = false) {
    return std::dynamic_pointer_cast<I>(FindModule(iModules, InterfaceID<I>(), iRaise));
}
