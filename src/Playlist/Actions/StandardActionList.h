#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/EnumKeys.h"

// The instance's standard action lists, each in a file of its own in the "config" folder
// below the root folder, named by its key and "Actions.kxa" (StartupActions.kxa).
ONDALIS_ENUM(TStandardActionList, "sal",
             (salMenu, salStartup, salShutdown, salPlaylistEmpty, salOnAir, salOffAir, salPFLOn, salPFLOff),
             ("Action Menu", "After Startup", "Before Shutdown", "When playlist runs empty during automation",
              "When entering ON AIR mode", "When entering OFF AIR mode", "When PFL output is started",
              "When PFL output is stopped"))

QString StandardActionListFilename(const IInstanceDataPtr& iInstance, TStandardActionList iList);
// A new list, loaded from its file when there is one. A file that cannot be loaded is
// reported in the system log as a warning; the list is returned all the same.
IActionListPtr LoadStandardActionList(const IInstanceDataPtr& iInstance, TStandardActionList iList);
void SaveStandardActionList(const IInstanceDataPtr& iInstance, TStandardActionList iList,
                            const IActionListPtr& iActionList);
