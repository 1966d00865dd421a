/*
 * Answers lookups by walking lists that the instance hands out: factory classes, modules and
 * standard attributes. RunScriptFile uses the FindModule template, which calls the overload
 * defined here, and that one passes the instance's module list on. An unknown class ID throws,
 * while a search for a preferred class that finds nothing returns an empty pointer.
 */
#include "Classes/Instance/InstanceRoutines.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Lists/DatabaseList.h"

IInterfacePtr CreateObjectFromClassList(const IInstanceDataPtr& iInstance,
                                        const std::vector<IFactoryClassPtr>& iClasses,
                                        const QString& iClassID) {
    for (const IFactoryClassPtr& c : iClasses)
        if (c->GetClassID() == iClassID)
            return c->CreateInstance(iInstance);
    throw Exception(QStringLiteral("Unknown class: %1").arg(iClassID));
}

IFactoryClassPtr GetPreferredFactoryClass(const IInstanceDataPtr& iInstance, const TInterfaceID& iInterface) {
    IFactoryClassPtr result;
    // The strict comparison keeps the earlier class on a tie: priorities 1, 5, 5 give the second
    // class.
    for (const IFactoryClassPtr& c : iInstance->GetFactory().GetClasses(iInterface))
        if (!result || c->GetClassPriority() > result->GetClassPriority())
            result = c;
    return result;
}

void EnsureProgressIndicator(IProgressIndicatorPtr& ioIndicator) {
    if (!ioIndicator)
        ioIndicator = std::make_shared<TDummyProgressIndicator>();
}

IModulePtr FindModule(const IInstanceDataPtr& iInstance, const TInterfaceID& iInterface, bool iRaise) {
    return FindModule(iInstance->GetModules(), iInterface, iRaise);
}

void RunScriptFile(const IInstanceDataPtr& iInstance, const QString& iFilename, const QString& iParameters) {
    // Passing true makes a missing module throw, so the result is used without a check.
    FindModule<IScriptingModule>(iInstance, true)->RunScript(iFilename, iParameters, nullptr);
}

IStandardAttributeListPtr GetAllStandardAttributes(const IInstanceDataPtr& iInstance) {
    // Merge works on the clone, so the databases' attributes are not added to the instance's own
    // list.
    auto result = std::dynamic_pointer_cast<IStandardAttributeList>(iInstance->GetStandardAttributes()->Clone());
    const IDatabaseListPtr databases = iInstance->GetDatabases();
    // Held until the return, so that the count and the indexes refer to the same list.
    TUpdateObject::TReadLocker lock(*databases);
    for (int i = 0; i < databases->GetCount(); ++i)
        if (const IStandardAttributeListPtr own = databases->GetItem(i)->GetStandardAttributes())
            result->Merge(own);
    return result;
}
