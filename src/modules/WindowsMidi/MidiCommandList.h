#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "modules/WindowsMidi/MidiCommand.h"

class IMidiCommandList : public virtual IConfigObjectList {
public:
    virtual IMidiCommandPtr GetItem(int iIndex) = 0;
};
using IMidiCommandListPtr = std::shared_ptr<IMidiCommandList>;

// The commands of one MIDI remote in their order of evaluation, stored as the numbered
// sub-sections "Command0_", "Command1_", ... of the remote's section.
class TMidiCommandList : public TConfigObjectList, public virtual IMidiCommandList {
    ONDALIS_OBJECT(TMidiCommandList, TConfigObjectList, PersistentXMLNodeNameAttribute("MidiCommands"),
                   PersistentListGUIDsAttribute::Of<IMidiCommandList, IMidiCommand>())
public:
    // The commands need no switching on: the list is passive.
    explicit TMidiCommandList(IInstanceDataPtr iInstance)
        : TConfigObjectList(std::move(iInstance), true, true) {}

    IMidiCommandPtr GetItem(int iIndex) override { return ItemAs<IMidiCommand>(iIndex); }
    QString GetSectionPrefix() override { return QStringLiteral("Command"); }
};
