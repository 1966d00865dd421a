#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/EnumKeys.h"

#include <functional>
#include <vector>

// What the mode word of the command line makes of the instance.
ONDALIS_ENUM(TRunMode, "rm", (rmUnknown, rmPlayout, rmConfig, rmTagging, rmDatabase, rmDBServer), ())

// "playout", "layout" and the empty mode give rmPlayout, "db" rmDatabase, "config" rmConfig,
// "tag" rmTagging, "dbserver" rmDBServer; every other word rmUnknown. Exact comparison.
TRunMode RunModeFromMode(const QString& iMode);

// Whether iInstance is the program's own instance running the playout: false in the other
// run modes and for any other instance.
bool IsPlayoutInstance(const IInstanceDataPtr& iInstance);

// One place in the fixed module order: the module's ID and how it is made. A module whose
// subsystem is not part of this build has no constructor and is left out.
struct TModuleConstructor {
    QString ID;
    std::function<IModulePtr(const IInstanceDataPtr&)> Create;
};
using TModuleConstructors = std::vector<TModuleConstructor>;

// The constructor of a module class that is made with the instance alone.
template <class T>
IModulePtr CreateModule(const IInstanceDataPtr& iInstance) {
    return CreateObject<T>(iInstance);
}

// The instance that the program creates: its configuration is the INI store in the folder
// "config" of the root folder, and it loads the program's modules in their fixed order.
// Made by CreateInstanceData<TOndalisInstance>(root folder, mode, icon text, instance name,
// modules); the instance name and the icon text come from "Instance"/"Name" and
// "Instance"/"IconText" when the command line gave none.
class TOndalisInstance : public TInstanceData {
public:
    QString GetProductName() const override { return QStringLiteral("VELMAR CORAVEL"); }
    QString GetInstanceName() const override { return fInstanceName; }
    QString GetIconText() const override { return fIconText; }
    TRunMode GetRunMode() const { return fRunMode; }
    // The configuration folder, with a trailing '/'.
    QString GetConfigFolder();

protected:
    TOndalisInstance(const QString& iRootFolder, const QString& iMode, const QString& iIconText,
                     const QString& iInstanceName, TModuleConstructors iModules);
    template <class T, class... TArgs>
    friend std::shared_ptr<T> CreateInstanceData(TArgs&&... iArgs);

    void CreateModules() override;
    int GetRunModeValue() const override { return static_cast<int>(fRunMode); }
    QString GetInstanceClassName() const override { return QStringLiteral("TOndalisInstance"); }

private:
    const TRunMode fRunMode;
    QString fInstanceName;
    QString fIconText;
    TModuleConstructors fModuleConstructors;
};
