#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "modules/EmberPlus/EmberPlusCommand.h"

class IEmberPlusCommandList : public virtual IConfigObjectList {
public:
    virtual IEmberPlusCommandPtr GetItem(int iIndex) = 0;
};
using IEmberPlusCommandListPtr = std::shared_ptr<IEmberPlusCommandList>;

// The parameter commands of one remote, stored as the numbered sub-sections "Command0_",
// "Command1_", ... of the remote's section.
class TEmberPlusCommandList : public TConfigObjectList, public virtual IEmberPlusCommandList {
    ONDALIS_OBJECT(TEmberPlusCommandList, TConfigObjectList,
                   PersistentXMLNodeNameAttribute("EmberPlusCommands"),
                   PersistentListGUIDsAttribute::Of<IEmberPlusCommandList, IEmberPlusCommand>())
public:
    // The commands need no switching on: the list is passive.
    explicit TEmberPlusCommandList(IInstanceDataPtr iInstance)
        : TConfigObjectList(std::move(iInstance), true, true) {}

    IEmberPlusCommandPtr GetItem(int iIndex) override { return ItemAs<IEmberPlusCommand>(iIndex); }
    QString GetSectionPrefix() override { return QStringLiteral("Command"); }
};
