/*
 * Supplies the common base of the modules and the list that holds them. TBaseModule derives its
 * texts from its run-time class, so a derived module gets an ID and a description without code of
 * its own. TModuleList guards its vector with one mutex, taken anew in each call, and FindModule
 * walks such a list through its public methods to pick a module by interface.
 */
#include "Classes/Instance/Module.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/Translation.h"

TBaseModule::TBaseModule(const IInstanceDataPtr& iInstance) : TUpdateObject(iInstance) {}

QString TBaseModule::GetID() {
    const QString className = GetClassType().ClassName();
    TOndalisRegExpr expression;
    // The greedy group takes what lies between the leading "T" and the last "Module":
    // "TPlayoutModule" gives "Playout".
    if (!expression.Matches(QStringLiteral("^T(.*)Module"), className))
        throw Exception(QStringLiteral("Cannot determine module ID: %1").arg(className));
    return expression.Match(1);
}

QString TBaseModule::GetDescription() {
    return GetClassType().GetClassDescription();
}

QString TBaseModule::GetAuthor() {
    return QStringLiteral("Ondalis developers");
}

QString TBaseModule::GetVersion() {
    return Translate("built-in");
}

IStringsPtr TBaseModule::GetCommandList() {
    return std::make_shared<TStringsAdapter>();
}

void TBaseModule::Finalize() {
    fInstance.reset();
}

void TModuleList::Add(const IModulePtr& iModule) {
    std::lock_guard lock(fLock);
    fModules.push_back(iModule);
}

int TModuleList::GetCount() {
    std::lock_guard lock(fLock);
    return static_cast<int>(fModules.size());
}

IModulePtr TModuleList::GetItem(int iIndex) {
    std::lock_guard lock(fLock);
    if (iIndex < 0 || iIndex >= static_cast<int>(fModules.size()))
        throw ERangeError(QStringLiteral("Module index out of range: %1").arg(iIndex));
    return fModules[static_cast<std::size_t>(iIndex)];
}

IModulePtr FindModule(const IModuleListPtr& iModules, const TInterfaceID& iInterface, bool iRaise) {
    // A null list counts as empty. The count stays valid during the loop though the lock is
    // released between calls, because the list can only grow.
    const int count = iModules ? iModules->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        IModulePtr module = iModules->GetItem(i);
        if (iInterface.IsImplementedBy(module.get()))
            return module;
    }
    if (iRaise)
        throw Exception(QStringLiteral("Module not found"));
    return nullptr;
}
